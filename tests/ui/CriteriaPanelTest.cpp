/*
 * Drives the ten number editors of the main window with keys, clicks, wheel turns, pastes and
 * composed text, and checks the text, caret, selection, beeps and clipboard they leave. The
 * fixture opens a new window for each test; its helpers find an editor by key, tab into it and
 * type over its value, and a click in the result list takes the focus away so that a loop can
 * enter an editor afresh. HeldButton keeps a mouse press on the up and down buttons and fires the
 * repeat by hand.
 */
#include "QtPrinting.h"
#include "WindowHarness.h"
#include "form/WindowDesign.h"
#include "support/DisplayInput.h"
#include "ui/CriterionEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace pic {
namespace {

namespace display = test::display;

class CriteriaPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Added before Open(), whose start-up search lists it. With 1 for all ten features it
        // passes while the minimums are 0, so the list has a known name before any search is asked
        // for.
        harness.AddDevice("P18F4550.KDI", std::vector<std::string>(10, "1"));
        harness.Open();
    }
    ui::CriterionEdit* Editor(const char* key) const {
        auto* editor = harness.window->findChild<ui::CriterionEdit*>(key);
        EXPECT_NE(editor, nullptr) << key;
        return editor;
    }
    // Tabs into the editor, which selects its whole text.
    ui::CriterionEdit* Focused(const char* key) {
        ui::CriterionEdit* editor = Editor(key);
        harness.TabTo(editor);
        return editor;
    }
    // Tabs into the editor and types `text` over its value.
    ui::CriterionEdit* TypedInto(const char* key, const QString& text) {
        ui::CriterionEdit* editor = Focused(key);
        display::Key(Qt::Key_A, Qt::ControlModifier);
        display::Type(text);
        return editor;
    }
    // Leaves the editor for the result list, as a click there would.
    void ClickResultList() { display::Click(harness.window->ListBox1, {5, 200}); }
    test::WindowHarness harness;
};

// The keys serve as object names, accessible names and label texts. Their order is that of the
// rows and of the values given to AddDevice(), so index i means the same feature throughout.
const char* const kKeys[] = {"MAXRAM", "MAXCODE", "PORTS", "ADC",  "ADRES",
                             "EEPROM", "UART",    "USB",   "MSSP", "HPWM"};

TEST_F(CriteriaPanelTest, EachEditorStepsByItsFeaturesIncrement) {
    // Matched to kKeys by index: 128 for MAXRAM, 256 for MAXCODE, 32 for EEPROM and 1 for the
    // rest. One step up from 0 shows the increment itself, and the step down must return to 0.
    const int steps[] = {128, 256, 1, 1, 1, 32, 1, 1, 1, 1};
    for (int i = 0; i < 10; ++i) {
        ui::CriterionEdit* editor = Focused(kKeys[i]);
        display::Key(Qt::Key_Up);
        EXPECT_EQ(editor->text(), QString::number(steps[i])) << kKeys[i];
        display::Key(Qt::Key_Down);
        EXPECT_EQ(editor->text(), "0") << kKeys[i];
    }
}

TEST_F(CriteriaPanelTest, TenRowsOfLabelAndEditorInTableOrder) {
    for (int i = 0; i < 10; ++i) {
        ui::CriterionEdit* editor = Editor(kKeys[i]);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->parentWidget(), harness.window->Panel3);
        EXPECT_EQ(editor->text(), "0");
        EXPECT_EQ(editor->Value(), 0);
        const form::design::Place& place = form::design::kRowEditor;
        // Row i lies i pitches below the first. The label check further down spells this out: the
        // third label stands at 25 * 2 + 13 = 63.
        EXPECT_EQ(editor->geometry(), QRect(place.left, form::design::kRowPitch * i + place.top,
                                            place.width, place.height))
            << kKeys[i];
        EXPECT_EQ(editor->accessibleName(), kKeys[i]);
        const QLabel* label = nullptr;
        for (const QLabel* candidate : harness.window->Panel3->findChildren<QLabel*>()) {
            if (candidate->buddy() == editor) {
                label = candidate;
            }
        }
        ASSERT_NE(label, nullptr) << kKeys[i];
        EXPECT_EQ(label->text(), kKeys[i]);
        EXPECT_EQ(label->pos(), QPoint(8, 25 * i + 13));
        EXPECT_LE(label->x() + label->width(), 60) << kKeys[i] << ": label runs under the editor";
    }
}

