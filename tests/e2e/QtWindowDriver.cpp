#include "QtWindowDriver.h"

#include <stdexcept>

namespace pic::e2e {

using test::cases::Target;

void QtWindowDriver::Start(const std::vector<test::cases::Device>& devices) {
    for (const test::cases::Device& device : devices) {
        tool_.AddDevice(device.name, device.values);
    }
    // The pointer away from the window: over an open list it would pick
    // what it hovers.
    tool_.input.MoveTo(0, 0);
    tool_.StartAndShowWindow();
}

void QtWindowDriver::Key(const std::string& chord) {
    tool_.input.Key(chord);
}

void QtWindowDriver::Type(const std::string& text) {
    tool_.input.Type(text);
}

std::pair<int, int> QtWindowDriver::PointOf(const Target& target) const {
    switch (target.control) {
    case Target::Control::Search: {
        const ScreenRect at = tool_.SearchButton().Extents();
        return {at.CentreX(), at.CentreY()};
    }
    case Target::Control::SeriesField: {
        const ScreenRect at = tool_.SeriesField().Extents();
        return {at.x + 20, at.CentreY()};
    }
    case Target::Control::SeriesArrow: {
        const ScreenRect at = tool_.SeriesList().Extents();
        return {at.x + at.width - 6, at.CentreY()};
    }
    case Target::Control::SeriesItem: {
        const std::optional<Accessible> item =
            tool_.SeriesList().Find(ATSPI_ROLE_LIST_ITEM, target.key);
        if (!item) {
            throw std::runtime_error("no series item " + target.key);
        }
        const ScreenRect at = item->Extents();
        return {at.CentreX(), at.CentreY()};
    }
    case Target::Control::ResultList: {
        const ScreenRect at = tool_.ResultList().Extents();
        return {at.CentreX(), at.CentreY()};
    }
    case Target::Control::EditorText: {
        const ScreenRect at = tool_.Editor(target.key).Extents();
        return {at.x + 8, at.CentreY()};
    }
    case Target::Control::PairUpper: {
        const ScreenRect at = tool_.SpinButtons(target.key).Extents();
        return {at.CentreX(), at.y + 2};
    }
    case Target::Control::PairLower: {
        const ScreenRect at = tool_.SpinButtons(target.key).Extents();
        return {at.CentreX(), at.y + at.height - 3};
    }
    }
    return {0, 0};
}

void QtWindowDriver::Click(const Target& target) {
    const auto [x, y] = PointOf(target);
    tool_.input.Click(x, y);
}

void QtWindowDriver::Wheel(const Target& target, int notches) {
    const auto [x, y] = PointOf(target);
    tool_.input.Wheel(x, y, notches);
}

std::string QtWindowDriver::FocusedName() {
    return tool_.FocusedName();
}

std::string QtWindowDriver::SeriesText() {
    return tool_.SeriesField().Text();
}

std::string QtWindowDriver::SeriesHighlight() {
    return tool_.SeriesField().SelectedText();
}

bool QtWindowDriver::SeriesListOpen() {
    const std::optional<Accessible> list = tool_.SeriesList().Find(ATSPI_ROLE_LIST);
    return list && list->Has(ATSPI_STATE_SHOWING);
}

test::cases::Names QtWindowDriver::Listed() {
    return tool_.Listed();
}

int QtWindowDriver::SelectedResult() {
    const std::vector<Accessible> items = tool_.ResultList().Children();
    for (std::size_t row = 0; row < items.size(); ++row) {
        if (items[row].Has(ATSPI_STATE_SELECTED)) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

std::string QtWindowDriver::EditorText(const std::string& key) {
    return tool_.Editor(key).Text();
}

std::string QtWindowDriver::EditorHighlight(const std::string& key) {
    return tool_.Editor(key).SelectedText();
}

int QtWindowDriver::EditorCaret(const std::string& key) {
    return tool_.Editor(key).Caret();
}

void QtWindowDriver::Pause(int milliseconds) {
    g_usleep(static_cast<gulong>(milliseconds) * 1000);
}

} // namespace pic::e2e
