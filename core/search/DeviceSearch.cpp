#include "DeviceSearch.h"

#include "DecisionQueue.h"
#include "WorkerThread.h"
#include "core/criteria/SeriesFilter.h"
#include "core/files/Error.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace pic {

SearchThreads SearchThreadsAsAsked(std::optional<std::string_view> askedWorkers) {
    SearchThreads threads;
    if (const std::optional<std::size_t> asked = AskedWorkers(askedWorkers)) {
        threads.workers = *asked;
        threads.whileReadsWait = *asked;
    }
    return threads;
}

namespace {

constexpr std::size_t kEveryEntry = std::numeric_limits<std::size_t>::max();

// Entries a worker claims at a time while files are small and come quickly:
// enough that claiming costs little, few enough that the entry the caller
// waits for is soon decided. After a slow or large file, one at a time.
constexpr std::size_t kClaimedAtOnce = 8;

// The texts an entry may hold and still wait for the rest of its claim.
constexpr std::size_t kHeldWithAClaim = 4096;

// A read that takes longer than this waits on the disk.
constexpr std::chrono::microseconds kDiskRead{100};

// The worker threads of one search, stopped and joined on every way out of it.
class WorkerThreads {
public:
    explicit WorkerThreads(DecisionQueue& queue) : queue_(queue) {}
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() {
        queue_.Stop();
        Join();
    }

    // Waits for every thread to end; for threads that have ended their work.
    void Join() {
        for (const std::unique_ptr<WorkerThread>& thread : threads_) {
            thread->Join();
        }
    }

    std::size_t Count() const { return threads_.size(); }

    // Starts a thread running `work(argument)`. False when the system has
    // no thread to give.
    template <typename Work, typename Argument> bool Start(const Work& work, Argument& argument) {
        threads_.reserve(threads_.size() + 1); // so that a started thread is always kept
        try {
            threads_.push_back(
                std::make_unique<WorkerThread>([&work, &argument] { work(argument); }));
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

private:
    DecisionQueue& queue_;
    std::vector<std::unique_ptr<WorkerThread>> threads_;
};

// Hands the entries claimed after the `i`-th back to the queue; where there
// is no memory to queue them, they stay with their claimer.
void HandBackAfter(DecisionQueue& queue, std::vector<QueuedEntry*>& claimed, std::size_t i) {
    try {
        queue.HandBack(claimed.begin() + static_cast<std::ptrdiff_t>(i) + 1, claimed.end());
        claimed.resize(i + 1);
    } catch (const std::bad_alloc&) {
    }
}

} // namespace

bool DeviceSearch::ReadsWait() const {
    // A quarter of the reads so far took as long as the disk takes: a busy
    // machine's preemption slows a few reads from the cache, not so many.
    constexpr std::size_t kEnoughReads = 8;
    std::size_t reads = 0;
    std::size_t slow = 0;
    for (const Decider& decider : deciders_) {
        reads += decider.pace.reads.load(std::memory_order_relaxed);
        slow += decider.pace.slow.load(std::memory_order_relaxed);
    }
    return reads >= kEnoughReads && 4 * slow >= reads;
}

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
        LargeTextGate& largeText;
        ~TrimAtEnd() {
            for (Decider& decider : deciders) {
                decider.reader.Trim();
            }
            largeText.Trim(InfoBlockReader::kKeptBytes);
        }
    } trimAtEnd{deciders_, largeText_};

    for (Decider& decider : deciders_) {
        decider.pace.reads = 0;
        decider.pace.slow = 0;
    }
    constexpr std::size_t kReportedAtOnce = 256;
    reportedNext_.reserve(kReportedAtOnce);
    const Request request{*entries, folderPrefix, criteria, verdicts != nullptr};
    DecisionQueue queue(
        *entries, [series](const std::string& name) { return SeriesAdmits(series, name); },
        threads_.ahead);
    const std::size_t alone = threads_.workers == 0 ? kEveryEntry : threads_.aloneFirst;
    if (DecideHere(queue, request, alone, results, verdicts)) {
        return;
    }

