/*
 * Opens the main window on a fake registry, file search and message boxes and checks its layout,
 * fonts, focus order, series field, result list and start-up messages. The count in
 * harness.files.searches is the common measure: start-up normally makes the first search, a change
 * to another series adds one, and typing or pasting that chooses no series adds none. Devices,
 * registry values and the font are set before Open(), because start-up already uses them. An index
 * of -1 in the series field means that no series is chosen, and a search then covers all of them.
 */
#include "QtPrinting.h"
#include "WindowHarness.h"
#include "form/WindowDesign.h"
#include "support/DisplayInput.h"
#include "ui/CriterionEdit.h"
#include "ui/ProgramEntry.h"
#include "ui/SeriesCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace pic {
namespace {

using namespace std::string_literals;
namespace display = test::display;

// One value for each of the ten features, so a device with them passes as long as the minimums are
// 0 or 1.
const std::vector<std::string> kOnes(10, "1");

// One device of each series, plus one that never matches.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.AddDevice("P10F200.KDI", kOnes);
        harness.AddDevice("p12f675.kdi", kOnes);
        harness.AddDevice("P16F84A.KDI", kOnes);
        harness.AddDevice("P18F4550.KDI", kOnes);
        harness.AddDevice("P18F452.KDI", "no block at all");
    }
    ui::TfmMain& Open() { return harness.Open(); }
    QStringList Listed() const { return harness.Listed(); }

    // Expected in this order, with p12f675.kdi in the lower case it was added in: comparing string
    // lists compares order and case too.
    const QStringList all = {"P10F200.KDI", "p12f675.kdi", "P16F84A.KDI", "P18F4550.KDI"};
    test::WindowHarness harness;
};

TEST_F(MainWindowTest, StartsWithTheSearchOfEveryDevice) {
    ui::TfmMain& window = Open();
    EXPECT_EQ(Listed(), all);
    EXPECT_EQ(harness.files.searches, 1);
    EXPECT_EQ(harness.files.lastPattern, harness.installation.str() + "/includes/KDI/*.KDI");
    EXPECT_EQ(window.ComboBox1->currentText(), QString::fromUtf8("All PIC\u00ae series"));
    EXPECT_EQ(window.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), window.ListBox1);
    EXPECT_TRUE(harness.boxes.messages.empty());
    EXPECT_TRUE(harness.boxes.errors.empty());
}

// The instruction label at its design place, as high as its text where that
// is higher than the design's 25 pixels: a font of 13-pixel lines needs 26.
QRect InstructionLabelPlace(const QLabel& label) {
    const form::design::Place& place = form::design::kInstructionLabel;
    return {place.left, place.top, place.width,
            std::max(place.height, label.heightForWidth(place.width))};
}

// The design's numbers are written out in WindowDesignTest; here the built
// window is checked against the design table.
// Fonts whose lines stand further apart than the design's 13 pixels, with
// the instruction in two lines and in more: every line stands whole in the
// label, the label inside the top panel's bevel, the panels below it.
TEST(MainWindowFontTest, TheInstructionStandsWholeInAnyFont) {
    const struct {
        const char* family;
        int pixels;
    } fonts[] = {{"DejaVu Sans Condensed", 11},
                 {"DejaVu Sans Condensed", 12},
                 {"DejaVu Serif Condensed", 13},
                 {"DejaVu Sans", 16}};
    for (const auto& [family, pixels] : fonts) {
        test::WindowHarness harness;
        // Set before Open(), because the window lays out its panels for the font it is built with.
        harness.font = QFont(QString::fromUtf8(family));
        harness.font.setPixelSize(pixels);
        ui::TfmMain& window = harness.Open(false);
        const QRect label = window.Label1->geometry();
        const int textHeight = window.Label1->heightForWidth(label.width());
        const std::string font = std::string(family) + " " + std::to_string(pixels);
        EXPECT_GE(label.height(), textHeight) << font;
        // The 1 keeps a pixel free under the label for the panel's bevel.
        EXPECT_LE(label.top() + label.height() + 1, window.Panel2->height()) << font;
        EXPECT_EQ(window.Panel1->y(), window.Panel2->height()) << font;
        // The window grows by what the top panel grew beyond its design height: a panel 20 pixels
        // higher makes the window 20 pixels higher, so there is room for the panels pushed down.
        EXPECT_EQ(window.height(), form::design::kClientHeight + window.Panel2->height() -
                                       form::design::kTopPanel.height)
            << font;
    }
}

