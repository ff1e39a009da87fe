#pragma once

#include "core/Criteria.h"

#include <vector>

class QWidget;

namespace pic::ui {

class NumericSpinEdit;

// The ten criterion editors in FeatureTable order, entry i for feature i. It
// holds references only: the editors belong to the main window.
using CriterionEditors = std::vector<NumericSpinEdit*>;

// Builds a label and an editor per feature on `panel`, at the rows' fixed
// places, and returns the editors in table order. Qt ties ownership to the
// parent, so the rows belong to the panel's window and go with it.
CriterionEditors BuildCriterionRows(QWidget& panel);

// The request as the editors hold it now: each editor's name as the key, its
// value as the minimum.
CriteriaSet ReadCriteriaSet(const CriterionEditors& editors);

} // namespace pic::ui
