#include "QtUserBoxes.h"

#include "EightBitText.h"
#include "core/ErrorBoxText.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace pic::ui {

namespace {

const QString kApplicationTitle = QStringLiteral("Orbis PIC Search Tool");

void CentreOnScreen(QMessageBox& box) {
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        box.move(screen->availableGeometry().center() - box.rect().center());
    }
}

} // namespace

void QtUserBoxes::Show(const std::string& message) {
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, FromEightBit(message));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    CentreOnScreen(box);
    box.exec();
}

void QtUserBoxes::ShowError(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, FromEightBit(ErrorBoxText(message)),
                    QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace pic::ui
