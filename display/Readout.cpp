/*
 * Builds the readout panel's texts for one record from a table of cells, one row per label and one
 * column per mode. A cell is empty, one blank, a fixed caption or a function reading a field of
 * the record. Readout::of checks the mode, renders each label's cell for that mode, then adds the
 * verdict colour for COMP and the lamp style. The field functions downcast without checks, so each
 * column may only use functions whose class the records of that mode derive from.
 */
#include "display/Readout.h"

#include "models/DataModel.h"

#include <QCoreApplication>

namespace {

using Record = QSharedPointer<DMMData>;
using Field = QString (*)(const Record&);

// One label's content for one mode: a fixed text (translated or as written) or a record field.
struct Cell
{
    // A cell with neither a field nor text renders empty; that is `none`.
    const char* text = "";
    bool translated = false;
    Field field = nullptr;

    QString render(const Record& record) const
    {
        if (field)
            return field(record);
        // Captions keep their source text here. QT_TRANSLATE_NOOP below marks them under the same
        // context, so a translation, when present, is found at render time.
        return translated ? QCoreApplication::translate("TemplateWindow", text) : QString::fromUtf8(text);
    }
};

constexpr Cell none{};
// One space rather than empty text.
constexpr Cell blank{" "};
constexpr Cell asWritten(const char* shown)
{
    return Cell{shown};
}
constexpr Cell translated(const char* source)
{
    return Cell{source, true};
}
// The text stays empty; render never reads it when a field is set.
constexpr Cell field(Field read)
{
    return Cell{"", false, read};
}

// An unchecked static downcast, correct only when the record's class derives from Kind. For
// example, testTime reads DMMDataTime, and it is used only in the Time, PI and DAR columns, whose
// classes derive from it.
template <class Kind> Kind& as(const Record& record)
{
    return *static_cast<Kind*>(record.data());
}

QString sign(bool greater)
{
    // A set flag gives '>' and a clear one a space, so the sign takes one character either way.
    return greater ? QStringLiteral(">") : QStringLiteral(" ");
}

QString verdict(const Record& r)
{
    // A result of 0 gives no text, 2 gives PASS and any other value FAIL; verdictStyle below makes
    // the same split for its colour.
    switch (as<DMMDataCOMP>(r).result) {
    case 0:
        return QString();
    case 2:
        return QStringLiteral("PASS");
    default:
        return QStringLiteral("FAIL");
    }
}

// The fields a label shows. IR, Time, PI, DAR and COMP records all derive from DMMDataIR.
// clang-format off
QString current(const Record& r)   { return as<DMMDataIR>(r).current.toString(); }
QString vSet(const Record& r)      { return as<DMMDataIR>(r).vSet.toString(); }
QString vOut(const Record& r)      { return as<DMMDataIR>(r).vOut.toString(); }
QString res(const Record& r)       { return as<DMMDataIR>(r).res.toString(); }
QString resSign(const Record& r)   { return sign(as<DMMDataIR>(r).resGreater); }
QString dar(const Record& r)       { return as<DMMDataIR>(r).dar.toString(); }
QString pi(const Record& r)        { return as<DMMDataIR>(r).pi.toString(); }
QString time(const Record& r)      { return TimeBox::convertString(as<DMMDataIR>(r).time); }
QString testTime(const Record& r)  { return TimeBox::convertString(as<DMMDataTime>(r).testTime); }
QString timeSet(const Record& r)   { return TimeBox::convertString(as<DMMDataTime>(r).timeSet); }
QString timeSet2(const Record& r)  { return TimeBox::convertString(as<DMMDataPIDAR>(r).timeSet2); }
QString ratio(const Record& r)     { return as<DMMDataPIDAR>(r).ratio.toString(); }
// With resGreater set, this is '>' followed by the text of res; otherwise a space comes first.
QString signedRes(const Record& r) { return resSign(r) + res(r); }
QString signedRes2(const Record& r){ return sign(as<DMMDataPIDAR>(r).res2Greater) + as<DMMDataPIDAR>(r).res2.toString(); }
QString resComp(const Record& r)   { return as<DMMDataCOMP>(r).resComp.toString(); }
QString capVSet(const Record& r)   { return as<DMMDataCAP>(r).vSet.toString(); }
// staticCast keeps the shared pointer, because the DataModel helpers take one.
QString capView(const Record& r)   { return DataModel::getCAPViewStr(r.staticCast<DMMDataCAP>()); }
QString voltView(const Record& r)  { return DataModel::getVOLTViewStr(r.staticCast<DMMDataVOLT>()); }
QString acdc(const Record& r)      { return as<DMMDataVOLT>(r).acdc; }
QString ohms(const Record& r)      { return as<DMMDataRES>(r).res.toString(); }
QString ohmsSign(const Record& r)  { return sign(as<DMMDataRES>(r).resGreater); }
// clang-format on

const Cell vSetCaption = translated(QT_TRANSLATE_NOOP("TemplateWindow", "Vset:"));
const Cell vOutCaption = translated(QT_TRANSLATE_NOOP("TemplateWindow", "Vout:"));
const Cell timeCaption = translated(QT_TRANSLATE_NOOP("TemplateWindow", "Time:"));
const Cell res1Caption = translated(QT_TRANSLATE_NOOP("TemplateWindow", "RES1:"));
const Cell res2Caption = translated(QT_TRANSLATE_NOOP("TemplateWindow", "RES2:"));
const Cell resCompCaption = translated(QT_TRANSLATE_NOOP("TemplateWindow", "RES-COMP:"));
const Cell resultCaption = translated(QT_TRANSLATE_NOOP("TemplateWindow", "Result:"));
const Cell timeSetCaption = translated(QT_TRANSLATE_NOOP("TemplateWindow", "Time-Set:"));
const Cell timeSet1Caption = translated(QT_TRANSLATE_NOOP("TemplateWindow", "Time-Set1:"));
const Cell timeSet2Caption = translated(QT_TRANSLATE_NOOP("TemplateWindow", "Time-Set2:"));
// Shown as written, never translated.
const Cell lcCaption = asWritten("LC:");

using ModeCells = std::array<Cell, DMMData::ModeCount>;

// What each label shows, by mode (columns indexed by DMMData::DataMode), in the order of
// Readout::Label.
// clang-format off
const std::array<ModeCells, Readout::LabelCount> cells = {{
    //                IR                 Time                 PI                 DAR                COMP                CAP                 VOLT              RES
    /* Top1 */      {{none,              asWritten("Time"),   asWritten("PI"),   asWritten("DAR"),  asWritten("COMP"),  asWritten("CAP"),   asWritten("VOLT"), asWritten("RES")}},
    /* Left1 */     {{vSetCaption,       vSetCaption,         vSetCaption,       vSetCaption,       vSetCaption,        vSetCaption,        none,              none}},
    /* Left2 */     {{vOutCaption,       vOutCaption,         vOutCaption,       vOutCaption,       vOutCaption,        none,               none,              none}},
    /* Left3 */     {{lcCaption,         lcCaption,           lcCaption,         lcCaption,         lcCaption,          none,               none,              none}},
    /* LC */        {{field(current),    field(current),      field(current),    field(current),    field(current),     none,               none,              none}},
    /* VSet */      {{field(vSet),       field(vSet),         field(vSet),       field(vSet),       field(vSet),        field(capVSet),     none,              none}},
    /* VOut */      {{field(vOut),       field(vOut),         field(vOut),       field(vOut),       field(vOut),        none,               none,              none}},
    /* Main */      {{field(res),        field(res),          field(ratio),      field(ratio),      field(res),         field(capView),     field(voltView),   field(ohms)}},
    /* Right1 */    {{asWritten("DAR:"), none,                res1Caption,       res1Caption,       resCompCaption,     none,               none,              none}},
    /* Right11 */   {{field(dar),        none,                field(signedRes),  field(signedRes),  field(resComp),     none,               field(acdc),       none}},
    /* Right2 */    {{asWritten("PI:"),  none,                res2Caption,       res2Caption,       resultCaption,      none,               none,              none}},
    /* Right21 */   {{field(pi),         none,                field(signedRes2), field(signedRes2), field(verdict),     none,               none,              none}},
    /* Right3 */    {{timeCaption,       timeCaption,         timeCaption,       timeCaption,       none,               none,               none,              none}},
    /* Right31 */   {{field(time),       field(testTime),     field(testTime),   field(testTime),   none,               none,               none,              none}},
    /* Greater */   {{field(resSign),    field(resSign),      blank,             blank,             field(resSign),     blank,              blank,             field(ohmsSign)}},
    /* TimeSet1 */  {{blank,             timeSetCaption,      timeSet1Caption,   timeSet1Caption,   blank,              blank,              blank,             blank}},
    /* TimeSet11 */ {{blank,             field(timeSet),      field(timeSet),    field(timeSet),    blank,              blank,              blank,             blank}},
    /* TimeSet2 */  {{blank,             blank,               timeSet2Caption,   timeSet2Caption,   blank,              blank,              blank,             blank}},
    /* TimeSet21 */ {{blank,             blank,               field(timeSet2),   field(timeSet2),   blank,              blank,              blank,             blank}},
}};
// clang-format on

QString verdictStyle(const DMMData& record)
{
    // Only COMP records colour the verdict; every other mode gets an empty style sheet.
    if (record.mode != DMMData::dmCOMP)
        return QString();
    switch (static_cast<const DMMDataCOMP&>(record).result) {
    case 0:
        return QString();
    case 2:
        // Green for a result of 2 and red for any other non-zero result, matching the PASS and
        // FAIL texts of verdict().
        return QStringLiteral("color:#00ff00");
    default:
        return QStringLiteral("color:#ff0000");
    }
}

QString lampStyle(const DMMData& record)
{
    // The lamp is red only while a record that is not a voltage reading reports testing. A voltage
    // record never lights it, as LiveIntake also treats voltage as having no test.
    const bool lit = record.mode != DMMData::dmVOLT && record.testing;
    return lit ? QStringLiteral("background-color:#ff0000") : QString();
}

} // namespace

Readout Readout::of(const QSharedPointer<DMMData>& record)
{
    Readout readout;
    // A null record, or a mode outside 0 to ModeCount - 1 such as the window's -1, leaves every
    // text and style empty, so the cells table is never indexed out of range.
    if (!record || record->mode < 0 || record->mode >= DMMData::ModeCount)
        return readout;
    for (int label = 0; label < LabelCount; ++label)
        readout.texts[label] = cells[label][record->mode].render(record);
    readout.verdictStyle = ::verdictStyle(*record);
    readout.lampStyle = ::lampStyle(*record);
    return readout;
}