// A step adds to the value as it stands: 100 goes up to 228, not to the next multiple of 128. Down
// from 100 would give -28 and stops at 0. Up from 2147483600 by 128 passes 2147483647, the largest
// value, and gives 0, while 2147483646 plus 1 just fits.
TEST_F(CriteriaPanelTest, StepsAddTheFeaturesStepWithoutAligning) {
    struct StepCase {
        const char* key;
        QString start;
        int ups;
        int downs;
        QString result;
    };
    const StepCase cases[] = {
        {"MAXRAM", "0", 1, 0, "128"},
        {"MAXCODE", "0", 1, 0, "256"},
        {"EEPROM", "0", 1, 0, "32"},
        {"PORTS", "0", 1, 0, "1"},
        {"MAXRAM", "0", 3, 0, "384"},
        {"MAXCODE", "0", 3, 0, "768"},
        {"EEPROM", "0", 3, 0, "96"},
        {"PORTS", "0", 3, 0, "3"},
        {"MAXRAM", "100", 1, 0, "228"},
        {"MAXRAM", "100", 0, 1, "0"},
        {"HPWM", "5", 0, 2, "3"},
        {"MAXRAM", "2147483600", 1, 0, "0"},
        {"PORTS", "2147483646", 1, 0, "2147483647"},
    };
    for (const StepCase& c : cases) {
        ui::CriterionEdit* editor = TypedInto(c.key, c.start);
        for (int i = 0; i < c.ups; ++i) {
            display::Key(Qt::Key_Up);
        }
        for (int i = 0; i < c.downs; ++i) {
            display::Key(Qt::Key_Down);
        }
        EXPECT_EQ(editor->text(), c.result) << c.key << " from " << c.start.toStdString();
        display::Key(Qt::Key_A, Qt::ControlModifier);
        display::Key(Qt::Key_Delete);
    }
}