    WorkerThreads workers(queue);
    const auto work = [&](Decider& decider) {
        struct LeaveAtEnd {
            DecisionQueue& queue;
            ~LeaveAtEnd() { queue.Leave(); }
        } leaveAtEnd{queue};
        std::vector<QueuedEntry*> claimed;
        std::size_t count = kClaimedAtOnce;
        try {
            for (bool more = queue.Claim(count, claimed, true); more;
                 more = queue.HandInThenClaim(count, claimed)) {
                count = kClaimedAtOnce;
                for (std::size_t i = 0; i < claimed.size() && !queue.Stopped();) {
                    const Decision decision = Decide(decider, request, *claimed[i], &queue);
                    if (decision.roomWanted > 0) {
                        // Alone with its entry, and holding no text, until
                        // the bytes ahead have room for its texts; then it
                        // decides the entry again.
                        const auto undecided = claimed.begin() + static_cast<std::ptrdiff_t>(i);
                        queue.HandIn(claimed.begin(), undecided);
                        claimed.erase(claimed.begin(), undecided);
                        i = 0;
                        HandBackAfter(queue, claimed, 0);
                        queue.WaitForRoom(*claimed[0], decision.roomWanted);
                        continue;
                    }
                    if (decision.shortOfResources) {
                        const auto undecided = claimed.begin() + static_cast<std::ptrdiff_t>(i);
                        queue.HandIn(claimed.begin(), undecided);
                        queue.Retire(undecided, claimed.end());
                        return;
                    }
                    if (decision.slow && i + 1 < claimed.size()) {
                        count = 1;
                        HandBackAfter(queue, claimed, i);
                    }
                    const auto decided = claimed.begin() + static_cast<std::ptrdiff_t>(++i);
                    if (decision.heldInPlace) {
                        const std::size_t index = claimed[i - 1]->index;
                        queue.HandIn(claimed.begin(), decided);
                        queue.WaitUntilReported(index);
                        claimed.erase(claimed.begin(), decided);
                        i = 0;
                    }
                }
            }
        } catch (const std::bad_alloc&) {
            queue.Retire(claimed.begin(), claimed.end()); // a claim's, all undecided
        } catch (...) {
            queue.Fail(std::current_exception());
        }
    };
    // One worker per core while the files come from the page cache; more
    // while they wait on the disk, as the caller finds after each run it
    // reports.
    const std::size_t mostWorkers = std::max(threads_.workers, threads_.whileReadsWait);
    bool grown = false;
    // A worker is enlisted before it starts, so that the queue knows when
    // none is left working.
    const auto startWorker = [&] {
        try {
            Decider& decider = DeciderFor(workers.Count() + 1);
            queue.Enlist();
            try {
                if (workers.Start(work, decider)) {
                    return true;
                }
            } catch (const std::bad_alloc&) {
                // no room for the thread: it never started
            }
            queue.Unenlist();
        } catch (const std::bad_alloc&) {
        }
        return false;
    };
    // A worker that found no memory or descriptor means no more are started.
    const auto startWorkers = [&] {
        if (grown || queue.WorkersRetired()) {
            return;
        }
        const std::size_t wanted = ReadsWait() ? mostWorkers : threads_.workers;
        while (workers.Count() < wanted && startWorker()) {
        }
        if (workers.Count() >= mostWorkers) {
            grown = true;
            queue.UseLongerRuns();
        }
    };
    startWorkers();
    if (workers.Count() > 0) {
        ReportDecided(queue, true, results, verdicts, startWorkers);
        if (queue.WorkersRetired() && queue.NoWorkerLeft()) {
            workers.Join(); // their stacks given back before the caller goes on alone
        }
    }
    // With no worker, or once every worker has retired, the rest is decided
    // here, as on one thread.
    DecideHere(queue, request, kEveryEntry, results, verdicts);
}

