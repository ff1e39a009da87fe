// The real boxes, answered by the test as soon as they are up.
#include "ui/QtUserBoxes.h"

#include "QtPrinting.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace pic {
namespace {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool found = false;
};

// Shows a box through `show` and reads it while it is modal, then closes it
// with Escape, which every box must accept.
template <typename Show> SeenBox Capture(Show&& show) {
    SeenBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        seen.found = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text().remove('&');
        }
        EXPECT_EQ(box->escapeButton(), box->buttons().value(0));
        box->reject();
    });
    show();
    return seen;
}

TEST(QtUserBoxes, PlainBoxShowsTheTextAsItIs) {
    ui::QtUserBoxes boxes;
    const SeenBox seen = Capture([&] { boxes.Show("Cannot find Kestrel IDE"); });
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.title, "Orbis PIC Search Tool");
    EXPECT_EQ(seen.text, "Cannot find Kestrel IDE");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
}

TEST(QtUserBoxes, ErrorBoxAppliesTheFullStopRule) {
    const std::pair<std::string, QString> cases[] = {
        {"'12K' is not a valid integer value", "'12K' is not a valid integer value."},
        {"Invalid data type for 'Path'", "Invalid data type for 'Path'"},
        // A device file's own 8-bit value, "12\u00b5" in Windows-1252.
        {"'12\xb5' is not a valid integer value",
         QString::fromUtf8("'12\u00b5' is not a valid integer value.")},
    };
    ui::QtUserBoxes boxes;
    for (const auto& [message, shown] : cases) {
        const auto& text =
            message; // a binding is no variable a lambda takes before C++20's clang 16
        const SeenBox seen = Capture([&] { boxes.ShowError(text); });
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.title, "Orbis PIC Search Tool");
        EXPECT_EQ(seen.text, shown);
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(seen.buttons.size(), 1);
    }
}

} // namespace
} // namespace pic
