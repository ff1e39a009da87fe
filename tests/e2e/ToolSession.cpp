#include "ToolSession.h"

#include "support/DeviceText.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace pic::e2e {

namespace {

// `path` as a Windows path through drive Z: (Wine's link to /), escaped for user.reg.
std::string RegistryPath(const std::filesystem::path& path) {
    std::string escaped = "Z:";
    for (const char c : path.string()) {
        escaped += c == '/' ? std::string("\\\\") : std::string(1, c);
    }
    return escaped;
}

} // namespace

ToolSession::ToolSession() {
    root_.MakeFolder("installation/includes/KDI");
    root_.MakeFolder("prefix/dosdevices");
    std::filesystem::create_directory_symlink("/", root_.path() / "prefix/dosdevices/z:");
}

ToolSession::~ToolSession() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

void ToolSession::AddDevice(const std::string& name, const std::vector<std::string>& values) {
    root_.Write("installation/includes/KDI/" + name, test::DeviceText(test::KeyLines(values)));
}

void ToolSession::WriteEntry() const {
    std::string reg = "WINE REGISTRY Version 2\n\n";
    if (entry_ != Entry::Missing) {
        reg += "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1765843200\n";
        if (entry_ == Entry::WithPath) {
            reg += "\"Path\"=\"" + RegistryPath(root_.path() / "installation") + "\"\n";
        }
        reg += "\"Version\"=\"3.2\"\n";
    }
    root_.Write("prefix/user.reg", reg);
}

