/*
 * Builds the main window on a temporary installation and scripted services. The constructor
 * prepares the folder and registry entry, AddDevice adds files to the folder, and Open constructs
 * the window on them. Listed reads through the window pointer, so it needs an earlier Open.
 */
#include "WindowHarness.h"

#include "support/DeviceText.h"
#include "support/DisplayInput.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace pic::test {

bool AnyWindowShown() {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            return true;
        }
    }
    return false;
}

WindowHarness::WindowHarness() {
    // Captures this, so the harness must stay at its address. The flag is sticky: a later box
    // cannot clear it.
    boxes.onMessage = [this] {
        windowShownBeforeMessage = windowShownBeforeMessage || AnyWindowShown();
    };
    installation.MakeFolder("includes/KDI");
    // The value's data includes its terminating null.
    const std::string path = installation.str() + '\0';
    registry.values["Path"] = Value(reg::kSz, path);
}

void WindowHarness::AddDevice(const std::string& name, const std::string& text) {
    installation.Write("includes/KDI/" + name, text);
}

void WindowHarness::AddDevice(const std::string& name, const std::vector<std::string>& values) {
    AddDevice(name, DeviceText(KeyLines(values)));
}

ui::TfmMain& WindowHarness::Open(bool show) {
    window = std::make_unique<ui::TfmMain>(form::FormServices{registry, paths, files, boxes}, font);
    // If construction already ended the program, the window stays hidden but is still returned.
    if (show && !window->ProgramEnded()) {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), display::kWindowWait));
    }
    return *window;
}

QStringList WindowHarness::Listed() const {
    QStringList names;
    for (int i = 0; i < window->ListBox1->count(); ++i) {
        names << window->ListBox1->item(i)->text();
    }
    return names;
}

} // namespace pic::test

namespace pic::test {

void WindowHarness::TabTo(QWidget* target) {
    // Twenty presses bound the loop, so an unreachable target fails the assertion instead of
    // cycling forever.
    for (int presses = 0; presses < 20 && QApplication::focusWidget() != target; ++presses) {
        display::Key(Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), target)
        << "Tab never reaches " << target->objectName().toStdString();
}

} // namespace pic::test
