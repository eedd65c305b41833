// Settings: options.ini, the options dialog and the close event.
#include "instrument/MyDMM.h"
#include "settings/Settings.h"
#include "ui_TemplateWindow.h"
#include "window/DlgOption.h"
#include "window/Prompt.h"
#include "window/TemplateWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>

namespace {

// A damaged geometry whose sizes overflow can put the window beyond every screen. Its sizes are
// read in 64 bits, since they overflow an int.
bool onAScreen(const QWidget& window)
{
    const QRect shown = window.geometry();
    const QSize least = window.minimumSizeHint();
    return QGuiApplication::screenAt(window.frameGeometry().center()) &&
           qint64(shown.right()) - shown.left() + 1 >= least.width() &&
           qint64(shown.bottom()) - shown.top() + 1 >= least.height();
}

} // namespace

void TemplateWindow::loadSetting()
{
    const Settings settings = Settings::load();
    const QByteArray built = saveGeometry();
    if (!settings.geometry.isEmpty() && restoreGeometry(settings.geometry) && !onAScreen(*this))
        restoreGeometry(built);
    m_language = settings.language;
    m_samplePoints = settings.samplePoints;
    m_sampleInterval = settings.sampleInterval;
    m_recordAtTestTime = settings.recordAtTestTime;
}

void TemplateWindow::saveSetting()
{
    Settings settings;
    settings.geometry = saveGeometry();
    settings.language = m_language;
    settings.samplePoints = m_samplePoints;
    settings.sampleInterval = m_sampleInterval;
    settings.recordAtTestTime = m_recordAtTestTime;
    settings.save();
}

// Stops a running sampling timer and, when an interval is set, starts a new one whose first
// tick is awaited afresh.
void TemplateWindow::restartSampleTimer()
{
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    if (m_sampleInterval > 0) {
        m_sampleDue = false;
        m_timerId = startTimer(m_sampleInterval, Qt::CoarseTimer);
    }
}

void TemplateWindow::closeEvent(QCloseEvent* event)
{
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    m_dmm->close();
    saveSetting();
    event->accept();
}

void TemplateWindow::on_actionOptions_triggered()
{
    DlgOption dialog;
    dialog.setWindowTitle(tr("Options"));
    dialog.addLanguage(tr("Chinese"), QStringLiteral("zh_CN"));
    dialog.addLanguage(tr("English"), QStringLiteral("en_US"));
    dialog.selectLanguage(m_language);
    dialog.setSamplePoints(m_samplePoints);
    dialog.setSampleInterval(m_sampleInterval);
    dialog.setRecordAtTestTime(m_recordAtTestTime);
    if (Prompt::exec(dialog) == QDialog::Accepted) {
        m_samplePoints = dialog.samplePoints();
        m_sampleInterval = dialog.sampleInterval();
        restartSampleTimer();
        m_language = dialog.language();
        m_recordAtTestTime = dialog.recordAtTestTime();
    }
    saveSetting();
}
