#include "DecisionQueue.h"

#include "WorkerCount.h"

#include <algorithm>
#include <new>
#include <utility>

namespace pic {

namespace {

constexpr std::size_t kNoFailure = static_cast<std::size_t>(-1);

// Every thread takes the queue's lock for a few entries at a time: a
// thread that finds it held tries again for about as long as a turn takes
// (a few microseconds) before it sleeps, on one core not at all.
constexpr int kSpinsBeforeSleeping = 1000;

// Entries made at a time: few allocations under the lock, and little made
// for a small folder.
constexpr std::size_t kEntriesMadeAtOnce = 64;

} // namespace

DecisionQueue::DecisionQueue(FolderEntries& entries, Admits admits, QueueLimits limits)
    : mutex_(UsableCores() > 1 ? kSpinsBeforeSleeping : 0), entries_(entries),
      admits_(std::move(admits)), limits_(limits) {
    // A retiring worker hands its claims back without allocating.
    handedBack_.reserve(std::min<std::size_t>(limits_.mostAhead, 4096));
}

bool DecisionQueue::Claim(std::size_t count, std::vector<QueuedEntry*>& claimed, bool waitForRoom) {
    claimed.clear();
    claimed.reserve(count); // so that taking an entry never fails past its queueing
    Turn turn(*this);
    return ClaimLocked(turn, count, claimed, waitForRoom);
}

bool DecisionQueue::HandInThenClaim(std::size_t count, std::vector<QueuedEntry*>& claimed) {
    Turn turn(*this);
    MarkDecided(claimed.begin(), claimed.end());
    claimed.clear();
    claimed.reserve(count); // as large as the first claim made it: nothing to fail
    return ClaimLocked(turn, count, claimed, true);
}

bool DecisionQueue::ClaimLocked(Turn& turn, std::size_t count, std::vector<QueuedEntry*>& claimed,
                                bool waitForRoom) {
    for (;;) {
        if (Stopped()) {
            return false;
        }
        ClaimHandedBack(count, claimed);
        if (firstFailure_ != kNoFailure || exhausted_) {
            return !claimed.empty();
        }
        if (claimed.size() == count) {
            return true;
        }
        if (!HasRoom()) {
            if (!claimed.empty() || !waitForRoom) {
                return true;
            }
            turn.Wait(room_);
            continue;
        }
        // The enumeration failing, or memory running out for the entry,
        // ends the folder there; the caller throws it after the rest. A
        // worker short of memory retires instead, the entry left untaken.
        try {
            Take(claimed);
        } catch (const std::bad_alloc&) {
            if (waitForRoom) {
                throw;
            }
            listingFailure_ = std::current_exception();
            exhausted_ = true;
            decided_.notify_all();
        } catch (...) {
            listingFailure_ = std::current_exception();
            exhausted_ = true;
            decided_.notify_all();
        }
    }
}

void DecisionQueue::ClaimHandedBack(std::size_t count, std::vector<QueuedEntry*>& claimed) {
    while (claimed.size() < count && !handedBack_.empty() &&
           handedBack_.front()->index < firstFailure_) {
        claimed.push_back(handedBack_.front());
        handedBack_.erase(handedBack_.begin());
    }
}

bool DecisionQueue::HasRoom() const {
    return taken_.size() < limits_.mostAhead && heldBytes_ < limits_.bytesAhead;
}

void DecisionQueue::Take(std::vector<QueuedEntry*>& claimed) {
    // The room for the entry comes first: memory running out then leaves
    // the entry in the enumeration.
    if (spare_.empty()) {
        MakeSpares();
    }
    taken_.emplace_back();
    std::optional<FolderEntry> next;
    try {
        next = entries_.Next();
    } catch (...) {
        taken_.pop_back();
        throw;
    }
    if (!next) {
        taken_.pop_back();
        exhausted_ = true;
        decided_.notify_all();
        return;
    }
    taken_.back() = Taken{.entry = spare_.back()};
    spare_.pop_back();
    QueuedEntry& taken = *taken_.back().entry;
    taken.decided.Reset(std::move(*next));
    taken.index = takenInAll_++;
    if (admits_(taken.decided.Entry().name)) {
        claimed.push_back(&taken);
        return;
    }
    taken.decided.PassOver();
    taken_.back().done = true;
    CountDecided();
}

void DecisionQueue::MakeSpares() {
    made_.reserve(made_.size() + 1);
    spare_.reserve(made_.size() * kEntriesMadeAtOnce + kEntriesMadeAtOnce);
    made_.push_back(std::make_unique<QueuedEntry[]>(kEntriesMadeAtOnce));
    for (std::size_t i = kEntriesMadeAtOnce; i-- > 0;) {
        spare_.push_back(&made_.back()[i]);
    }
}

void DecisionQueue::HandIn(Claimed first, Claimed last) {
    const Turn turn(*this);
    MarkDecided(first, last);
}

void DecisionQueue::MarkDecided(Claimed first, Claimed last) {
    for (auto it = first; it != last; ++it) {
        QueuedEntry* entry = *it;
        Taken& taken = TakenOf(*entry);
        taken.done = true;
        heldBytes_ -= taken.heldBytes; // what it reserved
        taken.heldBytes = entry->decided.HeldBytes();
        heldBytes_ += taken.heldBytes;
        if (entry->decided.Failure()) {
            firstFailure_ = std::min(firstFailure_, entry->index);
        }
    }
    CountDecided();
}

void DecisionQueue::HandBack(Claimed first, Claimed last) {
    if (first == last) {
        return;
    }
    {
        const Turn turn(*this);
        handedBack_.reserve(handedBack_.size() + static_cast<std::size_t>(last - first));
        const auto byIndex = [](const QueuedEntry* a, const QueuedEntry* b) {
            return a->index < b->index;
        };
        for (auto entry = first; entry != last; ++entry) {
            Taken& taken = TakenOf(**entry);
            heldBytes_ -= taken.heldBytes; // room it reserved
            taken.heldBytes = 0;
            handedBack_.insert(
                std::upper_bound(handedBack_.begin(), handedBack_.end(), *entry, byIndex), *entry);
        }
    }
    room_.notify_all();
}

bool DecisionQueue::TakeRoom(QueuedEntry& entry, std::size_t bytes) {
    const Turn turn(*this);
    return TakeRoomLocked(entry, bytes);
}

void DecisionQueue::WaitForRoom(QueuedEntry& entry, std::size_t bytes) {
    Turn turn(*this);
    ++waitingForReports_;
    WakeTheCaller();
    while (!Stopped() && !TakeRoomLocked(entry, bytes)) {
        turn.Wait(reported_);
    }
    --waitingForReports_;
}

bool DecisionQueue::TakeRoomLocked(QueuedEntry& entry, std::size_t bytes) {
    Taken& taken = TakenOf(entry);
    if (taken.heldBytes >= bytes) {
        return true;
    }
    const std::size_t others = heldBytes_ - taken.heldBytes;
    if (others > 0 && others + bytes > limits_.bytesAhead && entry.index != reportedInAll_) {
        return false;
    }
    heldBytes_ = others + bytes;
    taken.heldBytes = bytes;
    return true;
}

void DecisionQueue::Enlist() {
    const Turn turn(*this);
    ++working_;
}

void DecisionQueue::Leave() {
    const Turn turn(*this);
    --working_;
    WakeTheCaller();
}

void DecisionQueue::Retire(Claimed first, Claimed last) {
    HandBack(first, last);
    const Turn turn(*this);
    ++retired_;
    WakeTheCaller();
}

bool DecisionQueue::WorkersRetired() {
    const Turn turn(*this);
    return retired_ > 0;
}

bool DecisionQueue::NoWorkerLeft() {
    const Turn turn(*this);
    return working_ == 0;
}

void DecisionQueue::CountDecided() {
    while (decidedInARow_ < taken_.size() && taken_[decidedInARow_].done) {
        ++decidedInARow_;
    }
    WakeTheCaller();
}

void DecisionQueue::WakeTheCaller() {
    // Woken once: until it runs, every decision would wake it again, each
    // wake a system call.
    if (callerAsleep_ && WorthWaking()) {
        callerAsleep_ = false;
        wakeTheCaller_ = true;
    }
}

DecisionQueue::Turn::Turn(DecisionQueue& queue) : queue_(queue), lock_(queue.mutex_) {}

DecisionQueue::Turn::~Turn() {
    const bool wake = std::exchange(queue_.wakeTheCaller_, false);
    lock_.Unlock();
    if (wake) {
        queue_.decided_.notify_one();
    }
}

void DecisionQueue::Turn::Wait(std::condition_variable& condition) {
    if (std::exchange(queue_.wakeTheCaller_, false)) {
        queue_.decided_.notify_one(); // before this thread sleeps on what the caller reports
    }
    lock_.Wait(condition);
}

bool DecisionQueue::WorthWaking() const {
    const bool ending = exhausted_ || firstFailure_ != kNoFailure || Stopped();
    // A full queue, or a decider whose texts stay in place, waits for the
    // caller to report what it can.
    const bool waited = ending || !HasRoom() || waitingForReports_ > 0;
    // A worker retired and none is left, whether the others ended or
    // retired too: what they gave back is the caller's to decide.
    const bool noWorker = retired_ > 0 && working_ == 0;
    return decidedInARow_ >= limits_.run ||
           (decidedInARow_ > 0 && (waited || moreWorkersWanted_)) || (taken_.empty() && ending) ||
           noWorker;
}

void DecisionQueue::TakeDecided(std::vector<DecidedEntry*>& next, bool wait) {
    next.clear();
    Turn turn(*this);
    // Woken for a run, the caller reports all of it before it sleeps again,
    // however little room `next` has: each sleep is a wake the workers pay for.
    if (wait && !(inARun_ && decidedInARow_ > 0)) {
        while (!WorthWaking()) {
            callerAsleep_ = true;
            turn.Wait(decided_);
        }
        callerAsleep_ = false;
    }
    moreWorkersWanted_ = false; // the caller starts them after this run
    const std::size_t room = next.capacity() > 0 ? next.capacity() : decidedInARow_;
    for (std::size_t i = 0; i < decidedInARow_ && i < room; ++i) {
        next.push_back(&taken_[i].entry->decided);
    }
    inARun_ = decidedInARow_ > next.size();
    if (next.empty() && taken_.empty() && exhausted_ && listingFailure_) {
        std::rethrow_exception(listingFailure_);
    }
}

void DecisionQueue::LetGo(const std::vector<DecidedEntry*>& reported) {
    // Their texts are given back now: a spare may wait long.
    for (DecidedEntry* entry : reported) {
        entry->Release();
    }
    const std::size_t count = reported.size();
    {
        const Turn turn(*this);
        for (std::size_t i = 0; i < count; ++i) {
            heldBytes_ -= taken_.front().heldBytes;
            spare_.push_back(taken_.front().entry);
            taken_.pop_front();
        }
        decidedInARow_ -= count;
        reportedInAll_ += count;
    }
    room_.notify_all();
    reported_.notify_all();
}

void DecisionQueue::UseLongerRuns() {
    const Turn turn(*this);
    limits_.run = limits_.runOnceGrown;
}

void DecisionQueue::ReadWaited() {
    if (everyWorkerStarted_.load(std::memory_order_relaxed)) {
        return;
    }
    const Turn turn(*this);
    moreWorkersWanted_ = true;
    WakeTheCaller();
}

void DecisionQueue::WaitUntilReported(std::size_t index) {
    Turn turn(*this);
    ++waitingForReports_;
    WakeTheCaller();
    while (!Stopped() && reportedInAll_ <= index) {
        turn.Wait(reported_);
    }
    --waitingForReports_;
}

void DecisionQueue::Fail(std::exception_ptr failure) {
    const Turn turn(*this);
    if (!listingFailure_) {
        listingFailure_ = std::move(failure);
    }
    exhausted_ = true;
    decided_.notify_all();
}

void DecisionQueue::Stop() {
    const Turn turn(*this);
    stopped_ = true;
    decided_.notify_all();
    room_.notify_all();
    reported_.notify_all();
}

} // namespace pic
