/*
 * Checks which calls ShowSeriesFieldEdit makes on a SeriesFieldView, and in what order. A
 * recording view turns each call into a line of text, so one comparison covers the calls, their
 * arguments and their order, and an extra call fails the test just as a missing one does.
 */
#include "form/SeriesFieldView.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pic::form {
namespace {

// Notes each call as a line, in order.
class RecordingView final : public SeriesFieldView {
public:
    std::vector<std::string> calls;

    void SelectPosition(int position) override {
        calls.push_back("select " + std::to_string(position));
    }
    void SetFieldText(const std::u16string& text) override {
        // Narrows UTF-16 unit by unit, which keeps the text intact only for ASCII such as these
        // tests use.
        calls.push_back("text " + std::string(text.begin(), text.end()));
    }
    void SetFieldHighlight(int anchor, int caret) override {
        calls.push_back("highlight " + std::to_string(anchor) + " " + std::to_string(caret));
    }
    void ReportChangedByUser(int position) override {
        calls.push_back("report " + std::to_string(position));
    }
};

TEST(ShowSeriesFieldEdit, SelectsFirstThenSetsTheTextThenTheHighlightWithTheCaretAtItsStart) {
    RecordingView view;
    SeriesSelectionReports reports;
    // The highlight starts at 1 and is 8 long, so its anchor is 1 + 8 = 9 and the caret stays at
    // 1.
    ShowSeriesFieldEdit({{u"16 series", 1, 1, 8}, 2, true}, reports, view);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"select 2", "text 16 series", "highlight 9 1",
                                                    "report 2"}));
    // The selection was the program's: the list's own report of it runs nothing.
    EXPECT_FALSE(reports.Reported(2));
}

TEST(ShowSeriesFieldEdit, WithoutAHighlightPlacesTheCaretAndRunsNoHandlerUnlessTold) {
    RecordingView view;
    SeriesSelectionReports reports;
    // With a highlight length of 0, anchor and caret both come from the caret position 2, not from
    // the highlight start 0.
    ShowSeriesFieldEdit({{u"1x", 2, 0, 0}, -1, false}, reports, view);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"select -1", "text 1x", "highlight 2 2"}));
}

} // namespace
} // namespace pic::form
