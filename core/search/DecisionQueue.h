#pragma once

#include "DecidedEntry.h"
#include "core/files/FileLayer.h"
#include "core/files/ThreadSafety.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace pic {

// One entry taken from the enumeration, until the caller has reported it.
struct QueuedEntry {
    QueuedEntry() : decided(FolderEntry{}) {}
    DecidedEntry decided;
    std::size_t index = 0; // in the folder's order, from 0
};

// How far deciding threads may go ahead of the caller's reports.
struct QueueLimits {
    std::size_t mostAhead = 4096;     // entries taken and not yet reported
    std::size_t bytesAhead = 1 << 20; // the texts decided entries hold for the caller
    std::size_t run = 32;             // decided in a row, worth waking the caller for
    std::size_t runOnceGrown = 2048;  // ... once the workers the reads call for are started
    // Each wake is two switches of threads on a full machine (the caller's
    // sleep, and the worker it preempts): half the queue's room is few
    // enough that the workers rarely find it full while the caller reports.
};

// The entries taken from a folder's enumeration, in folder order, from the
// moment they are taken until the caller has reported them. Deciding threads
// claim the entries `admits` admits (the others are passed over as they are
// taken), and the caller takes them back in order once they are decided, a
// run at a time, so that it is not woken for each. At the first failure no
// entry is claimed any more: every entry before it is decided and reported,
// and none after it is claimed.
//
// Nothing waits in a circle: a claim waits for room only while it holds no
// entry, the caller is woken as soon as the entries it may report are what
// keeps the claims waiting, and the entry the caller waits for is always
// held by a thread that is deciding it or is in the queue to be claimed.
class DecisionQueue {
public:
    // Whether an entry's name is to be decided; the others are passed over
    // unopened as they are taken.
    using Admits = std::function<bool(const std::string& name)>;

    DecisionQueue(FolderEntries& entries, Admits admits, QueueLimits limits);

    // Takes entries until `claimed` holds `count` admitted ones, to be
    // decided and handed in with HandIn (or given back with HandBack): first
    // those handed back, then the enumeration's next. With `waitForRoom` (a
    // worker's claim), waits while the queue is full and nothing is claimed,
    // and throws std::bad_alloc, `claimed` holding what it claimed, where
    // there is no memory for the next entry. False once
    // nothing is claimed and no more will be: the enumeration is exhausted,
    // a failure stopped the claims, or the search stopped.
    bool Claim(std::size_t count, std::vector<QueuedEntry*>& claimed, bool waitForRoom)
        PIC_EXCLUDES(mutex_);
    using Claimed = std::vector<QueuedEntry*>::const_iterator;
    // Hands in the entries `claimed` holds, decided; then claims as Claim
    // does (waiting for room), in one turn of the lock.
    bool HandInThenClaim(std::size_t count, std::vector<QueuedEntry*>& claimed)
        PIC_EXCLUDES(mutex_);
    // Hands in claimed entries, decided.
    void HandIn(Claimed first, Claimed last) PIC_EXCLUDES(mutex_);
    void HandIn(const std::vector<QueuedEntry*>& entries) PIC_EXCLUDES(mutex_) {
        HandIn(entries.begin(), entries.end());
    }
    // Claimed entries go back undecided, to be claimed by whichever thread
    // is free first (their claimer found a slow or large file before them).
    // Room for them is kept while at most 4096 entries are ahead; beyond,
    // it throws std::bad_alloc with nothing handed back.
    void HandBack(Claimed first, Claimed last) PIC_EXCLUDES(mutex_);

