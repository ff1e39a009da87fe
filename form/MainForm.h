#pragma once

#include "MainFormView.h"
#include "UserBoxes.h"
#include "core/criteria/Criteria.h"
#include "core/files/FileLayer.h"
#include "core/search/DeviceSearch.h"
#include "install/PathMapper.h"
#include "install/RegistryStore.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace pic::form {

// What the window stands on; the program passes the system's own, tests
// their stand-ins.
struct FormServices {
    RegistryStore& registry;
    const PathMapper& paths;
    FileLayer& files;
    UserBoxes& boxes;
    SearchThreads threads = {};
};

// The threads the window's searches run on, given the value of
// PIC_SEARCH_WORKERS: a value that is not a count is said on stderr (the
// variable is for measuring, from a shell) and this machine's are used.
SearchThreads WindowSearchThreads(const std::optional<std::string>& askedWorkers);

// The request as the editors hold it now: each editor's name as the key, its
// value as the minimum.
CriteriaSet ReadCriteria(const CriterionEditors& editors);

// The main window's flow, whatever draws it: start-up, the two events that
// search, and errors to the error box. The view calls the handlers through
// Dispatch as events arrive.
class MainForm {
public:
    MainForm(FormServices services, MainFormView& view) : services_(services), view_(view) {}

    // Rows, series list, the search with its reused line list, the folder
    // lookup (its message in the plain box; a missing entry ends the
    // program here), and the first search.
    void FormCreate();
    // Releases the search and the editor list.
    void FormDestroy();
    // Empties the result list and searches.
    void Button1Click();
    // The user changed the series: searches as Search does.
    void ComboBox1Click();

    // Runs an event handler as the event dispatch does: an error that leaves
    // it ends the handler and is shown in the error box; the program goes on.
    template <typename Handler> void Dispatch(Handler&& handler) {
        try {
            handler();
        } catch (const std::exception& e) {
            services_.boxes.ShowError(e.what());
        }
    }

    // Whether the folder lookup ended the program: the window is not to be shown.
    bool ProgramEnded() const { return programEnded_; }
    const std::string& DeviceFolder() const { return deviceFolder_; }
    const CriterionEditors* Editors() const { return criterionEditors_.get(); }

private:
    void RunSearch();

    FormServices services_;
    MainFormView& view_;
    std::unique_ptr<CriterionEditors> criterionEditors_;
    std::unique_ptr<DeviceSearch> search_; // holds the line list every search reuses
    std::string deviceFolder_;
    bool programEnded_ = false;
};

} // namespace pic::form
