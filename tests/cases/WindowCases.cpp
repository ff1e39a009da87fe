// The cases both windows run. Where a case must show that a search did not
// run, it first raises the HPWM minimum, which searches nothing: a search
// that then runs shows fewer devices.
#include "WindowCase.h"

namespace pic::test::cases {

namespace {

const std::string kAll = "All PIC\u00ae series";
const std::string k18 = "18 series PIC\u00ae";
const std::string k16 = "16 series PIC\u00ae";
const std::string k10And12 = "10 & 12 PIC\u00ae";

const Names kEvery = {"P10F200.KDI",  "P12F675.KDI", "P16F84A.KDI",
                      "P16F877A.KDI", "P18F452.KDI", "P18F4550.KDI"};
const Names k18Devices = {"P18F452.KDI", "P18F4550.KDI"};
const Names k16Devices = {"P16F84A.KDI", "P16F877A.KDI"};
const Names k10And12Devices = {"P10F200.KDI", "P12F675.KDI"};
// With the HPWM minimum at 2: another list in every series.
const Names kEveryWithHpwm = {"P16F877A.KDI", "P18F4550.KDI"};
const Names k18WithHpwm = {"P18F4550.KDI"};
const Names k16WithHpwm = {"P16F877A.KDI"};
const Names k10And12WithHpwm = {};

Input Key(std::string chord, int times = 1) {
    return {Input::Kind::Key, std::move(chord), times};
}
// No input: what the window shows as it starts.
Input NoInput() {
    return {Input::Kind::Key, "Tab", 0};
}
Input Type(std::string text) {
    return {Input::Kind::Type, std::move(text)};
}
Input Pasted(std::string text) {
    return {Input::Kind::Pasted, std::move(text)};
}
Input Click(Target::Control control, std::string key = "") {
    return {Input::Kind::Click, "", 1, {control, std::move(key)}};
}
Input Wheel(Target::Control control, int notches, std::string key = "") {
    return {Input::Kind::Wheel, "", 1, {control, std::move(key)}, notches};
}
Input RightClick(Target::Control control, std::string key = "") {
    return {Input::Kind::RightClick, "", 1, {control, std::move(key)}};
}
Input AnotherWindow() {
    return {Input::Kind::AnotherWindow, ""};
}
// The keys in X's names, and the character the system composes of them.
Input Composed(std::string keys, std::string composed) {
    return {
        .kind = Input::Kind::Composed, .text = std::move(keys), .composed = std::move(composed)};
}
Input MinimisedAndRestored() {
    return {Input::Kind::Minimised, ""};
}

// From the start's focus on the result list, Shift+Tab reaches HPWM and
// selects its 0: the minimum typed over it, then three Tabs on to the series
// field (past the result list and Search), whose text they highlight.
std::vector<Step> HpwmAtTwoThenSeriesField() {
    return {
        {Key("shift+Tab"), {.focus = "HPWM"}},
        {Type("2"), {.listed = kEvery, .editors = {{"HPWM", "2"}}}},
        {Key("Tab", 3), {.focus = "Series", .seriesHighlight = kAll}},
    };
}

// Everything selected and the text typed over it, in the editor with the focus.
std::vector<Step> Retyped(const std::string& key, const std::string& text,
                          const std::string& shown) {
    return {{Key("ctrl+a"), {}}, {Type(text), {.editors = {{key, shown}}}}};
}

// From MAXRAM to HPWM: Page Up, Page Down and Enter change nothing, Up steps
// by the feature's step; then Tab on.
std::vector<Step> EachEditorStepsUpByItsStep() {
    const std::pair<const char*, const char*> steps[] = {
        {"MAXRAM", "128"}, {"MAXCODE", "256"}, {"PORTS", "1"}, {"ADC", "1"},  {"ADRES", "1"},
        {"EEPROM", "32"},  {"UART", "1"},      {"USB", "1"},   {"MSSP", "1"}, {"HPWM", "1"},
    };
    std::vector<Step> walk = {{Key("Tab", 3), {.focus = "MAXRAM"}}};
    for (const auto& [key, stepped] : steps) {
        if (walk.size() > 1) {
            walk.push_back({Key("Tab"), {.focus = key}});
        }
        for (const char* inert : {"Prior", "Next", "Return"}) {
            walk.push_back({Key(inert), {.editors = {{key, "0"}}}});
        }
        walk.push_back({Key("Up"), {.editors = {{key, stepped}}}});
    }
    walk.push_back({Key("Down", 2), {.listed = kEvery, .editors = {{"HPWM", "0"}}}});
    return walk;
}

std::vector<Step> Then(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> steps;
    for (const std::vector<Step>& part : parts) {
        steps.insert(steps.end(), part.begin(), part.end());
    }
    return steps;
}

} // namespace

const std::vector<Device>& CaseDevices() {
    static const std::vector<Device> devices = {
        {"P10F200.KDI", {"16", "256", "1", "0", "0", "0", "0", "0", "0", "0"}},
        {"P12F675.KDI", {"64", "1024", "6", "4", "10", "128", "0", "0", "0", "0"}},
        {"P16F84A.KDI", {"68", "1024", "13", "0", "0", "64", "0", "0", "0", "0"}},
        {"P16F877A.KDI", {"368", "8192", "33", "8", "10", "256", "1", "0", "1", "2"}},
        {"P18F452.KDI", {"1536", "16384", "34", "8", "10", "256", "1", "0", "1", "1"}},
        {"P18F4550.KDI", {"2048", "16384", "35", "13", "10", "256", "1", "1", "1", "2"}},
    };
    return devices;
}

const std::vector<WindowCase>& WindowCases() {
    using C = Target::Control;
    static const std::vector<WindowCase> cases = {
        {"StartsWithEveryDeviceAllSeriesAndTheFocusOnTheResults",
         {{NoInput(),
           {.focus = "Matching devices",
            .series = kAll,
            .listed = kEvery,
            .selectedResult = -1,
            .editors = {{"MAXRAM", "0"}, {"HPWM", "0"}}}}}},

        {"TabVisitsSearchTheSeriesTheTenEditorsAndTheResults",
         {{Key("Tab"), {.focus = "Search"}},
          {Key("Tab"), {.focus = "Series", .seriesHighlight = kAll}},
          {Key("Tab"), {.focus = "MAXRAM", .highlights = {{"MAXRAM", "0"}}}},
          {Key("Tab", 9), {.focus = "HPWM", .highlights = {{"HPWM", "0"}}}},
          {Key("Tab"), {.focus = "Matching devices"}},
          {Key("shift+Tab", 2), {.focus = "MSSP"}}}},

        {"TypingCompletesToTheFirstItemAndSearchesEachChange",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Type("1"),
           {.series = k18, .seriesHighlight = "8 series PIC\u00ae", .listed = k18Devices}},
          {Type("6"),
           {.series = k16, .seriesHighlight = " series PIC\u00ae", .listed = k16Devices}},
          {Type("a"), {.series = "16a", .listed = k16Devices}}, // begins no item
          {Click(C::Search), {.listed = kEvery}}}},

