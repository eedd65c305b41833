/*
 * The Chatter engine: a run state goes from rsStopped through rsStarted (beginStart), rsRunning
 * and perhaps rsPaused to rsStopping, and back to rsStopped. run() is the worker loop: each turn
 * takes one word under listMutex, executes it without the lock, then moves on, and the worker
 * parks on workCondition when there is nothing to do. Waits on an answer and on a delay each use a
 * mutex, condition and counter, and a stop wakes them all.
 */
#include "ChatterPrivate.h"

#include "ChatterLabor.h"

#include <tolva/util/StopWord.h>

#include <algorithm>
#include <chrono>

namespace tolva::util::gadget {

namespace {

std::chrono::steady_clock::time_point deadlineAfter(int ms)
{
    // A negative ms is clamped to zero, so such a wait checks its predicate once and returns.
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, ms));
}

} // namespace

ChatterPrivate::ChatterPrivate(Chatter* chatter) : chatter(chatter) {}

ChatterPrivate::~ChatterPrivate() = default;

bool ChatterPrivate::beginStart()
{
    RunState expected = rsStopped;
    // Starting is allowed only from rsStopped, so a second start during a run fails; the reset
    // cursor makes the cyclic list begin at its first word.
    if (!runState.compare_exchange_strong(expected, rsStarted))
        return false;
    {
        std::lock_guard<std::mutex> lock(listMutex);
        cursor = 0;
    }
    return true;
}

void ChatterPrivate::requestStop()
{
    // Never overwrite rsStopped: a stop that arrives after the loop ended must not stick.
    RunState state = runState.load();
    // A failed exchange reloads state, and the loop ends once the state is stopped or stopping, or
    // the swap succeeds.
    while (state != rsStopped && state != rsStopping && !runState.compare_exchange_weak(state, rsStopping)) {
    }
}

void ChatterPrivate::wake()
{
    // Taking the mutex orders the state change before the waiter's next check.
    std::lock_guard<std::mutex> lock(responseMutex);
    responseCondition.notify_all();
}

void ChatterPrivate::wakeDelay()
{
    std::lock_guard<std::mutex> lock(delayMutex);
    delayCondition.notify_all();
}

void ChatterPrivate::wakeWork()
{
    // Taking the mutex orders the state change before the idle worker's next check.
    std::lock_guard<std::mutex> lock(listMutex);
    workCondition.notify_all();
}

bool ChatterPrivate::waitResponse(int ms, bool announce)
{
    std::unique_lock<std::mutex> lock(responseMutex);
    // When a stop has already been asked for, it counts as answered and nothing is announced.
    if (stopRequested())
        return true;
    if (announce)
        emit message(currentWord);
    // The snapshot is taken under the lock: with responses at 4 here, a respond() that makes it 5
    // ends the wait with true.
    const quint64 seen = responses;
    return responseCondition.wait_until(lock, deadlineAfter(ms),
                                        [&] { return responses != seen || stopRequested(); });
}

void ChatterPrivate::respond()
{
    std::lock_guard<std::mutex> lock(responseMutex);
    ++responses;
    responseCondition.notify_one();
}

void ChatterPrivate::sleep(int ms)
{
    std::unique_lock<std::mutex> lock(delayMutex);
    const quint64 seen = delayWakes;
    // The result is ignored: the sleep simply ends early on stopDelay or a stop.
    delayCondition.wait_until(lock, deadlineAfter(ms), [&] { return delayWakes != seen || stopRequested(); });
}

void ChatterPrivate::stopDelay()
{
    std::lock_guard<std::mutex> lock(delayMutex);
    ++delayWakes;
    delayCondition.notify_one();
}

bool ChatterPrivate::turning() const
{
    const RunState state = runState.load();
    return state != rsStopped && state != rsStopping;
}