// A style sheet of colours alone (a dark scheme, Qt's -stylesheet) keeps the
// window's font in every control, so each label ends left of its editor.
TEST(MainWindowFontTest, AStyleSheetOfColoursKeepsTheWindowsFont) {
    // Set on the whole application, so it must be taken off at the end or it would colour the
    // windows of later tests. The inner block closes this window before that.
    qApp->setStyleSheet(QStringLiteral("QWidget { color: #eeeeee; background-color: #303030; }"));
    {
        test::WindowHarness harness;
        ui::TfmMain& window = harness.Open(false);
        for (const QWidget* control : window.findChildren<QWidget*>()) {
            EXPECT_EQ(control->font().toString(), harness.font.toString())
                << control->objectName().toStdString();
        }
        for (const QLabel* label : window.Panel3->findChildren<QLabel*>()) {
            const QString key = label->text();
            // A label's text is also its editor's object name. The text is then measured in the
            // label's own font, so a label that lost the window's font and became wider would
            // reach into the editor.
            const auto* editor = window.Panel3->findChild<QWidget*>(key);
            ASSERT_NE(editor, nullptr) << key.toStdString();
            EXPECT_LE(label->x() + label->fontMetrics().horizontalAdvance(key), editor->x())
                << key.toStdString();
        }
    }
    qApp->setStyleSheet(QString());
}

TEST_F(MainWindowTest, LayoutHasTheDesignedPlacesAndTexts) {
    namespace design = form::design;
    const auto rect = [](const design::Place& place) {
        return QRect(place.left, place.top, place.width, place.height);
    };
    ui::TfmMain& window = Open();
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Find a PIC\u00ae supported by Orbis"));
    EXPECT_EQ(window.size(), QSize(design::kClientWidth, design::kClientHeight));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed size";
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The instruction label is the one place that depends on the font as well as on the design;
    // the other six must match the design table to the pixel.
    const std::pair<QWidget*, QRect> places[] = {
        {window.Panel2, rect(design::kTopPanel)},
        {window.Label1, InstructionLabelPlace(*window.Label1)},
        {window.Panel1, rect(design::kLeftPanel)},
        {window.ComboBox1, rect(design::kSeriesField)},
        {window.Panel3, rect(design::kRowsPanel)},
        {window.Button1, rect(design::kSearchButton)},
        {window.ListBox1, rect(design::kResultList)},
    };
    for (const auto& [widget, place] : places) {
        EXPECT_EQ(widget->geometry(), place) << widget->objectName().toStdString();
    }
    EXPECT_EQ(window.Label1->text(), "Pick all the features required then click Search.  A value "
                                     "of 0 is taken as Don't Care. ");
    EXPECT_EQ(window.Button1->text(), "Search");
    EXPECT_EQ(window.Button1->accessibleName(), "Search");
    EXPECT_FALSE(window.ComboBox1->accessibleName().isEmpty());
    EXPECT_FALSE(window.ListBox1->accessibleName().isEmpty());
    const QStringList items = {
        QString::fromUtf8("All PIC\u00ae series"), QString::fromUtf8("18 series PIC\u00ae"),
        QString::fromUtf8("16 series PIC\u00ae"), QString::fromUtf8("10 & 12 PIC\u00ae")};
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(window.ComboBox1->itemText(i), items[i]);
    }
    EXPECT_EQ(window.ComboBox1->count(), 4);
}

TEST_F(MainWindowTest, TabVisitsListButtonSeriesAndTheTenEditorsInTurn) {
    Open();
    // The focus starts in the result list, so thirteen Tabs go through the button, the series
    // field and the ten editors and close the circle at the list. The object names of the editors
    // are their keys.
    const QStringList order = {"Button1", "ComboBox1", "MAXRAM",  "MAXCODE", "PORTS",
                               "ADC",     "ADRES",     "EEPROM",  "UART",    "USB",
                               "MSSP",    "HPWM",      "ListBox1"};
    for (const QString& next : order) {
        display::Key(Qt::Key_Tab);
        ASSERT_NE(display::FocusWidget(), nullptr);
        EXPECT_EQ(display::FocusWidget()->objectName(), next);
    }
}

TEST_F(MainWindowTest, PickingASeriesWithTheMouseSearchesIt) {
    ui::TfmMain& window = Open();
    // A click on the drop-down arrow at the field's right end opens the list.
    display::Click(window.ComboBox1, {window.ComboBox1->width() - 6, 10});
    QAbstractItemView* view = window.ComboBox1->view();
    // The list is a window of its own; a click sent before it is on the screen would miss it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window(), display::kWindowWait));
    EXPECT_EQ(harness.files.searches, 1) << "opening the list searches nothing";
    // Row 2 is the 16 series. visualRect() gives its place in the view's viewport, so the click
    // goes to the viewport, not to the view.
    const QModelIndex sixteen = view->model()->index(2, 0);
    display::Click(view->viewport(), view->visualRect(sixteen).center());
    EXPECT_EQ(window.ComboBox1->currentIndex(), 2);
    EXPECT_EQ(Listed(), QStringList{"P16F84A.KDI"});
    EXPECT_EQ(harness.files.searches, 2);
}