DeviceSearch::Decider& DeviceSearch::DeciderFor(std::size_t i) {
    while (deciders_.size() <= i) {
        deciders_.emplace_back(files_, largeText_);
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
            Decide(DeciderFor(0), request, *entry, nullptr);
            ++decided;
        }
        queue.HandIn(claimed);
        ReportDecided(queue, false, results, verdicts, [] {});
    }
    return false;
}

DeviceSearch::Decision DeviceSearch::Decide(Decider& decider, const Request& request,
                                            QueuedEntry& queued, DecisionQueue* workerQueue) {
    using Kind = EntryVerdict::Kind;
    DecidedEntry& entry = queued.decided;
    const bool onWorker = workerQueue != nullptr;
    const FolderEntry& listed = entry.Entry();
    InfoBlockReader& reader = decider.reader;
    // A large text's storage goes back once its verdict holds its own texts.
    struct GiveBackAtEnd {
        InfoBlockReader& reader;
        ~GiveBackAtEnd() { reader.GiveBackLargeText(); }
    } giveBack{reader};
    Decision decision;
    // Large texts in the reader's own storage stay there rather than being
    // copied (a copy per worker ahead of the caller would multiply them);
    // those in the gate's storage, which others wait for, are copied once
    // the bytes ahead of the caller have room for them.
    const auto hold = [&](const EntryVerdict& verdict) {
        const std::size_t bytes = DecidedEntry::TextBytes(verdict);
        if (bytes > kHeldWithAClaim && !reader.HoldsLargeText()) {
            entry.HoldInPlace(verdict);
            decision.heldInPlace = true;
        } else if (bytes > kHeldWithAClaim && workerQueue != nullptr &&
                   !workerQueue->TakeRoom(queued, bytes)) {
            decision.roomWanted = bytes;
        } else {
            entry.Hold(verdict);
        }
    };
    // A worker short of memory or descriptors leaves the entry undecided,
    // for a thread that finds them; the caller alone fails as one thread does.
    const auto leave = [&] {
        entry.Release();
        decision.shortOfResources = true;
        return decision;
    };
    try {
        try {
            decider.path.assign(request.folderPrefix).append(listed.name);
            const auto start = std::chrono::steady_clock::now();
            const InfoBlock block = reader.ReadInfoBlock(request.entries, listed, decider.path);
            const bool waited = std::chrono::steady_clock::now() - start > kDiskRead;
            decider.pace.Note(waited);
            decision.slow = waited || reader.HoldsLargeText();
            const BlockMatch match = ScanInfoBlock(block, request.criteria);
            if (match.outcome == BlockMatch::Outcome::Met) {
                hold({.kind = Kind::Listed, .values = &match.values});
            } else if (request.explain) {
                hold(ExplainBlockMatch(reader.LastLocation(), match, block, request.criteria));
            }
        } catch (const Error& e) {
            if (onWorker && e.ShortOfResources()) {
                return leave();
            }
            if (request.explain) {
                entry.Hold({.kind = Kind::Error, .message = e.what()});
            }
            entry.HoldFailure(std::current_exception());
        }
    } catch (const std::bad_alloc&) {
        if (onWorker) {
            return leave();
        }
        entry.HoldFailure(std::current_exception());
    } catch (...) {
        entry.HoldFailure(std::current_exception());
    }
    // An entry that holds large texts is handed to the caller at once, not
    // held until the rest of its claim is decided.
    decision.slow = decision.slow || decision.heldInPlace || entry.HeldBytes() > kHeldWithAClaim;
    return decision;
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
    std::vector<const DecidedEntry*>& next = reportedNext_;
    for (queue.TakeDecided(next, wait); !next.empty(); queue.TakeDecided(next, wait)) {
        for (const DecidedEntry* entry : next) {
            Report(*entry, results, verdicts);
        }
        queue.LetGo(next.size());
        afterRun();
    }
}

} // namespace pic