void ToolSession::Start() {
    WriteEntry();
    const std::string prefix = (root_.path() / "prefix").string();
    const std::string log = (root_.path() / "tool.log").string();
    // Started from a folder of device files, as from a shell in the
    // installation: what the program lists never depends on where it starts.
    const std::string current = (root_.path() / "installation/includes/KDI").string();
    pid_ = ::fork();
    if (pid_ == 0) {
        if (::chdir(current.c_str()) != 0) {
            ::_exit(126);
        }
        ::setenv("WINEPREFIX", prefix.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
        // Under the sanitizers: memory errors end the program as they should,
        // but leaks are the ui suite's to find. Qt leaves some accessibility
        // objects behind when a program ends before its event loop ran.
        if (const char* asan = std::getenv("ASAN_OPTIONS")) {
            const std::string options = std::string(asan) + ":detect_leaks=0";
            ::setenv("ASAN_OPTIONS", options.c_str(), 1);
        }
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execl(PIC_TOOL_PATH, PIC_TOOL_PATH, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (!WaitUntil([&] { return (application_ = FindApplication(pid_)).has_value(); })) {
        throw std::runtime_error("pic-search-tool never appeared on the accessibility bus");
    }
}

bool ToolSession::WaitForWindow() const {
    return WaitUntil([&] {
        for (const Accessible& window : Application().Children()) {
            if (window.Name() == kWindowTitle && window.Has(ATSPI_STATE_SHOWING)) {
                return true;
            }
        }
        return false;
    });
}

void ToolSession::StartAndShowWindow() {
    Start();
    if (!WaitForWindow()) {
        throw std::runtime_error("the main window never appeared");
    }
    if (!WaitForFocus(ResultList())) {
        throw std::runtime_error("the main window never took the focus");
    }
}

std::optional<int> ToolSession::WaitForExit(std::chrono::milliseconds limit) {
    int status = 0;
    if (!WaitUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, limit)) {
        return std::nullopt;
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ToolSession::Log() const {
    return test::ReadFileBytes(root_.path() / "tool.log");
}

Accessible ToolSession::Application() const {
    return *application_;
}

Accessible ToolSession::Window() const {
    for (const Accessible& window : Application().Children()) {
        if (window.Name() == kWindowTitle) {
            return window;
        }
    }
    throw std::runtime_error("no main window on the bus");
}

std::optional<Accessible> ToolSession::Box() const {
    for (const Accessible& window : Application().Children()) {
        if (window.Role() == ATSPI_ROLE_ALERT) {
            return window;
        }
    }
    return std::nullopt;
}

namespace {

Accessible Found(std::optional<Accessible> found, const std::string& what) {
    if (!found) {
        throw std::runtime_error("the window shows no " + what);
    }
    return *found;
}

} // namespace

Accessible ToolSession::Editor(const std::string& key) const {
    return Found(Window().Find(ATSPI_ROLE_SPIN_BUTTON, key), "editor " + key);
}

Accessible ToolSession::PairButton(const std::string& key, bool upper) const {
    const std::string name = key + (upper ? " up" : " down");
    return Found(Editor(key).Find(ATSPI_ROLE_PUSH_BUTTON, name), name);
}

Accessible ToolSession::SeriesList() const {
    return Found(Window().Find(ATSPI_ROLE_COMBO_BOX), "series list");
}

Accessible ToolSession::SeriesField() const {
    return Found(SeriesList().Find(ATSPI_ROLE_TEXT), "series field");
}

Accessible ToolSession::SearchButton() const {
    return Found(Window().Find(ATSPI_ROLE_PUSH_BUTTON, "Search"), "Search button");
}

Accessible ToolSession::ResultList() const {
    return Found(Window().Find(ATSPI_ROLE_LIST, "Matching devices"), "result list");
}

std::vector<std::string> ToolSession::Listed() const {
    std::vector<std::string> names;
    for (const Accessible& item : ResultList().Children()) {
        names.push_back(item.Name());
    }
    return names;
}

namespace {

// Qt reports the current item of an item view as focused whether or not
// the view has the focus (the closed series list's too): items never count,
// the view they are in does.
std::optional<Accessible> FirstFocused(const Accessible& object) {
    for (const Accessible& child : object.Children()) {
        if (child.Role() == ATSPI_ROLE_LIST_ITEM) {
            continue;
        }
        if (child.Focused()) {
            return child;
        }
        if (std::optional<Accessible> found = FirstFocused(child)) {
            return found;
        }
    }
    return std::nullopt;
}

} // namespace

std::string ToolSession::FocusedName() const {
    const std::optional<Accessible> focused = FirstFocused(Window());
    if (!focused) {
        return "";
    }
    // The series list is named after its current text.
    return focused->Role() == ATSPI_ROLE_COMBO_BOX ? "Series" : focused->Name();
}

bool ToolSession::TabTo(const std::string& name) {
    for (int presses = 0; presses < 20; ++presses) {
        const std::string before = FocusedName();
        if (before == name) {
            return true;
        }
        input.Key("Tab");
        // Each Tab moves the focus: the next is pressed once this one shows.
        WaitUntil([&] { return FocusedName() != before; });
    }
    return FocusedName() == name;
}

void ToolSession::SetMinimum(const std::string& key, const std::string& value,
                             const std::string& shown) {
    const Accessible editor = Editor(key);
    const ScreenRect place = editor.Extents();
    input.Click(place.x + 8, place.CentreY());
    WaitForFocus(editor);
    input.Key("ctrl+a");
    input.Type(value);
    WaitUntil([&] { return editor.Text() == (shown.empty() ? value : shown); });
}

bool ToolSession::ChooseFromContextMenu(const Accessible& control, const std::string& item) {
    menus.Clear();
    const ScreenRect place = control.Extents();
    input.Click(place.x + 8, place.CentreY(), 3);
    std::optional<Accessible> menu;
    std::optional<Accessible> choice;
    WaitUntil([&] {
        menu = menus.Shown();
        for (const Accessible& entry : menu ? menu->Children() : std::vector<Accessible>{}) {
            // An item is named with its shortcut after a tab: "Copy\tCtrl+C".
            const std::string name = entry.Name();
            if (entry.Role() == ATSPI_ROLE_MENU_ITEM && name.substr(0, name.find('\t')) == item) {
                choice = entry;
            }
        }
        return menu.has_value() && (!choice || choice->Extents().width > 0);
    });
    if (!menu) {
        return false;
    }
    bool chosen = choice && choice->Has(ATSPI_STATE_ENABLED);
    if (chosen) {
        // As a user does: onto the item, and a click once it shows active.
        // A menu may still move as it opens, so the place is read again
        // until the item under the pointer is the one chosen.
        chosen = false;
        for (int attempt = 0; attempt < 10 && !chosen; ++attempt) {
            const ScreenRect at = choice->Extents();
            input.MoveTo(at.CentreX(), at.CentreY());
            chosen =
                WaitUntil([&] { return choice->Focused() || choice->Has(ATSPI_STATE_SELECTED); },
                          std::chrono::seconds(5));
        }
    }
    if (chosen) {
        input.Press();
        input.Release();
    } else {
        input.Key("Escape");
    }
    // Keys pressed while the menu is still up would go to it.
    WaitUntil([&] { return !menu->Has(ATSPI_STATE_SHOWING); });
    return chosen;
}

std::optional<ToolSession::BoxSeen> ToolSession::WaitForBox() {
    std::optional<BoxSeen> seen;
    WaitUntil([&] {
        const std::optional<Accessible> box = Box();
        if (!box) {
            return false;
        }
        for (const Accessible& part : box->Children()) {
            if (part.Role() == ATSPI_ROLE_LABEL && !part.Name().empty()) {
                seen = BoxSeen{box->Name(), part.Name()};
            }
        }
        // Keys go to the box only once the window manager has made it active.
        return seen.has_value() && box->Has(ATSPI_STATE_ACTIVE);
    });
    return seen;
}

bool ToolSession::WaitForListed(const std::vector<std::string>& names) const {
    return WaitUntil([&] { return Listed() == names; });
}

bool ToolSession::WaitForFocus(const Accessible& control) const {
    return WaitUntil([&] { return control.Focused(); });
}

} // namespace pic::e2e
