#pragma once

#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

// The row header of a table that grows by a row at a time. A table view sizes its row header after
// every new row from the header texts of its first and last hundred rows, and measuring each text
// loads a font; this header remembers the size of each text it has measured, so only a new text
// is measured. The sizes are forgotten when the font or style changes.
class RowHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit RowHeaderView(QWidget* parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent* event) override;

private:
    mutable QHash<QString, QSize> m_sizes;
};
