// The lookup's outcomes and the error box on the Win32 window, with the
// system's message boxes read and dismissed as a user does.
#include "Win32Input.h"
#include "Win32WindowHarness.h"
#include "support/DeviceText.h"

#include <gtest/gtest.h>

namespace pic::test {
namespace {

const std::wstring kTitle = L"Orbis PIC Search Tool";

TEST(Win32BoxesTest, AMissingEntryShowsThePlainBoxAndEndsBeforeTheWindow) {
    Win32WindowHarness harness;
    // Without the key the program ends inside Open: the box comes first, the window is never shown
    // and no search runs.
    harness.registry.keyExists = false;
    win32ui::TfmMain& window = harness.Open();
    EXPECT_TRUE(window.ProgramEnded());
    EXPECT_FALSE(IsWindowVisible(window.Handle()));
    EXPECT_EQ(harness.files.searches, 0);
    const auto seen = harness.watcher->Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, kTitle);
    EXPECT_EQ(seen[0].text, L"Cannot find Kestrel IDE");
    EXPECT_EQ(seen[0].icon, BoxIcon::None);
    EXPECT_FALSE(seen[0].windowShown);
}

TEST(Win32BoxesTest, AMissingPathShowsThePlainBoxFirstThenTheWindow) {
    Win32WindowHarness harness;
    // Here the key is still there but holds no values. Unlike a missing key this does not end the
    // program: the same box is followed by a window with an empty device folder.
    harness.registry.values.clear();
    win32ui::TfmMain& window = harness.Open();
    EXPECT_FALSE(window.ProgramEnded());
    EXPECT_TRUE(IsWindowVisible(window.Handle()));
    EXPECT_TRUE(window.DeviceFolder().empty());
    const auto seen = harness.watcher->Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, L"Cannot find Kestrel IDE");
    EXPECT_EQ(seen[0].icon, BoxIcon::None);
    EXPECT_FALSE(seen[0].windowShown);
    EXPECT_TRUE(HasFocus(window.ListBox1));
}

TEST(Win32BoxesTest, APathOfTheWrongTypeShowsTheErrorBoxWithoutAFullStop) {
    Win32WindowHarness harness;
    // Four zero bytes make a well-formed DWORD, so the value is found and only its type is wrong.
    // That leads to the error box instead of the plain one.
    harness.registry.values["Path"] = Value(reg::kDword, std::string(4, '\0'));
    win32ui::TfmMain& window = harness.Open();
    EXPECT_TRUE(IsWindowVisible(window.Handle()));
    const auto seen = harness.watcher->Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, kTitle);
    EXPECT_EQ(seen[0].text, L"Invalid data type for 'Path'");
    EXPECT_EQ(seen[0].icon, BoxIcon::Error);
    EXPECT_EQ(harness.files.searches, 0) << "the first search ran after the error";
}

TEST(Win32BoxesTest, AValueThatIsNoNumberShowsTheErrorBoxAndKeepsTheNamesFoundBefore) {
    Win32WindowHarness harness;
    for (const char* name : {"P18F1.KDI", "P18F2.KDI", "P18F3.KDI", "P18F4.KDI"}) {
        harness.AddDevice(name, PlainKeyLines());
    }
    // Ten values, one for each feature. The bad one stands at index 0, the row that is typed into
    // below.
    std::vector<std::string> bad(10, "1");
    bad[0] = "12K";
    harness.AddDevice("P18F0BAD.KDI", bad);
    win32ui::TfmMain& window = harness.Open();
    // With the criteria still at 0 the bad value raises no box, so the one awaited below can only
    // come from the search with a criterion.
    ASSERT_TRUE(harness.watcher->Seen().empty());

    harness.TabTo(window.CriterionRows()[0]->Handle());
    input::Type(L"1");
    harness.TabTo(window.Button1);
    input::Key(VK_RETURN);
    ASSERT_TRUE(harness.PumpUntil([&] { return harness.watcher->Seen().size() == 1; }));
    // The box held the focus while it was open. The space key sent further down presses Search
    // only once the focus is back there.
    ASSERT_TRUE(harness.PumpUntil([&] { return HasFocus(window.Button1); }))
        << "the focus did not come back to Search";
    const SeenBox box = harness.watcher->Seen()[0];
    EXPECT_EQ(box.caption, kTitle);
    EXPECT_EQ(box.text, L"'12K' is not a valid integer value.");
    EXPECT_EQ(box.icon, BoxIcon::Error);
    EXPECT_TRUE(box.ownedByWindow);

    // The expected names follow the order in which the folder is enumerated, which need not be
    // alphabetical. If the bad file comes third, the two names before it stay listed; if it comes
    // first, the list is empty.
    std::vector<std::string> before;
    for (const std::string& name : harness.Enumerated([](const std::string&) { return true; })) {
        if (name == "P18F0BAD.KDI") {
            break;
        }
        before.push_back(name);
    }
    EXPECT_EQ(harness.Listed(), before);

    // The window goes on: the next search starts afresh.
    input::Key(VK_SPACE);
    ASSERT_TRUE(harness.PumpUntil([&] { return harness.watcher->Seen().size() == 2; }));
    EXPECT_EQ(harness.watcher->Seen()[1].icon, BoxIcon::Error);
    harness.Settle();
    // Names kept from the first search would now appear twice.
    EXPECT_EQ(harness.Listed(), before);
}

} // namespace
} // namespace pic::test
