#include "instrument/DMMData.h"

#include <QMetaEnum>

#include <array>

// Every table cell of the Mode column asks for a name: the eight are looked up once.
QString DMMData::modeName(int mode)
{
    static const std::array<QString, ModeCount> names = [] {
        std::array<QString, ModeCount> found;
        const QMetaEnum modes = staticMetaObject.enumerator(staticMetaObject.indexOfEnumerator("DataMode"));
        for (int value = 0; value < ModeCount; ++value) {
            const char* key = modes.valueToKey(value);
            found[std::size_t(value)] = key ? QString::fromLatin1(key).mid(2) : QString();
        }
        return found;
    }();
    return mode >= 0 && mode < ModeCount ? names[std::size_t(mode)] : QString();
}
