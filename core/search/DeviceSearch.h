#pragma once

#include "DecidedEntry.h"
#include "DecisionQueue.h"
#include "WorkerCount.h"
#include "core/block/EntryVerdict.h"
#include "core/block/InfoBlock.h"
#include "core/block/LargeTextGate.h"
#include "core/block/MatchInfoBlock.h"
#include "core/block/ResultList.h"
#include "core/criteria/Criteria.h"
#include "core/criteria/SeriesTable.h"
#include "core/files/FileLayer.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pic {

// How a search spreads its work over threads. Whatever they are, it finds,
// reports and fails exactly as on the caller's thread alone.
struct SearchThreads {
    // Threads that read and decide entries while the caller reports them in
    // folder order. With 0 (one core) the caller decides entries itself,
    // in runs of `aloneFirst`, until its reads wait on the disk; then
    // `whileReadsWait` workers start. With `aloneFirst` or `whileReadsWait`
    // 0 as well, the caller decides every entry itself.
    std::size_t workers = WorkersForThisMachine();
    // Admitted entries the caller decides alone before the workers start: a
    // folder that ends among them does not pay for starting threads.
    std::size_t aloneFirst = 16;
    // Workers the search grows to while its reads wait on the disk: a thread
    // that waits uses no core, and the disk serves several reads at once.
    std::size_t whileReadsWait = kMostWorkers;
    // How far the workers go ahead of the caller's reports: far enough that
    // they go on while the caller waits for a core, never so far that what
    // they hold for it outweighs what one thread holds (a slow reader of the
    // results, a pager, holds the caller back).
    QueueLimits ahead{};
};

// The threads a program's searches run on, given the value of
// PIC_SEARCH_WORKERS (nothing when unset): that many workers however the
// reads go, or this machine's. Throws Error for a value that is not a count.
SearchThreads SearchThreadsAsAsked(std::optional<std::string_view> askedWorkers);

// The environment variable that asks for a count of workers.
inline constexpr const char* kWorkersVariable = "PIC_SEARCH_WORKERS";

// The device search with the working state it reuses from file to file and
// from search to search (each thread's read buffer and line list).
class DeviceSearch {
public:
    explicit DeviceSearch(FileLayer& files, SearchThreads threads = {})
        : files_(files), threads_(threads) {}

    // Appends to `results`, in folder order, the name of every "*.KDI" entry
    // of `deviceFolder` that the series choice admits and whose block meets
    // every criterion. A folder that cannot be enumerated gives nothing. A file
    // that cannot be opened, or a compared value that is not a number, throws
    // Error; the names appended before it stay, and no entry after it is
    // reported. With `verdicts`, every entry's verdict goes there as it is
    // reported, the error's too before it is thrown. The results and verdicts
    // are given on the caller's thread, and every thread the search started
    // has ended when it returns or throws.
    void RunSearch(const std::string& deviceFolder, SeriesChoice series,
                   const CriteriaSet& criteria, ResultList& results,
                   VerdictSink* verdicts = nullptr);

private:
    // What every decision of one search needs.
    struct Request {
        const FolderEntries& entries;
        const std::string& folderPrefix;
        const CriteriaSet& criteria;
        bool explain; // every verdict is wanted, not only the listed ones'
    };

    struct TrimAtEnd;
    struct Staffing;

    // Decides the caller's share: entries one by one, each reported at once,
    // up to `admitted` of them or the folder's end. True at the folder's end.
    bool DecideHere(DecisionQueue& queue, const Request& request, std::size_t admitted,
                    ResultList& results, VerdictSink* verdicts);
    bool DecideFirstHere(DecisionQueue& queue, const Request& request, ResultList& results,
                         VerdictSink* verdicts);
    void GrowWorkers(Staffing& staffing);
    bool StartWorker(Staffing& staffing);
    // What one deciding thread reuses from file to file.
    struct Decider {
        Decider(FileLayer& files, LargeTextGate& gate)
            : reader(files, InfoBlockReader::kFirstPiece, &gate) {}
        InfoBlockReader reader;
        std::string path; // the entry's full path
        // Whether its own reads were last seen waiting on the disk; its
        // thread's alone.
        bool readsWaited = false;
        // How its reads of this search went: written by its own thread, read
        // by the caller, on a cache line of their own so that no other
        // thread's writes contend with them.
        struct alignas(64) Pace {
            std::atomic<std::size_t> reads{0};
            std::atomic<std::size_t> slow{0}; // waited on the disk
            void Note(bool wasSlow) {
                reads.store(reads.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
                if (wasSlow) {
                    slow.store(slow.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
                }
            }
            // Whether this decider's own reads wait on the disk.
            bool Waits() const {
                return WaitOnTheDisk(reads.load(std::memory_order_relaxed),
                                     slow.load(std::memory_order_relaxed));
            }
        } pace;
    };
    // Whether `reads`, `slow` of them, wait on the disk rather than come
    // from the page cache.
    static bool WaitOnTheDisk(std::size_t reads, std::size_t slow);
    // Whether the reads of this search wait on the disk rather than come
    // from the page cache: then more workers read at once.
    bool ReadsWait() const;

    // How one decision went, for the thread that made it.
    struct Decision {
        // Its file was slow to read or large, or its texts are: the entries
        // claimed after it are better decided by another thread.
        bool slow = false;
        // Its large texts stay in the decider's own storage: the decider
        // reads nothing more until the entry is reported.
        bool heldInPlace = false;
        // A worker found no memory or descriptor for it: the entry is left
        // undecided, and the worker retires.
        bool shortOfResources = false;
        // The bytes its texts need ahead of the caller, which had no room
        // for them yet: the entry is left undecided.
        std::size_t roomWanted = 0;
    };
    // Reads and matches one admitted entry; never throws: a failure is held.
    // On a worker (`workerQueue`, the queue to take room in), an entry short
    // of memory, descriptors or room is left undecided instead.
    static Decision Decide(Decider& decider, const Request& request, QueuedEntry& queued,
                           DecisionQueue* workerQueue);
    static void ReadAndMatch(Decider& decider, const Request& request, QueuedEntry& queued,
                             DecisionQueue* workerQueue, Decision& decision);
    // Holds the verdict in the entry, in place, or not yet (no room ahead).
    static void Hold(const InfoBlockReader& reader, QueuedEntry& queued,
                     const EntryVerdict& verdict, DecisionQueue* workerQueue, Decision& decision);
    // A worker thread's whole work.
    static void Work(DecisionQueue& queue, const Request& request, Decider& decider);
    static bool DecideClaim(DecisionQueue& queue, const Request& request, Decider& decider,
                            std::vector<QueuedEntry*>& claimed, std::size_t& count);
    static void Report(const DecidedEntry& entry, ResultList& results, VerdictSink* verdicts);
    // Reports the decided entries in order, waiting for each run of them
    // when `wait`; `afterRun` is called after each run.
    template <typename AfterRun>
    void ReportDecided(DecisionQueue& queue, bool wait, ResultList& results, VerdictSink* verdicts,
                       AfterRun afterRun);
    // The working state of the `i`-th deciding thread, the caller's first.
    Decider& DeciderFor(std::size_t i);

    FileLayer& files_;
    SearchThreads threads_;
    LargeTextGate largeText_; // before the deciders, which may hold it
    // A deque, so that a decider (and the reference its worker holds) stays
    // where it is while workers are added.
    std::deque<Decider> deciders_; // the caller's first, then one per worker
    // The decided entries the caller reports next, its room reserved once:
    // reporting then needs no memory that workers may have taken.
    std::vector<DecidedEntry*> reportedNext_;
};

} // namespace pic
