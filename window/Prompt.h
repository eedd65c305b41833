#pragma once

#include <QList>
#include <QMessageBox>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// Every modal question the window asks, and the shell's open call for a written file, in one
// place. While a Prompt::Script is alive, no dialog opens and no application starts: each
// prompt takes the next answer the script holds and is recorded for the test to check.
class Prompt
{
public:
    enum Kind { Critical, Warning, Information, Question };

    static QMessageBox::StandardButton
    message(QWidget* parent, Kind kind, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // The name the user chose, or an empty text when the dialog was cancelled.
    static QString saveFileName(QWidget* parent, const QString& caption, const QString& filter);
    // The item the user accepted, or an empty text when the chooser was cancelled.
    static QString chooseItem(QWidget* parent, const QString& title, const QString& label,
                              const QStringList& items);
    // QDialog::exec, or the script's handler for the dialog.
    static int exec(QDialog& dialog);
    // Opens the file with the application the desktop associates with it; the outcome is ignored.
    static void openFile(const QString& path);

    struct Asked
    {
        Kind kind;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
    };

    class Script
    {
    public:
        Script();
        ~Script();
        Script(const Script&) = delete;
        Script& operator=(const Script&) = delete;

        // Answers, each used once, in the order queued. A prompt without an answer gets the
        // cancelling one: NoButton, an empty name, no choice, a rejected dialog. An answer given
        // as a function runs while the prompt would be open.
        void answerMessage(QMessageBox::StandardButton button)
        {
            answerMessage([button](const Asked&) { return button; });
        }
        void answerMessage(std::function<QMessageBox::StandardButton(const Asked&)> answer)
        {
            m_buttons.enqueue(std::move(answer));
        }
        void answerFileName(const QString& name)
        {
            answerFileName([name] { return name; });
        }
        void answerFileName(std::function<QString()> answer) { m_fileNames.enqueue(std::move(answer)); }
        void answerChoice(const QString& item) { m_choices.enqueue(item); }
        void answerDialog(std::function<int(QDialog&)> handler) { m_dialogs.enqueue(std::move(handler)); }

        const QList<Asked>& messages() const { return m_messages; }
        const QStringList& fileCaptions() const { return m_fileCaptions; }
        const QStringList& fileFilters() const { return m_fileFilters; }
        // Title, label and items of every chooser shown.
        const QList<QStringList>& choosers() const { return m_choosers; }
        const QStringList& openedFiles() const { return m_openedFiles; }
        int dialogsRun() const { return m_dialogsRun; }

    private:
        friend class Prompt;

        QQueue<std::function<QMessageBox::StandardButton(const Asked&)>> m_buttons;
        QQueue<std::function<QString()>> m_fileNames;
        QQueue<QString> m_choices;
        QQueue<std::function<int(QDialog&)>> m_dialogs;
        QList<Asked> m_messages;
        QStringList m_fileCaptions;
        QStringList m_fileFilters;
        QList<QStringList> m_choosers;
        QStringList m_openedFiles;
        int m_dialogsRun = 0;
    };

private:
    static Script* s_script;
};
