#include "ListBoxResults.h"

#include "EightBitText.h"

#include <QListWidget>

namespace pic::ui {

void ListBoxResults::Clear() {
    list_.clear();
}

void ListBoxResults::Append(const DeviceMatch& match) {
    list_.addItem(FromEightBit(match.name));
}

} // namespace pic::ui
