/*
 * Entries enter taken_ in folder order through Claim, are marked done in whatever order the
 * threads finish, and leave from the front through TakeDecided and then Reported. decidedInARow_
 * counts the finished ones at the front, which is what keeps the reports in order. mutex_ guards
 * this state, and Take, CountDecided and WorthWaking expect it to be held already.
 */
#include "DecisionQueue.h"

#include "SeriesFilter.h"

namespace pic {

bool DecisionQueue::Claim(std::size_t count, std::vector<QueuedEntry*>& claimed, bool waitForRoom) {
    claimed.clear();
    claimed.reserve(count); // so that taking an entry never fails past its queueing
    std::unique_lock lock(mutex_);
    for (;;) {
        if (Stopped() || claimsEnded_ || exhausted_) {
            return !claimed.empty();
        }
        if (claimed.size() == count) {
            return true;
        }
        if (taken_.size() >= mostAhead_) {
            // A thread holding claims must not wait here: its own undecided entries may be what
            // fills the queue. True with nothing claimed means full for now, not finished.
            if (!claimed.empty() || !waitForRoom) {
                return true;
            }
            room_.wait(lock);
            continue;
        }
        // The enumeration failing, or memory running out for the entry,
        // ends the folder there; the caller throws it after the rest.
        try {
            Take(claimed);
        } catch (...) {
            // Entries already claimed are still returned by the next pass of the loop, so they get
            // decided before the failure is thrown.
            listingFailure_ = std::current_exception();
            exhausted_ = true;
            decided_.notify_all();
        }
    }
}

void DecisionQueue::Take(std::vector<QueuedEntry*>& claimed) {
    std::optional<FolderEntry> next = entries_.Next();
    if (!next) {
        exhausted_ = true;
        decided_.notify_all();
        return;
    }
    // Growing a deque at its end and removing from its front leave the other elements in place, so
    // the pointers handed out stay good until Reported drops their entry.
    QueuedEntry& taken = taken_.emplace_back(std::move(*next));
    if (SeriesAdmits(series_, taken.decided.Entry().name)) {
        claimed.push_back(&taken);
        return;
    }
    taken.decided.Hold({.kind = EntryVerdict::Kind::Series});
    taken.done = true;
    CountDecided();
}

void DecisionQueue::Decided(const std::vector<QueuedEntry*>& entries) {
    const std::lock_guard lock(mutex_);
    for (QueuedEntry* entry : entries) {
        entry->done = true;
        if (entry->decided.Failure()) {
            claimsEnded_ = true;
        }
    }
    CountDecided();
}

void DecisionQueue::CountDecided() {
    while (decidedInARow_ < taken_.size() && taken_[decidedInARow_].done) {
        // With entries 0, 1 and 3 done the count stops at 2; once 2 is done it goes on to 4.
        ++decidedInARow_;
    }
    if (WorthWaking()) {
        decided_.notify_one();
    }
}

bool DecisionQueue::WorthWaking() const {
    const bool ending = exhausted_ || claimsEnded_ || Stopped();
    // With a run of 8, three decided entries wake nobody until the folder is ending; then even one
    // is enough, and so is an empty queue.
    return decidedInARow_ >= run_ || (decidedInARow_ > 0 && ending) || (taken_.empty() && ending);
}

void DecisionQueue::TakeDecided(std::vector<const DecidedEntry*>& next, bool wait) {
    next.clear();
    std::unique_lock lock(mutex_);
    if (wait) {
        decided_.wait(lock, [&] { return WorthWaking(); });
    }
    for (std::size_t i = 0; i < decidedInARow_; ++i) {
        next.push_back(&taken_[i].decided);
    }
    if (next.empty() && taken_.empty() && exhausted_ && listingFailure_) {
        std::rethrow_exception(listingFailure_);
    }
}

void DecisionQueue::Reported(std::size_t count) {
    {
        const std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < count; ++i) {
            taken_.pop_front();
        }
        // The count must not exceed what TakeDecided gave, or this would wrap below zero.
        decidedInARow_ -= count;
    }
    room_.notify_all();
}

void DecisionQueue::Fail(std::exception_ptr failure) {
    const std::lock_guard lock(mutex_);
    // The first failure is kept; a later one doesn't replace it.
    if (!listingFailure_) {
        listingFailure_ = std::move(failure);
    }
    exhausted_ = true;
    decided_.notify_all();
}

void DecisionQueue::Stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    decided_.notify_all();
    room_.notify_all();
}

} // namespace pic
