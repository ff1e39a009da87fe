#pragma once

#include "core/block/EntryVerdict.h"
#include "core/files/FileLayer.h"

#include <array>
#include <exception>
#include <optional>
#include <string>

namespace pic {

// What the search decided about one entry, holding its own copy of every
// text its verdict points to: it outlives the reader that decided it, so a
// worker can decide it and the caller report it later. It stays where it
// was made, since its verdict points into it.
class DecidedEntry {
public:
    explicit DecidedEntry(FolderEntry entry) : entry_(std::move(entry)) {}
    DecidedEntry(const DecidedEntry&) = delete;
    DecidedEntry& operator=(const DecidedEntry&) = delete;

    const FolderEntry& Entry() const { return entry_; }

    // Made anew for `entry`, keeping the room its texts had.
    void Reset(FolderEntry entry);

    // Keeps `verdict`, its texts copied.
    void Hold(const EntryVerdict& verdict);
    // Passed over unopened: the series chosen does not admit its name.
    void PassOver() { Hold({.kind = EntryVerdict::Kind::Series}); }
    // Keeps `verdict` with its texts where they are: for a decider that
    // leaves them alone until the entry is reported.
    void HoldInPlace(const EntryVerdict& verdict);
    // The bytes of the texts `verdict` points to.
    static std::size_t TextBytes(const EntryVerdict& verdict);
    // Back to undecided, keeping no more than a typical device's room for
    // texts; allocates nothing. For an entry left to another thread, and
    // for one reported, to be kept for the next.
    void Release();
    // Keeps the failure that ends the search at this entry.
    void HoldFailure(std::exception_ptr failure) { failure_ = std::move(failure); }

    // The verdict, when one was decided: a failure other than the tool's
    // Error leaves none.
    const std::optional<EntryVerdict>& Verdict() const { return verdict_; }
    // The value texts of a Listed verdict.
    const MatchedValues& Values() const { return values_; }
    // The bytes its own copies of the texts take.
    std::size_t HeldBytes() const { return texts_.capacity(); }
    // The failure to throw once the entries before it are reported, if any.
    const std::exception_ptr& Failure() const { return failure_; }

private:
    FolderEntry entry_;
    std::optional<EntryVerdict> verdict_;
    // Room for the texts of a typical device, so that most entries allocate
    // nothing: the first ones of a search would otherwise wait on one
    // another for the heap's locks, a few of their threads sleeping.
    std::array<char, 128> inline_;
    std::string texts_; // texts too long for it
    MatchedValues values_{};
    std::exception_ptr failure_;
};

} // namespace pic
