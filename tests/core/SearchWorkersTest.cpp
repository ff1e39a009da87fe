// The search on worker threads against the search on the caller's thread
// alone: on folders with matches, failures, unreadable entries and other
// series at random places, both report the same, in the same order, and
// stop at the same entry with the same error.
#include "core/files/Error.h"
#include "core/search/DeviceSearch.h"
#include "support/DeviceText.h"
#include "support/FakeFileLayer.h"
#include "support/ProcessThreads.h"
#include "support/SearchTranscript.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace pic {
namespace {

using test::Searched;

// The kinds of entry a random folder is made of, most of them ordinary.
enum class Made { Listed, Below, NoBlock, OutOfOrder, OtherSeries, NotANumber, Unreadable };

Made Pick(std::mt19937& random) {
    const int roll = std::uniform_int_distribution<int>(0, 399)(random);
    if (roll < 2) {
        return Made::NotANumber;
    }
    if (roll < 4) {
        return Made::Unreadable;
    }
    constexpr Made ordinary[] = {Made::Listed,  Made::Listed,     Made::Listed,     Made::Below,
                                 Made::NoBlock, Made::OutOfOrder, Made::OtherSeries};
    return ordinary[static_cast<std::size_t>(roll) % std::size(ordinary)];
}

std::string TextOf(Made made, int i) {
    const std::string ram = std::to_string(1 + i % 9);
    switch (made) {
    case Made::Below:
        return test::DeviceText(
            test::KeyLines({"1", ram, "3", "4", "5", "6", "7", "8", "9", "10"}));
    case Made::NoBlock:
        return "MAXRAM=" + ram + "\r\nno end marker\r\n";
    case Made::OutOfOrder:
        return test::DeviceText({"MAXCODE=1", "MAXRAM=" + ram});
    case Made::NotANumber:
        return test::DeviceText(
            test::KeyLines({ram, "1", "4K", "1", "1", "1", "1", "1", "1", "1"}));
    default:
        return test::DeviceText(
            test::KeyLines({"2" + ram, "$1" + ram, "3", "4", "5", "6", "7", "8", "9", "10"}));
    }
}

std::string NameOf(Made made, int i) {
    return std::string(made == Made::OtherSeries ? "P16" : "P18") + "F" + std::to_string(1000 + i) +
           ".KDI";
}

// The counts of workers compared, each held however the reads go, and one
// that grows while they wait.
const SearchThreads kWorkerCounts[] = {
    {.workers = 1, .aloneFirst = 0, .whileReadsWait = 1},
    {.workers = 2, .aloneFirst = 0, .whileReadsWait = 2},
    {.workers = 3, .aloneFirst = 0, .whileReadsWait = 3},
    {.workers = 8, .aloneFirst = 0, .whileReadsWait = 8},
    {.workers = 3, .aloneFirst = 16, .whileReadsWait = 3},
    {.workers = 1, .aloneFirst = 0, .whileReadsWait = 8},
    {.workers = 0, .aloneFirst = 16, .whileReadsWait = 8}, // one core's
};

// Adds a random number of entries, from `least` to `most`, each by `add(made, i)`.
template <typename Add> void AddRandomEntries(std::mt19937& random, int least, int most, Add add) {
    const int count = std::uniform_int_distribution<int>(least, most)(random);
    for (int i = 0; i < count; ++i) {
        add(Pick(random), i);
    }
}

// Every count of workers reports what the caller's thread alone reports;
// `afterEach` checks more after each search.
template <typename AfterEach>
void ExpectAsAloneAtEveryCount(FileLayer& files, const std::string& folder, SeriesChoice series,
                               bool explain, unsigned seed, AfterEach afterEach) {
    const std::string alone =
        Searched(files, folder, {.workers = 0, .aloneFirst = 0}, series, explain);
    for (const SearchThreads threads : kWorkerCounts) {
        EXPECT_EQ(Searched(files, folder, threads, series, explain), alone)
            << "seed " << seed << ", " << threads.workers << " workers";
        afterEach();
    }
}

TEST(SearchWorkers, ReportAsTheCallersThreadAloneOnRandomFolders) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        test::FakeFileLayer files;
        AddRandomEntries(random, 0, 600, [&](Made made, int i) {
            std::optional<std::string> failure;
            if (made == Made::Unreadable) {
                failure = "Access is denied";
            }
            files.entries.push_back({NameOf(made, i), TextOf(made, i), failure});
        });
        ExpectAsAloneAtEveryCount(files, "DIR", SeriesChoice::Pic18, seed % 2 == 0, seed, [&] {
            EXPECT_EQ(files.filesOpen, 0) << "seed " << seed << ": a file left open";
        });
        for (const std::string& path : files.readPaths) {
            EXPECT_TRUE(path.starts_with("DIR/P18")) << path << ": another series opened";
        }
    }
}

