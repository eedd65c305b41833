/*
 * Drops a layout request of a visible tab widget whose size hint, minimum size hint and size all
 * equal those saved when its last request was let through.
 */
#include "window/TabLayoutGuard.h"

#include <QEvent>
#include <QTabWidget>

TabLayoutGuard::TabLayoutGuard(QObject* parent) : QObject(parent) {}

bool TabLayoutGuard::eventFilter(QObject* watched, QEvent* event)
{
    auto* tabs = qobject_cast<QTabWidget*>(watched);
    if (!tabs || event->type() != QEvent::LayoutRequest || !tabs->isVisible())
        return false;
    const Hints now{tabs->sizeHint(), tabs->minimumSizeHint(), tabs->size()};
    const auto laidOut = m_laidOut.constFind(watched);
    if (laidOut != m_laidOut.constEnd() && *laidOut == now)
        return true;
    m_laidOut.insert(watched, now);
    return false;
}
