/*
 * Each static call checks s_script first: with a script registered it records the request in the
 * script's lists and answers from the matching queue, otherwise it opens the real Qt dialog or
 * shell call. A Script's constructor stores itself in s_script and its destructor sets it to null,
 * so one script is seen at a time: creating a second replaces the first, and destroying either
 * ends scripting.
 */
#include "window/Prompt.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QUrl>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

Prompt::Script* Prompt::s_script = nullptr;

Prompt::Script::Script()
{
    s_script = this;
}

Prompt::Script::~Script()
{
    s_script = nullptr;
}

QMessageBox::StandardButton Prompt::message(QWidget* parent, Kind kind, const QString& title,
                                            const QString& text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton)
{
    if (s_script) {
        // Recorded before the answer runs, so an answer function already finds this prompt in
        // messages().
        const Asked asked{kind, title, text, buttons, defaultButton};
        s_script->m_messages.append(asked);
        // An empty queue answers NoButton, not the defaultButton passed in.
        return s_script->m_buttons.isEmpty() ? QMessageBox::NoButton : s_script->m_buttons.dequeue()(asked);
    }
    switch (kind) {
    case Critical:
        return QMessageBox::critical(parent, title, text, buttons, defaultButton);
    case Warning:
        return QMessageBox::warning(parent, title, text, buttons, defaultButton);
    case Information:
        return QMessageBox::information(parent, title, text, buttons, defaultButton);
    case Question:
        return QMessageBox::question(parent, title, text, buttons, defaultButton);
    }
    return QMessageBox::NoButton;
}

QString Prompt::saveFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    if (s_script) {
        s_script->m_fileCaptions.append(caption);
        s_script->m_fileFilters.append(filter);
        return s_script->m_fileNames.isEmpty() ? QString() : s_script->m_fileNames.dequeue()();
    }
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}

QString Prompt::chooseItem(QWidget* parent, const QString& title, const QString& label,
                           const QStringList& items)
{
    if (s_script) {
        // Title and label come first, so the items start at index 2 of each recorded entry.
        s_script->m_choosers.append(QStringList{title, label} + items);
        return s_script->m_choices.isEmpty() ? QString() : s_script->m_choices.dequeue();
    }
    bool accepted = false;
    const QString item = QInputDialog::getItem(parent, title, label, items, 0, false, &accepted);
    // The accepted flag alone decides, so a cancelled chooser yields an empty string.
    return accepted ? item : QString();
}

int Prompt::exec(QDialog& dialog)
{
    if (s_script) {
        ++s_script->m_dialogsRun;
        // Counted whether answered or not; without a handler the dialog is never shown and counts
        // as rejected.
        return s_script->m_dialogs.isEmpty() ? QDialog::Rejected : s_script->m_dialogs.dequeue()(dialog);
    }
    return dialog.exec();
}

void Prompt::openFile(const QString& path)
{
    if (s_script) {
        s_script->m_openedFiles.append(path);
        return;
    }
#ifdef Q_OS_WIN
    // ShellExecuteW reads the path's UTF-16 buffer directly; its result is not checked.
    ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(path.utf16()), nullptr, nullptr,
                  SW_SHOWNORMAL);
#else
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#endif
}