void ChatterPrivate::run()
{
    // A stop asked for before the loop began has already set rsStopping and wins here.
    RunState expected = rsStarted;
    // If this exchange fails because a stop already set rsStopping, turning() is false and the
    // loop body never runs.
    runState.compare_exchange_strong(expected, rsRunning);
    currentWord.clear(); // here, not in beginStart(): only the worker touches it
    while (turning()) {
        // A paused worker, or one that found no word, parks in waitForWork instead of spinning.
        if (runState.load() == rsRunning && turn()) {
            const int pause = interval.load();
            if (pause > 0)
                sleep(pause);
        } else {
            waitForWork();
        }
    }
    // The state becomes rsStopped only after the cleanup, so a new start, which needs rsStopped,
    // cannot queue words that this cleanup would then drop.
    clearPrepared();
    runState.store(rsStopped);
}

bool ChatterPrivate::turn()
{
    {
        std::lock_guard<std::mutex> lock(listMutex);
        // The order matters: pending clears, high words in front, normal words at the back. Once
        // [a], high [h], pending [p] gives [h, a, p], and h is taken.
        processClear();
        prepareGoHomeHighPriority();
        mergePending();
        currentWord = getValidWord();
    }
    if (!currentWord)
        return false;
    // Executed without listMutex, so other threads can queue words while this one waits; a false
    // result is reported as timeout.
    if (!currentWord->execute())
        emit timeout(currentWord);
    std::lock_guard<std::mutex> lock(listMutex);
    // A once word is removed only after it has run; a loop word just advances the cursor.
    prepaireNext();
    return true;
}

void ChatterPrivate::waitForWork()
{
    std::unique_lock<std::mutex> lock(listMutex);
    // A paused worker keeps sleeping; started, stopping or stopped ends the wait; running waits
    // for work.
    workCondition.wait(lock, [this] {
        const RunState state = runState.load();
        if (state == rsPaused)
            return false;
        return state != rsRunning || hasWork();
    });
}

bool ChatterPrivate::hasWork() const
{
    // A non-empty loop list alone counts as work, so a running loop never idles.
    return !onceWords.isEmpty() || !loopWords.isEmpty() || !pendingOnce.isEmpty() || !pendingLoop.isEmpty() ||
           !pendingHighOnce.isEmpty() || !pendingHighLoop.isEmpty();
}

void ChatterPrivate::processClear()
{
    if (clearOnce) {
        onceWords.clear();
        clearOnce = false;
    }
    if (clearLoop) {
        loopWords.clear();
        cursor = 0;
        clearLoop = false;
    }
}

void ChatterPrivate::prepareGoHomeHighPriority()
{
    onceWords = pendingHighOnce + onceWords;
    pendingHighOnce.clear();
    loopWords = pendingHighLoop + loopWords;
    pendingHighLoop.clear();
}

void ChatterPrivate::mergePending()
{
    onceWords += pendingOnce;
    pendingOnce.clear();
    loopWords += pendingLoop;
    pendingLoop.clear();
}

QSharedPointer<tolva::util::Word> ChatterPrivate::getValidWord()
{
    if (!onceWords.isEmpty())
        return onceWords.first();
    if (loopWords.isEmpty())
        return {};
    // A clear or a shrunken list can leave the cursor out of range; it then starts over at 0.
    if (cursor < 0 || cursor >= loopWords.size())
        cursor = 0;
    return loopWords.at(cursor);
}

void ChatterPrivate::prepaireNext()
{
    if (!onceWords.isEmpty()) {
        onceWords.removeFirst();
    } else if (!loopWords.isEmpty()) {
        // The cursor wraps around: with three loop words, cursor 2 becomes 0.
        cursor = (cursor + 1) % loopWords.size();
    }
}

void ChatterPrivate::clearPrepared()
{
    std::lock_guard<std::mutex> lock(listMutex);
    pendingOnce.clear();
    pendingLoop.clear();
    pendingHighOnce.clear();
    pendingHighLoop.clear();
    // A stop word left over from this run (stop asked twice) must not end the next one.
    onceWords.erase(std::remove_if(onceWords.begin(), onceWords.end(),
                                   [](const QSharedPointer<tolva::util::Word>& word) {
                                       return dynamic_cast<StopWord*>(word.data()) != nullptr;
                                   }),
                    onceWords.end());
}

} // namespace tolva::util::gadget