TEST_F(CriteriaPanelTest, StepDownFromZeroIsNoChange) {
    ui::CriterionEdit* editor = Focused("MAXRAM");
    // Watched from after the focus change, so the count covers the Down key alone.
    QSignalSpy changes(editor, &QLineEdit::textChanged);
    display::Key(Qt::Key_Down);
    EXPECT_EQ(editor->text(), "0");
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(CriteriaPanelTest, TypingKeepsTheTextAWholeNumberInRange) {
    struct TypeCase {
        QString typed; // into the whole text, selected
        QString result;
    };
    // The check runs after each character, not at the end of the typing. The last digit of
    // 2147483648 takes the number one past the largest int, which turns it to 0; leading zeros and
    // a plus sign drop out.
    const TypeCase cases[] = {
        {"384", "384"},      {"007", "7"}, {"2147483647", "2147483647"},
        {"2147483648", "0"}, {"-5", "5"}, // "-" alone reads as no number and turns to 0 at once
        {"+12", "12"},
    };
    for (const TypeCase& c : cases) {
        ui::CriterionEdit* editor = Focused("PORTS");
        display::Type(c.typed);
        EXPECT_EQ(editor->text(), c.result) << c.typed.toStdString();
        // The next round types without Ctrl+A and relies on entering by Tab to select the old
        // text, so the focus must leave first.
        ClickResultList();
    }
}

// Delete, Backspace and the keyboard cut, with the texts X11 gives them.
TEST_F(CriteriaPanelTest, DeleteBackspaceAndCutEditTheText) {
    struct EditCase {
        const char* name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys; // after typing "512"
        QString text;
        int caret;
        QString clipboard; // what a cut put there
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const std::pair<Qt::Key, Qt::KeyboardModifiers> selectAll = {Qt::Key_A, Qt::ControlModifier};
    const EditCase cases[] = {
        {"select all, Delete", {selectAll, {Qt::Key_Delete, none}}, "0", 0, ""},
        {"Delete at the caret", {{Qt::Key_Home, none}, {Qt::Key_Delete, none}}, "12", 0, ""},
        {"Backspace", {{Qt::Key_Backspace, none}}, "51", 2, ""},
        {"select all, Shift+Delete",
         {selectAll, {Qt::Key_Delete, Qt::ShiftModifier}},
         "0",
         0,
         "512"},
        {"select all, Ctrl+X", {selectAll, {Qt::Key_X, Qt::ControlModifier}}, "0", 0, "512"},
    };
    for (const EditCase& c : cases) {
        ui::CriterionEdit* editor = TypedInto("MAXRAM", "512");
        QSignalSpy beeps(editor, &ui::CriterionEdit::keyRefused);
        // Starts from an empty clipboard, so the text found there afterwards comes from the case's
        // own keys: nothing for Delete and Backspace, 512 for Shift+Delete and Ctrl+X.
        QApplication::clipboard()->clear();
        for (const auto& [key, modifiers] : c.keys) {
            display::Key(key, modifiers);
        }
        EXPECT_EQ(editor->text(), c.text) << c.name;
        EXPECT_EQ(editor->cursorPosition(), c.caret) << c.name;
        EXPECT_EQ(beeps.count(), 0) << c.name;
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard) << c.name;
        ClickResultList();
    }
}

TEST_F(CriteriaPanelTest, RefusesCharactersOtherThanDigitsAndSignsWithABeep) {
    ui::CriterionEdit* editor = TypedInto("ADC", "12");
    QSignalSpy beeps(editor, &ui::CriterionEdit::keyRefused);
    // Five characters, each refused with its own beep: the two letters, the space, the period and
    // the comma. The 3 typed next shows that the caret still stands at the end.
    display::Type("a .,Z");
    EXPECT_EQ(editor->text(), "12");
    EXPECT_EQ(beeps.count(), 5);
    display::Type("3");
    EXPECT_EQ(editor->text(), "123");
    // Signs go in without a beep; the change check then reads the text.
    display::Key(Qt::Key_Home);
    display::Type("+");
    EXPECT_EQ(editor->text(), "123");
    display::Key(Qt::Key_Home);
    display::Type("-");
    EXPECT_EQ(editor->text(), "0") << "-123 is raised to 0";
    EXPECT_EQ(beeps.count(), 5);
}

// What an input method composes reaches the editor as a commit, not a key:
// refused as typing is, a digit typed.
TEST_F(CriteriaPanelTest, ComposedCharactersAreTypingToo) {
    const struct {
        const char* commit;
        const char* shown;
        int beeps;
    } commits[] = {
        {"\u00e9", "12", 1}, // dead acute, e
        {"'", "12", 1},      // dead acute, space
        {"\u00bd", "12", 1}, // Compose 1 2
        {"e\u0301", "12", 1}, {"3", "123", 0},
    };
    for (const auto& [commit, shown, beeps] : commits) {
        ui::CriterionEdit* editor = TypedInto("ADC", "12");
        // A new spy per commit makes the count that commit's own. The letter e followed by a
        // combining acute is two characters in one commit and is refused with one beep, not two.
        QSignalSpy refusals(editor, &ui::CriterionEdit::keyRefused);
        display::Commit(QString::fromUtf8(commit));
        EXPECT_EQ(editor->text(), shown) << commit;
        EXPECT_EQ(refusals.count(), beeps) << commit;
    }
}

TEST_F(CriteriaPanelTest, CtrlBackspaceIsRefusedNotAWordDeleted) {
    ui::CriterionEdit* editor = TypedInto("ADC", "1234");
    QSignalSpy beeps(editor, &ui::CriterionEdit::keyRefused);
    // QLineEdit by itself deletes the word before the caret on this key, which would empty the
    // editor; here the text and the caret stay and one beep sounds.
    display::Key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "1234");
    EXPECT_EQ(editor->cursorPosition(), 4);
    EXPECT_EQ(beeps.count(), 1);
}

