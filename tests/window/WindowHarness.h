#pragma once

#include "common/ProjectInfo.h"
#include "instrument/MyDMM.h"
#include "window/TemplateWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A main window built as main builds it, in a working directory of its own, so that the
// options.ini it reads and writes belongs to the test. Records reach it through its MyDMM.
class WindowHarness
{
public:
    WindowHarness() : m_previousDir(QDir::currentPath())
    {
        applyProjectIdentity(*QCoreApplication::instance());
        QDir::setCurrent(m_dir.path());
    }
    ~WindowHarness()
    {
        m_window.reset();
        QDir::setCurrent(m_previousDir);
    }
    WindowHarness(const WindowHarness&) = delete;
    WindowHarness& operator=(const WindowHarness&) = delete;

    // Written before the window is built, for the settings it loads.
    QString workingDir() const { return m_dir.path(); }

    TemplateWindow& window()
    {
        if (!m_window)
            m_window = std::make_unique<TemplateWindow>();
        return *m_window;
    }

    // A child of the window by object name; null (and a test failure message) when missing.
    template <class T> T* child(const char* name)
    {
        T* found = window().findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }

    MyDMM* dmm() { return window().findChild<MyDMM*>(); }

    void live(const QSharedPointer<DMMData>& record) { emit dmm()->updateLiveData(record); }
    void stored(const QSharedPointer<DMMData>& record) { emit dmm()->updateStoreData(record); }

    void destroyWindow() { m_window.reset(); }

private:
    QString m_previousDir;
    QTemporaryDir m_dir;
    std::unique_ptr<TemplateWindow> m_window;
};
