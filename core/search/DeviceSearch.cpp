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
constexpr std::chrono::microseconds kDiskRead{40};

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

    // Starts a thread running a copy of `work` on `argument`. False when the
    // system has no thread to give.
    template <typename Work, typename Argument> bool Start(const Work& work, Argument& argument) {
        threads_.reserve(threads_.size() + 1); // so that a started thread is always kept
        try {
            threads_.push_back(
                std::make_unique<WorkerThread>([work, &argument] { work(argument); }));
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

private:
    DecisionQueue& queue_;
    std::vector<std::unique_ptr<WorkerThread>> threads_;
};

// A large text's storage goes back once its verdict holds its own texts.
struct GiveBackLargeTextAtEnd {
    InfoBlockReader& reader;
    ~GiveBackLargeTextAtEnd() { reader.GiveBackLargeText(); }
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

// The workers of one search and what they need: started as the reads call
// for them, at most once grown to the most.
struct DeviceSearch::Staffing {
    DecisionQueue& queue;
    const Request& request;
    WorkerThreads& workers;
    bool longerRuns = false; // the caller woken for the longer runs
    bool grown = false;
};

bool DeviceSearch::WaitOnTheDisk(std::size_t reads, std::size_t slow) {
    // A quarter of the reads so far took as long as the disk takes: a busy
    // machine's preemption slows a few reads from the cache, not so many.
    constexpr std::size_t kEnoughReads = 8;
    return reads >= kEnoughReads && 4 * slow >= reads;
}

bool DeviceSearch::ReadsWait() const {
    std::size_t reads = 0;
    std::size_t slow = 0;
    for (const Decider& decider : deciders_) {
        reads += decider.pace.reads.load(std::memory_order_relaxed);
        slow += decider.pace.slow.load(std::memory_order_relaxed);
    }
    return WaitOnTheDisk(reads, slow);
}

// Whatever way a search ends, what one huge file needed is given back: the
// window runs on.
struct DeviceSearch::TrimAtEnd {
    DeviceSearch& search;
    ~TrimAtEnd() {
        for (Decider& decider : search.deciders_) {
            decider.reader.Trim();
        }
        search.largeText_.Trim(InfoBlockReader::kKeptBytes);
    }
};

void DeviceSearch::RunSearch(const std::string& deviceFolder, SeriesChoice series,
                             const CriteriaSet& criteria, ResultList& results,
                             VerdictSink* verdicts) {
    const std::string folderPrefix = deviceFolder + files_.Separator();
    const std::unique_ptr<FolderEntries> entries = files_.Enumerate(folderPrefix + "*.KDI");
    if (!entries) {
        return;
    }
    const TrimAtEnd trimAtEnd{*this};
    for (Decider& decider : deciders_) {
        decider.pace.reads = 0;
        decider.pace.slow = 0;
        decider.readsWaited = false;
    }
    constexpr std::size_t kReportedAtOnce = 256;
    reportedNext_.reserve(kReportedAtOnce);
    const Request request{*entries, folderPrefix, criteria, verdicts != nullptr};
    DecisionQueue queue(
        *entries, [series](const std::string& name) { return SeriesAdmits(series, name); },
        threads_.ahead);
    if (DecideFirstHere(queue, request, results, verdicts)) {
        return;
    }
    WorkerThreads workers(queue);
    Staffing staffing{queue, request, workers};
    const auto grow = [&] { GrowWorkers(staffing); };
    grow();
    if (workers.Count() > 0) {
        ReportDecided(queue, true, results, verdicts, grow);
        if (queue.WorkersRetired() && queue.NoWorkerLeft()) {
            workers.Join(); // their stacks given back before the caller goes on alone
        }
    }
    // With no worker, or once every worker has retired, the rest is decided
    // here, as on one thread.
    DecideHere(queue, request, kEveryEntry, results, verdicts);
}

// The caller decides the first entries alone: a small folder needs no
// thread. With no worker for the cache (one core), it goes on alone for as
// long as the reads come from the cache; once they wait on the disk, workers
// read while they wait. True when the folder has been decided whole.
bool DeviceSearch::DecideFirstHere(DecisionQueue& queue, const Request& request,
                                   ResultList& results, VerdictSink* verdicts) {
    if (threads_.workers == 0 && (threads_.aloneFirst == 0 || threads_.whileReadsWait == 0)) {
        return DecideHere(queue, request, kEveryEntry, results, verdicts);
    }
    if (DecideHere(queue, request, threads_.aloneFirst, results, verdicts)) {
        return true;
    }
    while (threads_.workers == 0 && !ReadsWait()) {
        if (DecideHere(queue, request, threads_.aloneFirst, results, verdicts)) {
            return true;
        }
    }
    return false;
}

// Starts workers up to the count the reads call for: one per core while the
// files come from the page cache, the most while they wait on the disk. A
// worker that found no memory or descriptor means no more are started.
void DeviceSearch::GrowWorkers(Staffing& staffing) {
    if (staffing.grown || staffing.queue.WorkersRetired()) {
        return;
    }
    const std::size_t most = std::max(threads_.workers, threads_.whileReadsWait);
    const std::size_t wanted = ReadsWait() ? most : threads_.workers;
    while (staffing.workers.Count() < wanted && StartWorker(staffing)) {
    }
    if (!staffing.longerRuns && staffing.workers.Count() >= wanted) {
        staffing.longerRuns = true;
        staffing.queue.UseLongerRuns();
    }
    if (staffing.workers.Count() >= most) {
        staffing.grown = true;
        staffing.queue.EveryWorkerStarted();
    }
}

// A worker is enlisted before it starts, so that the queue knows when none
// is left working. False when there is no memory or thread for it.
bool DeviceSearch::StartWorker(Staffing& staffing) {
    DecisionQueue& queue = staffing.queue;
    try {
        Decider& decider = DeciderFor(staffing.workers.Count() + 1);
        queue.Enlist();
        const auto work = [&staffing](Decider& mine) {
            Work(staffing.queue, staffing.request, mine);
        };
        try {
            if (staffing.workers.Start(work, decider)) {
                return true;
            }
        } catch (const std::bad_alloc&) {
            // no room for the thread: it never started
        }
        queue.Unenlist();
    } catch (const std::bad_alloc&) {
    }
    return false;
}

// A worker's loop: it claims a run of entries, decides them in order and
// hands them in with its next claim, until the queue has none left or stops.
void DeviceSearch::Work(DecisionQueue& queue, const Request& request, Decider& decider) {
    struct LeaveAtEnd {
        DecisionQueue& queue;
        ~LeaveAtEnd() { queue.Leave(); }
    } leaveAtEnd{queue};
    std::vector<QueuedEntry*> claimed;
    try {
        std::size_t count = kClaimedAtOnce;
        for (bool more = queue.Claim(count, claimed, true); more;
             more = queue.HandInThenClaim(count, claimed)) {
            count = kClaimedAtOnce;
            if (!DecideClaim(queue, request, decider, claimed, count)) {
                return;
            }
        }
    } catch (const std::bad_alloc&) {
        queue.Retire(claimed.begin(), claimed.end()); // a claim's, all undecided
    } catch (...) {
        queue.Fail(std::current_exception());
    }
}

// Decides a worker's claim in order, leaving the decided ones in `claimed`
// for the next hand-in; `count` becomes the next claim's size. False when the
// worker retires, its undecided entries handed back.
bool DeviceSearch::DecideClaim(DecisionQueue& queue, const Request& request, Decider& decider,
                               std::vector<QueuedEntry*>& claimed, std::size_t& count) {
    for (std::size_t i = 0; i < claimed.size() && !queue.Stopped();) {
        const auto at = claimed.begin() + static_cast<std::ptrdiff_t>(i);
        const Decision decision = Decide(decider, request, **at, &queue);
        if (decision.roomWanted > 0) {
            // Alone with its entry, and holding no text, until the bytes
            // ahead have room for its texts; then it decides the entry again.
            queue.HandIn(claimed.begin(), at);
            claimed.erase(claimed.begin(), at);
            i = 0;
            HandBackAfter(queue, claimed, 0);
            queue.WaitForRoom(*claimed[0], decision.roomWanted);
            continue;
        }
        if (decision.shortOfResources) {
            queue.HandIn(claimed.begin(), at);
            queue.Retire(at, claimed.end());
            return false;
        }
        if (decision.slow && i + 1 < claimed.size()) {
            count = 1;
            HandBackAfter(queue, claimed, i);
        }
        ++i;
        if (decision.heldInPlace) {
            const std::size_t index = claimed[i - 1]->index; // read before the hand-in
            const auto decided = claimed.begin() + static_cast<std::ptrdiff_t>(i);
            queue.HandIn(claimed.begin(), decided);
            queue.WaitUntilReported(index);
            claimed.erase(claimed.begin(), decided);
            i = 0;
        }
    }
    return true;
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
    DecidedEntry& entry = queued.decided;
    const bool onWorker = workerQueue != nullptr;
    const GiveBackLargeTextAtEnd giveBack{decider.reader};
    Decision decision;
    // A worker short of memory or descriptors leaves the entry undecided,
    // for a thread that finds them; the caller alone fails as one thread does.
    const auto leave = [&] {
        entry.Release();
        decision.shortOfResources = true;
        return decision;
    };
    try {
        try {
            ReadAndMatch(decider, request, queued, workerQueue, decision);
        } catch (const Error& e) {
            if (onWorker && e.ShortOfResources()) {
                return leave();
            }
            if (request.explain) {
                entry.Hold({.kind = EntryVerdict::Kind::Error, .message = e.what()});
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

void DeviceSearch::ReadAndMatch(Decider& decider, const Request& request, QueuedEntry& queued,
                                DecisionQueue* workerQueue, Decision& decision) {
    const FolderEntry& listed = queued.decided.Entry();
    InfoBlockReader& reader = decider.reader;
    decider.path.assign(request.folderPrefix).append(listed.name);
    const auto start = std::chrono::steady_clock::now();
    const InfoBlock block = reader.ReadInfoBlock(request.entries, listed, decider.path);
    const bool waited = std::chrono::steady_clock::now() - start > kDiskRead;
    decider.pace.Note(waited);
    // A worker whose own reads start waiting on the disk (not one read a
    // busy machine preempted) tells the caller, once, to start more.
    const bool readsWait = waited ? decider.pace.Waits() : decider.readsWaited;
    if (readsWait && !decider.readsWaited && workerQueue != nullptr) {
        workerQueue->ReadWaited();
    }
    decider.readsWaited = readsWait;
    decision.slow = waited || reader.HoldsLargeText();
    const BlockMatch match = ScanInfoBlock(block, request.criteria);
    if (match.outcome == BlockMatch::Outcome::Met) {
        Hold(reader, queued, {.kind = EntryVerdict::Kind::Listed, .values = &match.values},
             workerQueue, decision);
    } else if (request.explain) {
        Hold(reader, queued,
             ExplainBlockMatch(reader.LastLocation(), match, block, request.criteria), workerQueue,
             decision);
    }
}

// Large texts in the reader's own storage stay there rather than being
// copied (a copy per worker ahead of the caller would multiply them); those
// in the gate's storage, which others wait for, are copied once the bytes
// ahead of the caller have room for them.
void DeviceSearch::Hold(const InfoBlockReader& reader, QueuedEntry& queued,
                        const EntryVerdict& verdict, DecisionQueue* workerQueue,
                        Decision& decision) {
    DecidedEntry& entry = queued.decided;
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
    std::vector<DecidedEntry*>& next = reportedNext_;
    for (queue.TakeDecided(next, wait); !next.empty(); queue.TakeDecided(next, wait)) {
        for (const DecidedEntry* entry : next) {
            Report(*entry, results, verdicts);
        }
        queue.LetGo(next);
        afterRun();
    }
}

} // namespace pic
