#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

namespace pic::ui {

// What a criterion editor's text reads as: the thousands separator removed
// (unless it is also the decimal separator), then a signed 32-bit whole
// number with optional leading blanks and sign; 0 for anything else.
std::int32_t ReadEditorValue(const QString& text, QChar thousands, QChar decimal);

} // namespace pic::ui
