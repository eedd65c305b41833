// The toolbar's commands and the instrument control's state signals.
#include "common/Utils.h"
#include "device/HIDDevice.h"
#include "instrument/InstrumentConstants.h"
#include "instrument/MyDMM.h"
#include "models/DataModel.h"
#include "ui_TemplateWindow.h"
#include "window/Prompt.h"
#include "window/TemplateWindow.h"

#include <tolva/util/Character.h>

#include <QApplication>
#include <QFileInfo>

#include <qcustomplot.h>

namespace {

// Holds the wait cursor while a table is written.
class WaitCursor
{
public:
    // Creating the object sets the wait cursor and destroying it restores it. Copying is forbidden
    // so that each set is matched by exactly one restore.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// Acts as a toggle: an active device is closed, otherwise one is found and opened. The button's
// checked state follows dmmOpened and dmmClosed.
void TemplateWindow::on_actionStart_triggered()
{
    if (m_dmm->actived()) {
        m_dmm->close();
        return;
    }
    QStringList paths;
    for (const HIDDevInfo& device : HIDDevice::enumerate(instrument::VendorId, instrument::ProductId))
        paths.append(device.path);
    if (paths.isEmpty()) {
        Prompt::message(this, Prompt::Warning, QString(), tr("No valid device found."));
        return;
    }
    QString path = paths.first();
    if (paths.size() > 1) {
        const QString chosen =
            Prompt::chooseItem(this, tr("Choose the Device"), QStringLiteral("Devices"), paths);
        // Cancelling the choice returns an empty string, so the first device found is opened.
        if (!chosen.isEmpty())
            path = chosen;
    }
    if (!m_dmm->open(path))
        Prompt::message(this, Prompt::Warning, QString(), tr("Failed to open device."));
}

void TemplateWindow::on_actionPause_triggered(bool checked)
{
    m_paused = checked;
    // Clears a sample tick that was already due, so resuming does not record at once on a tick
    // from before the pause.
    m_sampleDue = false;
}

DataModel* TemplateWindow::shownModel() const
{
    // Tab 0 is the live table. Any other tab shows the stored one.
    return ui->tabWgTV->currentIndex() == 0 ? m_liveModel : m_storedModel;
}

void TemplateWindow::on_actionExport_triggered()
{
    // The device stays paused for the whole export, including a cancelled file dialog, and is
    // resumed at the end.
    m_dmm->setPause(true);
    // Lets replies already under way arrive, so the table is stable while it is written.
    Utils::delayMs(500, 10);
    const QString name = Prompt::saveFileName(this, tr("Save As"), QStringLiteral("CSV(*.csv)"));
    if (!name.isEmpty()) {
        bool saved = false;
        {
            // The scope ends before the message boxes, so the normal cursor is back while the user
            // answers them.
            const WaitCursor wait;
            saved = tolva::util::character::Character::csvSave(name, shownModel(), false);
        }
        if (!saved) {
            Prompt::message(this, Prompt::Information, QString(), tr("The data is exported failed."));
        } else if (Prompt::message(this, Prompt::Question, QString(),
                                   tr("The data is exported successfully.\r\nDo you want to open this file?"),
                                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
            Prompt::openFile(name);
        }
    }
    m_dmm->setPause(false);
}

void TemplateWindow::on_actionSaveImage_triggered()
{
    const QString name =
        Prompt::saveFileName(this, tr("Save As"), QStringLiteral("File(*.jpg *.png *.bmp *.pdf)"));
    if (name.isEmpty())
        return;
    // For "chart.png" the format is "PNG". Sizes of 0 save at the chart's current size, quality -1
    // uses the writer's default, and 96 is the resolution.
    const QByteArray format = QFileInfo(name).suffix().toUpper().toLatin1();
    QCustomPlot* chart = m_plots.first();
    // No raster writer makes PDF; the chart writes it as vectors itself.
    const bool saved = format == "PDF" ? chart->savePdf(name)
                                       : chart->saveRastered(name, 0, 0, 1.0, format.constData(), -1, 96);
    if (!saved) {
        Prompt::message(this, Prompt::Information, QString(), tr("The chart is exported failed."));
        return;
    }
    if (Prompt::message(this, Prompt::Question, QString(),
                        tr("The chart is exported successfully.\r\nDo you want to open this file?"),
                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        Prompt::openFile(name);
}

void TemplateWindow::on_actionClear_triggered()
{
    // No is the default button. Only the shown table is cleared, but resetPlot empties every
    // chart.
    if (Prompt::message(this, Prompt::Question, QStringLiteral("Clear Data"),
                        tr("Are you sure you want to clear all data?"), QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::No) != QMessageBox::Yes)
        return;
    shownModel()->clear();
    resetPlot();
}

void TemplateWindow::on_actionClose_triggered()
{
    close();
}

void TemplateWindow::dmmOpened()
{
    // The action becomes checkable only while a device is open.
    ui->actionStart->setCheckable(true);
    ui->actionStart->setChecked(true);
}

void TemplateWindow::dmmClosed()
{
    // It is unchecked before being made uncheckable, so it returns to a plain button while no
    // device is open.
    ui->actionStart->setChecked(false);
    ui->actionStart->setCheckable(false);
}

void TemplateWindow::communicationTimeout()
{
    Prompt::message(this, Prompt::Critical, QString(),
                    tr("Data communication error.The equipment may have been disconnected."));
}
