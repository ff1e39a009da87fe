/*
 * Holds the converted names in pending_ until Show adds them to the list.
 */
#include "ResultBatch.h"

#include "EightBitText.h"

#include <QListWidget>

namespace pic::ui {

void ResultBatch::Clear() {
    pending_.clear();
    list_.clear();
}

void ResultBatch::Append(const DeviceMatch& match) {
    pending_.append(FromEightBit(match.name));
}

void ResultBatch::Show() {
    list_.addItems(pending_);
    // A second Show must not repeat them.
    pending_.clear();
}

} // namespace pic::ui
