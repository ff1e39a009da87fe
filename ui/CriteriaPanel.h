#pragma once

#include <vector>

class QWidget;

namespace pic::ui {

class CriterionEdit;

// Builds a label and an editor per feature on `panel`, at the rows' fixed
// places, and returns the editors in table order. Qt ties ownership to the
// parent, so the rows belong to the panel's window and go with it.
std::vector<CriterionEdit*> BuildCriterionRows(QWidget& panel);

} // namespace pic::ui
