#include "CsvParser.h"

#include <tolva/util/Character.h>

namespace tolva::util::character {

namespace {

const QChar quote = QLatin1Char('"');
const QChar lineFeed = QLatin1Char('\n');
const QChar carriageReturn = QLatin1Char('\r');

class CsvParser
{
public:
    CsvParser(const QString& text, const QString& separator) : m_text(text), m_sep(separator) {}

    QList<QList<QString>> rows()
    {
        QList<QList<QString>> rows;
        while (!onlyCarriageReturnsLeft())
            rows << nextRow();
        return rows;
    }

private:
    // Carriage returns after the last line feed are no line for the line-based loader, whose
    // text-mode stream drops them, so they are no row here either.
    bool onlyCarriageReturnsLeft() const { return pastCarriageReturns(m_pos) >= m_text.size(); }

    int pastCarriageReturns(int from) const
    {
        while (from < m_text.size() && m_text.at(from) == carriageReturn)
            ++from;
        return from;
    }

    int lineEnd() const
    {
        const int end = m_text.indexOf(lineFeed, m_pos);
        return end < 0 ? m_text.size() : end;
    }

    QList<QString> nextRow()
    {
        const int start = m_pos;
        if (!m_sep.isEmpty() && m_text.midRef(start, lineEnd() - start).contains(quote)) {
            QList<QString> cells;
            if (quotedRow(cells))
                return cells;
            m_pos = start;
        }
        return plainRow();
    }

    // The line as the line-based loader cuts it.
    QList<QString> plainRow()
    {
        const int end = lineEnd();
        QString plain = m_text.mid(m_pos, end - m_pos);
        m_pos = end + 1;
        plain.remove(carriageReturn);
        return Character::strToList(Character::simplifyEnd(plain), m_sep);
    }

    // False when a quoted cell is not closed by a quote that the separator or the line end
    // follows: files written before quoting existed have cells that merely start with a quote,
    // and such a line must not swallow the lines after it.
    bool quotedRow(QList<QString>& cells)
    {
        for (;;) {
            QString cell;
            if (m_pos < m_text.size() && m_text.at(m_pos) == quote) {
                ++m_pos;
                if (!readQuoted(cell) || !atCellEnd())
                    return false;
            }
            const QString tail = readUnquoted();
            if (m_text.midRef(m_pos).startsWith(m_sep)) {
                m_pos += m_sep.size();
                cells << cell + tail;
                continue;
            }
            ++m_pos; // the line feed, or past the end
            cells << cell + Character::simplifyEnd(tail);
            return true;
        }
    }

    bool atCellEnd() const
    {
        if (m_text.midRef(m_pos).startsWith(m_sep))
            return true;
        const int next = pastCarriageReturns(m_pos);
        return next == m_text.size() || m_text.at(next) == lineFeed;
    }

    // From just after an opening quote to just after its closing quote; false when the text
    // ends first.
    bool readQuoted(QString& cell)
    {
        for (;;) {
            const int next = m_text.indexOf(quote, m_pos);
            if (next < 0)
                return false;
            cell += m_text.midRef(m_pos, next - m_pos);
            m_pos = next + 1;
            if (m_pos < m_text.size() && m_text.at(m_pos) == quote) {
                cell += quote;
                ++m_pos;
                continue;
            }
            return true;
        }
    }

    // Up to the next separator, line feed or the end; quotes here are plain text.
    QString readUnquoted()
    {
        int end = lineEnd();
        const int sep = m_text.indexOf(m_sep, m_pos);
        if (sep >= 0 && sep < end)
            end = sep;
        QString part = m_text.mid(m_pos, end - m_pos);
        part.remove(carriageReturn);
        m_pos = end;
        return part;
    }

    const QString& m_text;
    const QString m_sep;
    int m_pos = 0;
};

} // namespace

QList<QList<QString>> parseCsv(const QString& text, const QString& separator)
{
    return CsvParser(text, separator).rows();
}

} // namespace tolva::util::character
