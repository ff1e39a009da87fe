/*
 * Runs the main form's start-up and searches against a scripted registry, an in-memory folder,
 * recording message boxes and a view that logs each call. FormCreate builds the rows, fills the
 * series list, looks the folder up in the registry and searches; Button1Click and ComboBox1Click
 * search again with what the editors and the list hold then. Going through Dispatch turns an error
 * raised on the way into an entry in boxes.errors. The tests compare the logged steps, the names
 * listed and the file patterns asked for, so both the results and their order are checked.
 */
#include "form/MainForm.h"

#include "core/files/Error.h"
#include "support/DeviceText.h"
#include "support/FakeFileLayer.h"
#include "support/IdentityPaths.h"
#include "support/RecordingBoxes.h"
#include "support/ScriptedRegistryStore.h"

#include <gtest/gtest.h>

namespace pic::form {
namespace {

using namespace std::string_literals;
using Names = std::vector<std::string>;

// value is public so that a test can change it between searches, as a user typing into the editor
// would.
class FakeEditor final : public CriterionEditor {
public:
    FakeEditor(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    std::int32_t Value() const override { return value; }
    std::int32_t value = 0;

private:
    std::string name_;
};

// A view that keeps what the flow did to it, and in what order.
class FakeView final : public MainFormView, public ResultsView {
public:
    // Makes one editor for each feature, in table order, so editors[i] belongs to FeatureTable[i].
    // The registry is kept by reference and must outlive the view.
    explicit FakeView(const test::ScriptedRegistryStore& registry) : registry_(registry) {
        for (const Feature& feature : FeatureTable) {
            editors.emplace_back(std::string(feature.key));
        }
    }

    // Hands out pointers into the editors vector, which must not grow afterwards: the form reads
    // the values through them in later searches.
    CriterionEditors BuildCriterionRows() override {
        steps.push_back("rows");
        CriterionEditors list;
        for (const FakeEditor& editor : editors) {
            list.push_back(&editor);
        }
        return list;
    }
    // Selects position 0, with which a search covers every series.
    void FillSeriesList() override {
        // The folder is looked up only after the series list is filled.
        steps.push_back(registry_.opensTried.empty() ? "series" : "series after the lookup");
        position = 0;
    }
    int SeriesPosition() const override { return position; }
    ResultsView& Results() override { return *this; }
    // A call made too early logs a different text, so comparing steps also checks the order
    // between the view and the registry.
    void Clear() override {
        steps.push_back(registry_.opensTried.empty() ? "clear before the lookup" : "clear");
        listed.clear();
    }
    // Logs no step of its own; Show records how many names have come in since the last Clear.
    void Append(const DeviceMatch& match) override { listed.emplace_back(match.name); }
    void Show() override { steps.push_back("show " + std::to_string(listed.size())); }

    std::vector<FakeEditor> editors;
    int position = -1;
    std::vector<std::string> steps;
    Names listed;

private:
    const test::ScriptedRegistryStore& registry_;
};

const std::string kOnes = test::DeviceText(test::PlainKeyLines());

// The members are built in the order declared, and form comes last because it takes references to
// the others. The constructor's body fills the registry and the folder only after form exists,
// which works because nothing is looked up before FormCreate.
class MainFormTest : public ::testing::Test {
protected:
    MainFormTest() {
        // The s suffix keeps the embedded NUL, making a value of 7 characters like a registry
        // string stored with its terminator. The NUL must not get into the folder's path.
        registry.values["Path"] = test::Value(reg::kSz, "/orbis\0"s);
        // The two devices with the full set of keys can match; P18F452 has only MAXRAM and stays
        // out of the list even when every minimum is 0.
        files.entries = {{"P16F84A.KDI", kOnes, {}},
                         {"P18F4550.KDI", kOnes, {}},
                         {"P18F452.KDI", test::DeviceText({"MAXRAM=1"}), {}}};
    }