        // The list opened keeps the keys in the field: typing completes and
        // searches, Enter closes the list and keeps the field's choice.
        {"ComingBackIntoTheFieldByKeyboardHighlightsItWhole",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Type("1"), {.series = k18, .seriesHighlight = "8 series PIC\u00ae"}},
          {Key("Tab"), {.focus = "MAXRAM"}},
          {Key("shift+Tab"), {.focus = "Series", .seriesHighlight = k18}}}},

        {"TypingIntoTheOpenListCompletesAndEnterKeepsTheChoice",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Key("alt+Down"), {.seriesListOpen = true}},
          {Type("1"), {.series = k18, .listed = k18Devices}},
          {Type("6"), {.series = k16, .seriesListOpen = true, .listed = k16Devices}},
          {Key("Return"), {.series = k16, .seriesListOpen = false, .listed = k16Devices}}}},

        {"AStepHighlightsTheWholeTextSoBackspaceEmptiesIt",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Key("Down"), {.series = k18, .seriesHighlight = k18, .listed = k18Devices}},
          {Key("BackSpace"), {.series = "", .listed = k18Devices}},
          // No item selected: the arrow selects the one selected last.
          {Key("Down"), {.series = k18, .seriesHighlight = k18, .listed = k18Devices}},
          {Key("Down"), {.series = k16, .seriesHighlight = k16, .listed = k16Devices}},
          {Type("1"),
           {.series = k18, .seriesHighlight = "8 series PIC\u00ae", .listed = k18Devices}}}},

        {"ArrowsStepOnceAndChoosingAllAgainSearchesEverySeries",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Key("Down"), {.series = k18, .listed = k18Devices}},
          {Key("Down", 2), {.series = k10And12, .listed = k10And12Devices}},
          {Key("Up", 3), {.series = kAll, .listed = kEvery}}}},

        // No change, no search: Up on the first item.
        {"UpOnTheFirstItemSearchesNothing",
         Then({HpwmAtTwoThenSeriesField(), {{Key("Up"), {.series = kAll, .listed = kEvery}}}})},

        // No change, no search: Down on the last item, the list closed and open.
        {"DownOnTheLastItemSearchesNothing",
         Then({HpwmAtTwoThenSeriesField(),
               {{Key("Next"), {.series = k10And12, .listed = k10And12WithHpwm}},
                {Key("Tab", 10), {.focus = "HPWM"}},
                {Type("0"), {.editors = {{"HPWM", "0"}}}},
                {Key("shift+Tab", 10), {.focus = "Series"}},
                {Key("Down"), {.series = k10And12, .listed = k10And12WithHpwm}},
                {Key("alt+Down"), {.seriesListOpen = true}},
                {Key("Down"), {.series = k10And12, .listed = k10And12WithHpwm}},
                {Key("alt+Up"), {.seriesListOpen = false, .listed = k10And12WithHpwm}}}})},

        {"PageKeysGoToTheEndsAndArrowsFromNoItemToTheOneSelectedLast",
         Then({HpwmAtTwoThenSeriesField(),
               {{Key("Next"), {.series = k10And12, .listed = k10And12WithHpwm}},
                {Key("Prior"), {.series = kAll, .listed = kEveryWithHpwm}},
                {Key("Down", 2), {.series = k16, .listed = k16WithHpwm}},
                {Key("ctrl+a"), {.seriesHighlight = k16}},
                {Type("x"), {.series = "x", .listed = k16WithHpwm}},
                {Click(C::Search), {.series = "x", .listed = kEveryWithHpwm}},
                {Key("Tab"), {.focus = "Series", .series = "x"}},
                {Key("Up"), {.series = k16, .seriesHighlight = k16, .listed = k16WithHpwm}}}})},

        {"EnterSearchesOnlyFromSearch", Then({HpwmAtTwoThenSeriesField(),
                                              {{Key("Return"), {.series = kAll, .listed = kEvery}},
                                               {Key("shift+Tab"), {.focus = "Search"}},
                                               {Key("Return"), {.listed = kEveryWithHpwm}}}})},

        {"CtrlBackspaceDeletesNoWord",
         {{Key("Tab", 6), {.focus = "ADC"}},
          {Type("1234"), {.editors = {{"ADC", "1234"}}}},
          {Key("ctrl+BackSpace"), {.editors = {{"ADC", "1234"}}}},
          {Key("shift+Tab", 4), {.focus = "Series"}},
          {Key("End"), {.seriesHighlight = ""}},
          {Key("ctrl+BackSpace"), {.series = kAll, .listed = kEvery}}}},

        {"UndoIsOneLevelAndUndoAgainRedoes",
         {{Key("Tab", 6), {.focus = "ADC", .highlights = {{"ADC", "0"}}}},
          {Type("1234"), {.editors = {{"ADC", "1234"}}}},
          {Key("ctrl+z"), {.editors = {{"ADC", "0"}}}},
          {Key("ctrl+z"), {.editors = {{"ADC", "1234"}}}}}},

        {"UndoAfterTypingOverALongerValueGivesItBack",
         {{Key("Tab", 6), {.focus = "ADC"}},
          {Type("1234"), {.editors = {{"ADC", "1234"}}}},
          {Key("Tab"), {.focus = "ADRES"}},
          {Key("shift+Tab"), {.focus = "ADC", .highlights = {{"ADC", "1234"}}}},
          {Type("56"), {.editors = {{"ADC", "56"}}}},
          {Key("ctrl+z"), {.editors = {{"ADC", "1234"}}}}}},

        {"UndoHighlightsTheTextItPutsBack",
         {{Key("Tab", 6), {.focus = "ADC"}},
          {Type("1234"), {.editors = {{"ADC", "1234"}}}},
          {Key("Home"), {.carets = {{"ADC", 0}}}},
          {Key("Right"), {.carets = {{"ADC", 1}}}},
          {Key("shift+Right", 2), {.highlights = {{"ADC", "23"}}}},
          {Type("9"), {.editors = {{"ADC", "194"}}}},
          {Key("ctrl+z"), {.editors = {{"ADC", "1234"}}, .highlights = {{"ADC", "23"}}}},
          {Type("5"), {.editors = {{"ADC", "154"}}}}}},

        {"CtrlShiftZUndoesAsCtrlZ",
         {{Key("Tab", 6), {.focus = "ADC", .highlights = {{"ADC", "0"}}}},
          {Type("56"), {.editors = {{"ADC", "56"}}}},
          {Key("ctrl+z"), {.editors = {{"ADC", "0"}}}},
          {Key("ctrl+shift+z"), {.editors = {{"ADC", "56"}}}},
          {Key("ctrl+y"), {.editors = {{"ADC", "56"}}}}}},

        // A key that the editors and the series field take for nothing
        // (Page Up, Page Down, Alt+Enter) leaves the character typed after it.
        {"AKeyTakenForNothingLeavesTheNextCharacter",
         {{Key("Tab", 6), {.focus = "ADC"}},
          {Type("5"), {.editors = {{"ADC", "5"}}}},
          {Key("Prior"), {.editors = {{"ADC", "5"}}}},
          {Type("7"), {.editors = {{"ADC", "57"}}}},
          {Key("Next"), {.editors = {{"ADC", "57"}}}},
          {Type("8"), {.editors = {{"ADC", "578"}}}},
          {Key("shift+Tab", 4), {.focus = "Series"}},
          {Key("ctrl+a"), {.seriesHighlight = kAll}},
          {Key("alt+Return"), {.series = kAll}},
          {Type("1"), {.series = k18}}}},

        // Alt+Backspace is the system's edit's undo, never a Backspace.
        {"AltBackspaceInTheSeriesFieldDeletesNothing",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Key("End"), {.seriesHighlight = ""}},
          {Key("alt+BackSpace"), {.series = kAll, .listed = kEvery}}}},

        {"ThePairsPressFocusesTheEditorWithItsTextSelected",
         {{Click(C::PairLower, "PORTS"),
           {.focus = "PORTS", .editors = {{"PORTS", "0"}}, .highlights = {{"PORTS", "0"}}}},
          {Click(C::PairUpper, "PORTS"), {.editors = {{"PORTS", "1"}}}},
          {Click(C::EditorText, "ADC"), {.focus = "ADC", .highlights = {{"ADC", ""}}}}}},

        {"TheWheelStepsOnlyTheControlWithTheFocus",
         {{Wheel(C::SeriesField, -1), {.focus = "Matching devices"}},
          {Wheel(C::EditorText, 1, "PORTS"), {.focus = "Matching devices"}},
          {Key("Tab"), {.focus = "Search", .series = kAll, .editors = {{"PORTS", "0"}}}},
          {Key("shift+Tab"), {.focus = "Matching devices"}},
          {Key("Tab", 2), {.focus = "Series", .series = kAll, .listed = kEvery}},
          {Wheel(C::SeriesField, -1), {.series = k18, .listed = k18Devices}},
          {Wheel(C::SeriesField, -1), {.series = k16, .listed = k16Devices}},
          {Wheel(C::SeriesField, 1), {.series = k18, .listed = k18Devices}},
          {Key("Tab", 3), {.focus = "PORTS"}},
          {Wheel(C::EditorText, 1, "PORTS"), {.editors = {{"PORTS", "1"}}}},
          {Wheel(C::EditorText, -1, "PORTS"), {.series = k18, .editors = {{"PORTS", "0"}}}}}},

        // The button pair is part of its editor: the wheel over it steps the
        // editor with the focus, one step a notch, as over its text.
        {"TheWheelOverTheButtonPairStepsTheFocusedEditor",
         {{Click(C::EditorText, "PORTS"), {.focus = "PORTS"}},
          {Wheel(C::PairUpper, 2, "PORTS"), {.editors = {{"PORTS", "2"}}}},
          {Wheel(C::PairLower, -1, "PORTS"), {.editors = {{"PORTS", "1"}}}}}},

        {"CompletionIgnoresLetterCase",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Key("Down"), {.series = k18, .listed = k18Devices}},
          {Key("ctrl+a"), {.seriesHighlight = k18}},
          {Type("a"),
           {.series = "all PIC\u00ae series",
            .seriesHighlight = "ll PIC\u00ae series",
            .listed = kEvery}}}},

        {"BackspaceLeavesNoSeriesSoSearchCoversAll",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Key("Down"), {.series = k18, .listed = k18Devices}},
          {Key("BackSpace"), {.series = "", .listed = k18Devices}},
          {Click(C::Search), {.series = "", .listed = kEvery}}}},

        // A pick in the open list highlights the field whole, as the
        // system's drop-down list leaves it: a character typed next
        // completes afresh, by mouse and by keys alike.
        {"APickInTheOpenListHighlightsTheWholeField",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Click(C::SeriesArrow), {.seriesListOpen = true}},
          {Click(C::SeriesItem, k10And12),
           {.series = k10And12,
            .seriesHighlight = k10And12,
            .seriesListOpen = false,
            .listed = k10And12Devices}},
          {Type("1"), {.series = k18, .listed = k18Devices}},
          {Key("alt+Down"), {.seriesListOpen = true}},
          {Key("Down", 2), {.series = k10And12, .listed = k10And12Devices}},
          {Key("Return"),
           {.series = k10And12, .seriesHighlight = k10And12, .seriesListOpen = false}},
          {Type("1"), {.series = k18, .listed = k18Devices}}}},

        // The road of one search: MAXRAM stepped up three times with its
        // button, which searches nothing, then the 18 series picked in the
        // open list with the mouse.
        {"SteppedMinimumTakesEffectWhenASeriesIsPicked",
         {{Click(C::PairUpper, "MAXRAM"), {.focus = "MAXRAM", .editors = {{"MAXRAM", "128"}}}},
          {Click(C::PairUpper, "MAXRAM"), {.editors = {{"MAXRAM", "256"}}}},
          {Click(C::PairUpper, "MAXRAM"), {.listed = kEvery, .editors = {{"MAXRAM", "384"}}}},
          {Key("shift+Tab"), {.focus = "Series"}},
          {Key("alt+Down"), {.seriesListOpen = true}},
          {Click(C::SeriesItem, k18),
           {.series = k18, .seriesListOpen = false, .listed = k18Devices}}}},

        {"DeleteBackspaceAndCutEditAnEditor",
         Then({{{Key("Tab", 3), {.focus = "MAXRAM"}},
                {Type("512"), {.editors = {{"MAXRAM", "512"}}}},
                {Key("Home"), {.carets = {{"MAXRAM", 0}}}},
                {Key("Delete"), {.editors = {{"MAXRAM", "12"}}, .carets = {{"MAXRAM", 0}}}}},
               Retyped("MAXRAM", "512", "512"),
               {{Key("BackSpace"), {.editors = {{"MAXRAM", "51"}}, .carets = {{"MAXRAM", 2}}}}},
               Retyped("MAXRAM", "512", "512"),
               {{Key("ctrl+a"), {.highlights = {{"MAXRAM", "512"}}}},
                {Key("Delete"), {.editors = {{"MAXRAM", "0"}}, .carets = {{"MAXRAM", 0}}}}},
               Retyped("MAXRAM", "512", "512"),
               {{Key("ctrl+a"), {.highlights = {{"MAXRAM", "512"}}}},
                {Key("shift+Delete"), {.editors = {{"MAXRAM", "0"}}, .carets = {{"MAXRAM", 0}}}},
                // What the cut took can be pasted back.
                {Key("ctrl+a"), {.highlights = {{"MAXRAM", "0"}}}},
                {Key("ctrl+v"), {.editors = {{"MAXRAM", "512"}}}}}})},

        {"SignsAreTypedAndOtherCharactersRefused",
         Then({{{Key("Tab", 6), {.focus = "ADC"}},
                {Type("12"), {.editors = {{"ADC", "12"}}}},
                {Type("a .,Z3"), {.editors = {{"ADC", "123"}}}},
                {Key("Home"), {.carets = {{"ADC", 0}}}},
                {Type("+"), {.editors = {{"ADC", "123"}}}}, // +123 is rewritten as 123
                {Key("End"), {.carets = {{"ADC", 3}}}},
                {Type("4"), {.editors = {{"ADC", "1234"}}}},
                {Key("Home"), {.carets = {{"ADC", 0}}}},
                {Type("-"), {.editors = {{"ADC", "0"}}}}}, // -1234 is raised to 0
               Retyped("ADC", "007", "7"),
               Retyped("ADC", "2147483647", "2147483647"),
               {{Key("End"), {.carets = {{"ADC", 10}}}},
                {Type("0"), {.editors = {{"ADC", "0"}}}}}})}, // above 2147483647: 0

        // What runs the series handler, and what does not: each after HPWM
        // is raised, so that a search that runs shows.
        {"SeriesHandlerRunsOnAMousePickInTheOpenList",
         Then({HpwmAtTwoThenSeriesField(),
               {{Click(C::SeriesArrow), {.seriesListOpen = true, .listed = kEvery}},
                {Click(C::SeriesItem, k16),
                 {.series = k16, .seriesListOpen = false, .listed = k16WithHpwm}}}})},

        {"SeriesHandlerRunsOnEachArrowInTheOpenList",
         Then(
             {HpwmAtTwoThenSeriesField(),
              {{Key("alt+Down"), {.seriesListOpen = true}},
               {Key("Down"), {.series = k18, .listed = k18WithHpwm}},
               {Key("Down"), {.series = k16, .listed = k16WithHpwm}},
               {Key("Escape"), {.series = k16, .seriesListOpen = false, .listed = k16WithHpwm}}}})},

        {"SeriesHandlerRunsOnACharacterCompletingToAnotherSeries",
         Then({HpwmAtTwoThenSeriesField(), {{Type("1"), {.series = k18, .listed = k18WithHpwm}}}})},

        {"SeriesHandlerDoesNotRunOnACharacterCompletingToTheSeriesSelected",
         Then({HpwmAtTwoThenSeriesField(),
               {{Type("A"),
                 {.series = kAll, .seriesHighlight = "ll PIC\u00ae series", .listed = kEvery}}}})},

        {"SeriesHandlerDoesNotRunOnACharacterThatBeginsNoSeries",
         Then({HpwmAtTwoThenSeriesField(),
               {{Key("Down"), {.series = k18, .listed = k18WithHpwm}},
                {Key("ctrl+a"), {.seriesHighlight = k18}},
                {Type("q"), {.series = "q", .listed = k18WithHpwm}},
                {Click(C::Search), {.listed = kEveryWithHpwm}}}})},

        // Ctrl+A highlights the field's text and chooses nothing: the series
        // stays chosen for Search, and typing its first character again
        // searches nothing.
        {"CtrlAInTheSeriesFieldKeepsTheSeriesChosen",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Type("1"), {.series = k18, .listed = k18Devices}},
          {Key("shift+Tab", 3), {.focus = "HPWM"}},
          {Type("2"), {.listed = k18Devices, .editors = {{"HPWM", "2"}}}},
          {Key("Tab", 3), {.focus = "Series"}},
          {Key("ctrl+a"), {.series = k18, .seriesHighlight = k18}},
          {Type("1"),
           {.series = k18, .seriesHighlight = "8 series PIC\u00ae", .listed = k18Devices}},
          {Key("ctrl+a"), {.series = k18, .seriesHighlight = k18}},
          {Click(C::Search), {.listed = k18WithHpwm}}}},

        {"SeriesHandlerDoesNotRunOnBackspace",
         Then({HpwmAtTwoThenSeriesField(),
               {{Key("Down"), {.series = k18, .listed = k18WithHpwm}},
                {Key("BackSpace"), {.series = "", .listed = k18WithHpwm}},
                {Click(C::Search), {.listed = kEveryWithHpwm}}}})},

        {"SeriesHandlerDoesNotRunOnDeleteCutOrPaste",
         Then({HpwmAtTwoThenSeriesField(),
               {{Key("ctrl+x"), {.series = "", .listed = kEvery}},
                {Key("ctrl+v", 2), {.series = kAll + kAll, .listed = kEvery}},
                {Key("ctrl+a"), {.seriesHighlight = kAll + kAll}},
                {Key("Delete"), {.series = "", .listed = kEvery}}}})},

        // An edit that is no completion leaves no series selected, as
        // Backspace does: the next search covers every series.
        {"DeletingTheWholeFieldLeavesNoSeries",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Key("Down"), {.series = k18, .listed = k18Devices}},
          {Key("ctrl+a"), {.seriesHighlight = k18}},
          {Key("Delete"), {.series = "", .listed = k18Devices}},
          {Click(C::Search), {.series = "", .listed = kEvery}}}},

        {"AnUndoInTheFieldLeavesNoSeries",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Key("Down"), {.series = k18, .listed = k18Devices}},
          {Key("ctrl+a"), {.seriesHighlight = k18}},
          {Key("Delete"), {.series = ""}},
          {Key("ctrl+z"), {.series = k18, .listed = k18Devices}},
          {Click(C::Search), {.series = k18, .listed = kEvery}}}},

        {"AnUndoAfterACompletionLeavesNoSeries",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Key("Down"), {.series = k18, .listed = k18Devices}},
          {Type("1"), {.series = k18, .seriesHighlight = "8 series PIC\u00ae"}},
          // Nothing to undo: the text and its highlight stay.
          {Key("ctrl+z"),
           {.series = k18, .seriesHighlight = "8 series PIC\u00ae", .listed = k18Devices}},
          {Click(C::Search), {.series = k18, .listed = kEvery}}}},

        // The completion's highlight deleted or cut, the undo gives it back
        // highlighted, as the system's edit does, and chooses nothing.
        {"AnUndoAfterDeletingACompletionGivesItBack",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Type("1"),
           {.series = k18, .seriesHighlight = "8 series PIC\u00ae", .listed = k18Devices}},
          {Key("Delete"), {.series = "1"}},
          {Key("ctrl+z"), {.series = k18, .seriesHighlight = "8 series PIC\u00ae"}},
          {Key("ctrl+x"), {.series = "1"}},
          {Key("ctrl+z"), {.series = k18, .seriesHighlight = "8 series PIC\u00ae"}},
          {Click(C::Search), {.series = k18, .listed = kEvery}}}},

        // Ctrl+Delete deletes from the caret to the end, as the system's
        // edit does, an edit like any other: no series is chosen by it.
        {"CtrlDeleteInTheFieldDeletesToTheEnd",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Key("Down"), {.series = k18, .listed = k18Devices}},
          {Key("Home"), {.seriesHighlight = ""}},
          {Key("Right", 3), {.seriesHighlight = ""}},
          {Key("ctrl+Delete"), {.series = "18 ", .listed = k18Devices}},
          {Key("ctrl+z"), {.series = k18, .seriesHighlight = "series PIC\u00ae"}},
          {Click(C::Search), {.listed = kEvery}}}},

        {"DeleteInsideTheFieldLeavesNoSeries",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Key("Down"), {.series = k18, .listed = k18Devices}},
          {Key("Home"), {.seriesHighlight = ""}},
          {Key("Delete"), {.series = "8 series PIC\u00ae", .listed = k18Devices}},
          {Click(C::Search), {.listed = kEvery}}}},

        // The system's edit gives Ctrl and a letter a meaning only for its
        // clipboard, undo and select-all shortcuts.
        {"ACtrlLetterChangesNothingInTheField",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Key("Down"), {.series = k18, .seriesHighlight = k18, .listed = k18Devices}},
          {Key("ctrl+k"), {.series = k18, .seriesHighlight = k18}},
          {Key("ctrl+e"), {.series = k18, .seriesHighlight = k18}},
          {Key("ctrl+u"), {.series = k18, .seriesHighlight = k18}},
          {Key("ctrl+d"), {.series = k18, .seriesHighlight = k18}},
          {Click(C::Search), {.series = k18, .listed = k18Devices}}}},

        {"ACtrlLetterChangesNothingInAnEditor",
         {{Key("Tab", 6), {.focus = "ADC"}},
          {Type("1234"), {.editors = {{"ADC", "1234"}}}},
          {Key("Home"), {.carets = {{"ADC", 0}}}},
          {Key("Right"), {.carets = {{"ADC", 1}}}},
          {Key("ctrl+k"), {.editors = {{"ADC", "1234"}}, .carets = {{"ADC", 1}}}},
          {Key("ctrl+d"), {.editors = {{"ADC", "1234"}}, .carets = {{"ADC", 1}}}},
          {Key("ctrl+u"), {.editors = {{"ADC", "1234"}}, .carets = {{"ADC", 1}}}},
          {Key("ctrl+e"), {.editors = {{"ADC", "1234"}}, .carets = {{"ADC", 1}}}}}},

        // A character composed of several keys (a dead key and a letter, the
        // Compose key and two more) reaches the editors as typing: refused,
        // as every character but a digit.
        {"AComposedCharacterIsRefusedInAnEditor",
         {{Key("Tab", 3), {.focus = "MAXRAM"}},
          {Type("1"), {.editors = {{"MAXRAM", "1"}}}},
          {Composed("dead_acute e", "\u00e9"), {.editors = {{"MAXRAM", "1"}}}},
          {Type("2"), {.editors = {{"MAXRAM", "12"}}}},
          {Composed("dead_acute space", "'"), {.editors = {{"MAXRAM", "12"}}}},
          {Type("3"), {.editors = {{"MAXRAM", "123"}}}},
          {Composed("Multi_key 1 2", "\u00bd"), {.editors = {{"MAXRAM", "123"}}}},
          {Type("4"), {.editors = {{"MAXRAM", "1234"}}, .carets = {{"MAXRAM", 4}}}}}},

        // ... and the series field as typing, which completes however the
        // character was made.
        {"AComposedCharacterCompletesInTheField",
         Then({HpwmAtTwoThenSeriesField(),
               {{Type("1"), {.series = k18, .listed = k18WithHpwm}},
                {Key("End"), {.seriesHighlight = ""}},
                {Key("BackSpace"), {.series = "18 series PIC"}},
                {Click(C::Search), {.listed = kEveryWithHpwm}},
                {Key("Tab"), {.focus = "Series"}},
                {Key("End"), {.seriesHighlight = ""}},
                {Composed("Multi_key o r", "\u00ae"), {.series = k18, .listed = k18WithHpwm}}}})},

        // Alt+Backspace is the system's edit's undo, as Ctrl+Z, in the
        // editors and the field alike.
        {"AltBackspaceUndoesAsCtrlZ",
         {{Key("Tab", 6), {.focus = "ADC", .highlights = {{"ADC", "0"}}}},
          {Type("56"), {.editors = {{"ADC", "56"}}}},
          {Key("alt+BackSpace"), {.editors = {{"ADC", "0"}}}},
          {Key("alt+BackSpace"), {.editors = {{"ADC", "56"}}}},
          {Key("alt+BackSpace"), {.editors = {{"ADC", "0"}}}},
          {Key("shift+Tab", 4), {.focus = "Series"}},
          {Key("Down"), {.series = k18, .listed = k18Devices}},
          {Key("ctrl+a"), {.seriesHighlight = k18}},
          {Key("Delete"), {.series = ""}},
          {Key("alt+BackSpace"), {.series = k18, .seriesHighlight = k18}},
          {Click(C::Search), {.series = k18, .listed = kEvery}}}},

        // The field's menu: its Undo is Ctrl+Z's, which chooses nothing.
        {"TheFieldMenusUndoChoosesNoSeries",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Type("1"), {.series = k18, .listed = k18Devices}},
          {Key("Delete"), {.series = "1"}},
          {RightClick(C::SeriesField), {.series = "1"}},
          {Key("u"), {.series = k18, .seriesHighlight = "8 series PIC\u00ae"}},
          {Click(C::Search), {.series = k18, .listed = kEvery}}}},

        // After Backspace the field's menu has nothing to undo.
        {"TheFieldMenuAfterABackspaceChoosesNoSeries",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Type("1"), {.series = k18, .listed = k18Devices}},
          {Key("End"), {.seriesHighlight = ""}},
          {Key("BackSpace"), {.series = "18 series PIC"}},
          {RightClick(C::SeriesField), {.series = "18 series PIC"}},
          {Key("u"), {}},
          {Key("Escape"), {.menuOpen = false}},
          {Click(C::Search), {.series = "18 series PIC", .listed = kEvery}}}},

        // Minimised and restored, the field keeps its highlight, so the next
        // character completes from what was typed.
        {"ARestoredWindowKeepsTheFieldsHighlight",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Type("1"), {.series = k18, .seriesHighlight = "8 series PIC\u00ae"}},
          {MinimisedAndRestored(),
           {.focus = "Series", .series = k18, .seriesHighlight = "8 series PIC\u00ae"}},
          {Type("6"), {.series = k16, .listed = k16Devices}}}},

        // A right-click is a press in the text: the focus it brings leaves
        // the caret where it was and highlights nothing, as a left click.
        {"ARightClickFocusesAnEditorWithoutHighlighting",
         {{Key("Tab", 5), {.focus = "PORTS"}},
          {Type("12"), {.editors = {{"PORTS", "12"}}}},
          {Key("Tab"), {.focus = "ADC"}},
          {Type("5"), {.editors = {{"ADC", "5"}}}},
          {Key("ctrl+a"), {.highlights = {{"ADC", "5"}}}},
          {Key("ctrl+c"), {}},
          {RightClick(C::EditorText, "PORTS"), {.focus = "PORTS", .highlights = {{"PORTS", ""}}}},
          {Key("p"), {.editors = {{"PORTS", "125"}}}},
          // A left press between: two right ones in a moment are a double click.
          {Click(C::EditorText, "ADC"), {.focus = "ADC"}},
          {RightClick(C::EditorText, "PORTS"), {.focus = "PORTS", .highlights = {{"PORTS", ""}}}},
          {Key("Escape"), {.menuOpen = false}},
          {Type("7"), {.editors = {{"PORTS", "1257"}}}}}},

        // A paste over typing starts a run of its own: the undo gives the
        // typing back.
        {"AnUndoAfterAPasteOverTypingGivesTheTypingBack",
         {{Key("Tab", 4), {.focus = "MAXCODE"}},
          {Type("123"), {.editors = {{"MAXCODE", "123"}}}},
          {Key("ctrl+a"), {.highlights = {{"MAXCODE", "123"}}}},
          {Key("ctrl+c"), {}},
          {Key("shift+Tab"), {.focus = "MAXRAM", .highlights = {{"MAXRAM", "0"}}}},
          {Type("56"), {.editors = {{"MAXRAM", "56"}}}},
          {Key("ctrl+a"), {.highlights = {{"MAXRAM", "56"}}}},
          {Key("ctrl+v"), {.editors = {{"MAXRAM", "123"}}}},
          {Key("ctrl+z"), {.editors = {{"MAXRAM", "56"}}}}}},

        // A deletion elsewhere starts a run of its own.
        {"AnUndoGivesBackOnlyTheLastDeletion",
         {{Key("Tab", 3), {.focus = "MAXRAM"}},
          {Type("123"), {.editors = {{"MAXRAM", "123"}}}},
          {Key("BackSpace"), {.editors = {{"MAXRAM", "12"}}}},
          {Key("Home"), {.carets = {{"MAXRAM", 0}}}},
          {Key("Delete"), {.editors = {{"MAXRAM", "2"}}}},
          {Key("ctrl+z"), {.editors = {{"MAXRAM", "12"}}}}}},

        // In the field as in the editors, a second undo redoes.
        {"ASecondUndoInTheFieldRedoes",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Type("x"), {.series = "x"}},
          {Type("y"), {.series = "xy"}},
          {Key("Home"), {.seriesHighlight = ""}},
          {Key("Delete"), {.series = "y"}},
          {Key("ctrl+z"), {.series = "xy"}},
          {Key("ctrl+z"), {.series = "y"}}}},

        // A pick of the series chosen before the field was edited is a
        // change: the edit had left none chosen.
        {"APickAfterDeletingTheFieldSearches",
         Then({HpwmAtTwoThenSeriesField(),
               {{Key("Delete"), {.series = "", .listed = kEvery}},
                {Click(C::SeriesArrow), {.seriesListOpen = true}},
                {Click(C::SeriesItem, kAll), {.series = kAll, .listed = kEveryWithHpwm}}}})},

        {"APickAfterDeletingACompletionSearches",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Type("1"), {.series = k18, .listed = k18Devices}},
          {Key("Delete"), {.series = "1"}},
          {Key("Tab", 10), {.focus = "HPWM"}},
          {Type("2"), {.editors = {{"HPWM", "2"}}}},
          {Key("shift+Tab", 10), {.focus = "Series"}},
          {Click(C::SeriesArrow), {.seriesListOpen = true}},
          {Click(C::SeriesItem, k18), {.series = k18, .listed = k18WithHpwm}}}},

        {"SeriesHandlerDoesNotRunOnOpeningAndClosingTheList",
         Then({HpwmAtTwoThenSeriesField(),
               {{Key("alt+Down"), {.seriesListOpen = true}},
                {Key("alt+Up"), {.seriesListOpen = false}},
                {Key("F4"), {.seriesListOpen = true}},
                {Key("F4"), {.seriesListOpen = false}},
                {Key("alt+Down"), {.seriesListOpen = true}},
                {Key("Escape"), {.series = kAll, .seriesListOpen = false, .listed = kEvery}}}})},

        // Tab in the open list closes it and moves on, the series chosen
        // in it kept; Shift+Tab goes back.
        {"TabInTheOpenListClosesItAndMovesOn",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Key("alt+Down"), {.seriesListOpen = true}},
          {Key("Down"), {.series = k18, .listed = k18Devices}},
          {Key("Tab"), {.focus = "MAXRAM", .series = k18, .seriesListOpen = false}},
          {Key("shift+Tab"), {.focus = "Series"}},
          {Key("alt+Down"), {.seriesListOpen = true}},
          {Key("shift+Tab"), {.focus = "Search", .seriesListOpen = false}}}},

        // Shift+F10 and the Menu key open an editor's or the field's menu,
        // whose entries answer their underlined letters.
        {"TheEditMenuByKeyboard",
         {{Key("Tab", 3), {.focus = "MAXRAM"}},
          {Type("123"), {.editors = {{"MAXRAM", "123"}}}},
          {Key("ctrl+a"), {.highlights = {{"MAXRAM", "123"}}}},
          {Key("ctrl+c"), {}},
          {Key("Tab"), {.focus = "MAXCODE", .highlights = {{"MAXCODE", "0"}}}},
          {Key("shift+F10"), {.menuOpen = true}},
          {Key("p"), {.menuOpen = false, .editors = {{"MAXCODE", "123"}}}},
          {Key("Home"), {.highlights = {{"MAXCODE", ""}}}},
          {Key("Menu"), {.menuOpen = true}},
          {Key("a"), {.menuOpen = false, .highlights = {{"MAXCODE", "123"}}}},
          {Type("7"), {.editors = {{"MAXCODE", "7"}}}},
          {Key("shift+Tab", 2), {.focus = "Series"}},
          {Key("Home"), {.seriesHighlight = ""}},
          {Key("shift+F10"), {.menuOpen = true}},
          {Key("a"), {.seriesHighlight = kAll, .menuOpen = false}}}},

        {"UpStepsEachEditorByItsStepAndOtherKeysStepNothing", EachEditorStepsUpByItsStep()},

        {"AStepKeepsTheCaret",
         {{Key("Tab", 3), {.focus = "MAXRAM"}},
          {Type("384"), {.editors = {{"MAXRAM", "384"}}}},
          {Key("Home"), {.carets = {{"MAXRAM", 0}}}},
          {Key("Up"), {.editors = {{"MAXRAM", "512"}}, .carets = {{"MAXRAM", 0}}}},
          {Type("1"), {.editors = {{"MAXRAM", "1512"}}}}}},

        // A user keeps a device's name: Ctrl+C in the results copies the
        // selected one, which a paste into the series field then shows.
        {"CtrlCInTheResultsCopiesTheSelectedName",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Type("1"), {.series = k18, .listed = k18Devices}},
          {Key("shift+Tab", 3), {.focus = "HPWM"}},
          {Type("2"), {.editors = {{"HPWM", "2"}}}},
          {Click(C::Search), {.listed = k18WithHpwm}},
          {Key("shift+Tab"), {.focus = "Matching devices"}},
          {Key("Down"), {.selectedResult = 0}},
          {Key("ctrl+c"), {.selectedResult = 0}},
          {Key("Tab", 2), {.focus = "Series"}},
          {Key("ctrl+a"), {.seriesHighlight = k18}},
          {Key("ctrl+v"), {.series = "P18F4550.KDI"}}}},

        // With no name selected, Ctrl+C in the results copies nothing: a
        // paste gives the text copied before.
        {"CtrlCInTheResultsWithNoneSelectedKeepsTheClipboard",
         {{Key("Tab", 3), {.focus = "MAXRAM"}},
          {Type("123"), {.editors = {{"MAXRAM", "123"}}}},
          {Key("ctrl+a"), {.highlights = {{"MAXRAM", "123"}}}},
          {Key("ctrl+c"), {}},
          {Key("shift+Tab", 3), {.focus = "Matching devices", .selectedResult = -1}},
          {Key("ctrl+c"), {.selectedResult = -1}},
          {Key("Tab", 2), {.focus = "Series"}},
          {Key("ctrl+a"), {.seriesHighlight = kAll}},
          {Key("ctrl+v"), {.series = "123"}}}},

        // The field's own menu, opened and closed, leaves the series chosen:
        // picking it again is no change, so nothing is searched.
        {"TheFieldsMenuLeavesTheSeriesChosen",
         Then({HpwmAtTwoThenSeriesField(),
               {{RightClick(C::SeriesField), {.menuOpen = true}},
                {Key("Escape"), {.menuOpen = false}},
                {Click(C::SeriesArrow), {.seriesListOpen = true}},
                {Click(C::SeriesItem, kAll), {.series = kAll, .listed = kEvery}}}})},

        // Ctrl+Alt is AltGr on many keyboards: Ctrl+Alt+Z undoes nothing.
        {"CtrlAltZUndoesNothing",
         {{Key("Tab", 3), {.focus = "MAXRAM"}},
          {Type("12"), {.editors = {{"MAXRAM", "12"}}}},
          {Key("ctrl+alt+z"), {.editors = {{"MAXRAM", "12"}}}},
          {Key("ctrl+z"), {.editors = {{"MAXRAM", "0"}}}}}},

        // A character past the Basic Multilingual Plane (two UTF-16 units) is
        // one character to Backspace, Delete and the caret's steps.
        {"ACharacterPastTheBasicPlaneIsOneCharacterInTheField",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Pasted("a\U0001F600"), {.series = "a\U0001F600"}},
          {Key("End"), {}},
          {Key("BackSpace"), {.series = "a"}},
          {Pasted("\U00020000b"), {.series = "a\U00020000b"}},
          {Key("Home"), {}},
          {Key("Right", 2), {}},
          {Type("x"), {.series = "a\U00020000xb"}},
          {Key("Left", 2), {}},
          {Key("Delete"), {.series = "axb"}}}},

        // Backspace takes a combining mark off the letter it is on, as the
        // system's edit does; Delete and a step take the letter and its mark.
        {"ACombiningMarkInTheField",
         {{Key("Tab", 2), {.focus = "Series"}},
          {Pasted("xe\u0301y"), {.series = "xe\u0301y"}},
          {Key("End"), {}},
          {Key("Left"), {}},
          {Key("BackSpace"), {.series = "xey"}},
          {Pasted("\u0301"), {.series = "xe\u0301y"}},
          {Key("Home"), {}},
          {Key("Right"), {}},
          {Key("Delete"), {.series = "xy"}},
          {Pasted("e\u0301"), {.series = "xe\u0301y"}},
          {Key("Left"), {}},
          {Type("z"), {.series = "xze\u0301y"}}}},

        {"TheFirstArrowInTheResultsSelectsTheFirstName",
         {{Key("Down"), {.focus = "Matching devices", .selectedResult = 0}}}},

        // Away to another program and back, the focus is where the user left it.
        {"TheFocusComesBackWhereItWasAfterAnotherWindow",
         {{Key("Down"), {.selectedResult = 0}},
          {AnotherWindow(), {.focus = "Matching devices", .selectedResult = 0}},
          {Key("shift+Tab"), {.focus = "HPWM"}},
          {Type("2"), {.editors = {{"HPWM", "2"}}}},
          {AnotherWindow(),
           {.focus = "HPWM",
            .editors = {{"HPWM", "2"}},
            .highlights = {{"HPWM", ""}},
            .carets = {{"HPWM", 1}}}},
          {Key("shift+Tab", 4), {.focus = "EEPROM"}},
          {AnotherWindow(), {.focus = "EEPROM", .highlights = {{"EEPROM", "0"}}}},
          {Key("Tab", 6), {.focus = "Search"}},
          {AnotherWindow(), {.focus = "Search"}},
          {Key("Tab"), {.focus = "Series"}},
          {AnotherWindow(), {.focus = "Series", .series = kAll}}}},
    };
    return cases;
}

std::vector<const WindowCase*> EveryWindowCase() {
    std::vector<const WindowCase*> every;
    for (const WindowCase& windowCase : WindowCases()) {
        every.push_back(&windowCase);
    }
    return every;
}

} // namespace pic::test::cases
