/*
 * Applies the State rules in order and reports how far the record gets. Each later flag is set
 * only with the earlier ones.
 */
#include "display/LiveIntake.h"

LiveIntake LiveIntake::decide(const State& state, const DMMData& record)
{
    LiveIntake intake;
    if (state.paused)
        return intake;
    if (state.samplePoints != -1 && state.currentTableRows >= state.samplePoints)
        return intake;
    if (state.sampleInterval != 0 && !state.sampleDue)
        return intake;
    intake.consumesTick = true;
    if (!state.liveTabShown)
        return intake;
    intake.reachesLiveTable = true;
    // A voltage reading has no test to wait for.
    intake.recorded = record.mode == DMMData::dmVOLT || !state.recordAtTestTime || record.testing;
    return intake;
}