TEST_F(MainWindowTest, EachArrowKeyChangeSearchesOnce) {
    ui::TfmMain& window = Open();
    harness.TabTo(window.ComboBox1);
    // The steps follow on from each other: 0 to 1, 2 and 3, then back to 2. The last item covers
    // both the 10 and the 12 series, hence two names.
    const std::pair<Qt::Key, QStringList> steps[] = {
        {Qt::Key_Down, {"P18F4550.KDI"}},
        {Qt::Key_Down, {"P16F84A.KDI"}},
        {Qt::Key_Down, {"P10F200.KDI", "p12f675.kdi"}},
        {Qt::Key_Up, {"P16F84A.KDI"}},
    };
    int searches = harness.files.searches;
    for (const auto& [key, names] : steps) {
        display::Key(key);
        EXPECT_EQ(harness.files.searches, ++searches);
        EXPECT_EQ(Listed(), names);
    }
    // At the end of the list nothing changes, so nothing runs.
    display::Key(Qt::Key_Down);
    // The Down before this one went from 2 to 3 and searched; this one has nowhere to go, so the
    // total rises by one, not two.
    display::Key(Qt::Key_Down);
    EXPECT_EQ(harness.files.searches, searches + 1);
}

TEST_F(MainWindowTest, TheFirstArrowKeyInTheResultListSelectsTheFirstName) {
    ui::TfmMain& window = Open();
    ASSERT_EQ(display::FocusWidget(), window.ListBox1);
    // No name is selected after start-up, so Down goes to row 0; counting from an assumed row 0
    // would select row 1.
    display::Key(Qt::Key_Down);
    EXPECT_EQ(window.ListBox1->currentRow(), 0);
    EXPECT_TRUE(window.ListBox1->item(0)->isSelected());
    display::Key(Qt::Key_Down);
    EXPECT_EQ(window.ListBox1->currentRow(), 1);
    display::Key(Qt::Key_Up);
    EXPECT_EQ(window.ListBox1->currentRow(), 0);
}

// Ctrl+Space takes the selection off the name under the caret and leaves the
// caret there: the next arrow selects that name, not the first.
TEST_F(MainWindowTest, WithNoNameSelectedAnArrowSelectsTheNameUnderTheCaret) {
    ui::TfmMain& window = Open();
    display::Key(Qt::Key_Down);
    display::Key(Qt::Key_Down);
    // Both directions must select row 1 itself, neither 2 nor 0. A round ends as it began, with
    // row 1 current and selected, which the next round's first two checks confirm.
    for (const Qt::Key arrow : {Qt::Key_Down, Qt::Key_Up}) {
        ASSERT_EQ(window.ListBox1->currentRow(), 1);
        ASSERT_TRUE(window.ListBox1->item(1)->isSelected());
        display::Key(Qt::Key_Space, Qt::ControlModifier);
        ASSERT_TRUE(window.ListBox1->selectedItems().isEmpty());
        ASSERT_EQ(window.ListBox1->currentRow(), 1);
        display::Key(arrow);
        EXPECT_EQ(window.ListBox1->currentRow(), 1) << QTest::toString(arrow);
        EXPECT_TRUE(window.ListBox1->item(1)->isSelected()) << QTest::toString(arrow);
    }
}

TEST_F(MainWindowTest, ChoosingAllSeriesAgainSearchesEverySeries) {
    ui::TfmMain& window = Open();
    harness.TabTo(window.ComboBox1);
    display::Key(Qt::Key_Down);
    EXPECT_EQ(Listed(), QStringList{"P18F4550.KDI"});
    display::Key(Qt::Key_Up);
    EXPECT_EQ(window.ComboBox1->currentIndex(), 0);
    // Start-up, the 18 series and all series again: three searches. Coming back to the first item
    // counts as a change like any other.
    EXPECT_EQ(harness.files.searches, 3);
    EXPECT_EQ(Listed(), all);
}

TEST_F(MainWindowTest, ArrowKeysInTheOpenListSearchOncePerChange) {
    ui::TfmMain& window = Open();
    harness.TabTo(window.ComboBox1);
    display::Key(Qt::Key_Down, Qt::AltModifier); // opens the list
    ASSERT_TRUE(
        QTest::qWaitForWindowExposed(window.ComboBox1->view()->window(), display::kWindowWait));
    display::Key(Qt::Key_Down);
    EXPECT_EQ(window.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(Listed(), QStringList{"P18F4550.KDI"});
    display::Key(Qt::Key_Down);
    EXPECT_EQ(Listed(), QStringList{"P16F84A.KDI"});
    EXPECT_EQ(harness.files.searches, 3);
    display::Key(Qt::Key_Escape); // closing without a choice searches nothing
    EXPECT_EQ(harness.files.searches, 3);
    // Escape closes the list without going back: the 16 series reached by the arrows stays chosen.
    EXPECT_EQ(window.ComboBox1->currentIndex(), 2);
}

TEST_F(MainWindowTest, TypingIntoTheOpenListCompletesTheFieldAndEnterKeepsIt) {
    ui::TfmMain& window = Open();
    QLineEdit* field = window.ComboBox1->lineEdit();
    harness.TabTo(window.ComboBox1);
    display::Key(Qt::Key_Down, Qt::AltModifier);
    QWidget* popup = window.ComboBox1->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup, display::kWindowWait));
    // With the list open the keys still reach the field. The 1 completes to the first item that
    // begins with it, the 18 series, and the rest is highlighted; the 6 replaces that rest and
    // makes 16.
    display::Type("1");
    EXPECT_EQ(field->text(), QString::fromUtf8("18 series PIC\u00ae"));
    EXPECT_EQ(harness.files.searches, 2);
    display::Type("6");
    EXPECT_EQ(field->text(), QString::fromUtf8("16 series PIC\u00ae"));
    EXPECT_EQ(window.ComboBox1->view()->currentIndex().row(), 2) << "the highlight follows";
    EXPECT_EQ(harness.files.searches, 3);
    // The typed text has already chosen the item, so Enter closes the list and searches nothing
    // more.
    display::Key(Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(window.ComboBox1->currentIndex(), 2);
    EXPECT_EQ(harness.files.searches, 3);
    EXPECT_EQ(Listed(), QStringList{"P16F84A.KDI"});
}

