#pragma once

#include <QHash>
#include <QObject>
#include <QSize>

// A tab widget lays itself out anew and repaints itself whole on every layout request, and a
// label whose text changes anywhere inside it sends one up: each new reading would repaint the
// whole window. This filter lets a request through only when the tab widget's size hints have
// changed; otherwise the layout it would make is the one it has.
class TabLayoutGuard : public QObject
{
    Q_OBJECT
public:
    explicit TabLayoutGuard(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Hints
    {
        QSize hint;
        QSize minimum;
        QSize size;
        bool operator==(const Hints& other) const
        {
            return hint == other.hint && minimum == other.minimum && size == other.size;
        }
    };
    QHash<QObject*, Hints> m_laidOut;
};
