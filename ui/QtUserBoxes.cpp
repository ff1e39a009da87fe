/*
 * Shows 8-bit messages in modal boxes; each call returns only when the user has closed its box.
 */
#include "QtUserBoxes.h"

#include "EightBitText.h"
#include "FrameCentring.h"
#include "core/files/ErrorBoxText.h"
#include "form/WindowDesign.h"

#include <QMessageBox>
#include <QPushButton>

namespace pic::ui {

namespace {

const QString kApplicationTitle = FromEightBit(form::design::kBoxTitle);

} // namespace

void QtUserBoxes::Show(const std::string& message) {
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, FromEightBit(message));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // The box is its QObject parent and deletes it. It has to be in place before exec(), which
    // shows the box, to see the first Show event.
    new FrameCentring(&box);
    box.exec();
}

void QtUserBoxes::ShowError(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, FromEightBit(ErrorBoxText(message)),
                    QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace pic::ui
