#include "SeriesField.h"

#include "TextCase.h"
#include "core/SeriesTable.h"
#include "core/Utf16.h"

namespace pic::form {

const std::vector<std::u16string>& SeriesItems() {
    static const std::vector<std::u16string> items = [] {
        std::vector<std::u16string> captions;
        for (const Series& series : SeriesTable) {
            captions.push_back(Utf16FromUtf8(series.caption));
        }
        return captions;
    }();
    return items;
}

bool IsTypedCharacter(std::u16string_view keyText) {
    return !keyText.empty() && IsPrintable(keyText.front());
}

SeriesFieldEdit TypeIntoSeriesField(const std::vector<std::u16string>& items,
                                    const FieldText& field, int selected, char16_t typed) {
    const std::u16string before =
        field.selectionLength > 0 ? field.text.substr(0, field.selectionStart) : field.text;
    const std::u16string search = before + typed;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::u16string& item = items[i];
        if (StartsWithNoCase(item, search)) {
            const int length = static_cast<int>(item.size());
            const int typedLength = static_cast<int>(search.size());
            const FieldText completed{search + item.substr(search.size()), typedLength, typedLength,
                                      length - typedLength};
            const int position = static_cast<int>(i);
            return {completed, position, position != selected};
        }
    }
    // No item begins so: the character replaces the highlight, or goes in at the caret.
    FieldText typedIn = field;
    int at = field.cursor;
    if (field.selectionLength > 0) {
        typedIn.text.erase(static_cast<std::size_t>(field.selectionStart),
                           static_cast<std::size_t>(field.selectionLength));
        at = field.selectionStart;
    }
    typedIn.text.insert(static_cast<std::size_t>(at), 1, typed);
    typedIn.cursor = at + 1;
    typedIn.selectionStart = typedIn.cursor;
    typedIn.selectionLength = 0;
    return {typedIn, -1, false};
}

SeriesFieldEdit BackspaceInSeriesField(const FieldText& field) {
    FieldText edited = field;
    if (field.selectionLength > 0) {
        edited.text.erase(static_cast<std::size_t>(field.selectionStart),
                          static_cast<std::size_t>(field.selectionLength));
        edited.cursor = field.selectionStart;
    } else if (field.cursor > 0) {
        edited.text.erase(static_cast<std::size_t>(field.cursor - 1), 1);
        edited.cursor = field.cursor - 1;
    }
    edited.selectionStart = edited.cursor;
    edited.selectionLength = 0;
    return {edited, -1, false};
}

} // namespace pic::form
