#pragma once

#include "DecidedEntry.h"
#include "FileLayer.h"
#include "SeriesTable.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

namespace pic {

// One entry taken from the enumeration, until the caller has reported it.
struct QueuedEntry {
    explicit QueuedEntry(FolderEntry entry) : decided(std::move(entry)) {}
    DecidedEntry decided;
    bool done = false; // decided; guarded by the queue
};

// The entries taken from a folder's enumeration, in folder order, from the
// moment they are taken until the caller has reported them. Deciding threads
// claim the entries the series admits (the others are decided as they are
// taken), and the caller takes them back in order once they are decided, a
// run at a time, so that it is not woken for each. At the first failure no
// entry is claimed any more: every entry before it is decided and reported,
// and none after it is claimed.
class DecisionQueue {
public:
    // At most `mostAhead` entries wait to be reported at any time; a waiting
    // caller is woken once `run` of them in a row are decided, or at the end.
    DecisionQueue(FolderEntries& entries, SeriesChoice series, std::size_t mostAhead,
                  std::size_t run)
        : entries_(entries), series_(series), mostAhead_(mostAhead), run_(run) {}

    // Takes entries from the enumeration until `claimed` holds `count` the
    // series admits, to be decided and handed back to Decided. With
    // `waitForRoom`, waits while the queue is full and nothing is claimed.
    // False once nothing is claimed and no more will be: the enumeration is
    // exhausted, a failure stopped the claims, or the search stopped.
    bool Claim(std::size_t count, std::vector<QueuedEntry*>& claimed, bool waitForRoom);
    // Claimed entries are decided.
    void Decided(const std::vector<QueuedEntry*>& entries);

    // The decided entries next in folder order, for the caller to report
    // and hand to Reported. With `wait`, waits for a run of them, or for the
    // last. Empty when none is decided yet (without `wait`) or every entry
    // has been reported; then the enumeration's own failure is thrown, if
    // it had one.
    void TakeDecided(std::vector<const DecidedEntry*>& next, bool wait);
    // The first `count` entries TakeDecided gave are reported and let go.
    void Reported(std::size_t count);

    // A deciding thread failed outside any entry: the folder ends after the
    // entries taken, and the caller throws `failure` after them.
    void Fail(std::exception_ptr failure);
    // Ends every claim, now and later, and wakes the threads that wait.
    void Stop();
    bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }

private:
    // Takes the next entry; throws as the enumeration or the allocation does.
    void Take(std::vector<QueuedEntry*>& claimed);
    // Counts the entries decided in a row from the front; wakes the caller
    // when it has enough of them to be worth waking for.
    void CountDecided();
    bool WorthWaking() const;

    FolderEntries& entries_;
    const SeriesChoice series_;
    const std::size_t mostAhead_;
    const std::size_t run_;

    std::mutex mutex_;
    std::condition_variable decided_; // the caller waits on it
    std::condition_variable room_;    // claims wait on it
    std::deque<QueuedEntry> taken_;
    std::size_t decidedInARow_ = 0; // of taken_, from its front
    bool exhausted_ = false;
    bool claimsEnded_ = false;          // a failure was decided
    std::exception_ptr listingFailure_; // the enumeration's own, thrown after the rest
    std::atomic<bool> stopped_{false};
};

} // namespace pic
