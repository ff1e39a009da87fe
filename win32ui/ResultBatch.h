#pragma once

#include "form/MainFormView.h"

#include <string>
#include <vector>
#include <windows.h>

namespace pic::win32ui {

// The search's results gathered for the result list box: the names found are
// added together when the search ends, with the list's drawing held off.
class ResultBatch final : public form::ResultsView {
public:
    explicit ResultBatch(HWND list) : list_(list) {}
    void Clear() override;
    void Append(const DeviceMatch& match) override;
    void Show() override;

private:
    HWND list_;
    std::vector<std::wstring> pending_;
};

} // namespace pic::win32ui
