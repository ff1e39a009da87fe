#include "QtPrinting.h"
#include "WindowHarness.h"
#include "ui/NumericSpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace pic {
namespace {

class CriteriaPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.AddDevice("P18F4550.KDI", std::vector<std::string>(10, "1"));
        harness.Open();
    }
    ui::NumericSpinEdit* Editor(const char* key) const {
        auto* editor = harness.window->findChild<ui::NumericSpinEdit*>(key);
        EXPECT_NE(editor, nullptr) << key;
        return editor;
    }
    // Gives the editor the keyboard focus as Tab would, whole text selected.
    ui::NumericSpinEdit* Focused(const char* key) const {
        ui::NumericSpinEdit* editor = Editor(key);
        editor->setFocus(Qt::TabFocusReason);
        return editor;
    }
    test::WindowHarness harness;
};

const char* const kKeys[] = {"MAXRAM", "MAXCODE", "PORTS", "ADC",  "ADRES",
                             "EEPROM", "UART",    "USB",   "MSSP", "HPWM"};

TEST_F(CriteriaPanelTest, TenRowsOfLabelAndEditorInTableOrder) {
    const int steps[] = {128, 256, 1, 1, 1, 32, 1, 1, 1, 1};
    for (int i = 0; i < 10; ++i) {
        ui::NumericSpinEdit* editor = Editor(kKeys[i]);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->parentWidget(), harness.window->Panel3);
        EXPECT_EQ(editor->text(), "0");
        EXPECT_EQ(editor->Value(), 0);
        EXPECT_EQ(editor->increment(), steps[i]);
        EXPECT_EQ(editor->geometry(), QRect(60, 25 * i + 10, 60, 23)) << kKeys[i];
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
        ui::NumericSpinEdit* editor = Focused(c.key);
        editor->setText(c.start);
        for (int i = 0; i < c.ups; ++i) {
            QTest::keyClick(editor, Qt::Key_Up);
        }
        for (int i = 0; i < c.downs; ++i) {
            QTest::keyClick(editor, Qt::Key_Down);
        }
        EXPECT_EQ(editor->text(), c.result) << c.key << " from " << c.start.toStdString();
        editor->setText("0");
    }
}

TEST_F(CriteriaPanelTest, StepDownFromZeroIsNoChange) {
    ui::NumericSpinEdit* editor = Focused("MAXRAM");
    QSignalSpy changes(editor, &QLineEdit::textChanged);
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(editor->text(), "0");
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(CriteriaPanelTest, TypingKeepsTheTextAWholeNumberInRange) {
    struct TypeCase {
        QString typed; // into the whole text, selected
        QString result;
    };
    const TypeCase cases[] = {
        {"384", "384"},      {"007", "7"}, {"2147483647", "2147483647"},
        {"2147483648", "0"}, {"-5", "5"}, // "-" alone reads as no number and turns to 0 at once
        {"+12", "12"},
    };
    for (const TypeCase& c : cases) {
        ui::NumericSpinEdit* editor = Focused("PORTS");
        QTest::keyClicks(editor, c.typed);
        EXPECT_EQ(editor->text(), c.result) << c.typed.toStdString();
        harness.window->ListBox1->setFocus();
    }
}

TEST_F(CriteriaPanelTest, DeletingEverythingShowsZeroWithTheCaretBeforeIt) {
    ui::NumericSpinEdit* editor = Focused("MAXRAM");
    editor->setText("512");
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), "0");
    EXPECT_EQ(editor->cursorPosition(), 0);
}

TEST_F(CriteriaPanelTest, RefusesCharactersOtherThanDigitsAndSignsWithABeep) {
    ui::NumericSpinEdit* editor = Focused("ADC");
    editor->setText("12");
    editor->end(false);
    QSignalSpy beeps(editor, &ui::NumericSpinEdit::keyRefused);
    for (const char* refused : {"a", " ", ".", ",", "Z"}) {
        QTest::keyClicks(editor, refused);
    }
    EXPECT_EQ(editor->text(), "12");
    EXPECT_EQ(beeps.count(), 5);
    QTest::keyClicks(editor, "3");
    EXPECT_EQ(editor->text(), "123");
    EXPECT_EQ(beeps.count(), 5);
}

TEST_F(CriteriaPanelTest, PastedTextIsRewrittenNotFiltered) {
    const QLocale locale = QLocale::system();
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    const std::pair<QString, QString> cases[] = {
        {"12ab", "0"},
        {"1" + decimal + "5", "0"},
        {"1" + group + "234" + group + "567", "1234567"},
        {"  42", "42"},
        {"99999999999", "0"},
    };
    for (const auto& [pasted, result] : cases) {
        ui::NumericSpinEdit* editor = Focused("EEPROM");
        editor->setText("5");
        editor->selectAll();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(editor->text(), result) << pasted.toStdString();
    }
}

