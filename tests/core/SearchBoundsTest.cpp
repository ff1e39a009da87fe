// The search on its workers keeps the bounds one thread keeps: one large text
// held at a time, the entries decided ahead bounded in number and in bytes,
// an end however its output fails or lags, and no descriptor left behind.
#include "core/block/LargeTextGate.h"
#include "core/files/Error.h"
#include "core/search/DecisionQueue.h"
#include "core/search/DeviceSearch.h"
#include "support/DeviceText.h"
#include "support/FakeFileLayer.h"
#include "support/ProcessThreads.h"
#include "support/SearchTranscript.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#ifdef __linux__
#include <sys/resource.h>
#endif

namespace pic {
namespace {

using test::Searched;

// Listed with MAXRAM 2 and PORTS 1: `pad` blanks after the MAXRAM value,
// which the value text keeps, so that a decided entry holds that many bytes.
std::string ListedText(std::size_t pad = 0) {
    return test::DeviceText(test::KeyLines(
        {"2" + std::string(pad, ' '), "$10", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

SearchThreads Workers(std::size_t count, QueueLimits ahead = {}) {
    return {.workers = count, .aloneFirst = 0, .whileReadsWait = count, .ahead = ahead};
}

const SearchThreads kAlone = {.workers = 0, .aloneFirst = 0};

std::string Name(int i) {
    return "P18F" + std::to_string(1000 + i) + ".KDI";
}

// Eight files with no end marker, each read whole, one at the head of each
// claim of eight, so that without a bound each worker would read one at once.
TEST(SearchBounds, OneLargeTextIsHeldAtATime) {
    const std::string large = "[INFOSTART]\r\n" + std::string(std::size_t{4} << 20, 'x');
    test::FakeFileLayer files;
    for (int i = 0; i < 64; ++i) {
        files.entries.push_back({Name(i), i % 8 == 0 ? large : ListedText(), {}});
    }
    const std::string alone = Searched(files, "DIR", kAlone, SeriesChoice::All, true);
    EXPECT_EQ(files.openBytes.most, large.size()) << "one thread";
    for (const std::size_t workers : {2u, 8u}) {
        files.openBytes.most = 0;
        EXPECT_EQ(Searched(files, "DIR", Workers(workers), SeriesChoice::All, true), alone);
        // Besides the large text, each worker holds at most its own small one.
        EXPECT_LE(files.openBytes.most, large.size() + workers * LargeTextGate::kLargeText)
            << workers << " workers";
    }
}

// A reader's own room stays that of a small text, whatever size a file
// tells: only the gate's storage is ever reserved for a large one.
TEST(SearchBounds, AReaderOwnsNoMoreThanASmallText) {
    const std::string nearTop = test::DeviceText(test::PlainKeyLines()) + std::string(8000, 'z');
    const std::string noEnd = "[INFOSTART]\r\n" + std::string(std::size_t{2} << 20, 'x');
    test::FakeFileLayer files;
    files.entries = {
        {"P18A.KDI", std::string(5000, ';') + "\r\n" + nearTop, {}, std::size_t{100} << 20},
        {"P18B.KDI", noEnd, {}},
        {"P18C.KDI", nearTop, {}},
    };
    LargeTextGate gate;
    InfoBlockReader reader(files, InfoBlockReader::kFirstPiece, &gate);
    const std::size_t blockSizes[] = {10, 0, 10};
    for (std::size_t i = 0; i < files.entries.size(); ++i) {
        const std::string& name = files.entries[i].name;
        EXPECT_EQ(reader.ReadInfoBlock("DIR/" + name).size(), blockSizes[i]) << name;
        reader.GiveBackLargeText();
        EXPECT_LE(reader.OwnBytes(), 2 * LargeTextGate::kLargeText) << name;
    }
}

// The queue itself: once the decided entries hold their bytes ahead, no
// further entry is taken from the folder, and the caller is woken to report
// them although they are fewer than a run.
TEST(SearchBounds, DecidedEntriesHoldNoMoreThanTheirBytesAhead) {
    test::FakeFileLayer files;
    for (int i = 0; i < 4; ++i) {
        files.entries.push_back({Name(i), "", {}});
    }
    const auto entries = files.Enumerate("DIR/*.KDI");
    DecisionQueue queue(*entries, [](const std::string&) { return true; },
                        {.mostAhead = 100, .bytesAhead = 1000, .run = 32});
    const std::string value(600, '7');
    std::vector<QueuedEntry*> claimed;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(queue.Claim(1, claimed, false));
        ASSERT_EQ(claimed.size(), 1u);
        EXPECT_EQ(claimed[0]->decided.Entry().name, Name(i));
        claimed[0]->decided.Hold({.kind = EntryVerdict::Kind::BelowMinimum, .value = value});
        queue.HandIn(claimed);
    }
    EXPECT_TRUE(queue.Claim(1, claimed, false));
    EXPECT_TRUE(claimed.empty()) << "1,200 bytes held: no room for a third entry";

    std::vector<DecidedEntry*> next;
    queue.TakeDecided(next, true); // returns although fewer than 32 are decided
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[1]->Verdict()->value, value);
    queue.LetGo(next);
    ASSERT_TRUE(queue.Claim(1, claimed, false));
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0]->decided.Entry().name, Name(2));
}

// Woken for a run, the caller takes all of it, however few it takes at a
// time, before it waits again: each wait is a switch of threads. Were it to
// wait for a whole run again, nothing more being decided, this would hang.
TEST(SearchBounds, TheCallerTakesAWholeRunBeforeItWaitsAgain) {
    test::FakeFileLayer files;
    for (int i = 0; i < 10; ++i) {
        files.entries.push_back({Name(i), "", {}});
    }
    const auto entries = files.Enumerate("DIR/*.KDI");
    DecisionQueue queue(*entries, [](const std::string&) { return true; }, {.run = 4});
    std::vector<QueuedEntry*> claimed;
    ASSERT_TRUE(queue.Claim(4, claimed, true));
    for (QueuedEntry* entry : claimed) {
        entry->decided.Hold({.kind = EntryVerdict::Kind::Listed});
    }
    queue.HandIn(claimed);

    std::vector<DecidedEntry*> next;
    next.reserve(3);
    std::vector<std::string> taken;
    while (taken.size() < 4) {
        queue.TakeDecided(next, true);
        ASSERT_FALSE(next.empty());
        for (const DecidedEntry* entry : next) {
            taken.push_back(entry->Entry().name);
        }
        queue.LetGo(next);
    }
    EXPECT_EQ(taken, (std::vector<std::string>{Name(0), Name(1), Name(2), Name(3)}));
}

// A reader of the results that lags behind (a paused pager), with the
// workers held to a few entries or bytes ahead of it: every hand-off between
// its reports and their claims, of claims handed back after a large file,
// and of deciders waiting for their entries' reports, happens many times,
// and any that is lost hangs the search.
class LaggingTranscript final : public test::Transcript {
public:
    void Append(const DeviceMatch& match) override {
        std::this_thread::yield();
        Transcript::Append(match);
    }
};

TEST(SearchBounds, AReaderThatLagsGetsWhatOneThreadGives) {
    test::FakeFileLayer files;
    for (int i = 0; i < 400; ++i) {
        // Some hold their texts ahead of the caller, and some (past 4 KiB)
        // keep them in place while their decider waits for the report.
        std::string text = ListedText(i % 3 == 0 ? 700 : i % 5 == 1 ? 6000 : 0);
        if (i % 7 == 0) {
            text = test::DeviceText({"MAXRAM=1"});
        }
        if (i % 50 == 45) {
            // Large: its claimer hands the rest of its claim back.
            text = "; " + std::string(100'000, 'x') + "\r\n" + text;
        }
        if (i == 390) {
            text = test::DeviceText(test::KeyLines({"2", "1", "many", "", "", "", "", "", "", ""}));
        }
        files.entries.push_back({Name(i), text, {}});
    }
    const std::string alone = Searched(files, "DIR", kAlone, SeriesChoice::All, true);
    ASSERT_TRUE(alone.ends_with("error 'many' is not a valid integer value\n"));
    const QueueLimits limits[] = {
        {.mostAhead = 1, .bytesAhead = 1 << 20, .run = 32},
        {.mostAhead = 3, .bytesAhead = 1 << 20, .run = 2, .runOnceGrown = 2},
        {.mostAhead = 4096, .bytesAhead = 1, .run = 32},
        {.mostAhead = 64, .bytesAhead = 1500, .run = 8, .runOnceGrown = 8},
    };
    for (const QueueLimits& ahead : limits) {
        for (const std::size_t workers : {1u, 2u, 8u}) {
            EXPECT_EQ(Searched(files, "DIR", Workers(workers, ahead), SeriesChoice::All, true,
                               LaggingTranscript{}),
                      alone)
                << workers << " workers, " << ahead.mostAhead << " entries, " << ahead.bytesAhead
                << " bytes ahead";
        }
    }
}

// The output failing (a full disk, a reader gone), as the command line's
// printer fails: its exception leaves the search at once, after the names
// before it, with every worker ended and every file closed, also while the
// workers wait for room.
class FailingTranscript final : public test::Transcript {
public:
    explicit FailingTranscript(int appends) : left_(appends) {}
    void Append(const DeviceMatch& match) override {
        if (--left_ == 0) {
            throw std::runtime_error("No space left on device");
        }
        Transcript::Append(match);
    }

private:
    int left_;
};

#ifdef __linux__
using test::ThreadsOfThisProcess;
#endif

TEST(SearchBounds, AFailingOutputEndsTheSearchWithItsError) {
    test::FakeFileLayer files;
    for (int i = 0; i < 300; ++i) {
        files.entries.push_back({Name(i), ListedText(), {}});
    }
    const QueueLimits limits[] = {{}, {.mostAhead = 4, .bytesAhead = 1 << 20, .run = 32}};
    for (const QueueLimits& ahead : limits) {
        for (const std::size_t workers : {1u, 8u}) {
            for (const int failingAppend : {1, 9, 200}) {
#ifdef __linux__
                const std::size_t threadsBefore = ThreadsOfThisProcess();
#endif
                FailingTranscript transcript(failingAppend);
                try {
                    DeviceSearch(files, Workers(workers, ahead))
                        .RunSearch("DIR", SeriesChoice::All, MakeCriteriaSet({2}), transcript);
                    ADD_FAILURE() << "no failure";
                } catch (const std::runtime_error& e) {
                    EXPECT_STREQ(e.what(), "No space left on device");
                }
                const auto lines = std::count(transcript.text.begin(), transcript.text.end(), '\n');
                EXPECT_EQ(lines, failingAppend - 1) << workers << " workers";
                EXPECT_EQ(files.filesOpen, 0) << "a file left open";
#ifdef __linux__
                EXPECT_EQ(test::ThreadsOnceJoinedAreGone(threadsBefore), threadsBefore)
                    << "a worker outlived it";
#endif
            }
        }
    }
}

#ifdef __linux__
std::size_t OpenDescriptors() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator()));
}

