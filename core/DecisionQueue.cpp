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
            listingFailure_ = std::current_exception();
            exhausted_ = true;
            frontDecided_.notify_all();
        }
    }
}

void DecisionQueue::Take(std::vector<QueuedEntry*>& claimed) {
    std::optional<FolderEntry> next = entries_.Next();
    if (!next) {
        exhausted_ = true;
        frontDecided_.notify_all();
        return;
    }
    QueuedEntry& taken = taken_.emplace_back(std::move(*next));
    if (!SeriesAdmits(series_, taken.decided.Entry().name)) {
        taken.decided.Hold({.kind = EntryVerdict::Kind::Series});
        taken.done = true;
        if (&taken == &taken_.front()) {
            frontDecided_.notify_one();
        }
        return;
    }
    claimed.push_back(&taken);
}

void DecisionQueue::Decided(QueuedEntry& entry) {
    const std::lock_guard lock(mutex_);
    entry.done = true;
    if (entry.decided.Failure()) {
        claimsEnded_ = true;
    }
    if (&entry == &taken_.front()) {
        frontDecided_.notify_one();
    }
}

const DecidedEntry* DecisionQueue::Next(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) {
        frontDecided_.wait(lock, [&] { return FrontDecided() || (taken_.empty() && exhausted_); });
    }
    if (FrontDecided()) {
        return &taken_.front().decided;
    }
    if (taken_.empty() && exhausted_ && listingFailure_) {
        std::rethrow_exception(listingFailure_);
    }
    return nullptr;
}

void DecisionQueue::Reported() {
    {
        const std::lock_guard lock(mutex_);
        taken_.pop_front();
    }
    room_.notify_one();
}

void DecisionQueue::Fail(std::exception_ptr failure) {
    const std::lock_guard lock(mutex_);
    if (!listingFailure_) {
        listingFailure_ = std::move(failure);
    }
    exhausted_ = true;
    frontDecided_.notify_all();
}

void DecisionQueue::Stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    frontDecided_.notify_all();
    room_.notify_all();
}

} // namespace pic
