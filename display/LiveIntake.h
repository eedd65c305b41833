#pragma once

#include "instrument/DMMData.h"

// Whether a live record goes into the live table and the chart, besides the readouts that
// always show it. The rules are taken in order; the first that holds the record back ends it.
struct LiveIntake
{
    struct State
    {
        bool paused = false;
        int samplePoints = -1;    // -1: no limit
        int currentTableRows = 0; // rows of the live table shown now, before any mode switch
        int sampleInterval = 0;   // 0: no sampling timer
        bool sampleDue = false;   // a sampling tick came since the last taken record
        bool liveTabShown = true;
        bool recordAtTestTime = false;
    };

    bool consumesTick = false;     // the sample-due flag is cleared, even if a later rule holds the record
    bool reachesLiveTable = false; // the Live tab follows the record's mode
    bool recorded = false;         // the record is appended to the table and the chart

    static LiveIntake decide(const State& state, const DMMData& record);
};
