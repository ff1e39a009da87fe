/*
 * Answers each editor event by joining the key rules with the number rules: ActionInEditor or
 * WheelStep picks the action, and the MinimumField functions work out the new text. The methods
 * are const and change no editor; the caller applies the returned Answer. Only the minimum, the
 * increment and the source of the separators are kept between events.
 */
#include "MinimumEditorFlow.h"

namespace pic::form {

std::int32_t MinimumEditorFlow::Value(std::u16string_view text) const {
    return ReadMinimum(text, separators_());
}

MinimumEditorFlow::Answer MinimumEditorFlow::KeyPressed(Key key, const EditorText& current) const {
    switch (ActionInEditor(key)) {
    case EditorKeyAction::StepUp:
        // The key is consumed even when `show` is empty because the step left the text unchanged.
        return {.consumed = true, .show = Stepped(current, +1)};
    case EditorKeyAction::StepDown:
        return {.consumed = true, .show = Stepped(current, -1)};
    case EditorKeyAction::Nothing:
        // Enter's "\r" must not reach the editor either.
        return {.consumed = true, .dropsCharacter = true, .show = std::nullopt};
    case EditorKeyAction::Refuse:
        return {.consumed = true, .beep = true, .dropsCharacter = true, .show = std::nullopt};
    case EditorKeyAction::Undo:
        // Ctrl+Z also sends a control character, which has to be dropped along with the key.
        return {.consumed = true, .dropsCharacter = true, .undoes = true, .show = std::nullopt};
    case EditorKeyAction::Edit:
        break;
    }
    // An Answer with nothing set lets the editor handle the key itself.
    return {};
}

MinimumEditorFlow::Answer MinimumEditorFlow::Typed(const TypedText& typed) const {
    if (RefusesTyped(typed)) {
        return {.consumed = true, .beep = true, .show = std::nullopt};
    }
    return {};
}

MinimumEditorFlow::Answer MinimumEditorFlow::Wheeled(bool editorHasFocus, int delta,
                                                     const EditorText& current) const {
    // Without focus, or with a delta of 0, the event stays unconsumed.
    const int step = WheelStep(editorHasFocus, delta);
    if (step == 0) {
        return {};
    }
    return {.consumed = true, .show = Stepped(current, step)};
}

std::optional<EditorText> MinimumEditorFlow::Stepped(const EditorText& current,
                                                     int direction) const {
    // Calling separators_() here, rather than storing its result, makes each step use the current
    // settings.
    return SteppedText(current, direction, increment_, separators_(), minimum_);
}

std::optional<EditorText> MinimumEditorFlow::Checked(const EditorText& current) const {
    return CheckedText(current, separators_(), minimum_);
}

} // namespace pic::form
