/*
 * Plays a window case against a real window through a WindowDriver. The driver is started with the
 * case devices, then each step's input is performed and the window is read again and again until
 * it shows what the step expects, or a time limit passes. One comparison serves both uses: silent
 * while waiting, and reporting when a difference must become a test failure. A closing Tab proves
 * that earlier input was handled, after which the last step's lasting expectations are compared
 * once more.
 */
#include "WindowCase.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

namespace pic::test::cases {

namespace {

// Takes its own copy, so the caller's list keeps its order. With both sides sorted, the order of
// names is ignored, but a missing or repeated name still differs.
Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

void Perform(const Input& input, WindowDriver& driver) {
    switch (input.kind) {
    case Input::Kind::Key:
        // A count of 0 sends nothing, so such a step only checks what the window already shows.
        for (int i = 0; i < input.times; ++i) {
            driver.Key(input.text);
        }
        break;
    case Input::Kind::Type:
        driver.Type(input.text);
        break;
    case Input::Kind::Click:
        driver.Click(input.target);
        break;
    case Input::Kind::RightClick:
        driver.RightClick(input.target);
        break;
    case Input::Kind::Wheel:
        // The sign gives the direction: in the cases -1 moves the series to the next item, and 1
        // raises an editor by a step.
        driver.Wheel(input.target, input.notches);
        break;
    case Input::Kind::AnotherWindow:
        driver.VisitAnotherWindow();
        break;
    case Input::Kind::Composed:
        driver.Compose(input.text, input.composed);
        break;
    case Input::Kind::Minimised:
        driver.MinimiseAndRestore();
        break;
    case Input::Kind::Pasted:
        driver.Paste(input.text);
        break;
    }
}

// The phrases ending in "of" are completed by the target's key in Describe, as in "the upper
// button of PORTS".
const char* NameOf(Target::Control control) {
    switch (control) {
    case Target::Control::Search:
        return "Search";
    case Target::Control::SeriesField:
        return "the series field";
    case Target::Control::SeriesArrow:
        return "the series list's arrow";
    case Target::Control::SeriesItem:
        return "the series item";
    case Target::Control::ResultList:
        return "the result list";
    case Target::Control::EditorText:
        return "the text of";
    case Target::Control::PairUpper:
        return "the upper button of";
    case Target::Control::PairLower:
        return "the lower button of";
    }
    return "";
}

std::string Describe(const Input& input) {
    switch (input.kind) {
    case Input::Kind::Key:
        return "key " + input.text + (input.times > 1 ? " x" + std::to_string(input.times) : "");
    case Input::Kind::Type:
        return "typing \"" + input.text + "\"";
    case Input::Kind::Click:
        return std::string("a click on ") + NameOf(input.target.control) + " " + input.target.key;
    case Input::Kind::RightClick:
        return std::string("a right-click on ") + NameOf(input.target.control) + " " +
               input.target.key;
    case Input::Kind::Wheel:
        return "the wheel " + std::to_string(input.notches) + " on " +
               NameOf(input.target.control) + " " + input.target.key;
    case Input::Kind::AnotherWindow:
        return "a visit to another window";
    case Input::Kind::Composed:
        return "composing " + input.composed + " with " + input.text;
    case Input::Kind::Minimised:
        return "minimising and restoring the window";
    case Input::Kind::Pasted:
        return "pasting \"" + input.text + "\"";
    }
    return "";
}

// Whether the window shows what is expected; with `report`, each difference
// is a failure.
bool Shows(const Expect& expect, WindowDriver& driver, bool report, const std::string& where) {
    bool all = true;
    // Notes a difference and carries on, so a reporting call lists each one instead of stopping at
    // the first.
    const auto check = [&](const auto& expected, const auto& actual, const char* what) {
        if (expected != actual) {
            all = false;
            if (report) {
                ADD_FAILURE() << where << ": " << what << " is " << ::testing::PrintToString(actual)
                              << ", expected " << ::testing::PrintToString(expected);
            }
        }
    };
    // An expectation left unset is not compared. One that is set counts even when its value is
    // false, -1 or an empty list.
    if (expect.focus) {
        check(*expect.focus, driver.FocusedName(), "the focus");
    }
    if (expect.series) {
        check(*expect.series, driver.SeriesText(), "the series field");
    }
    if (expect.seriesHighlight) {
        check(*expect.seriesHighlight, driver.SeriesHighlight(), "the series field's highlight");
    }
    if (expect.seriesListOpen) {
        check(*expect.seriesListOpen, driver.SeriesListOpen(), "the series list open");
    }
    if (expect.menuOpen) {
        check(*expect.menuOpen, driver.MenuOpen(), "a menu open");
    }
    if (expect.listed) {
        check(Sorted(*expect.listed), Sorted(driver.Listed()), "the result list");
    }
    if (expect.selectedResult) {
        check(*expect.selectedResult, driver.SelectedResult(), "the selected result");
    }
    for (const auto& [key, text] : expect.editors) {
        check(text, driver.EditorText(key), key.c_str());
    }
    for (const auto& [key, text] : expect.highlights) {
        // The joined string is a temporary that lives until this call ends, long enough for the
        // pointer passed to check.
        check(text, driver.EditorHighlight(key), (key + "'s highlight").c_str());
    }
    for (const auto& [key, caret] : expect.carets) {
        check(caret, driver.EditorCaret(key), (key + "'s caret").c_str());
    }
    return all;
}

// Waits until the window shows it, for a bound meant only for a hang: a
// case never depends on how fast the machine is.
void ExpectShown(const Expect& expect, WindowDriver& driver, const std::string& where) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The first read comes before any pause, so an expectation that nothing changes passes at
    // once; the check after the last step is what catches a late change.
    while (!Shows(expect, driver, false, where)) {
        if (std::chrono::steady_clock::now() > end) {
            // Reads the window afresh, so the failures describe its present state. They are not
            // fatal, and the case goes on to its next step.
            Shows(expect, driver, true, where);
            return;
        }
        driver.Pause(20);
    }
}

} // namespace

