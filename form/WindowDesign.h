#pragma once

#include <string_view>

// The main window as designed, at 96 dots per inch: its texts (UTF-8) and
// the place of every control within its parent. Both views build the
// window from this table and scale it to the display.
namespace pic::form::design {

struct Place {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr std::string_view kCaption = "Find a PIC\u00ae supported by Orbis";
inline constexpr std::string_view kInstruction =
    "Pick all the features required then click Search.  A value of 0 is taken as Don't Care. ";
inline constexpr std::string_view kSearchCaption = "Search";
// The caption of both message boxes.
inline constexpr std::string_view kBoxTitle = "Orbis PIC Search Tool";

inline constexpr int kClientWidth = 250;
inline constexpr int kClientHeight = 394;

// On the window: the top panel with the instruction, the left panel, the result list.
inline constexpr Place kTopPanel{0, 0, 250, 41};
inline constexpr Place kInstructionLabel{8, 9, 230, 25}; // on the top panel
inline constexpr Place kLeftPanel{0, 41, 131, 353};
inline constexpr Place kResultList{131, 41, 119, 353};
// On the left panel: the series list, the panel of criterion rows, Search.
inline constexpr Place kSeriesField{5, 6, 114, 21};
inline constexpr Place kRowsPanel{0, 33, 131, 288};
inline constexpr Place kSearchButton{1, 327, 129, 25};

// Row `i` of the criterion rows stands kRowPitch * i below the first: its
// label's top left corner, and its editor with the button pair inside it,
// whose width is the system's scroll bar's but at most kButtonPairMaxWidth.
inline constexpr int kRowPitch = 25;
inline constexpr int kRowLabelLeft = 8;
inline constexpr int kRowLabelTop = 13;
inline constexpr Place kRowEditor{60, 10, 60, 23};
inline constexpr int kButtonPairMaxWidth = 15;

// The controls Tab visits, in its order (Shift+Tab the other way); Editors
// stands for the ten criterion editors in FeatureTable order.
enum class TabStop { ResultList, SearchButton, SeriesField, Editors };
inline constexpr TabStop kTabOrder[] = {TabStop::ResultList, TabStop::SearchButton,
                                        TabStop::SeriesField, TabStop::Editors};

} // namespace pic::form::design
