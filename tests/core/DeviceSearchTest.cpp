/*
 * Runs device searches and checks which names they list, in what order, which files they open and
 * how they end. Most tests fill a fake file layer with entries held in memory and afterwards read
 * its record of patterns, opened paths and open enumerations; the others use real temporary
 * folders. The helper `Search` turns a list position and minimums into a series choice and
 * criteria, and returns the names together with the error's text. Tests that need a verdict sink,
 * or one search object used directly, call `RunSearch` themselves.
 */
#include "core/search/DeviceSearch.h"

#include "core/files/Error.h"
#include "support/DeviceText.h"
#include "support/FakeFileLayer.h"
#include "support/RecordingResults.h"
#include "support/SystemTexts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace pic {
namespace {

// Meets the criteria when no minimum is set, so in such tests only the name or an error can keep
// this device off the list.
const std::string kMatching = test::DeviceText(test::PlainKeyLines());
// Fails even without minimums: the other keys are absent, and a missing key is enough to refuse a
// device.
const std::string kNotMatching = test::DeviceText({"MAXRAM=1"});

// Both members can be filled at once, since an error does not take back the names listed before
// it.
struct SearchRun {
    std::vector<std::string> names;
    std::string error; // empty when the search ended normally
};

// A search with the series list at `position` (-1: none selected).
SearchRun Search(FileLayer& files, const std::string& folder, int position,
                 const Minimums& minimums = {}) {
    // Declared outside the `try` so that names recorded before an error are still there to be
    // returned.
    SearchRun run;
    test::RecordingResults results;
    try {
        DeviceSearch(files).RunSearch(folder, SeriesAtPosition(position), MakeCriteriaSet(minimums),
                                      results);
    } catch (const Error& e) {
        // Only `Error` becomes text. Another kind of exception passes through and fails the test.
        run.error = e.what();
    }
    run.names = results.names;
    return run;
}

// The prefix must stand at the start of the name, in either letter case: p10a.kdi belongs to
// position 3, while PIC12B.KDI and X18.KDI belong to no series. Positions outside 0 to 3, such as
// -1 and 4, admit everything, as 0 does.
TEST(RunSearch, SeriesChoiceAdmitsItsPrefixesOnly) {
    test::FakeFileLayer files;
    for (const char* name :
         {"p10a.kdi", "P12B.KDI", "PIC12B.KDI", "P16F84.KDI", "P18F452.KDI", "P1.KDI", "X18.KDI"}) {
        // All entries have matching contents, so a difference between the lists comes from the
        // series alone.
        files.entries.push_back({name, kMatching, {}});
    }
    using Names = std::vector<std::string>;
    const Names all = {"p10a.kdi",    "P12B.KDI", "PIC12B.KDI", "P16F84.KDI",
                       "P18F452.KDI", "P1.KDI",   "X18.KDI"};
    const std::pair<int, Names> cases[] = {
        {0, all},
        {1, {"P18F452.KDI"}},
        {2, {"P16F84.KDI"}},
        {3, {"p10a.kdi", "P12B.KDI"}},
        {-1, all},
        {4, all},
        {-7, all},
    };
    for (const auto& [series, names] : cases) {
        EXPECT_EQ(Search(files, "DIR", series).names, names) << "series " << series;
    }
}

// Keeps the kind of each verdict and drops its details. The name is copied because a `string_view`
// does not keep its characters alive.
class RecordingVerdicts final : public VerdictSink {
public:
    std::vector<std::pair<std::string, EntryVerdict::Kind>> verdicts;
    void Verdict(std::string_view name, const EntryVerdict& verdict) override {
        verdicts.emplace_back(std::string(name), verdict.kind);
    }
};

// The verdicts come from the decisions themselves, the error's before the
// search stops, and nothing for entries after it.
TEST(RunSearch, TellsEachEntrysVerdictInFolderOrder) {
    using Kind = EntryVerdict::Kind;
    test::FakeFileLayer files;
    // An entry is its name, its contents and, if set, the system text with which reading it fails.
    // P18E.KDI would match, and stands last to show that the search does not get that far.
    files.entries = {{"P16A.KDI", kMatching, {}},          {"P18A.KDI", kMatching, {}},
                     {"P18B.KDI", kNotMatching, {}},       {"P18C.KDI", "no block", {}},
                     {"P18D.KDI", {}, "Access is denied"}, {"P18E.KDI", kMatching, {}}};
    test::RecordingResults results;
    RecordingVerdicts verdicts;
    // Called directly because `Search` passes no verdict sink and would swallow the error expected
    // here.
    EXPECT_THROW(DeviceSearch(files).RunSearch("DIR", SeriesChoice::Pic18, MakeCriteriaSet(),
                                               results, &verdicts),
                 Error);
    EXPECT_EQ(verdicts.verdicts,
              (std::vector<std::pair<std::string, Kind>>{{"P16A.KDI", Kind::Series},
                                                         {"P18A.KDI", Kind::Listed},
                                                         {"P18B.KDI", Kind::KeyMissing},
                                                         {"P18C.KDI", Kind::NoBlock},
                                                         {"P18D.KDI", Kind::Error}}));
    EXPECT_EQ(results.names, std::vector<std::string>{"P18A.KDI"});
    // P18D.KDI is in the record although its reading fails, because the attempt counts. P16A.KDI
    // and P18E.KDI are absent, one refused by name and the other never reached.
    EXPECT_EQ(files.readPaths, (std::vector<std::string>{"DIR/P18A.KDI", "DIR/P18B.KDI",
                                                         "DIR/P18C.KDI", "DIR/P18D.KDI"}))
        << "the series filter's refusal opens nothing";
}

TEST(RunSearch, PassesOverFilesOfOtherSeriesUnopened) {
    test::FakeFileLayer files;
    // Both files have matching contents, so P16A.KDI can be left unopened only because of its
    // name.
    files.entries = {{"P16A.KDI", kMatching, {}}, {"P18A.KDI", kMatching, {}}};
    Search(files, "DIR", 1);
    EXPECT_EQ(files.readPaths, std::vector<std::string>{"DIR/P18A.KDI"});
}

TEST(RunSearch, FormsPatternAndPathsFromTheFolderAsGiven) {
    const std::pair<std::string, std::string> cases[] = {
        {"DIR", "DIR/"},
        {"DIR/", "DIR//"}, // nothing removed
        {"", "/"},         // an empty folder names the root
    };
    for (const auto& [folder, prefix] : cases) {
        test::FakeFileLayer files;
        files.entries = {{"A.KDI", kMatching, {}}};
        Search(files, folder, 0);
        EXPECT_EQ(files.patterns, std::vector<std::string>{prefix + "*.KDI"}) << folder;
        EXPECT_EQ(files.readPaths, std::vector<std::string>{prefix + "A.KDI"}) << folder;
    }
}

TEST(RunSearch, ListsInEnumerationOrderWithoutSorting) {
    test::FakeFileLayer files;
    // Z before A would be reversed by any sorting. The two refused devices between and after them
    // show that a refusal neither stops the search nor disturbs the order.
    files.entries = {{"Z.KDI", kMatching, {}},
                     {"M.KDI", kNotMatching, {}},
                     {"A.KDI", kMatching, {}},
                     {"B.KDI", test::DeviceText({}), {}}};
    const SearchRun run = Search(files, "DIR", 0);
    EXPECT_EQ(run.names, (std::vector<std::string>{"Z.KDI", "A.KDI"}));
    EXPECT_EQ(run.error, "");
    // The enumeration has to be released after a normal end too, not only after an error.
    EXPECT_EQ(files.enumerationsOpen, 0);
}

// A folder that cannot be enumerated counts as one without devices: no names, no error and no file
// opened.
TEST(RunSearch, EnumerationThatCannotStartGivesNothing) {
    test::FakeFileLayer files;
    files.enumerationStarts = false;
    const SearchRun run = Search(files, "DIR", 0);
    EXPECT_TRUE(run.names.empty());
    EXPECT_EQ(run.error, "");
    EXPECT_TRUE(files.readPaths.empty());
}

// `failing` is put between two matching devices. `minimums` matters for the value that is not a
// number, since a value is converted only when there is a minimum to compare it with.
struct ErrorCase {
    std::string name;
    test::FakeFileLayer::Entry failing;
    Minimums minimums;
    std::string message;
};

TEST(RunSearch, ErrorEndsTheSearchKeepingEarlierNames) {
    // The system's text is joined to the message without its final full stop and line end:
    // "process.\r\n" ends as "process". The case of '12K' sets the first minimum, MAXRAM, to 1,
    // which forces that value to be read.
    const ErrorCase cases[] = {
        {"removed since enumerated",
         {"B.KDI", "", "No such file or directory"},
         {},
         "Cannot open file \"DIR/B.KDI\". No such file or directory"},
        {"held open for writing",
         {"B.KDI", "",
          "The process cannot access the file because it is being used by another "
          "process.\r\n"},
         {},
         "Cannot open file \"DIR/B.KDI\". The process cannot access the file because it is being "
         "used by another process"},
        {"value not a number",
         {"B.KDI",
          test::DeviceText(test::KeyLines({"12K", "1", "1", "1", "1", "1", "1", "1", "1", "1"})),
          {}},
         {1},
         "'12K' is not a valid integer value"},
        {"memory ran out",
         {"B.KDI", "", {}, std::nullopt, true},
         {},
         // The C library's text for ENOMEM: Wine's and glibc's differ from Windows'.
         "Cannot open file \"DIR/B.KDI\". " + std::string(std::strerror(ENOMEM))},
    };
    for (const ErrorCase& c : cases) {
        test::FakeFileLayer files;
        files.entries = {{"A.KDI", kMatching, {}}, c.failing, {"C.KDI", kMatching, {}}};
        const SearchRun run = Search(files, "DIR", 0, c.minimums);
        EXPECT_EQ(run.names, std::vector<std::string>{"A.KDI"}) << c.name;
        EXPECT_EQ(run.error, c.message) << c.name;
        // Two reads are A.KDI and the failing B.KDI. C.KDI matches, so it would be both read and
        // listed if the search went on.
        EXPECT_EQ(files.readPaths.size(), 2u) << c.name << ": later entries examined";
        // The error leaves the search as an exception, and the enumeration must be released on
        // that way out as well.
        EXPECT_EQ(files.enumerationsOpen, 0) << c.name << ": enumeration not released";
    }
} // namespace

TEST(RunSearch, ValueNotComparedCausesNoError) {
    test::FakeFileLayer files;
    // PORTS is "lots" and MAXRAM is 100. Without minimums the text is never converted; with MAXRAM
    // at least 200, the comparison 100 < 200 refuses the device first, even though PORTS has a
    // minimum of 1.
    const std::string portsNotNumber =
        test::DeviceText(test::KeyLines({"100", "1", "lots", "1", "1", "1", "1", "1", "1", "1"}));
    files.entries = {{"A.KDI", portsNotNumber, {}}};
    EXPECT_EQ(Search(files, "DIR", 0).names, std::vector<std::string>{"A.KDI"});
    // MAXRAM unmet: the scan ends before the PORTS value is read.
    EXPECT_EQ(Search(files, "DIR", 0, {200, 0, 1}).error, "");
}

TEST(RunSearch, SubfolderNamedLikeADeviceFileFailsOnlyWhenAdmitted) {
    test::TempFolder folder;
    folder.Write("P16A.KDI", kMatching);
    // The pattern matches names, so this folder is enumerated like a device file, and the failure
    // comes only when it is opened.
    folder.MakeFolder("P18B.KDI");
    folder.Write("P18C.KDI", kMatching);

    const SearchRun all = Search(SystemFileLayer(), folder.str(), 0);
    // Folder order is the file system's: on Windows under Wine it need not be by name.
    std::vector<std::string> before;
    // Enumerating the same pattern again gives the order the search met, provided the folder is
    // unchanged. The names before P18B.KDI are then what the search can have listed before it
    // stopped.
    if (auto entries = SystemFileLayer().Enumerate(folder.str() + test::Separator() + "*.KDI")) {
        for (auto entry = entries->Next(); entry && entry->name != "P18B.KDI";
             entry = entries->Next()) {
            before.push_back(entry->name);
        }
    }
    EXPECT_EQ(all.names, before) << "every file before the folder matches";
    EXPECT_EQ(all.error, "Cannot open file \"" + folder.str() + test::Separator() + "P18B.KDI\". " +
                             test::SystemTextForFolder());

    // Position 2 admits only P16 names, so the folder P18B.KDI is refused before it is opened and
    // causes no error.
    const SearchRun sixteen = Search(SystemFileLayer(), folder.str(), 2);
    EXPECT_EQ(sixteen.names, std::vector<std::string>{"P16A.KDI"});
    EXPECT_EQ(sixteen.error, "");
}

TEST(RunSearch, MissingOrEmptyFolderGivesNothing) {
    test::TempFolder folder;
    folder.Write("P18A.TXT", kMatching);
    // The existing folder holds only a .TXT file, which the pattern leaves out. The search treats
    // it and the missing folder alike.
    for (const std::string& path : {folder.str(), folder.str() + "/no-such-folder"}) {
        const SearchRun run = Search(SystemFileLayer(), path, 0);
        EXPECT_TRUE(run.names.empty()) << path;
        EXPECT_EQ(run.error, "") << path;
    }
}

#ifdef __GLIBC__
// The heap in use, mapped blocks included.
std::size_t HeapInUse() {
    // A large block may be mapped on its own, outside the arenas, and then counts only in
    // `hblkhd`. With `uordblks` alone, a buffer of 16 MB could go unnoticed.
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(RunSearch, AfterASearchWhatAHugeFileNeededIsGivenBack) {
    test::FakeFileLayer files;
    // No end marker: the whole 16 MB is read and cut into lines.
    files.entries = {{"A.KDI", std::string(16 << 20, 'x'), {}},
                     {"B.KDI", std::string(1 << 20, '\n'), {}},
                     {"C.KDI", kMatching, {}}};
    DeviceSearch search(files);
    test::RecordingResults results;
    // Measured after the fake's files, about 17 MB, and the search object exist, so that only what
    // the search adds is compared.
    const std::size_t before = HeapInUse();
    search.RunSearch("DIR", SeriesAtPosition(0), MakeCriteriaSet({}), results);
    EXPECT_EQ(results.names, std::vector<std::string>{"C.KDI"});
    // `search` is still alive here, so a buffer or line list it kept would count. The allowance of
    // 2 MB leaves room for small allocations but not for the 16 MB file. B.KDI, a million empty
    // lines, tests the line list rather than the text.
    EXPECT_LT(HeapInUse(), before + (2 << 20)) << "bytes still held after the search";
}
#endif

// One search object runs twice, so state left by the first run would show in the second. Each run
// has its own results because the recorder would otherwise hold both lists together.
TEST(RunSearch, TwoSearchesGiveTheSameNames) {
    test::TempFolder folder;
    folder.Write("P18A.KDI", kMatching);
    folder.Write("P18B.KDI", kNotMatching);
    DeviceSearch search(SystemFileLayer());
    test::RecordingResults first;
    test::RecordingResults second;
    search.RunSearch(folder.str(), SeriesChoice::All, MakeCriteriaSet(), first);
    search.RunSearch(folder.str(), SeriesChoice::All, MakeCriteriaSet(), second);
    EXPECT_EQ(first.names, std::vector<std::string>{"P18A.KDI"});
    EXPECT_EQ(second.names, first.names);
}

} // namespace
} // namespace pic