TEST_F(CriteriaPanelTest, PastedTextIsRewrittenNotFiltered) {
    // The separators come from the system's locale, so the cases do not depend on the machine's
    // settings.
    const QLocale locale = QLocale::system();
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    // Typing drops a wrong character and keeps the rest; a paste goes in whole and is then read as
    // a number. So 12ab gives 0 rather than 12, spaces in front are dropped, and 99999999999 is
    // too large and gives 0. An empty first line also reads as 0.
    const std::pair<QString, QString> cases[] = {
        {"12ab", "0"},
        {"1" + decimal + "5", "0"},
        {"1" + group + "234" + group + "567", "1234567"},
        {"  42", "42"},
        {"99999999999", "0"},
        // A single line: the text up to its first line break.
        {"12\r\n", "12"},
        {"12\n", "12"},
        {"12\r\n34\r\n", "12"},
        {"\n12", "0"},
    };
    for (const auto& [pasted, result] : cases) {
        // Starts from 5, a value no case expects, so an ignored paste cannot pass for a result.
        ui::CriterionEdit* editor = TypedInto("EEPROM", "5");
        display::Key(Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(pasted);
        display::Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(editor->text(), result) << pasted.toStdString();
    }
}

TEST_F(CriteriaPanelTest, TheContextMenusPasteTakesTheFirstLineToo) {
    ui::CriterionEdit* editor = TypedInto("EEPROM", "5");
    display::Key(Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText("12\r\n34\r\n");
    EXPECT_TRUE(display::ChooseFromContextMenu(editor, {10, 10}, "Paste"));
    EXPECT_EQ(editor->text(), "12");
}

TEST_F(CriteriaPanelTest, ACharacterWithMetaTypesNothing) {
    ui::CriterionEdit* editor = TypedInto("EEPROM", "5");
    // The caret stands behind the 5, so a 7 that got through would show as 57.
    display::Key(Qt::Key_7, Qt::MetaModifier);
    EXPECT_EQ(editor->text(), "5");
}

TEST_F(CriteriaPanelTest, UndoIsOneLevelAndASecondUndoRedoes) {
    ui::CriterionEdit* editor = Focused("ADC"); // "0", selected
    // Typing over the selected 0 makes one undo step of the whole run. Each undo swaps the text
    // with the one remembered, 1234 for 0 and 0 for 1234, which is why a second undo serves as
    // redo.
    display::Type("1234");
    display::Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "0") << "the whole typing run undone";
    display::Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "1234") << "undone again: redone";
    display::Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->text(), "0") << "Ctrl+Shift+Z undoes as Ctrl+Z does";
    display::Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->text(), "1234");
    display::Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "1234") << "no redo of its own";

    EXPECT_FALSE(display::ChooseFromContextMenu(editor, {10, 10}, "Redo"));
    // Not even greyed: the system edit's menu has none.
    EXPECT_EQ(display::ContextMenuEntries(editor, {10, 10}),
              QStringList({"Undo", "-", "Cut", "Copy", "Paste", "Delete", "-", "Select All"}));
    EXPECT_TRUE(display::ChooseFromContextMenu(editor, {10, 10}, "Undo"));
    EXPECT_EQ(editor->text(), "0");

    // A step sets the text as the program: nothing to undo after it.
    display::Key(Qt::Key_Up);
    display::Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "1");
    EXPECT_FALSE(display::ChooseFromContextMenu(editor, {10, 10}, "Undo"));
}