// The window searches again and again for as long as it runs: under a limit
// of a few dozen descriptors, hundreds of searches on the real files, ending
// every way a search ends, each find what the first found.
TEST(SearchBounds, EverySearchGivesBackEveryDescriptor) {
    test::TempFolder folder;
    for (int i = 0; i < 24; ++i) {
        folder.Write(Name(i), ListedText());
    }
    test::TempFolder failing;
    for (int i = 0; i < 24; ++i) {
        if (i == 12) {
            failing.MakeFolder(Name(i));
        } else {
            failing.Write(Name(i), ListedText());
        }
    }
    const std::string listed =
        Searched(SystemFileLayer(), folder.str(), kAlone, SeriesChoice::All, false);
    const std::string stopped =
        Searched(SystemFileLayer(), failing.str(), kAlone, SeriesChoice::All, false);
    ASSERT_EQ(std::count(listed.begin(), listed.end(), '\n'), 24);

    const std::size_t before = OpenDescriptors();
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit lowered{before + 40, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    for (int i = 0; i < 300; ++i) {
        const SearchThreads threads = Workers(i % 2 == 0 ? 8 : 2);
        switch (i % 3) {
        case 0:
            ASSERT_EQ(Searched(SystemFileLayer(), folder.str(), threads, SeriesChoice::All, false),
                      listed)
                << "search " << i;
            break;
        case 1:
            ASSERT_EQ(Searched(SystemFileLayer(), failing.str(), threads, SeriesChoice::All, false),
                      stopped)
                << "search " << i;
            break;
        default:
            EXPECT_THROW(Searched(SystemFileLayer(), folder.str(), threads, SeriesChoice::All,
                                  false, FailingTranscript(5)),
                         std::runtime_error);
        }
    }
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    EXPECT_EQ(OpenDescriptors(), before);
}
#endif

} // namespace
} // namespace pic
