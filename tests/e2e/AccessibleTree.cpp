/*
 * Wraps libatspi's C objects in value types that hold their own GLib references, so tests can
 * search another program's accessibility tree and read or operate what they find. FindApplication
 * picks the program from the desktop by process id and turns its caching off; from there Children
 * and Find walk down, and the readers fetch one interface of an object, query it and release it. A
 * failed call on the bus does not throw, while wrapping a null object does. MenuWatcher works by
 * events instead: its callback stores a menu as the GLib main context is dispatched, which Clear
 * and Shown do themselves.
 */
#include "AccessibleTree.h"

#include <algorithm>
#include <stdexcept>

namespace pic::e2e {

namespace {

// Takes over a string libatspi returns, and its error.
std::string Taken(gchar* text, GError* error) {
    // Either argument may be null. Calls that return no string pass a null text just to have their
    // error freed.
    if (error != nullptr) {
        g_error_free(error);
    }
    if (text == nullptr) {
        return {};
    }
    std::string result(text);
    g_free(text);
    return result;
}

// Byte offset of the character at `index` in UTF-8 `text`.
std::size_t ByteOffset(const std::string& text, int index) {
    // Steps over one lead byte and its continuation bytes (10xxxxxx) per character. In "aéb",
    // index 2 passes 'a' (1 byte) and 'é' (2 bytes) and gives 3. An index past the end gives the
    // text's size, a negative one 0.
    std::size_t at = 0;
    for (int seen = 0; at < text.size() && seen < index; ++seen) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
            ++at;
        }
    }
    return at;
}

} // namespace

Accessible::Accessible(AtspiAccessible* object) : object_(object) {
    // Null is refused here, so the other methods use object_ unchecked. The destructor does not
    // run after this throw, so it never sees null either.
    if (object_ == nullptr) {
        throw std::runtime_error("no accessible object");
    }
}

// The copy holds a reference of its own. No move constructor is declared, so moving an Accessible
// also copies it and leaves the source usable.
Accessible::Accessible(const Accessible& other)
    : object_(static_cast<AtspiAccessible*>(g_object_ref(other.object_))) {}

Accessible& Accessible::operator=(const Accessible& other) {
    // Assigning an object to itself must change nothing: the unref could drop the last reference
    // before the ref takes a new one.
    if (this != &other) {
        g_object_unref(object_);
        object_ = static_cast<AtspiAccessible*>(g_object_ref(other.object_));
    }
    return *this;
}

Accessible::~Accessible() {
    g_object_unref(object_);
}

std::string Accessible::Name() const {
    GError* error = nullptr;
    return Taken(atspi_accessible_get_name(object_, &error), error);
}

AtspiRole Accessible::Role() const {
    GError* error = nullptr;
    const AtspiRole role = atspi_accessible_get_role(object_, &error);
    Taken(nullptr, error);
    return role;
}

std::vector<Accessible> Accessible::Children() const {
    std::vector<Accessible> children;
    GError* error = nullptr;
    const gint count = atspi_accessible_get_child_count(object_, &error);
    Taken(nullptr, error);
    // A count of zero or below gives an empty list. Null children are left out, so a position in
    // the result can be lower than the child's index on the bus.
    for (gint i = 0; i < count; ++i) {
        error = nullptr;
        AtspiAccessible* child = atspi_accessible_get_child_at_index(object_, i, &error);
        Taken(nullptr, error);
        if (child != nullptr) {
            children.emplace_back(child);
        }
    }
    return children;
}

