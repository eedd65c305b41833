/*
 * Chatter is a word queue with a worker thread: the owner's thread adopts each word and puts it in
 * a pending list under listMutex, and the worker, run by an AsyncSupervisor over a ChatterLabor,
 * drains those lists through ChatterPrivate. Announced words come back to the owner as nextWord
 * through the supervisor's queued message signal. The wait, respond and stop calls are passed on
 * to ChatterPrivate's mutex, condition and counter triples, which the worker's waits share.
 */
#include <tolva/util/Ask.h>
#include <tolva/util/AsyncSupervisor.h>
#include <tolva/util/Chatter.h>
#include <tolva/util/ChatterWord.h>
#include <tolva/util/DelayWord.h>
#include <tolva/util/StopWord.h>

#include "ChatterLabor.h"
#include "ChatterPrivate.h"

#include <QDebug>

namespace tolva::util::gadget {

using tolva::util::Word;
using WordPointer = QSharedPointer<Word>;

Chatter::Chatter(QObject* parent) : QObject(parent), d(new ChatterPrivate(this))
{
    // Queued because the engine emits timeout in the worker thread.
    connect(d.get(), &ChatterPrivate::timeout, this, &Chatter::timeout, Qt::QueuedConnection);
    d->labor = std::make_unique<ChatterLabor>(d.get());
    // The labour has to exist first: the supervisor moves it to its own thread while it is being
    // built.
    d->supervisor = new AsyncSupervisor(d->labor.get(), this);
    // The word arrives wrapped in a QVariant and is unwrapped back to a shared pointer here.
    connect(d->supervisor, &AsyncSupervisor::message, this,
            [this](const QVariant& data) { emit nextWord(data.value<WordPointer>()); });
    connect(d->supervisor, &AsyncSupervisor::started, this, &Chatter::started);
    connect(d->supervisor, &AsyncSupervisor::stoped, this, &Chatter::stoped);
}

Chatter::~Chatter()
{
    // The labour's stop marks rsStopping and wakes the response, delay and work waits, so the join
    // below cannot hang on an ask or sleep in progress.
    stopForce();
    // The worker must be joined before the labour and the engine state it uses go away.
    delete d->supervisor;
    d->supervisor = nullptr;
}

bool Chatter::start()
{
    return d->supervisor->start();
}

void Chatter::stop(bool now)
{
    // A stop word queued while stopped would wait in the pending list and end the next run.
    if (!active())
        return;
    // The stop word has no code; its stopChatter signal reaches the supervisor queued, so the join
    // in stop runs in the supervisor's thread.
    auto* stopWord = new StopWord(QSharedPointer<Code>(), nullptr);
    const WordPointer word(stopWord);
    connect(stopWord, &StopWord::stopChatter, d->supervisor, &AsyncSupervisor::stop, Qt::QueuedConnection);
    // Immediate stop: the stop word goes to the front of the pending once words, and respond plus
    // stopDelay release a word that is waiting for an answer or sleeping, so the loop comes back
    // for it.
    if (now) {
        prepend(word, true);
        respond();
        stopDelay();
    } else {
        // Otherwise it runs after every word already queued.
        append(word, true);
    }
}

void Chatter::stopForce()
{
    d->labor->stop();
    // Before the worker has reported started the supervisor does nothing here; the loop then
    // finds rsStopping when it begins, runs no word and reports started and stoped.
    d->supervisor->stop();
}

bool Chatter::adopt(const WordPointer& word, const char* operation)
{
    // Only a ChatterWord is accepted, and it learns its chatter before it enters any list.
    auto* chatterWord = dynamic_cast<ChatterWord*>(word.data());
    if (!chatterWord) {
        qDebug() << operation << "Only a ChatterWord can be queued.";
        return false;
    }
    chatterWord->setChatter(this);
    return true;
}

void Chatter::append(WordPointer word, bool once)
{
    if (!adopt(word, "append"))
        return;
    // Words only reach the pending lists here; the worker merges them at its next turn under the
    // same mutex, and the notify wakes a worker idling in waitForWork.
    std::lock_guard<std::mutex> lock(d->listMutex);
    (once ? d->pendingOnce : d->pendingLoop).append(word);
    d->workCondition.notify_all();
}

void Chatter::append(const QList<WordPointer>& words, bool once)
{
    for (const WordPointer& word : words)
        append(word, once);
}

void Chatter::push_back(WordPointer word, bool once)
{
    append(std::move(word), once);
}

void Chatter::appendHighPriority(WordPointer word, bool once)
{
    // At the next turn, high-priority pending words are put ahead of the words already merged.
    if (!adopt(word, "appendHighPriority"))
        return;
    std::lock_guard<std::mutex> lock(d->listMutex);
    (once ? d->pendingHighOnce : d->pendingHighLoop).append(word);
    d->workCondition.notify_all();
}

void Chatter::prepend(WordPointer word, bool once)
{
    prepend(QList<WordPointer>{word}, once);
}

void Chatter::prepend(const QList<WordPointer>& words, bool once)
{
    // Words are checked before the lock is taken, so listMutex is held only for the list edits.
    QList<WordPointer> accepted;
    for (const WordPointer& word : words) {
        if (adopt(word, "prepend"))
            accepted.append(word);
    }
    std::lock_guard<std::mutex> lock(d->listMutex);
    // Each word is put at the front in turn, which reverses the batch: prepending {a, b} to
    // pending [x] gives [b, a, x].
    for (const WordPointer& word : qAsConst(accepted)) {
        if (once) {
            d->pendingOnce.prepend(word);
        } else {
            d->pendingLoop.prepend(word);
            // The cursor steps back but never leaves the cyclic list.
            if (d->cursor > 0)
                --d->cursor;
        }
    }
    d->workCondition.notify_all();
}

void Chatter::push_front(WordPointer word, bool once)
{
    prepend(std::move(word), once);
}

void Chatter::delay(int ms, bool high)
{
    // A one-shot delay word with no code.
    const WordPointer word(new DelayWord(ms, QSharedPointer<Code>()));
    if (high)
        appendHighPriority(word, true);
    else
        append(word, true);
}

void Chatter::clear(bool once, bool loop)
{
    std::lock_guard<std::mutex> lock(d->listMutex);
    // Clearing is deferred: the flags accumulate, and the worker empties the merged once and loop
    // lists at its next turn, leaving the pending lists alone.
    d->clearOnce = d->clearOnce || once;
    d->clearLoop = d->clearLoop || loop;
}

bool Chatter::ask(int ms)
{
    // Announces the current word, then waits: true on a response or a stop, false when ms passes
    // with neither.
    return d->waitResponse(ms, true);
}

void Chatter::talk()
{
    // Announces without waiting for an answer.
    emit d->message(d->currentWord);
}

bool Chatter::wait(int ms)
{
    return d->waitResponse(ms, false);
}

void Chatter::respond()
{
    d->respond();
}

void Chatter::stopDelay()
{
    d->stopDelay();
}

void Chatter::sleep(int ms)
{
    d->sleep(ms);
}

void Chatter::endLoop()
{
    d->requestStop();
}

bool Chatter::needResponse(const WordPointer& word) const
{
    // Decided by type alone: only an Ask needs a response.
    return dynamic_cast<const Ask*>(word.data()) != nullptr;
}

bool Chatter::active() const
{
    // True while started, running, paused or stopping.
    return d->runState.load() != ChatterPrivate::rsStopped;
}

bool Chatter::pause() const
{
    return d->runState.load() == ChatterPrivate::rsPaused;
}

void Chatter::setPause(bool pause)
{
    // Pausing works only from rsRunning and resuming only from rsPaused, so a call made while
    // starting or stopping changes nothing; a resume wakes the worker parked in waitForWork.
    auto expected = pause ? ChatterPrivate::rsRunning : ChatterPrivate::rsPaused;
    const bool changed = d->runState.compare_exchange_strong(expected, pause ? ChatterPrivate::rsPaused
                                                                             : ChatterPrivate::rsRunning);
    if (changed && !pause)
        d->wakeWork();
}

int Chatter::interval() const
{
    return d->interval.load();
}

void Chatter::setInterval(int ms)
{
    d->interval.store(ms);
}

QString Chatter::name() const
{
    return d->name;
}

void Chatter::setName(const QString& name)
{
    d->name = name;
}

} // namespace tolva::util::gadget