TEST_F(CriteriaPanelTest, PageKeysChangeNothingAndWheelStepsOncePerTurn) {
    ui::CriterionEdit* editor = Editor("PORTS");
    // Turned before the editor has the focus. Afterwards a turn of 1 and a turn of 3 add one step
    // each, 0 to 2, and a turn back takes one off.
    display::Wheel(editor, {5, 5}, 1);
    EXPECT_EQ(editor->text(), "0") << "the wheel steps only the focused editor";

    Focused("PORTS");
    display::Key(Qt::Key_PageUp);
    display::Key(Qt::Key_PageDown);
    EXPECT_EQ(editor->text(), "0");
    display::Wheel(editor, {5, 5}, 1);
    display::Wheel(editor, {5, 5}, 3); // however far the wheel turned, one step
    EXPECT_EQ(editor->text(), "2");
    display::Wheel(editor, {5, 5}, -1);
    EXPECT_EQ(editor->text(), "1");
}

TEST_F(CriteriaPanelTest, StepKeepsTheCaretWhereItWas) {
    ui::CriterionEdit* editor = TypedInto("MAXRAM", "384");
    display::Key(Qt::Key_Home);
    // 384 + 128 is 512, set while the caret stays at 0. The 1 typed next therefore lands in front
    // and gives 1512.
    display::Key(Qt::Key_Up);
    EXPECT_EQ(editor->text(), "512");
    EXPECT_EQ(editor->cursorPosition(), 0);
    display::Type("1");
    EXPECT_EQ(editor->text(), "1512");
}

// The editor's context menu acts on the selection and the caret that the
// right click found, not on the whole text.
TEST_F(CriteriaPanelTest, ContextMenuActsOnTheSelectionAndTheCaret) {
    struct MenuCase {
        const char* action;
        int selectFrom; // caret index; a selection of two digits from there when `select`
        bool select;
        QString clipboard; // before
        QString text;      // after
        QString copied;    // the clipboard after
    };
    const MenuCase cases[] = {
        {"Delete", 1, true, "", "14", ""},
        {"Copy", 1, true, "", "1234", "23"},
        {"Cut", 1, true, "", "14", "23"},
        {"Paste", 2, false, "9", "12934", "9"},
    };
    for (const MenuCase& c : cases) {
        ui::CriterionEdit* editor = TypedInto("PORTS", "1234");
        QApplication::clipboard()->setText(c.clipboard);
        // Home drops the selection and puts the caret at 0, so the Right keys below count from
        // there. From index 1, two Shift+Right select 23 of 1234, and Delete and Cut leave 14.
        // With the caret at 2 and nothing selected, pasting 9 gives 12934.
        display::Key(Qt::Key_Home);
        for (int i = 0; i < c.selectFrom; ++i) {
            display::Key(Qt::Key_Right);
        }
        if (c.select) {
            display::Key(Qt::Key_Right, Qt::ShiftModifier);
            display::Key(Qt::Key_Right, Qt::ShiftModifier);
        }
        EXPECT_TRUE(display::ChooseFromContextMenu(editor, {10, 10}, c.action)) << c.action;
        EXPECT_EQ(editor->text(), c.text) << c.action;
        EXPECT_EQ(QApplication::clipboard()->text(), c.copied) << c.action;
        EXPECT_EQ(display::FocusWidget(), editor) << c.action;
        ClickResultList();
    }
}

TEST_F(CriteriaPanelTest, DismissedContextMenuLeavesTheCaretForTheNextDigit) {
    ui::CriterionEdit* editor = TypedInto("UART", "12");
    EXPECT_FALSE(display::ChooseFromContextMenu(editor, {10, 10}, "no such action"));
    EXPECT_EQ(editor->selectedText(), "");
    display::Type("3");
    EXPECT_EQ(editor->text(), "123");
}

