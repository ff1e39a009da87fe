/*
 * Gathers names in pending_ and adds them to the widget in one call; Clear() also drops names not
 * yet shown.
 */
#include "ListBoxResults.h"

#include "EightBitText.h"

#include <QListWidget>

namespace pic::ui {

void ListBoxResults::Clear() {
    pending_.clear();
    list_.clear();
}

void ListBoxResults::Append(const DeviceMatch& match) {
    pending_.append(FromEightBit(match.name));
}

void ListBoxResults::Show() {
    list_.addItems(pending_);
    pending_.clear();
}

} // namespace pic::ui