    // The decided entries next in folder order, for the caller to report
    // and let go with LetGo: as many as `next` has room for where room is
    // reserved, so that it allocates nothing, else all. With `wait`, waits
    // for a run of them, or for the last, unless the call before left some
    // of its run. Empty when none is decided yet (without `wait`) or every
    // entry has been reported; then the enumeration's own failure is
    // thrown, if it had one.
    void TakeDecided(std::vector<DecidedEntry*>& next, bool wait) PIC_EXCLUDES(mutex_);
    // Lets go the entries TakeDecided gave: they are reported. Their texts
    // are given back before the lock is taken, which the workers wait for
    // meanwhile: no other thread touches an entry once it is decided.
    void LetGo(const std::vector<DecidedEntry*>& reported) PIC_EXCLUDES(mutex_);
    // Once the workers the reads call for are started: from now on the
    // caller is woken for the longer runs, each wake a switch of threads the
    // workers pay for. ReadWaited, from a worker whose reads have turned to
    // waiting on the disk, wakes it sooner, so that it starts more; after
    // EveryWorkerStarted it does nothing.
    void UseLongerRuns() PIC_EXCLUDES(mutex_);
    void ReadWaited() PIC_EXCLUDES(mutex_);
    void EveryWorkerStarted() { everyWorkerStarted_.store(true, std::memory_order_relaxed); }
    // Waits until the entry of `index`, decided, has been reported (and so
    // let go), or the search stopped.
    void WaitUntilReported(std::size_t index) PIC_EXCLUDES(mutex_);

    // Room in the bytes ahead for `bytes` of texts the claimed `entry` is
    // to hold: taken when nothing else is held, when they fit, or when the
    // entry is the next to report; else false. Held by the entry until it
    // is reported or handed back.
    bool TakeRoom(QueuedEntry& entry, std::size_t bytes) PIC_EXCLUDES(mutex_);
    // Waits until TakeRoom gives the room, or the search stops.
    void WaitForRoom(QueuedEntry& entry, std::size_t bytes) PIC_EXCLUDES(mutex_);

    // A worker is about to start deciding; Unenlist when it could not start,
    // Leave when it ends, however it ends.
    void Enlist() PIC_EXCLUDES(mutex_);
    void Unenlist() PIC_EXCLUDES(mutex_) { Leave(); }
    void Leave() PIC_EXCLUDES(mutex_);
    // A worker stops deciding (no memory or descriptor was to be had): its
    // undecided claims go back. Once a worker has retired and none is left,
    // the caller's TakeDecided returns, so that it decides the rest.
    void Retire(Claimed first, Claimed last) PIC_EXCLUDES(mutex_);
    // Whether any worker has retired: then no more are started.
    bool WorkersRetired() PIC_EXCLUDES(mutex_);
    // Whether every worker enlisted has left.
    bool NoWorkerLeft() PIC_EXCLUDES(mutex_);

    // A deciding thread failed outside any entry: the folder ends after the
    // entries taken, and the caller throws `failure` after them.
    void Fail(std::exception_ptr failure) PIC_EXCLUDES(mutex_);
    // Ends every claim, now and later, and wakes the threads that wait.
    void Stop() PIC_EXCLUDES(mutex_);
    bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }

private:
    // The lock held for one call. A wake of the caller that the call decides
    // on is made once the lock is given up, so that the caller does not wake
    // to find it held, nor, waking on the core of the thread that woke it,
    // preempt a holder every worker waits for; or before the call waits.
    class PIC_SCOPED_CAPABILITY Turn {
    public:
        explicit Turn(DecisionQueue& queue) PIC_ACQUIRE(queue.mutex_);
        ~Turn() PIC_RELEASE();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        void Wait(std::condition_variable& condition) PIC_HOLDER_OF_THE_LOCK;

    private:
        DecisionQueue& queue_;
        MutexLock lock_;
    };

    bool ClaimLocked(Turn& turn, std::size_t count, std::vector<QueuedEntry*>& claimed,
                     bool waitForRoom) PIC_REQUIRES(mutex_);
    void MarkDecided(Claimed first, Claimed last) PIC_REQUIRES(mutex_);
    // Takes the next entry; throws as the enumeration or the allocation does.
    void Take(std::vector<QueuedEntry*>& claimed) PIC_REQUIRES(mutex_);
    // Makes a batch of spare entries, or throws std::bad_alloc having made none.
    void MakeSpares() PIC_REQUIRES(mutex_);
    // Claims the handed-back entries that may still be decided.
    void ClaimHandedBack(std::size_t count, std::vector<QueuedEntry*>& claimed)
        PIC_REQUIRES(mutex_);
    bool HasRoom() const PIC_REQUIRES(mutex_);
    bool TakeRoomLocked(QueuedEntry& entry, std::size_t bytes) PIC_REQUIRES(mutex_);
    // Counts the entries decided in a row from the front; wakes the caller
    // when it has enough of them to be worth waking for.
    void CountDecided() PIC_REQUIRES(mutex_);
    bool WorthWaking() const PIC_REQUIRES(mutex_);
    // Wakes the caller if it sleeps and it is worth waking.
    void WakeTheCaller() PIC_REQUIRES(mutex_);

    Mutex mutex_;
    FolderEntries& entries_ PIC_GUARDED_BY(mutex_); // taken from by one thread at a time
    const Admits admits_;
    QueueLimits limits_ PIC_GUARDED_BY(mutex_);

    std::condition_variable decided_;                       // the caller waits on it
    bool callerAsleep_ PIC_GUARDED_BY(mutex_) = false;      // on decided_, not yet woken
    bool wakeTheCaller_ PIC_GUARDED_BY(mutex_) = false;     // by the turn, once it ends
    bool moreWorkersWanted_ PIC_GUARDED_BY(mutex_) = false; // a read waited since it woke
    bool inARun_ PIC_GUARDED_BY(mutex_) = false; // the caller left decided entries to take
    std::atomic<bool> everyWorkerStarted_{false};
    std::condition_variable room_;     // claims wait on it
    std::condition_variable reported_; // deciders whose texts stay in place wait on it
    std::size_t reportedInAll_ PIC_GUARDED_BY(mutex_) = 0;     // from the first entry
    std::size_t waitingForReports_ PIC_GUARDED_BY(mutex_) = 0; // in WaitUntilReported
    std::size_t working_ PIC_GUARDED_BY(mutex_) = 0;           // workers started and not yet left
    std::size_t retired_ PIC_GUARDED_BY(mutex_) = 0; // workers that gave their claims back
    // Entries are kept once made, so that a search makes no more of them
    // than it holds at once, rather than one for each entry of the folder;
    // they are made a batch at a time, so that the lock is seldom held
    // over an allocation, which waits on the other threads' allocations.
    std::vector<std::unique_ptr<QueuedEntry[]>> made_ PIC_GUARDED_BY(mutex_);
    // An entry taken, with what the queue keeps of it.
    struct Taken {
        QueuedEntry* entry = nullptr;
        bool done = false;         // decided
        std::size_t heldBytes = 0; // counted in heldBytes_, reserved or held
    };
    std::deque<Taken> taken_ PIC_GUARDED_BY(mutex_); // from the entry reported next
    Taken& TakenOf(const QueuedEntry& entry) PIC_REQUIRES(mutex_) {
        return taken_[entry.index - reportedInAll_];
    }
    // Made and not taken, or reported, to be taken again; room for every
    // entry made, so that reporting never allocates.
    std::vector<QueuedEntry*> spare_ PIC_GUARDED_BY(mutex_);
    std::size_t takenInAll_ PIC_GUARDED_BY(mutex_) = 0;           // the next entry's index
    std::vector<QueuedEntry*> handedBack_ PIC_GUARDED_BY(mutex_); // in folder order
    std::size_t heldBytes_ PIC_GUARDED_BY(mutex_) = 0;     // by the decided entries of taken_
    std::size_t decidedInARow_ PIC_GUARDED_BY(mutex_) = 0; // of taken_, from its front
    bool exhausted_ PIC_GUARDED_BY(mutex_) = false;
    // A decided failure's index.
    std::size_t firstFailure_ PIC_GUARDED_BY(mutex_) = static_cast<std::size_t>(-1);
    // The enumeration's own failure, thrown after the rest.
    std::exception_ptr listingFailure_ PIC_GUARDED_BY(mutex_);
    // Set under the mutex, so that a thread about to wait sees it or is
    // woken; read without it as well, where a claim late by one check is
    // harmless, hence relaxed.
    std::atomic<bool> stopped_{false};
};

} // namespace pic