void RunWindowCase(const WindowCase& windowCase, WindowDriver& driver) {
    driver.Start(CaseDevices());
    for (std::size_t i = 0; i < windowCase.steps.size(); ++i) {
        const Step& step = windowCase.steps[i];
        const std::string where = "step " + std::to_string(i + 1) + ", " + Describe(step.input);
        try {
            Perform(step.input, driver);
        } catch (const std::exception& error) {
            // FAIL returns from this function, so neither the later steps nor the closing Tab run
            // after input that could not be performed.
            FAIL() << where << ": " << error.what();
        }
        ExpectShown(step.expect, driver, where);
        // Stops for a fatal failure or a skip raised anywhere in the test so far, also inside the
        // driver. A step that merely timed out does not stop the case.
        if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) {
            return;
        }
    }
    // Without steps there is no last expectation, and back() below needs one.
    if (windowCase.steps.empty()) {
        return;
    }
    // Input is handled in order: once a Tab has visibly moved the focus,
    // every step before it has been handled, and what the last step left
    // (a search that did not run, a text that did not change) still stands.
    const std::string before = driver.FocusedName();
    driver.Key("Tab");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (driver.FocusedName() == before && std::chrono::steady_clock::now() < end) {
        driver.Pause(20);
    }
    EXPECT_NE(driver.FocusedName(), before) << "a Tab from " << before << " was not handled";
    Expect settled = windowCase.steps.back().expect;
    // The Tab itself may change the focus, highlights, carets and menu, so these are dropped from
    // the copy. Texts, listed devices and the selected result must still match.
    settled.focus.reset();
    settled.seriesHighlight.reset();
    settled.menuOpen.reset();
    settled.highlights.clear();
    settled.carets.clear();
    // One read is enough here, with no waiting. Example: with HPWM at 2, Up on the first series
    // must search nothing, so six devices stay listed; a late search would leave two and fail
    // here.
    EXPECT_TRUE(Shows(settled, driver, true, "after the last step"));
}

} // namespace pic::test::cases
