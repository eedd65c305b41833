/*
 * Tests Utils::getChildObject, which collects the objects below a root whose class names appear in
 * a list, with an empty list accepting every class, either among direct children or among all
 * descendants. Also tests Utils::delayMs, which waits while still delivering events.
 */
#include "common/Utils.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// A small tree of named objects: frame { a:QPushButton { b:QPushButton }, c:QFrame { d:QPushButton } }.
class TestUtils : public QObject
{
    Q_OBJECT
private slots:
    void getChildObject_data();
    void getChildObject();
    void delayProcessesEventsUntilItEnds();
};

void TestUtils::getChildObject_data()
{
    QTest::addColumn<QStringList>("classNames");
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<QStringList>("found");
    // Direct children come back in creation order; in the recursive case a's child b comes before
    // c.
    QTest::newRow("every child") << QStringList{} << false << QStringList{"a", "c"};
    QTest::newRow("every descendant, depth first")
        << QStringList{} << true << QStringList{"a", "b", "c", "d"};
    QTest::newRow("buttons among children") << QStringList{"QPushButton"} << false << QStringList{"a"};
    QTest::newRow("buttons below a non-button too")
        << QStringList{"QPushButton"} << true << QStringList{"a", "b", "d"};
    // Matching uses exact class names: neither a lower-case name nor a base class name matches.
    QTest::newRow("class names are exact")
        << QStringList{"qpushbutton", "QAbstractButton"} << true << QStringList{};
    QTest::newRow("several names") << QStringList{"QFrame", "QPushButton"} << true
                                   << QStringList{"a", "b", "c", "d"};
}

void TestUtils::getChildObject()
{
    QFETCH(QStringList, classNames);
    QFETCH(bool, recursive);
    QFETCH(QStringList, found);
    // The stack frame owns every child, which is deleted with it.
    QWidget frame;
    auto* a = new QPushButton(&frame);
    a->setObjectName("a");
    (new QPushButton(a))->setObjectName("b");
    auto* c = new QFrame(&frame);
    c->setObjectName("c");
    (new QPushButton(c))->setObjectName("d");

    QStringList names;
    for (QObject* object : Utils::getChildObject(&frame, classNames, recursive))
        names << object->objectName();
    QCOMPARE(names, found);
    // A null root gives an empty list.
    QVERIFY(Utils::getChildObject(nullptr, {}, true).isEmpty());
}

void TestUtils::delayProcessesEventsUntilItEnds()
{
    bool delivered = false;
    // A timer due at 20 ms can only fire inside the 120 ms delay if the delay processes events.
    QTimer::singleShot(20, this, [&delivered] { delivered = true; });
    QElapsedTimer clock;
    clock.start();
    Utils::delayMs(120, 10);
    QVERIFY(clock.elapsed() >= 120);
    QVERIFY(delivered);
}

// Creates a QApplication, which the widgets need.
QTEST_MAIN(TestUtils)
#include "tst_utils.moc"