TEST_F(CriteriaPanelTest, DeletingEverythingShowsZeroWithTheCaretBeforeIt) {
    ui::CriterionEdit* editor = TypedInto("MAXRAM", "512");
    display::Key(Qt::Key_A, Qt::ControlModifier);
    display::Key(Qt::Key_Delete);
    EXPECT_EQ(editor->text(), "0");
    EXPECT_EQ(editor->cursorPosition(), 0);
}

TEST_F(CriteriaPanelTest, FocusByKeyboardSelectsTheWholeText) {
    ui::CriterionEdit* editor = TypedInto("USB", "42");
    display::Key(Qt::Key_Tab);
    display::Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(display::FocusWidget(), editor);
    EXPECT_EQ(editor->selectedText(), "42");

    // Takes the focus away first, so the click is what brings it back; unlike the Tab key it must
    // not select the text.
    ClickResultList();
    display::Click(editor, QPoint(4, 10));
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->selectedText(), "") << "a press in the text places the caret";
}

TEST_F(CriteriaPanelTest, ButtonPairSitsInsideTheRightEndOfTheBorder) {
    ui::CriterionEdit* editor = Editor("MAXRAM");
    auto* buttons = editor->findChild<QWidget*>("SpinButtons");
    ASSERT_NE(buttons, nullptr);
    const int frame = editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, editor);
    // The pair is as wide as the style's scroll bar, but at most 15 pixels. In an editor of 60 by
    // 23 with a frame of 2 and a width of 15 it stands at x 43, y 2 and is 19 high.
    const int width =
        std::min(editor->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, editor), 15);
    EXPECT_EQ(buttons->geometry(), QRect(60 - frame - width, frame, width, 23 - 2 * frame));
    EXPECT_EQ(editor->textMargins().right(), width) << "text ends left of the buttons";
}

// Holds the left button on a half of the editor's button pair; the test ticks
// the repeat itself, so the count never depends on the machine's speed.
class HeldButton {
public:
    HeldButton(ui::CriterionEdit* editor, bool upper) {
        buttons_ = editor->findChild<QWidget*>("SpinButtons");
        timer_ = buttons_->findChild<QTimer*>("SpinRepeat");
        at_ = Half(upper);
        display::Press(buttons_, at_);
    }
    // Releases where the pointer was last moved to, also when a failed ASSERT leaves the test
    // early, so no press stays held for the next test.
    ~HeldButton() { display::Release(buttons_, at_); }

    QPoint Half(bool upper) const {
        return {buttons_->width() / 2, upper ? 1 : buttons_->height() - 2};
    }
    // Off the pair altogether, left of it over the editor's text.
    QPoint Outside() const { return {-20, at_.y()}; }
    void MoveTo(QPoint at) {
        at_ = at;
        display::DragTo(buttons_, at);
    }
    // Calls the repeat by name through Qt's meta-object system instead of waiting for the timer.
    void Tick() { QMetaObject::invokeMethod(buttons_, "Repeat"); }
    QTimer* timer() const { return timer_; }

private:
    QWidget* buttons_;
    QTimer* timer_;
    QPoint at_;
};

