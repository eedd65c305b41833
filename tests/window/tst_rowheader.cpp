// The window's row header must size itself exactly as Qt's own header does, while rows arrive and
// after the font changes.
#include "window/RowHeaderView.h"

#include <QStandardItemModel>
#include <QTest>

namespace {

// Headers of rows 0 to n-1 with texts of varying width, and one with a font of its own.
void appendRows(QStandardItemModel& model, int n)
{
    for (int row = model.rowCount(); row < n; ++row) {
        model.appendRow(new QStandardItem(QStringLiteral("cell")));
        auto* header = new QStandardItem(row % 7 == 0 ? QStringLiteral("wide header %1").arg(row)
                                                      : QString::number(row));
        if (row == 3)
            header->setFont(QFont(QStringLiteral("Monospace"), 20));
        model.setVerticalHeaderItem(row, header);
    }
}

} // namespace

class TestRowHeader : public QObject
{
    Q_OBJECT
private slots:
    void sizesAsQtHeader();
};

void TestRowHeader::sizesAsQtHeader()
{
    QStandardItemModel model;
    RowHeaderView remembering;
    QHeaderView plain(Qt::Vertical);
    remembering.setModel(&model);
    plain.setModel(&model);
    for (int rows : {1, 50, 150, 260, 400}) {
        appendRows(model, rows);
        QCOMPARE(remembering.sizeHint(), plain.sizeHint());
        for (int section = 0; section < rows; section += 37)
            QCOMPARE(remembering.sectionSizeHint(section), plain.sectionSizeHint(section));
    }
    QFont large = remembering.font();
    large.setPointSize(large.pointSize() * 3);
    remembering.setFont(large);
    plain.setFont(large);
    appendRows(model, 420);
    QCOMPARE(remembering.sizeHint(), plain.sizeHint());
    model.setVerticalHeaderItem(410,
                                new QStandardItem(QStringLiteral("a header text far wider than any other")));
    QCOMPARE(remembering.sizeHint(), plain.sizeHint());
}

QTEST_MAIN(TestRowHeader)
#include "tst_rowheader.moc"
