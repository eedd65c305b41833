#include "instrument/DisplayText.h"

#include <array>
#include <cmath>
#include <limits>

namespace DisplayText {

namespace {

constexpr double Scales[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0};
constexpr int MaxFastPrecision = int(sizeof Scales / sizeof Scales[0]) - 1;
constexpr int MaxFastWidth = 32;

// A small table of recent texts, addressed by a hash of what they show.
template <typename Key> class RecentTexts
{
public:
    // The text kept for `key`, or null with `slot` to keep a new one in.
    const QString* find(const Key& key, std::size_t hash, std::size_t& slot) const
    {
        slot = hash % Size;
        const Entry& entry = m_entries[slot];
        return entry.used && entry.key == key ? &entry.text : nullptr;
    }
    const QString& keep(std::size_t slot, const Key& key, QString text)
    {
        Entry& entry = m_entries[slot];
        entry = Entry{key, std::move(text), true};
        return entry.text;
    }

private:
    static constexpr std::size_t Size = 509;
    struct Entry
    {
        Key key{};
        QString text;
        bool used = false;
    };
    std::array<Entry, Size> m_entries;
};

struct FixedKey
{
    qint64 units; // the value in units of its last decimal
    int width;
    int precision;
    bool operator==(const FixedKey& other) const
    {
        return units == other.units && width == other.width && precision == other.precision;
    }
};

// The digits of `units` with a decimal point `precision` places from the right, blank-filled on
// the left to `width`.
QString format(const FixedKey& key)
{
    char digits[32];
    int count = 0;
    qint64 rest = key.units < 0 ? -key.units : key.units;
    do {
        if (count == key.precision && key.precision > 0)
            digits[count++] = '.';
        digits[count++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0 || count <= key.precision);
    if (key.units < 0)
        digits[count++] = '-';
    const int length = std::max(count, key.width);
    QString text(length, QLatin1Char(' '));
    QChar* out = text.data() + length;
    for (int i = 0; i < count; ++i)
        *--out = QLatin1Char(digits[i]);
    return text;
}

} // namespace

QString fixed(double value, int width, int precision)
{
    // The way round Qt is taken only where it gives Qt's text for certain: a finite value that is a
    // whole number of its last decimal (the decoders truncate every reading so) and of moderate
    // size. Such a value lies far from any rounding boundary of that decimal, so Qt's correctly
    // rounded digits are exactly `units`. Everything else (NaN, infinities, -0) goes through Qt.
    if (precision >= 0 && precision <= MaxFastPrecision && width >= 0 && width <= MaxFastWidth &&
        !(value == 0.0 && std::signbit(value))) {
        const double scale = Scales[precision];
        const double scaled = value * scale;
        // Below 2^53 every whole number is exact, so the check below tells the truth.
        if (!(std::abs(scaled) < 1e15))
            return QStringLiteral("%1").arg(value, width, 'f', precision, QLatin1Char(' '));
        const qint64 units = std::llround(scaled);
        if (double(units) / scale == value) {
            thread_local RecentTexts<FixedKey> recent;
            const FixedKey key{units, width, precision};
            std::size_t slot = 0;
            const std::size_t hash = std::size_t(units) * 31u + std::size_t(width * 7 + precision);
            if (const QString* kept = recent.find(key, hash, slot))
                return *kept;
            return recent.keep(slot, key, format(key));
        }
    }
    return QStringLiteral("%1").arg(value, width, 'f', precision, QLatin1Char(' '));
}

QString whole(qint32 value)
{
    thread_local RecentTexts<qint32> recent;
    std::size_t slot = 0;
    if (const QString* kept = recent.find(value, std::size_t(quint32(value)), slot))
        return *kept;
    return recent.keep(slot, value, QString::number(value));
}

} // namespace DisplayText