// Errors after the first are never reported, whichever worker found them
// first; the one before them in folder order is. Past the error, only what
// was claimed before it was found is read: no claim follows it.
TEST(SearchWorkers, TheFirstErrorInFolderOrderEndsTheSearch) {
    test::FakeFileLayer files;
    for (int i = 0; i < 1000; ++i) {
        const Made made = i == 200 ? Made::NotANumber : Made::Listed;
        std::optional<std::string> failure;
        if (i > 200 && i % 2 == 0) {
            failure = "Access is denied";
        }
        files.entries.push_back({NameOf(made, i), TextOf(made, i), failure});
    }
    for (const SearchThreads threads : kWorkerCounts) {
        files.readPaths.clear();
        const std::string transcript = Searched(files, "DIR", threads, SeriesChoice::All, false);
        EXPECT_EQ(std::count(transcript.begin(), transcript.end(), '\n'), 201)
            << threads.workers << " workers";
        EXPECT_TRUE(transcript.ends_with("error '4K' is not a valid integer value\n"))
            << threads.workers << " workers";
        EXPECT_LE(files.readPaths.size(), 201u + 80u)
            << threads.workers << " workers: read on past the error";
    }
}

// The real file layer, its folder listing and its opens: plain files, a
// folder, and on POSIX a FIFO, a dangling link and a link to a file, named
// like device files, at random places.
TEST(SearchWorkers, ReportAsTheCallersThreadAloneOnTheSystemsFiles) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        test::TempFolder folder;
        AddRandomEntries(random, 50, 300, [&](Made made, int i) {
            const std::string name = NameOf(made, i);
            if (made != Made::Unreadable) {
                folder.Write(name, TextOf(made, i));
                return;
            }
#ifndef _WIN32
            const std::filesystem::path path = folder.path() / name;
            switch (i % 4) {
            case 0:
                ::mkfifo(path.c_str(), 0600);
                return;
            case 1:
                std::filesystem::create_symlink(folder.path() / "gone", path);
                return;
            case 2:
                folder.Write("linked" + std::to_string(i), TextOf(Made::Listed, i));
                std::filesystem::create_symlink(folder.path() / ("linked" + std::to_string(i)),
                                                path);
                return;
            default:
                break;
            }
#endif
            folder.MakeFolder(name);
        });
        ExpectAsAloneAtEveryCount(SystemFileLayer(), folder.str(), SeriesChoice::All, true, seed,
                                  [] {});
    }
}

// While reads wait on the disk the search adds workers, so that several
// reads wait at once; what it reports stays the same.
TEST(SearchWorkers, MoreWorkersReadWhileReadsWaitOnTheDisk) {
    const std::size_t count = 64;
    test::FakeFileLayer files;
    files.openDelay = std::chrono::milliseconds(2);
    for (std::size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        files.entries.push_back({NameOf(Made::Listed, index), TextOf(Made::Listed, index), {}});
    }
    // One worker for the cache; and none, as on one core, where the caller
    // reads alone until its reads wait.
    for (const SearchThreads threads :
         {SearchThreads{.workers = 1, .aloneFirst = 0, .whileReadsWait = 6},
          SearchThreads{.workers = 0, .aloneFirst = 16, .whileReadsWait = 8}}) {
        files.mostOpen = 0;
        const std::string transcript = Searched(files, "DIR", threads, SeriesChoice::All, true);
        EXPECT_EQ(std::count(transcript.begin(), transcript.end(), '\n'), 2 * count)
            << "each file listed and its verdict";
        EXPECT_GE(files.mostOpen, 2) << "the reads waited one after another, " << threads.workers
                                     << " workers for the cache";
    }
}

// A count asked for (PIC_SEARCH_WORKERS) holds while reads wait on the
// disk: one worker reads one file at a time, none is added.
TEST(SearchWorkers, AnAskedCountHoldsWhileReadsWait) {
    test::FakeFileLayer files;
    files.openDelay = std::chrono::milliseconds(2);
    for (int i = 0; i < 64; ++i) {
        files.entries.push_back({NameOf(Made::Listed, i), TextOf(Made::Listed, i), {}});
    }
    const std::string alone =
        Searched(files, "DIR", SearchThreadsAsAsked("0"), SeriesChoice::All, true);
    for (const char* asked : {"0", "1"}) {
        files.mostOpen = 0;
        EXPECT_EQ(Searched(files, "DIR", SearchThreadsAsAsked(asked), SeriesChoice::All, true),
                  alone)
            << asked;
        EXPECT_EQ(files.mostOpen, 1) << asked << " asked";
    }
}

#ifdef __linux__
using test::ThreadsOfThisProcess;

// However a search ends, the threads it started have ended with it.
TEST(SearchWorkers, NoThreadOutlivesItsSearch) {
    test::FakeFileLayer files;
    for (int i = 0; i < 100; ++i) {
        const Made made = i == 60 ? Made::NotANumber : Made::Listed;
        files.entries.push_back({NameOf(made, i), TextOf(made, i), {}});
    }
    const std::size_t before = ThreadsOfThisProcess();
    Searched(files, "DIR", {.workers = 8, .aloneFirst = 0}, SeriesChoice::All, false);
    EXPECT_EQ(test::ThreadsOnceJoinedAreGone(before), before) << "after an error";
    files.entries.resize(50);
    Searched(files, "DIR", {.workers = 8, .aloneFirst = 0}, SeriesChoice::All, false);
    EXPECT_EQ(test::ThreadsOnceJoinedAreGone(before), before) << "after the folder's end";
}
#endif

} // namespace
} // namespace pic
