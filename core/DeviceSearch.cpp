#include "DeviceSearch.h"

#include "Error.h"
#include "SeriesFilter.h"

#include <chrono>
#include <deque>

namespace pic {

namespace {

// How many admitted files ahead of the one being matched the file layer is
// asked to fetch, so that a cold disk serves several at once.
constexpr std::size_t kFilesAhead = 8;

// A read slower than this came from the disk, not the page cache: hints pay
// off then. From the cache they only cost (the kernel looks the pages up).
constexpr std::chrono::microseconds kDiskRead{40};

struct UpcomingEntry {
    std::string name;
    bool admitted;
};

} // namespace

void DeviceSearch::RunSearch(const std::string& deviceFolder, SeriesChoice series,
                             const CriteriaSet& criteria, ResultList& results,
                             VerdictSink* verdicts) {
    const std::string folderPrefix = deviceFolder + files_.Separator();
    const std::unique_ptr<FolderEntries> entries = files_.Enumerate(folderPrefix + "*.KDI");
    if (!entries) {
        return;
    }
    // Whatever way the search ends, the files hinted ahead are let go, and
    // what one huge file needed is given back: the window runs on.
    struct ForgetAtEnd {
        FileLayer& files;
        InfoBlockReader& reader;
        ~ForgetAtEnd() {
            files.ForgetPrefetched();
            reader.Trim();
        }
    } forgetAtEnd{files_, reader_};

    // The entries taken from the enumeration but not yet decided, in folder
    // order; only those the series filter admits are hinted.
    std::deque<UpcomingEntry> upcoming;
    std::size_t admittedAhead = 0;
    const auto lookAhead = [&] {
        while (admittedAhead < kFilesAhead) {
            std::optional<std::string> name = entries->Next();
            if (!name) {
                return;
            }
            const bool admitted = SeriesAdmits(series, *name);
            if (admitted) {
                if (readsFromDisk_) {
                    files_.Prefetch(folderPrefix + *name, reader_.FirstPiece());
                }
                ++admittedAhead;
            }
            upcoming.push_back({std::move(*name), admitted});
        }
    };
    for (lookAhead(); !upcoming.empty(); lookAhead()) {
        const UpcomingEntry entry = std::move(upcoming.front());
        upcoming.pop_front();
        if (!entry.admitted) {
            if (verdicts != nullptr) {
                verdicts->Verdict(entry.name, {.kind = EntryVerdict::Kind::Series});
            }
            continue;
        }
        --admittedAhead;
        Decide(folderPrefix, entry.name, criteria, results, verdicts);
    }
}

void DeviceSearch::Decide(const std::string& folderPrefix, const std::string& name,
                          const CriteriaSet& criteria, ResultList& results, VerdictSink* verdicts) {
    InfoBlock block;
    BlockMatch match;
    try {
        const auto start = std::chrono::steady_clock::now();
        block = reader_.ReadInfoBlock(folderPrefix + name);
        readsFromDisk_ = std::chrono::steady_clock::now() - start > kDiskRead;
        match = ScanInfoBlock(block, criteria);
    } catch (const Error& e) {
        if (verdicts != nullptr) {
            verdicts->Verdict(name, {.kind = EntryVerdict::Kind::Error, .message = e.what()});
        }
        throw;
    }
    if (match.outcome == BlockMatch::Outcome::Met) {
        results.Append(DeviceMatch{name, match.values});
        if (verdicts != nullptr) {
            verdicts->Verdict(name, {.kind = EntryVerdict::Kind::Listed, .values = &match.values});
        }
    } else if (verdicts != nullptr) {
        verdicts->Verdict(name, Explain(match, block, criteria));
    }
}

EntryVerdict DeviceSearch::Explain(const BlockMatch& match, InfoBlock block,
                                   const CriteriaSet& criteria) {
    const BlockLocation& location = reader_.LastLocation();
    if (location.problem != BlockLocation::Problem::None) {
        const bool noEnd = location.problem == BlockLocation::Problem::NoEndMarker;
        return {.kind = EntryVerdict::Kind::NoBlock,
                .missing = kEndMarker,
                .below = noEnd ? std::string_view() : kStartMarker};
    }
    const std::size_t feature = match.feature;
    if (match.outcome == BlockMatch::Outcome::BelowMinimum) {
        return {.kind = EntryVerdict::Kind::BelowMinimum,
                .feature = feature,
                .value = match.value,
                .minimum = criteria[feature].minimum};
    }
    if (feature > 0 && KeyLineAbove(block, criteria[feature].key, match.previousKeyLine)) {
        return {.kind = EntryVerdict::Kind::KeyOutOfOrder,
                .feature = feature,
                .line = location.first + match.previousKeyLine + 1};
    }
    return {.kind = EntryVerdict::Kind::KeyMissing, .feature = feature};
}

} // namespace pic
