/*
 * Keeps every option in its widget alone: each setter writes a control of the generated form and
 * the matching getter reads it back, so the values read after exec are whatever the user left.
 */
#include "window/DlgOption.h"

#include "settings/Settings.h"
#include "ui_DlgOption.h"

DlgOption::DlgOption(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui_DlgOption>())
{
    ui->setupUi(this);
}

DlgOption::~DlgOption() = default;

void DlgOption::addLanguage(const QString& text, const QString& code)
{
    ui->cbbLanguage->addItem(QIcon(), text, code);
}

void DlgOption::selectLanguage(const QString& code)
{
    for (int i = 0; i < ui->cbbLanguage->count(); ++i) {
        if (ui->cbbLanguage->itemData(i).toString() == code) {
            ui->cbbLanguage->setCurrentIndex(i);
            return;
        }
    }
}

QString DlgOption::language() const
{
    // With no items this is an invalid variant, which gives an empty string.
    return ui->cbbLanguage->currentData().toString();
}

void DlgOption::setSamplePoints(int points)
{
    // The spin box is left alone when unlimited, so it keeps its last finite value for when the
    // box is unchecked.
    const bool unlimited = points == Settings::unlimitedPoints;
    ui->cbInfinite->setChecked(unlimited);
    if (!unlimited)
        ui->spinSamplePoints->setValue(points);
}

int DlgOption::samplePoints() const
{
    // The check box wins over whatever value the spin box shows.
    return ui->cbInfinite->isChecked() ? Settings::unlimitedPoints : ui->spinSamplePoints->value();
}

void DlgOption::setSampleInterval(int ms)
{
    ui->spinSampleInterval->setValue(ms);
}

int DlgOption::sampleInterval() const
{
    return ui->spinSampleInterval->value();
}

void DlgOption::setRecordAtTestTime(bool on)
{
    ui->cbRecordAtTesttimg->setChecked(on);
}

bool DlgOption::recordAtTestTime() const
{
    return ui->cbRecordAtTesttimg->isChecked();
}

void DlgOption::on_spinSamplePoints_valueChanged(int) {}

void DlgOption::on_cbInfinite_toggled(bool checked)
{
    ui->spinSamplePoints->setEnabled(!checked);
}
