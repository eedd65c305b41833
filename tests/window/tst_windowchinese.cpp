/*
 * Starts the window in Chinese the way a user would and checks the translated texts of actions,
 * tabs, labels, table headers, messages and the options dialog. It also checks Qt's own
 * message-box buttons. One harness and window serve every test, so a record sent in one test stays
 * in the window for the tests after it.
 */
#include "WindowHarness.h"
#include "common/Language.h"
#include "models/DataModel.h"
#include "support/SampleRecords.h"
#include "support/SimSession.h"
#include "window/DlgOption.h"
#include "window/Prompt.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTranslator>

// The Chinese interface as a user starts it: Language=zh_CN in options.ini, the catalogues beside
// it in the working directory, the language step of start-up, then the window. Translations are
// installed once per process, so this suite has an executable of its own.
class TestWindowChinese : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowTexts();
    void readoutsAndHeaders();
    void messagesAndDialogs();
    void qtOwnButtons();

private:
    // Created in initTestCase and kept for the whole suite.
    std::unique_ptr<WindowHarness> m_harness;
    // Held as members, so the installed translators live as long as the tests that use them.
    QTranslator m_appTranslator;
    QTranslator m_qtTranslator;
};

void TestWindowChinese::initTestCase()
{
    // Built first so that its temporary directory is the working directory before any file is
    // copied there.
    m_harness = std::make_unique<WindowHarness>();
    const QDir work(m_harness->workingDir());
    const QDir build(QStringLiteral(IRMETER_BUILD_DIR));
    QVERIFY(work.mkpath(QStringLiteral("translations")));
    // The application catalogue goes beside options.ini, and the catalogues under the build's
    // translations folder go into translations below it.
    QVERIFY(QFile::copy(build.filePath("zh_CN.qm"), work.filePath("zh_CN.qm")));
    for (const QString& catalogue : QDir(build.filePath("translations")).entryList({"*.qm"}))
        QVERIFY(QFile::copy(build.filePath("translations/" + catalogue),
                            work.filePath("translations/" + catalogue)));
    QFile options(work.filePath("options.ini"));
    QVERIFY(options.open(QIODevice::WriteOnly));
    // Written before the language step and the window, so both find this setting.
    options.write("[General]\nLanguage=zh_CN\n");
    options.close();

    const InstalledTranslators installed = applyLanguage(getLanguage(), m_appTranslator, m_qtTranslator);
    // Both the application's translator and Qt's translator must be installed.
    QVERIFY(installed.application);
    QVERIFY(installed.qt);
    // Builds the window only now, after the translators are in place.
    m_harness->window();
}

void TestWindowChinese::windowTexts()
{
    WindowHarness& h = *m_harness;
    QCOMPARE(h.window().windowTitle(), QStringLiteral("RX742MQ 1.01"));
    const QList<QPair<const char*, QString>> actions = {
        {"actionStart", "开始"}, {"actionPause", "暂停"},   {"actionExport", "导出"},
        {"actionClear", "清除"}, {"actionOptions", "选项"}, {"actionSaveImage", "保存"},
        {"actionClose", "关闭"}};
    for (const auto& [name, text] : actions)
        QCOMPARE(h.child<QAction>(name)->text(), text);
    QCOMPARE(h.child<QTabWidget>("tabWgTV")->tabText(0), QStringLiteral("实时数据"));
    QCOMPARE(h.child<QTabWidget>("tabWgTV")->tabText(1), QStringLiteral("存储数据"));
    QCOMPARE(h.child<QPushButton>("btnStoredIR")->text(), QStringLiteral("绝缘"));
    QCOMPARE(h.child<QPushButton>("btnStoredPI")->text(), QStringLiteral("PI"));
    QCOMPARE(h.child<QLabel>("lcdLeft1")->text(), QStringLiteral("设定电压："));
}

void TestWindowChinese::readoutsAndHeaders()
{
    WindowHarness& h = *m_harness;
    h.live(samples::ratioRecord(DMMData::dmPI, false, false, "3.10"));
    QCOMPARE(h.child<QLabel>("lcdRight1")->text(), QStringLiteral("电阻1："));
    QCOMPARE(h.child<QLabel>("lcdTimeSet1")->text(), QStringLiteral("设定时间1："));
    // Shown as the instrument writes them.
    QCOMPARE(h.child<QLabel>("lcdTop1")->text(), QStringLiteral("PI"));
    QCOMPARE(h.child<QLabel>("lcdLeft3")->text(), QStringLiteral("LC:"));

    QAbstractItemModel* table = h.child<QTableView>("tv1")->model();
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers << table->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"序号", "日期/时间", "模式", "电阻1", "电阻2", "极化指数", "时间",
                                   "设定时间1", "设定时间2", "泄漏电流", "设定电压", "输出电压"}));
    // The export keeps the untranslated keys.
    QCOMPARE(table->headerData(0, Qt::Horizontal, DataModel::KeyRole).toString(), QStringLiteral("No."));
}

void TestWindowChinese::messagesAndDialogs()
{
    SimSession sim;
    // With no device present, Start asks one message, which must come out in Chinese.
    sim.setDevices(0);
    Prompt::Script answers;
    m_harness->child<QAction>("actionStart")->trigger();
    QCOMPARE(answers.messages().size(), 1);
    QCOMPARE(answers.messages().first().text, QStringLiteral("未找到有效的设备。"));

    QString language;
    QString title;
    // The options dialog is inspected and rejected instead of shown, so no option changes.
    answers.answerDialog([&](QDialog& dialog) {
        title = dialog.windowTitle();
        language = dialog.findChild<QComboBox*>("cbbLanguage")->currentText();
        return int(QDialog::Rejected);
    });
    m_harness->child<QAction>("actionOptions")->trigger();
    QCOMPARE(title, QStringLiteral("选项"));
    QCOMPARE(language, QStringLiteral("中文"));

    // Built directly to check the dialog's own label and button texts.
    DlgOption dialog;
    QCOMPARE(dialog.findChild<QLabel*>("label_3")->text(), QStringLiteral("语言"));
    QCOMPARE(dialog.findChild<QPushButton*>("btnOK")->text(), QStringLiteral("确定"));
}

void TestWindowChinese::qtOwnButtons()
{
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    // These texts come from Qt's catalogue, not the application's.
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
    // The default locale follows the chosen language as well.
    QCOMPARE(QLocale().language(), QLocale::Chinese);
}

QTEST_MAIN(TestWindowChinese)
#include "tst_windowchinese.moc"