std::optional<Accessible> Accessible::Find(AtspiRole role, const std::string& name) const {
    for (const Accessible& child : Children()) {
        // A child is tested before its descendants, and the object the search starts from is not
        // tested. The name is requested only once the role matches.
        if (child.Role() == role && child.Name() == name) {
            return child;
        }
        if (std::optional<Accessible> found = child.Find(role, name)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<Accessible> Accessible::Find(AtspiRole role) const {
    for (const Accessible& child : Children()) {
        if (child.Role() == role) {
            return child;
        }
        if (std::optional<Accessible> found = child.Find(role)) {
            return found;
        }
    }
    return std::nullopt;
}

std::string Accessible::Text() const {
    AtspiText* text = atspi_accessible_get_text_iface(object_);
    // No text interface gives the same empty string as an empty text.
    if (text == nullptr) {
        return {};
    }
    GError* error = nullptr;
    // An end offset of -1 asks for the text up to its end.
    std::string result = Taken(atspi_text_get_text(text, 0, -1, &error), error);
    g_object_unref(text);
    return result;
}

std::optional<Accessible::Value> Accessible::ValueShown() const {
    AtspiValue* value = atspi_accessible_get_value_iface(object_);
    if (value == nullptr) {
        return std::nullopt;
    }
    GError* error = nullptr;
    Value shown;
    shown.current = atspi_value_get_current_value(value, &error);
    // GLib requires the error to be null when a call sets it, so after one failed read the later
    // ones get no error pointer. The first error is kept, and it discards the whole value below.
    shown.minimum = atspi_value_get_minimum_value(value, error != nullptr ? nullptr : &error);
    shown.maximum = atspi_value_get_maximum_value(value, error != nullptr ? nullptr : &error);
    shown.step = atspi_value_get_minimum_increment(value, error != nullptr ? nullptr : &error);
    g_object_unref(value);
    if (error != nullptr) {
        g_error_free(error);
        return std::nullopt;
    }
    return shown;
}

std::vector<std::string> Accessible::ActionNames() const {
    AtspiAction* action = atspi_accessible_get_action_iface(object_);
    std::vector<std::string> names;
    if (action == nullptr) {
        return names;
    }
    GError* error = nullptr;
    const int count = atspi_action_get_n_actions(action, &error);
    for (int i = 0; error == nullptr && i < count; ++i) {
        // A null name is added as an empty string, so positions in the list stay equal to action
        // indexes, which Do relies on.
        names.push_back(Taken(atspi_action_get_action_name(action, i, &error), error));
        error = nullptr;
    }
    Taken(nullptr, error);
    g_object_unref(action);
    return names;
}

bool Accessible::Do(const std::string& name) const {
    const std::vector<std::string> names = ActionNames();
    // The position found is the index the action is called by; of two actions with the same name,
    // the first is done.
    const auto at = std::find(names.begin(), names.end(), name);
    AtspiAction* action = atspi_accessible_get_action_iface(object_);
    if (at == names.end() || action == nullptr) {
        if (action != nullptr) {
            g_object_unref(action);
        }
        return false;
    }
    GError* error = nullptr;
    const bool done =
        atspi_action_do_action(action, static_cast<int>(at - names.begin()), &error) != FALSE;
    const bool failed = error != nullptr;
    Taken(nullptr, error);
    g_object_unref(action);
    return done && !failed;
}

// A character index, not a byte offset; -1 if the object has no text interface.
int Accessible::Caret() const {
    AtspiText* text = atspi_accessible_get_text_iface(object_);
    if (text == nullptr) {
        return -1;
    }
    GError* error = nullptr;
    const int caret = atspi_text_get_caret_offset(text, &error);
    Taken(nullptr, error);
    g_object_unref(text);
    return caret;
}

std::string Accessible::SelectedText() const {
    AtspiText* text = atspi_accessible_get_text_iface(object_);
    if (text == nullptr) {
        return {};
    }
    GError* error = nullptr;
    const gint selections = atspi_text_get_n_selections(text, &error);
    Taken(nullptr, error);
    std::string selected;
    if (selections > 0) {
        error = nullptr;
        // Only the first selection is read.
        AtspiRange* range = atspi_text_get_selection(text, 0, &error);
        Taken(nullptr, error);
        if (range != nullptr) {
            const std::string whole = Text();
            // The range counts characters but substr counts bytes. In "aéb", a selection from 1 to
            // 2 becomes bytes 1 to 3, and substr(1, 2) gives "é".
            const std::size_t from = ByteOffset(whole, range->start_offset);
            selected = whole.substr(from, ByteOffset(whole, range->end_offset) - from);
            g_free(range);
        }
    }
    g_object_unref(text);
    return selected;
}

// In screen coordinates, as the pointer needs them; all zeros when the object has no component
// interface or returns no rectangle.
ScreenRect Accessible::Extents() const {
    AtspiComponent* component = atspi_accessible_get_component_iface(object_);
    ScreenRect rect;
    if (component == nullptr) {
        return rect;
    }
    GError* error = nullptr;
    AtspiRect* r = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, &error);
    Taken(nullptr, error);
    if (r != nullptr) {
        rect = {r->x, r->y, r->width, r->height};
        g_free(r);
    }
    g_object_unref(component);
    return rect;
}

bool Accessible::Has(AtspiStateType state) const {
    AtspiStateSet* states = atspi_accessible_get_state_set(object_);
    const bool has = states != nullptr && atspi_state_set_contains(states, state);
    if (states != nullptr) {
        g_object_unref(states);
    }
    return has;
}

void Accessible::KeepNothingCached() const {
    atspi_accessible_set_cache_mask(object_, ATSPI_CACHE_NONE);
}

int Accessible::ProcessId() const {
    GError* error = nullptr;
    const guint pid = atspi_accessible_get_process_id(object_, &error);
    Taken(nullptr, error);
    return static_cast<int>(pid);
}

// Reads the desktop's children on each call, so a caller can repeat it until a program just
// started has registered.
std::optional<Accessible> FindApplication(int pid) {
    const Accessible desktop(atspi_get_desktop(0));
    for (const Accessible& application : desktop.Children()) {
        if (application.ProcessId() == pid) {
            application.KeepNothingCached();
            return application;
        }
    }
    return std::nullopt;
}

MenuWatcher::MenuWatcher() : listener_(atspi_event_listener_new(OnShowing, this, nullptr)) {
    // Registered only now that menu_ is constructed, as OnShowing writes to it. The listener keeps
    // the raw `this` until the destructor deregisters it.
    atspi_event_listener_register(listener_, "object:state-changed:showing", nullptr);
}

MenuWatcher::~MenuWatcher() {
    atspi_event_listener_deregister(listener_, "object:state-changed:showing", nullptr);
    g_object_unref(listener_);
}

void MenuWatcher::Clear() {
    // Handles pending events without blocking. Resetting menu_ before this loop would let a menu
    // still in the queue come back as a new one.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    menu_.reset();
}

std::optional<Accessible> MenuWatcher::Shown() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    // The menu stays stored after it closes, so callers check its state themselves.
    return menu_;
}

void MenuWatcher::OnShowing(AtspiEvent* event, void* self) {
    // detail1 is 1 when the state is gained and 0 when it is lost, so a closing menu does not
    // replace the stored one.
    if (event->detail1 == 1) {
        // Accessible takes over a reference, so one is added here; menu_ then stays valid after
        // the event is freed below.
        Accessible source(static_cast<AtspiAccessible*>(g_object_ref(event->source)));
        if (source.Role() == ATSPI_ROLE_POPUP_MENU) {
            static_cast<MenuWatcher*>(self)->menu_ = source;
        }
    }
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

} // namespace pic::e2e
