#pragma once

#include "ButtonPair.h"
#include "FocusCauses.h"
#include "core/criteria/FeatureTable.h"
#include "form/KeyCharacter.h"
#include "form/MainFormView.h"
#include "form/MinimumEditorFlow.h"

#include <optional>
#include <windows.h>

namespace pic::win32ui {

// A criterion row's numeric spin editor: a system EDIT, subclassed for the
// minimum field's rules, with a button pair inside its right end. Its name is
// the feature's key; the minimum is never below 0.
class CriterionEdit final : public form::CriterionEditor {
public:
    CriterionEdit(HWND parent, const Feature& feature, FocusCauses& focusCauses);
    CriterionEdit(const CriterionEdit&) = delete;
    CriterionEdit& operator=(const CriterionEdit&) = delete;

    std::string Name() const override { return std::string(feature_.key); }
    std::int32_t Value() const override;

    HWND Handle() const { return edit_; }
    HWND ButtonsHandle() const { return buttons_->Handle(); }
    // Sets the bounds (client coordinates of the panel) and places the pair.
    void SetBounds(const RECT& bounds, UINT dpi);

private:
    std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Does what the flow answered; whether the message is consumed.
    bool Follow(const form::MinimumEditorFlow::Answer& answer);
    form::EditorText Current() const;
    void Show(const form::EditorText& shown);
    void KeepTextInRange();
    void PlaceButtons();

    Feature feature_;
    FocusCauses& focusCauses_;
    form::MinimumEditorFlow flow_;
    HWND edit_ = nullptr;
    std::optional<ButtonPair> buttons_;
    UINT dpi_ = 96;
    form::KeyCharacter character_; // the WM_CHAR of a key already handled
};

} // namespace pic::win32ui
