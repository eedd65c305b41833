#pragma once

#include <QDialog>

#include <memory>

class Ui_DlgOption;

// Edits the language and the recording settings. The caller fills it, runs it and, once it is
// accepted, reads the values back.
class DlgOption : public QDialog
{
    Q_OBJECT
public:
    explicit DlgOption(QWidget* parent = nullptr);
    ~DlgOption() override;

    // The item shows text and stands for code; items keep the order they are added in.
    void addLanguage(const QString& text, const QString& code);
    // Selects the first item whose code is exactly code; an unknown code keeps the selection.
    void selectLanguage(const QString& code);
    QString language() const;

    // -1 stands for no limit (Infinite).
    void setSamplePoints(int points);
    int samplePoints() const;
    void setSampleInterval(int ms);
    int sampleInterval() const;
    void setRecordAtTestTime(bool on);
    bool recordAtTestTime() const;

private slots:
    void on_spinSamplePoints_valueChanged(int);
    void on_cbInfinite_toggled(bool checked);

private:
    std::unique_ptr<Ui_DlgOption> ui;
};
