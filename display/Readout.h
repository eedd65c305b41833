#pragma once

#include "instrument/DMMData.h"

#include <QSharedPointer>
#include <QString>

#include <array>

// What the readout panel shows for one live record: the text of every label a record rewrites,
// the colour of the comparator's verdict and the test lamp. Labels a mode does not use are
// written too (empty or one blank), so nothing of the previous mode stays on the panel.
struct Readout
{
    enum Label {
        Top1,
        Left1,
        Left2,
        Left3,
        LC,
        VSet,
        VOut,
        Main,
        Right1,
        Right11,
        Right2,
        Right21,
        Right3,
        Right31,
        GreaterSign,
        TimeSet1,
        TimeSet11,
        TimeSet2,
        TimeSet21,
        LabelCount
    };

    std::array<QString, LabelCount> texts;
    QString verdictStyle; // style sheet of Right21
    QString lampStyle;    // style sheet of the test lamp

    // Texts marked for translation are translated in the context "TemplateWindow".
    // Rendering a value box may replace a non-finite number in the record, as the tables do.
    static Readout of(const QSharedPointer<DMMData>& record);
};
