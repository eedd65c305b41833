#include "window/RowHeaderView.h"

#include <QEvent>

RowHeaderView::RowHeaderView(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
{
    // As the table view's own row header is made.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize RowHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel* header = model();
    // Only a plain text is sized by its text alone: a size, font or icon of its own goes the usual way.
    if (!header || isSortIndicatorShown() ||
        header->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid() ||
        header->headerData(logicalIndex, orientation(), Qt::FontRole).isValid() ||
        header->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    const QString text = header->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    auto kept = m_sizes.constFind(text);
    if (kept == m_sizes.constEnd())
        kept = m_sizes.insert(text, QHeaderView::sectionSizeFromContents(logicalIndex));
    return *kept;
}

void RowHeaderView::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::LocaleChange:
    case QEvent::LanguageChange:
        m_sizes.clear();
        break;
    default:
        break;
    }
    QHeaderView::changeEvent(event);
}
