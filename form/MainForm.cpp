/*
 * Runs the window from start-up to search. FormCreate must come first, since it builds the editors
 * and the search object that RunSearch dereferences; it then looks up the device folder and makes
 * the first search. Later searches, from the button or the series list, take the same path through
 * Button1Click, which empties the list and reads the editors afresh.
 */
#include "MainForm.h"

#include "core/criteria/SeriesTable.h"
#include "core/files/Error.h"
#include "install/DeviceFolderLookup.h"

#include <cstdio>

namespace pic::form {

CriteriaSet ReadCriteria(const CriterionEditors& editors) {
    CriteriaSet criteria;
    // `editors` must hold at least kFeatureCount entries, in feature order; the index is not
    // checked.
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        criteria[i] = Criterion{editors[i]->Name(), editors[i]->Value()};
    }
    return criteria;
}

SearchThreads WindowSearchThreads(const std::optional<std::string>& askedWorkers) {
    try {
        return SearchThreadsAsAsked(askedWorkers);
    } catch (const Error& e) {
        std::fprintf(stderr, "pic-search-tool: %s\n", e.what());
        return {};
    }
}

void MainForm::FormCreate() {
    criterionEditors_ = std::make_unique<CriterionEditors>(view_.BuildCriterionRows());
    view_.FillSeriesList();
    search_ = std::make_unique<DeviceSearch>(services_.files, services_.threads);

    const DeviceFolderLookup lookup = FindDeviceFolder(services_.registry, services_.paths);
    if (!lookup.message.empty()) {
        services_.boxes.Show(lookup.message);
    }
    // The message has been shown by now. Returning here leaves the folder empty and skips the
    // first search.
    if (lookup.outcome == DeviceFolderLookup::Outcome::EntryMissing) {
        programEnded_ = true;
        return;
    }
    deviceFolder_ = lookup.deviceFolder;

    Button1Click();
}

void MainForm::FormDestroy() {
    search_.reset();
    criterionEditors_.reset();
}

void MainForm::Button1Click() {
    view_.Results().Clear();
    RunSearch();
}

void MainForm::ComboBox1Click() {
    Button1Click();
}

void MainForm::RunSearch() {
    // The names found show before an error box does.
    struct ShowAtEnd {
        ResultsView& list;
        // Being a destructor, this also runs when the search throws, before the error reaches the
        // handler that shows it.
        ~ShowAtEnd() { list.Show(); }
    } showAtEnd{view_.Results()};
    search_->RunSearch(deviceFolder_, SeriesAtPosition(view_.SeriesPosition()),
                       ReadCriteria(*criterionEditors_), view_.Results());
}

} // namespace pic::form