    test::ScriptedRegistryStore registry;
    test::IdentityPaths paths{'/'};
    test::FakeFileLayer files;
    test::RecordingBoxes boxes;
    FakeView view{registry};
    MainForm form{{registry, paths, files, boxes}, view};
};

TEST_F(MainFormTest, CreationBuildsRowsFillsSeriesLooksUpAndSearches) {
    form.Dispatch([&] { form.FormCreate(); });
    EXPECT_EQ(view.steps, (Names{"rows", "series", "clear", "show 2"}));
    EXPECT_EQ(form.DeviceFolder(), "/orbis/includes/KDI");
    EXPECT_EQ(files.patterns, Names{"/orbis/includes/KDI/*.KDI"});
    EXPECT_EQ(view.listed, (Names{"P16F84A.KDI", "P18F4550.KDI"}));
    EXPECT_FALSE(form.ProgramEnded());
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(boxes.errors.empty());
    ASSERT_NE(form.Editors(), nullptr);
    EXPECT_EQ(form.Editors()->size(), kFeatureCount);
}

// A missing key and a missing Path show the same message, but only the missing key ends the
// program; without a Path the search goes on in the root folder. A Path of the wrong type goes to
// the error box and stops before any search.
TEST_F(MainFormTest, LookupOutcomesDecideWhatStartUpDoes) {
    struct Row {
        const char* name;
        bool keyExists;
        std::optional<RegistryValue> path;
        Names messages;
        Names errors;
        bool ended;
        Names patterns; // the searches made
    };
    const Row rows[] = {
        {"found",
         true,
         test::Value(reg::kSz, "/orbis\0"s),
         {},
         {},
         false,
         {"/orbis/includes/KDI/*.KDI"}},
        {"no key: the program ends",
         false,
         std::nullopt,
         {"Cannot find Kestrel IDE"},
         {},
         true,
         {}},
        {"no Path: the root folder",
         true,
         std::nullopt,
         {"Cannot find Kestrel IDE"},
         {},
         false,
         {"/*.KDI"}},
        {"a Path that is no text: the error box, no search",
         true,
         test::Value(reg::kDword, "\x01\0\0\0"s),
         {},
         {"Invalid data type for 'Path'"},
         false,
         {}},
    };
    // Each row gets its own store, folder, boxes and view, so no message or pattern carries over
    // from the row before.
    for (const Row& row : rows) {
        test::ScriptedRegistryStore store;
        store.keyExists = row.keyExists;
        if (row.path) {
            store.values["Path"] = *row.path;
        }
        test::FakeFileLayer folder;
        test::RecordingBoxes shown;
        FakeView fresh(store);
        MainForm created({store, paths, folder, shown}, fresh);
        created.Dispatch([&] { created.FormCreate(); });
        EXPECT_EQ(shown.messages, row.messages) << row.name;
        EXPECT_EQ(shown.errors, row.errors) << row.name;
        EXPECT_EQ(created.ProgramEnded(), row.ended) << row.name;
        EXPECT_EQ(folder.patterns, row.patterns) << row.name;
        EXPECT_EQ(fresh.steps.front(), "rows") << row.name << ": the rows come first";
    }
}

TEST_F(MainFormTest, SearchReadsTheEditorsAndTheSeriesAtThatMoment) {
    form.FormCreate();
    view.editors[0].value = 2; // MAXRAM: more than the ones have
    EXPECT_EQ(view.listed.size(), 2u) << "a changed minimum searches nothing by itself";
    form.Dispatch([&] { form.Button1Click(); });
    EXPECT_EQ(view.listed, Names{});

    view.editors[0].value = 0;
    view.position = 1; // the 18 series, picked by the user
    form.Dispatch([&] { form.ComboBox1Click(); });
    EXPECT_EQ(view.listed, Names{"P18F4550.KDI"});
    view.position = -1; // none selected: every series
    form.Dispatch([&] { form.Button1Click(); });
    EXPECT_EQ(view.listed, (Names{"P16F84A.KDI", "P18F4550.KDI"}));
    // One pattern for each search: FormCreate, the button, the series list and the button again.
    // The changed minimum added none.
    EXPECT_EQ(files.patterns.size(), 4u);
}

TEST_F(MainFormTest, ErrorInASearchGoesToTheErrorBoxAndKeepsEarlierNames) {
    // The bad device goes in second, between the two good ones. The failing search therefore lists
    // P16F84A, stops at '12K' and never reaches P18F4550.
    files.entries.insert(
        files.entries.begin() + 1,
        {"P16F88.KDI",
         test::DeviceText(test::KeyLines({"12K", "1", "1", "1", "1", "1", "1", "1", "1", "1"})),
         {}});
    form.Dispatch([&] { form.FormCreate(); });
    EXPECT_TRUE(boxes.errors.empty()) << "a minimum of 0 never reads the value";
    view.editors[0].value = 1;
    form.Dispatch([&] { form.Button1Click(); });
    EXPECT_EQ(boxes.errors, Names{"'12K' is not a valid integer value"});
    EXPECT_EQ(view.listed, Names{"P16F84A.KDI"});
    EXPECT_EQ(view.steps.back(), "show 1") << "the names found show, error or not";

    // With the 18 series chosen the bad 16 device is skipped, so the error count stays at 1 though
    // the minimum is still 1.
    view.position = 1;
    form.Dispatch([&] { form.ComboBox1Click(); }); // P16F88 not read
    EXPECT_EQ(view.listed, Names{"P18F4550.KDI"});
    EXPECT_EQ(boxes.errors.size(), 1u);
}

TEST(ReadCriteria, TakesEachEditorsNameAsTheKeyAndItsValueAsTheMinimum) {
    std::vector<FakeEditor> editors;
    CriterionEditors list;
    for (const Feature& feature : FeatureTable) {
        editors.emplace_back(std::string(feature.key));
    }
    // A single value other than 0 shows up a minimum taken from the wrong editor.
    editors[5].value = 96;
    // The pointers are taken in a second loop because emplace_back may move the editors while the
    // vector grows.
    for (const FakeEditor& editor : editors) {
        list.push_back(&editor);
    }
    const CriteriaSet criteria = ReadCriteria(list);
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        EXPECT_EQ(criteria[i].key, FeatureTable[i].key);
        EXPECT_EQ(criteria[i].minimum, i == 5 ? 96 : 0);
    }
}

} // namespace
} // namespace pic::form
