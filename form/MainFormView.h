#pragma once

#include "core/block/ResultList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pic::form {

// A criterion editor as the search reads it: its component name is the
// feature's key, its value the minimum.
class CriterionEditor {
public:
    virtual ~CriterionEditor() = default;
    virtual std::string Name() const = 0;
    virtual std::int32_t Value() const = 0;
};

// The ten criterion editors in FeatureTable order, entry i for feature i. It
// holds references only: the editors belong to the window.
using CriterionEditors = std::vector<const CriterionEditor*>;

// The view's result list: emptied at the start of every search, appended to
// by the search. A view may hold appended names back until Show, which the
// flow calls when the search ends, error or not: nothing is drawn while a
// search runs, and one insert of many names lays the list out once.
class ResultsView : public ResultList {
public:
    virtual void Clear() = 0;
    virtual void Show() {}
};

// What the window's flow asks of a view (the Qt window, the Win32 window).
class MainFormView {
public:
    virtual ~MainFormView() = default;
    // Builds a label and an editor per feature, in table order, at their
    // places, and returns the editors.
    virtual CriterionEditors BuildCriterionRows() = 0;
    // Appends the series list's items (SeriesItems) and selects position 0,
    // as the program: no series event.
    virtual void FillSeriesList() = 0;
    // The series list's selected position, -1 when none is selected.
    virtual int SeriesPosition() const = 0;
    // The result list box, ListBox1.
    virtual ResultsView& Results() = 0;
};

} // namespace pic::form