TEST_F(CriteriaPanelTest, PageKeysChangeNothingAndWheelStepsOncePerTurn) {
    ui::NumericSpinEdit* editor = Focused("PORTS");
    QTest::keyClick(editor, Qt::Key_PageUp);
    QTest::keyClick(editor, Qt::Key_PageDown);
    EXPECT_EQ(editor->text(), "0");

    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(5, 5), editor->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor, &event);
    };
    wheel(120);
    wheel(360); // however far the wheel turned, one step
    EXPECT_EQ(editor->text(), "2");
    wheel(-120);
    EXPECT_EQ(editor->text(), "1");
}

TEST_F(CriteriaPanelTest, FocusByKeyboardSelectsTheWholeText) {
    ui::NumericSpinEdit* editor = Editor("USB");
    editor->setText("42");
    harness.window->ListBox1->setFocus();
    editor->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(editor->selectedText(), "42");

    harness.window->ListBox1->setFocus();
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(4, 10));
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->selectedText(), "") << "a press in the text places the caret";
}

TEST_F(CriteriaPanelTest, ButtonPairSitsInsideTheRightEndOfTheBorder) {
    ui::NumericSpinEdit* editor = Editor("MAXRAM");
    auto* buttons = editor->findChild<QWidget*>("SpinButtons");
    ASSERT_NE(buttons, nullptr);
    const int frame = editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, editor);
    const int width =
        std::min(editor->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, editor), 15);
    EXPECT_EQ(buttons->geometry(), QRect(60 - frame - width, frame, width, 23 - 2 * frame));
    EXPECT_EQ(editor->textMargins().right(), width) << "text ends left of the buttons";
}

// Holds the left button on a half of the editor's button pair; the test ticks
// the repeat itself, so the count never depends on the machine's speed.
class HeldButton {
public:
    HeldButton(ui::NumericSpinEdit* editor, bool upper) : editor_(editor) {
        buttons_ = editor->findChild<QWidget*>("SpinButtons");
        timer_ = buttons_->findChild<QTimer*>("SpinRepeat");
        at_ = Half(upper);
        QTest::mousePress(buttons_, Qt::LeftButton, {}, at_);
    }
    ~HeldButton() { QTest::mouseRelease(buttons_, Qt::LeftButton, {}, at_); }

    QPoint Half(bool upper) const {
        return {buttons_->width() / 2, upper ? 1 : buttons_->height() - 2};
    }
    void MoveTo(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, buttons_->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(buttons_, &move);
    }
    void Tick() { QMetaObject::invokeMethod(buttons_, "Repeat"); }
    QTimer* timer() const { return timer_; }

private:
    ui::NumericSpinEdit* editor_;
    QWidget* buttons_;
    QTimer* timer_;
    QPoint at_;
};

TEST_F(CriteriaPanelTest, HoldingTheUpperButtonRepeatsAt400ThenEvery100Ms) {
    ui::NumericSpinEdit* editor = Editor("PORTS");
    harness.window->ListBox1->setFocus();
    {
        HeldButton held(editor, true);
        EXPECT_TRUE(editor->hasFocus()) << "a press on the pair focuses the editor";
        EXPECT_EQ(editor->text(), "1") << "the step comes on the press";
        ASSERT_NE(held.timer(), nullptr);
        EXPECT_TRUE(held.timer()->isActive());
        EXPECT_EQ(held.timer()->interval(), 400);
        held.Tick(); // 400 ms
        EXPECT_EQ(editor->text(), "2");
        EXPECT_EQ(held.timer()->interval(), 100);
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
    }
    EXPECT_FALSE(editor->findChild<QTimer*>("SpinRepeat")->isActive()) << "stops on release";
}

TEST_F(CriteriaPanelTest, PressOnTheLowerHalfStepsDown) {
    ui::NumericSpinEdit* editor = Editor("MAXRAM");
    editor->setText("300");
    HeldButton held(editor, false);
    EXPECT_EQ(editor->text(), "172");
}

TEST_F(CriteriaPanelTest, SearchHonoursEveryMinimumAndOnlyWhenRun) {
    // A device at the minimums, and per feature one that falls one short.
    const std::vector<std::string> at = {"384", "768", "3", "8", "10", "96", "1", "1", "2", "2"};
    harness.AddDevice("P18A.KDI", at);
    for (int i = 0; i < 10; ++i) {
        std::vector<std::string> values = at;
        values[i] = std::to_string(std::stoi(values[i]) - 1);
        harness.AddDevice("P18B" + std::to_string(i) + ".KDI", values);
    }
    ui::TfmMain& window = *harness.window;
    for (int i = 0; i < 10; ++i) {
        Editor(kKeys[i])->setText(QString::fromStdString(at[i]));
    }
    EXPECT_EQ(harness.Listed(), QStringList{"P18F4550.KDI"}) << "no search until asked";

    Focused("HPWM");
    QTest::keyClick(Editor("HPWM"), Qt::Key_Return);
    EXPECT_EQ(harness.files.searches, 1) << "Enter in an editor starts nothing";

    QTest::mouseClick(window.Button1, Qt::LeftButton);
    EXPECT_EQ(harness.Listed(), QStringList{"P18A.KDI"});
}

} // namespace
} // namespace pic
