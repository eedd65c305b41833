// A text change inside a tab widget must not repaint the whole tab widget, and a change that
// alters its size hints must still reach the layouts around it.
#include "window/TabLayoutGuard.h"

#include <QLabel>
#include <QPaintEvent>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// The largest area a widget was asked to paint.
class PaintedArea : public QObject
{
public:
    // Returns false so every paint still reaches the widget; only the area of each requested paint
    // rect is kept.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const QRect rect = static_cast<QPaintEvent*>(event)->rect();
            largest = qMax(largest, rect.width() * rect.height());
        }
        return false;
    }
    // Never reset, so across the loop below it holds the largest paint of all the text changes so
    // far.
    int largest = 0;
};

} // namespace

class TestTabLayoutGuard : public QObject
{
    Q_OBJECT
private slots:
    void textChangeRepaintsOnlyTheText();
    void largerContentStillWidensTheWindow();

private:
    void build();

    std::unique_ptr<QWidget> m_window;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_label = nullptr;
};

void TestTabLayoutGuard::build()
{
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    m_tabs = new QTabWidget;
    layout->addWidget(m_tabs);
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    m_label = new QLabel(QStringLiteral("1111"));
    pageLayout->addWidget(m_label);
    pageLayout->addStretch();
    m_tabs->addTab(page, QStringLiteral("page"));
    // Parented to the window so it is deleted along with it.
    m_tabs->installEventFilter(new TabLayoutGuard(m_window.get()));
    m_window->resize(400, 300);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Lets the first full paint after showing finish before any area is measured.
    QCoreApplication::processEvents();
}

void TestTabLayoutGuard::textChangeRepaintsOnlyTheText()
{
    build();
    PaintedArea painted;
    // Installed after the guard, so Qt calls it first and it sees every paint event the tab widget
    // receives.
    m_tabs->installEventFilter(&painted);
    for (const char* text : {"2222", "3333", "4444"}) {
        m_label->setText(QString::fromLatin1(text));
        QTRY_VERIFY(painted.largest > 0);
        // A quarter of the tab widget's area is the bound every repaint after a text change must
        // stay under.
        QVERIFY2(painted.largest < m_tabs->width() * m_tabs->height() / 4,
                 qPrintable(QStringLiteral("painted %1 pixels").arg(painted.largest)));
    }
}

void TestTabLayoutGuard::largerContentStillWidensTheWindow()
{
    build();
    const int before = m_window->minimumSizeHint().width();
    m_label->setText(QString(200, QLatin1Char('W')));
    // Two hundred wide characters must push the window's minimum width up by more than 500 pixels.
    // QTRY is used because the layouts react through the event loop.
    QTRY_VERIFY(m_window->minimumWidth() > before + 500);
}

QTEST_MAIN(TestTabLayoutGuard)
#include "tst_tablayoutguard.moc"