TEST_F(CriteriaPanelTest, HoldingTheUpperButtonRepeatsAt400ThenEvery100Ms) {
    ui::CriterionEdit* editor = Editor("PORTS");
    ASSERT_EQ(display::FocusWidget(), harness.window->ListBox1);
    {
        // The inner block bounds the hold: at its end the destructor releases the button, and the
        // timer check after it sees the released state.
        HeldButton held(editor, true);
        EXPECT_TRUE(editor->hasFocus()) << "a press on the pair focuses the editor";
        EXPECT_EQ(editor->text(), "1") << "the step comes on the press";
        ASSERT_NE(held.timer(), nullptr);
        EXPECT_TRUE(held.timer()->isActive());
        EXPECT_EQ(held.timer()->interval(), 400);
        held.Tick(); // 400 ms
        EXPECT_EQ(editor->text(), "2");
        EXPECT_EQ(held.timer()->interval(), 100);
        // Six more ticks take 2 to 8: one step at 0 ms for the press, one at 400 ms, then one
        // every 100 ms up to 1000 ms.
        for (int tick = 0; tick < 6; ++tick) { // 500 ... 1000 ms
            held.Tick();
        }
        EXPECT_EQ(editor->text(), "8");

        held.MoveTo(held.Half(false)); // off the pressed half: paused
        held.Tick();
        EXPECT_EQ(editor->text(), "8");
        held.MoveTo(held.Half(true)); // back: resumes without a new delay
        EXPECT_EQ(held.timer()->interval(), 100);
        held.Tick();
        EXPECT_EQ(editor->text(), "9");

        held.MoveTo(held.Outside()); // off the pair: paused too
        held.Tick();
        held.Tick();
        EXPECT_EQ(editor->text(), "9");
        held.MoveTo(held.Half(true));
        held.Tick();
        EXPECT_EQ(editor->text(), "10");
    }
    EXPECT_FALSE(editor->findChild<QTimer*>("SpinRepeat")->isActive()) << "stops on release";
}

TEST_F(CriteriaPanelTest, EachPressOfADoubleClickSteps) {
    ui::CriterionEdit* editor = Editor("PORTS");
    auto* buttons = editor->findChild<QWidget*>("SpinButtons");
    // Qt reports the second press of a double click as a double-click event instead of a press, so
    // the pair must step on both kinds; two presses from 0 give 2.
    display::DoubleClick(buttons, {buttons->width() / 2, 1});
    EXPECT_EQ(editor->text(), "2");
}

TEST_F(CriteriaPanelTest, PressOnTheLowerHalfStepsDown) {
    ui::CriterionEdit* editor = TypedInto("MAXRAM", "300");
    HeldButton held(editor, false);
    EXPECT_EQ(editor->text(), "172");
}

// Down from 0 changes nothing, so what the focus selected stays selected.
TEST_F(CriteriaPanelTest, APressOnThePairOfAnUnfocusedEditorSelectsItsText) {
    ui::CriterionEdit* editor = Editor("PORTS");
    ASSERT_FALSE(editor->hasFocus());
    {
        HeldButton held(editor, false);
        EXPECT_TRUE(editor->hasFocus());
    }
    EXPECT_EQ(editor->text(), "0");
    EXPECT_EQ(editor->selectedText(), "0");
}

TEST_F(CriteriaPanelTest, SearchHonoursEveryMinimumAndOnlyWhenRun) {
    // A device at the minimums, and per feature one that falls one short.
    const std::vector<std::string> at = {"384", "768", "3", "8", "10", "96", "1", "1", "2", "2"};
    harness.AddDevice("P18A.KDI", at);
    for (std::size_t i = 0; i < at.size(); ++i) {
        std::vector<std::string> values = at;
        // Lowers one feature and leaves the nine others at their minimum: P18B0 has 383 where 384
        // is asked. If the search left out one of the minimums, the matching P18B device would
        // appear in the list.
        values[i] = std::to_string(std::stoi(values[i]) - 1);
        harness.AddDevice("P18B" + std::to_string(i) + ".KDI", values);
    }
    ui::TfmMain& window = *harness.window;
    for (std::size_t i = 0; i < at.size(); ++i) {
        TypedInto(kKeys[i], QString::fromStdString(at[i]));
    }
    EXPECT_EQ(harness.Listed(), QStringList{"P18F4550.KDI"}) << "no search until asked";

    display::Key(Qt::Key_Return);
    EXPECT_EQ(harness.files.searches, 1) << "Enter in an editor starts nothing";

    display::Click(window.Button1, {10, 10});
    EXPECT_EQ(harness.Listed(), QStringList{"P18A.KDI"});
}

} // namespace
} // namespace pic