TEST_F(MainWindowTest, AStepHighlightsTheWholeTextSoTypingStartsAfresh) {
    ui::TfmMain& window = Open();
    QLineEdit* field = window.ComboBox1->lineEdit();
    harness.TabTo(window.ComboBox1);
    display::Key(Qt::Key_Down);
    EXPECT_EQ(field->selectedText(), QString::fromUtf8("18 series PIC\u00ae"));
    // The whole text is highlighted after a step, so one Backspace empties the field and leaves no
    // item selected.
    display::Key(Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "");
    display::Key(Qt::Key_Down); // no item selected: the one selected last
    EXPECT_EQ(window.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(field->selectedText(), QString::fromUtf8("18 series PIC\u00ae"));
    // Goes on to the 16 series, so the 1 typed next has to replace the whole text and bring the
    // choice back to index 1; added to the old text it would begin no item.
    display::Key(Qt::Key_Down);
    display::Type("1");
    EXPECT_EQ(field->text(), QString::fromUtf8("18 series PIC\u00ae"));
    EXPECT_EQ(window.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(Listed(), QStringList{"P18F4550.KDI"});
}

TEST_F(MainWindowTest, PageKeysGoToTheEndsAndArrowsFromNoItemToTheOneSelectedLast) {
    ui::TfmMain& window = Open();
    harness.TabTo(window.ComboBox1);
    // The searches member is the running total, start-up included. A second PageDown at the last
    // item, or a second PageUp at the first, changes nothing and adds none.
    const struct {
        Qt::Key key;
        int position;
        int searches;
    } steps[] = {{Qt::Key_PageDown, 3, 2},
                 {Qt::Key_PageDown, 3, 2},
                 {Qt::Key_PageUp, 0, 3},
                 {Qt::Key_PageUp, 0, 3},
                 {Qt::Key_Down, 1, 4}};
    for (const auto& step : steps) {
        display::Key(step.key);
        EXPECT_EQ(window.ComboBox1->currentIndex(), step.position) << step.key;
        EXPECT_EQ(harness.files.searches, step.searches) << step.key;
    }
    display::Key(Qt::Key_A, Qt::ControlModifier);
    // No item begins with x, so nothing is selected, but the field still knows index 1 as the last
    // one. Up goes back there instead of to 0, one above it.
    display::Type("x");
    ASSERT_EQ(window.ComboBox1->currentIndex(), -1);
    display::Key(Qt::Key_Up);
    EXPECT_EQ(window.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(window.ComboBox1->lineEdit()->text(), QString::fromUtf8("18 series PIC\u00ae"));
    EXPECT_EQ(harness.files.searches, 5) << "from none to an item is a change";
    display::Key(Qt::Key_A, Qt::ControlModifier);
    display::Type("x");
    display::Key(Qt::Key_PageDown);
    EXPECT_EQ(window.ComboBox1->currentIndex(), 3);
}

// A paste into the field takes the clipboard's text up to its first line
// break, from the keys and from the field's menu, as the system's edit does;
// an edit like any other: no series is chosen by it.
TEST_F(MainWindowTest, APasteIntoTheFieldTakesTheFirstLine) {
    ui::TfmMain& window = Open();
    QLineEdit* field = window.ComboBox1->lineEdit();
    const QString k16 = QString::fromUtf8("16 series PIC\u00ae");
    // A line feed, a carriage return or both together end the first line. A text that begins with
    // a break has an empty first line and empties the field.
    const std::pair<QString, QString> cases[] = {
        {k16 + "\n", k16}, {k16 + "\r\n", k16}, {"\n" + k16, ""},
        {"16\r\nx", "16"}, {"16\rx", "16"},     {k16, k16},
    };
    harness.TabTo(window.ComboBox1);
    for (const auto& [pasted, result] : cases) {
        for (const bool fromTheMenu : {false, true}) {
            const std::string what = pasted.toStdString() + (fromTheMenu ? ", the menu" : ", keys");
            display::Key(Qt::Key_A, Qt::ControlModifier);
            QApplication::clipboard()->setText(pasted);
            if (fromTheMenu) {
                EXPECT_TRUE(display::ChooseFromContextMenu(field, {10, 10}, "Paste")) << what;
            } else {
                display::Key(Qt::Key_V, Qt::ControlModifier);
            }
            EXPECT_EQ(field->text(), result) << what;
            // Holds even where the pasted text is exactly an item's name: a paste does not choose,
            // so the field shows the 16 series while no item is selected.
            EXPECT_EQ(window.ComboBox1->currentIndex(), -1) << what;
        }
    }
    EXPECT_EQ(harness.files.searches, 1) << "a paste searches nothing";
}

// The field's menu Undo does what Ctrl+Z does: the text back, and no series
// selected by it.
TEST_F(MainWindowTest, TheFieldMenusUndoIsCtrlZs) {
    ui::TfmMain& window = Open();
    QLineEdit* field = window.ComboBox1->lineEdit();
    harness.TabTo(window.ComboBox1);
    display::Type("1");
    ASSERT_EQ(window.ComboBox1->currentIndex(), 1);
    // After the 1 the field holds the 18 series with all but the 1 highlighted, so Delete takes
    // the completion off and leaves 1.
    display::Key(Qt::Key_Delete);
    EXPECT_EQ(field->text(), "1");
    EXPECT_TRUE(display::ChooseFromContextMenu(field, {10, 10}, "Undo"));
    // The text comes back with its highlight, but not the choice: the index stays at -1 although
    // the field names an item.
    EXPECT_EQ(field->text(), QString::fromUtf8("18 series PIC\u00ae"));
    EXPECT_EQ(field->selectedText(), QString::fromUtf8("8 series PIC\u00ae"));
    EXPECT_EQ(window.ComboBox1->currentIndex(), -1);
    const int before = harness.files.searches;
    display::Key(Qt::Key_Tab, Qt::ShiftModifier);
    display::Key(Qt::Key_Space); // the Search button: every series
    EXPECT_EQ(harness.files.searches, before + 1);
    EXPECT_EQ(Listed(), all);
}

// A character the input method composed completes as a typed one does.
TEST_F(MainWindowTest, AComposedCharacterCompletesInTheField) {
    ui::TfmMain& window = Open();
    QLineEdit* field = window.ComboBox1->lineEdit();
    harness.TabTo(window.ComboBox1);
    display::Type("1");
    // End drops the highlight, so Backspace takes off the last character alone and leaves 18
    // series PIC, which no longer counts as a choice.
    display::Key(Qt::Key_End);
    display::Key(Qt::Key_Backspace);
    ASSERT_EQ(window.ComboBox1->currentIndex(), -1);
    const int before = harness.files.searches;
    display::Commit(QString::fromUtf8("\u00ae")); // Compose o r
    EXPECT_EQ(field->text(), QString::fromUtf8("18 series PIC\u00ae"));
    EXPECT_EQ(window.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(harness.files.searches, before + 1);
    EXPECT_EQ(Listed(), QStringList{"P18F4550.KDI"});
    // The sign before it completed the item with nothing left to highlight, so this goes in at the
    // end; no item begins with the longer text and the choice is dropped.
    display::Commit(QString::fromUtf8("\u00e9x")); // begins no item
    EXPECT_EQ(field->text(), QString::fromUtf8("18 series PIC\u00ae\u00e9x"));
    EXPECT_EQ(window.ComboBox1->currentIndex(), -1);
}

TEST_F(MainWindowTest, CtrlBackspaceDeletesNoWordInTheField) {
    ui::TfmMain& window = Open();
    QLineEdit* field = window.ComboBox1->lineEdit();
    harness.TabTo(window.ComboBox1);
    display::Key(Qt::Key_End);
    // QLineEdit by itself would delete the word series here; the key must leave the text, the
    // index and the search count alone.
    display::Key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QString::fromUtf8("All PIC\u00ae series"));
    EXPECT_EQ(window.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(harness.files.searches, 1);
}

// A character typed with Ctrl or Meta (Super) types nothing: no completion,
// no search, the highlight kept.
TEST_F(MainWindowTest, ACharacterWithCtrlOrMetaTypesNothingInTheField) {
    ui::TfmMain& window = Open();
    QLineEdit* field = window.ComboBox1->lineEdit();
    harness.TabTo(window.ComboBox1);
    display::Key(Qt::Key_A, Qt::ControlModifier);
    // The whole text stays highlighted through both rounds, so a 1 that got through would replace
    // it and complete to the 18 series.
    for (const Qt::KeyboardModifier modifier : {Qt::MetaModifier, Qt::ControlModifier}) {
        display::Key(Qt::Key_1, modifier);
        EXPECT_EQ(field->text(), QString::fromUtf8("All PIC\u00ae series")) << modifier;
        EXPECT_EQ(field->selectedText(), field->text()) << modifier;
        EXPECT_EQ(window.ComboBox1->currentIndex(), 0) << modifier;
    }
    EXPECT_EQ(harness.files.searches, 1);
}

TEST_F(MainWindowTest, OpeningAndClosingTheListByKeyboardChoosesNothing) {
    ui::TfmMain& window = Open();
    harness.TabTo(window.ComboBox1);
    QWidget* popup = window.ComboBox1->view()->window();
    // Three keys that open the list and also close it. The loops try all nine pairs, so a list
    // opened by one key must close by any of them.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> toggles[] = {
        {Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Up, Qt::AltModifier}, {Qt::Key_F4, {}}};
    for (const auto& [open, openModifiers] : toggles) {
        for (const auto& [close, closeModifiers] : toggles) {
            display::Key(open, openModifiers);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(popup, display::kWindowWait));
            display::Key(close, closeModifiers);
            EXPECT_FALSE(popup->isVisible());
        }
    }
    EXPECT_EQ(window.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(harness.files.searches, 1);
}

TEST_F(MainWindowTest, TypingCompletesToAnItemAndSearchesWhenItChanges) {
    ui::TfmMain& window = Open();
    QLineEdit* field = window.ComboBox1->lineEdit();
    harness.TabTo(window.ComboBox1);
    EXPECT_EQ(field->selectedText(), field->text()) << "Tab highlights the whole text";

    // The 1 replaces the highlighted text. Three items begin with 1, and the first in the list,
    // the 18 series, is taken; the added part is highlighted so the next key types over it.
    display::Type("1");
    EXPECT_EQ(field->text(), QString::fromUtf8("18 series PIC\u00ae"));
    EXPECT_EQ(field->selectedText(), QString::fromUtf8("8 series PIC\u00ae"));
    EXPECT_EQ(window.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(Listed(), QStringList{"P18F4550.KDI"});
    EXPECT_EQ(harness.files.searches, 2);

    display::Type("6");
    EXPECT_EQ(field->text(), QString::fromUtf8("16 series PIC\u00ae"));
    EXPECT_EQ(field->selectedText(), QString::fromUtf8(" series PIC\u00ae"));
    EXPECT_EQ(Listed(), QStringList{"P16F84A.KDI"});
    EXPECT_EQ(harness.files.searches, 3);

    // "16" then " " still begins the same item: no new search.
    display::Type(" ");
    EXPECT_EQ(field->text(), QString::fromUtf8("16 series PIC\u00ae"));
    EXPECT_EQ(harness.files.searches, 3);
}

TEST_F(MainWindowTest, CompletionIgnoresLetterCase) {
    ui::TfmMain& window = Open();
    QLineEdit* field = window.ComboBox1->lineEdit();
    harness.TabTo(window.ComboBox1);
    display::Key(Qt::Key_Down); // 18 series
    display::Key(Qt::Key_A, Qt::ControlModifier);
    display::Type("a");
    EXPECT_EQ(window.ComboBox1->currentIndex(), 0);
    // The typed letter stays as typed and the added part comes from the item, hence a small a
    // where the item has a capital.
    EXPECT_EQ(field->text(), QString::fromUtf8("all PIC\u00ae series"));
    EXPECT_EQ(field->selectedText(), QString::fromUtf8("ll PIC\u00ae series"));
    EXPECT_EQ(Listed(), all);
    EXPECT_EQ(harness.files.searches, 3);
}

TEST_F(MainWindowTest, TypingAfterAClickIntoTheFieldCompletesToo) {
    ui::TfmMain& window = Open();
    // 20 pixels from the left is well off the arrow, so the click goes into the text and does not
    // open the list.
    display::Click(window.ComboBox1, {20, 10});
    EXPECT_EQ(display::FocusWidget(), window.ComboBox1);
    display::Key(Qt::Key_A, Qt::ControlModifier); // select all
    display::Type("1");
    EXPECT_EQ(window.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(Listed(), QStringList{"P18F4550.KDI"});
}

TEST_F(MainWindowTest, TypingWhatBeginsNoItemSelectsNoneAndSearchesAllLater) {
    ui::TfmMain& window = Open();
    QLineEdit* field = window.ComboBox1->lineEdit();
    harness.TabTo(window.ComboBox1);
    display::Key(Qt::Key_Down);
    display::Key(Qt::Key_Down); // 16 series
    display::Key(Qt::Key_A, Qt::ControlModifier);
    display::Type("x");
    EXPECT_EQ(field->text(), "x");
    EXPECT_EQ(window.ComboBox1->currentIndex(), -1);
    // Start-up, the 18 series and the 16 series make the three; dropping the choice by typing x
    // adds none.
    EXPECT_EQ(harness.files.searches, 3);

    display::Click(window.Button1, {10, 10});
    // With no series selected the search takes them all, not the 16 series chosen before.
    EXPECT_EQ(Listed(), all);
}

TEST_F(MainWindowTest, BackspaceDeselectsWithoutSearching) {
    ui::TfmMain& window = Open();
    QLineEdit* field = window.ComboBox1->lineEdit();
    harness.TabTo(window.ComboBox1);
    // Takes the highlight off first, so Backspace removes the last letter and not the whole text.
    display::Key(Qt::Key_End);
    display::Key(Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QString::fromUtf8("All PIC\u00ae serie"));
    EXPECT_EQ(window.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(harness.files.searches, 1);
    EXPECT_EQ(Listed(), all) << "list untouched";
}

TEST_F(MainWindowTest, BackspaceOnAHighlightLeavesNoSeriesForTheNextSearch) {
    ui::TfmMain& window = Open();
    harness.TabTo(window.ComboBox1);
    display::Key(Qt::Key_Down); // 18 series, its whole text highlighted
    EXPECT_EQ(Listed(), QStringList{"P18F4550.KDI"});
    display::Key(Qt::Key_A, Qt::ControlModifier);
    display::Key(Qt::Key_Backspace);
    EXPECT_EQ(window.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(harness.files.searches, 2);
    display::Click(window.Button1, {10, 10});
    EXPECT_EQ(Listed(), all);
}

TEST_F(MainWindowTest, WheelChangesTheSeriesOnlyWhileTheFieldHasTheFocus) {
    ui::TfmMain& window = Open();
    const QPoint over(40, 10);
    // Turned while the result list has the focus: the pointer over the field alone must not change
    // the series.
    display::Wheel(window.ComboBox1, over, -1);
    EXPECT_EQ(window.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(harness.files.searches, 1);
    EXPECT_EQ(display::FocusWidget(), window.ListBox1) << "the wheel takes no focus";

    harness.TabTo(window.ComboBox1);
    display::Wheel(window.ComboBox1, over, -1);
    EXPECT_EQ(window.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(Listed(), QStringList{"P18F4550.KDI"});
}

TEST_F(MainWindowTest, EnterSearchesOnlyOnTheButton) {
    ui::TfmMain& window = Open();
    // Text that names another item, pasted: neither the paste nor Enter picks it.
    QApplication::clipboard()->setText(QString::fromUtf8("16 series PIC\u00ae"));
    harness.TabTo(window.ComboBox1);
    display::Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.ComboBox1->lineEdit()->text(), QString::fromUtf8("16 series PIC\u00ae"));
    // The number is the searches one key press makes. Return and the keypad's Enter are both
    // pressed, so the button must add 2 and the other two none.
    const std::pair<QWidget*, int> cases[] = {
        {window.ComboBox1, 0},
        {window.ListBox1, 0},
        {window.Button1, 1},
    };
    for (const auto& [widget, searches] : cases) {
        harness.TabTo(widget);
        const int before = harness.files.searches;
        display::Key(Qt::Key_Return);
        display::Key(Qt::Key_Enter);
        EXPECT_EQ(harness.files.searches - before, 2 * searches)
            << widget->objectName().toStdString();
    }
    EXPECT_NE(window.ComboBox1->currentIndex(), 2) << "Enter picked the typed item";
    EXPECT_EQ(Listed(), all);
    harness.TabTo(window.Button1);
    const int before = harness.files.searches;
    display::Key(Qt::Key_Space);
    EXPECT_EQ(harness.files.searches, before + 1) << "Space on Search";
}

TEST_F(MainWindowTest, SearchTwiceGivesTheSameList) {
    ui::TfmMain& window = Open();
    display::Click(window.Button1, {10, 10});
    display::Click(window.Button1, {10, 10});
    EXPECT_EQ(Listed(), all);
    // Start-up plus two clicks. A search replaces the list: names added to the old ones would show
    // twice.
    EXPECT_EQ(harness.files.searches, 3);
}

TEST_F(MainWindowTest, MinimumsChangedTakeEffectAtTheNextSearchOnly) {
    // Has 3936 for MAXRAM against 1 for the others, so a minimum of 384 leaves it alone in the
    // list. Added before Open(), it makes the start-up list five names long.
    harness.AddDevice("P18F8722.KDI", {"3936", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
    ui::TfmMain& window = Open();
    auto* maxram = window.findChild<ui::CriterionEdit*>("MAXRAM");
    ASSERT_NE(maxram, nullptr);
    harness.TabTo(maxram);
    display::Type("384");
    EXPECT_EQ(Listed().size(), 5) << "no search by itself";
    display::Key(Qt::Key_Tab, Qt::ShiftModifier); // back to the series field
    display::Key(Qt::Key_Down);                   // 18 series
    EXPECT_EQ(Listed(), QStringList{"P18F8722.KDI"});
}

TEST_F(MainWindowTest, ErrorInASearchKeepsEarlierNamesAndTheWindowUsable) {
    // 12K is no whole number. The start-up search, with the MAXRAM minimum at 0, raises no error
    // over it; a minimum of 1 makes the value matter, and the search ends there.
    harness.AddDevice("P16F88.KDI", {"12K", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
    ui::TfmMain& window = Open();
    harness.TabTo(window.findChild<ui::CriterionEdit*>("MAXRAM"));
    display::Type("1");
    display::Click(window.Button1, {10, 10});
    // The three names found before P16F88 stay, and P18F4550, which comes after it, is missing
    // because the search stopped.
    EXPECT_EQ(Listed(), (QStringList{"P10F200.KDI", "p12f675.kdi", "P16F84A.KDI"}));
    EXPECT_EQ(harness.boxes.errors, std::vector<std::string>{"'12K' is not a valid integer value"});

    harness.TabTo(window.ComboBox1);
    display::Key(Qt::Key_Down); // 18 series: P16F88 not read
    EXPECT_EQ(Listed(), QStringList{"P18F4550.KDI"});
    // Still the one error from before: the search of the 18 series passes over P16F88.
    EXPECT_EQ(harness.boxes.errors.size(), 1u);
}

TEST_F(MainWindowTest, NamesThatAreNotUtf8ShowAsWindows1252) {
    // 0xb5 cannot start a character in UTF-8, so the name is not valid UTF-8. Read as
    // Windows-1252, 0xb5 is the micro sign and 0x80 the euro sign.
    harness.AddDevice("P18\xb5\x80.KDI", kOnes);
    harness.AddDevice("P18 \"quoted\" name.KDI", kOnes);
    Open();
    EXPECT_TRUE(Listed().contains(QString::fromUtf8("P18\u00b5\u20ac.KDI")))
        << Listed().join(",").toStdString();
    EXPECT_TRUE(Listed().contains("P18 \"quoted\" name.KDI"));
}

TEST(MainWindowStartUp, MissingEntryEndsTheProgramWithoutTheWindow) {
    test::WindowHarness harness;
    harness.registry.keyExists = false;
    ui::TfmMain& window = harness.Open(false);
    EXPECT_TRUE(window.ProgramEnded());
    EXPECT_EQ(harness.boxes.messages, std::vector<std::string>{"Cannot find Kestrel IDE"});
    EXPECT_EQ(harness.files.searches, 0);

    // The program entry returns at once: no window, no event loop.
    test::RecordingBoxes boxes;
    bool windowShown = false;
    // Asks at the very moment of the message, since a window shown and hidden again before
    // RunProgram() returns would leave no trace afterwards.
    boxes.onMessage = [&] { windowShown = test::AnyWindowShown(); };
    ui::RunProgram({harness.registry, harness.paths, harness.files, boxes});
    EXPECT_EQ(boxes.messages, std::vector<std::string>{"Cannot find Kestrel IDE"});
    EXPECT_FALSE(windowShown);
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(widget->isVisible());
    }
}

TEST(MainWindowStartUp, MissingPathIsToldBeforeTheWindowThenSearchesTheRoot) {
    test::WindowHarness harness;
    // The key is still there but without its Path value, so start-up tells of it and goes on,
    // unlike the case where the key is missing.
    harness.registry.values.erase("Path");
    ui::TfmMain& window = harness.Open();
    EXPECT_FALSE(window.ProgramEnded());
    EXPECT_EQ(harness.boxes.messages, std::vector<std::string>{"Cannot find Kestrel IDE"});
    EXPECT_FALSE(harness.windowShownBeforeMessage);
    EXPECT_EQ(window.DeviceFolder(), "");
    // An empty folder followed by the mask: the search looks in the root of the file system.
    EXPECT_EQ(harness.files.lastPattern, "/*.KDI");
    EXPECT_TRUE(window.isVisible());
}

TEST(MainWindowStartUp, UnreadablePathIsShownAndTheWindowComesUpWithoutASearch) {
    test::WindowHarness harness;
    // A number where a text is expected. The s suffix makes a string of all four bytes; a plain
    // literal would end at the first zero and give one.
    harness.registry.values["Path"] = test::Value(reg::kDword, "\x01\0\0\0"s);
    harness.AddDevice("P18F4550.KDI", kOnes);
    ui::TfmMain& window = harness.Open();
    EXPECT_EQ(harness.boxes.errors, std::vector<std::string>{"Invalid data type for 'Path'"});
    EXPECT_EQ(harness.files.searches, 0);
    EXPECT_EQ(window.ListBox1->count(), 0);
    // The four series, and below them the last of the ten editors, are there although the lookup
    // failed: the error cost the start-up search, not the building of the window.
    EXPECT_EQ(window.ComboBox1->count(), 4) << "the rest of start-up before the lookup stands";
    EXPECT_NE(window.findChild<ui::CriterionEdit*>("HPWM"), nullptr);

    display::Click(window.Button1, {10, 10});
    EXPECT_EQ(harness.files.lastPattern, "/*.KDI") << "a later search uses the empty folder";
}

} // namespace
} // namespace pic
