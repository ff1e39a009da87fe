#include "DeviceSearch.h"

#include "DecisionQueue.h"
#include "Error.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

namespace pic {

namespace {

constexpr std::size_t kEveryEntry = std::numeric_limits<std::size_t>::max();

// Entries a worker claims at a time: enough that claiming costs little,
// few enough that the entry the caller waits for is soon decided.
constexpr std::size_t kClaimedAtOnce = 8;

// Entries decided ahead of the caller's report at most: enough that workers
// go on while the caller waits for a core (a few milliseconds of work on a
// busy machine), few enough that memory stays bounded (about 2 MB).
constexpr std::size_t kMostAhead = 4096;

// Entries decided in a row that are worth waking the caller for: woken for
// each, it would take turns with the workers entry by entry.
constexpr std::size_t kReportedAtOnce = 32;

// The worker threads of one search, stopped and joined on every way out of it.
class WorkerThreads {
public:
    explicit WorkerThreads(DecisionQueue& queue) : queue_(queue) {}
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() {
        queue_.Stop();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    std::size_t Count() const { return threads_.size(); }

    // Starts a thread running `work(argument)`. False when the system has
    // no thread to give.
    template <typename Work, typename Argument> bool Start(const Work& work, Argument& argument) {
        try {
            threads_.emplace_back(work, std::ref(argument));
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

private:
    DecisionQueue& queue_;
    std::vector<std::thread> threads_;
};

} // namespace

// How the reads of one search go: whether they wait on the disk rather
// than come from the page cache.
class ReadPace {
public:
    void Note(std::chrono::steady_clock::duration took) {
        reads_.fetch_add(1, std::memory_order_relaxed);
        if (took > kDiskRead) {
            slow_.fetch_add(1, std::memory_order_relaxed);
        }
    }

    // A quarter of the reads so far took as long as the disk takes: a busy
    // machine's preemption slows a few reads from the cache, not so many.
    bool ReadsWait() const {
        const std::size_t reads = reads_.load(std::memory_order_relaxed);
        return reads >= kEnoughReads && 4 * slow_.load(std::memory_order_relaxed) >= reads;
    }

private:
    static constexpr std::chrono::microseconds kDiskRead{100};
    static constexpr std::size_t kEnoughReads = 8;

    std::atomic<std::size_t> reads_{0};
    std::atomic<std::size_t> slow_{0};
};

void DeviceSearch::RunSearch(const std::string& deviceFolder, SeriesChoice series,
                             const CriteriaSet& criteria, ResultList& results,
                             VerdictSink* verdicts) {
    const std::string folderPrefix = deviceFolder + files_.Separator();
    const std::unique_ptr<FolderEntries> entries = files_.Enumerate(folderPrefix + "*.KDI");
    if (!entries) {
        return;
    }
    // Whatever way the search ends, what one huge file needed is given back:
    // the window runs on.
    struct TrimAtEnd {
        std::deque<Decider>& deciders;
        ~TrimAtEnd() {
            for (Decider& decider : deciders) {
                decider.reader.Trim();
            }
        }
    } trimAtEnd{deciders_};

    ReadPace pace;
    const Request request{*entries, folderPrefix, criteria, verdicts != nullptr, pace};
    DecisionQueue queue(*entries, series, kMostAhead, kReportedAtOnce);
    const std::size_t alone = threads_.workers == 0 ? kEveryEntry : threads_.aloneFirst;
    if (DecideHere(queue, request, alone, results, verdicts)) {
        return;
    }

    WorkerThreads workers(queue);
    const auto work = [&](Decider& decider) {
        std::vector<QueuedEntry*> claimed;
        try {
            while (queue.Claim(kClaimedAtOnce, claimed, true)) {
                for (QueuedEntry* entry : claimed) {
                    if (!queue.Stopped()) {
                        Decide(decider, request, entry->decided);
                    }
                }
                queue.Decided(claimed);
            }
        } catch (...) {
            queue.Fail(std::current_exception());
        }
    };
    // One worker per core while the files come from the page cache; more
    // while they wait on the disk.
    const auto startWorkers = [&] {
        const std::size_t wanted = pace.ReadsWait()
                                       ? std::max(threads_.workers, threads_.whileReadsWait)
                                       : threads_.workers;
        while (workers.Count() < wanted && workers.Start(work, DeciderFor(workers.Count() + 1))) {
        }
    };
    startWorkers();
    if (workers.Count() == 0) {
        DecideHere(queue, request, kEveryEntry, results, verdicts);
    }
    ReportDecided(queue, true, results, verdicts, startWorkers);
}

DeviceSearch::Decider& DeviceSearch::DeciderFor(std::size_t i) {
    while (deciders_.size() <= i) {
        deciders_.emplace_back(files_);
    }
    return deciders_[i];
}

bool DeviceSearch::DecideHere(DecisionQueue& queue, const Request& request, std::size_t admitted,
                              ResultList& results, VerdictSink* verdicts) {
    std::vector<QueuedEntry*> claimed;
    for (std::size_t decided = 0; decided < admitted;) {
        if (!queue.Claim(1, claimed, false)) {
            ReportDecided(queue, false, results, verdicts, [] {});
            return true;
        }
        for (QueuedEntry* entry : claimed) {
            Decide(DeciderFor(0), request, entry->decided);
            ++decided;
        }
        queue.Decided(claimed);
        ReportDecided(queue, false, results, verdicts, [] {});
    }
    return false;
}

void DeviceSearch::Decide(Decider& decider, const Request& request, DecidedEntry& entry) {
    using Kind = EntryVerdict::Kind;
    const FolderEntry& listed = entry.Entry();
    InfoBlockReader& reader = decider.reader;
    try {
        try {
            decider.path.assign(request.folderPrefix).append(listed.name);
            const auto start = std::chrono::steady_clock::now();
            const InfoBlock block = reader.ReadInfoBlock(request.entries, listed, decider.path);
            request.pace.Note(std::chrono::steady_clock::now() - start);
            const BlockMatch match = ScanInfoBlock(block, request.criteria);
            if (match.outcome == BlockMatch::Outcome::Met) {
                entry.Hold({.kind = Kind::Listed, .values = &match.values});
            } else if (request.explain) {
                entry.Hold(Explain(reader, match, block, request.criteria));
            }
        } catch (const Error& e) {
            if (request.explain) {
                entry.Hold({.kind = Kind::Error, .message = e.what()});
            }
            entry.HoldFailure(std::current_exception());
        }
    } catch (...) {
        entry.HoldFailure(std::current_exception());
    }
}

void DeviceSearch::Report(const DecidedEntry& entry, ResultList& results, VerdictSink* verdicts) {
    const std::string& name = entry.Entry().name;
    const std::optional<EntryVerdict>& verdict = entry.Verdict();
    if (verdict && verdict->kind == EntryVerdict::Kind::Listed) {
        results.Append(DeviceMatch{name, entry.Values()});
    }
    if (verdict && verdicts != nullptr) {
        verdicts->Verdict(name, *verdict);
    }
    if (entry.Failure()) {
        std::rethrow_exception(entry.Failure());
    }
}

template <typename AfterRun>
void DeviceSearch::ReportDecided(DecisionQueue& queue, bool wait, ResultList& results,
                                 VerdictSink* verdicts, AfterRun afterRun) {
    std::vector<const DecidedEntry*> next;
    for (queue.TakeDecided(next, wait); !next.empty(); queue.TakeDecided(next, wait)) {
        for (const DecidedEntry* entry : next) {
            Report(*entry, results, verdicts);
        }
        queue.Reported(next.size());
        afterRun();
    }
}

EntryVerdict DeviceSearch::Explain(const InfoBlockReader& reader, const BlockMatch& match,
                                   InfoBlock block, const CriteriaSet& criteria) {
    const BlockLocation& location = reader.LastLocation();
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
