#include "WindowFont.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace pic::ui {

QFont WindowFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    if (QFontInfo(font).family().compare(QStringLiteral("Tahoma"), Qt::CaseInsensitive) != 0) {
        // The layout is drawn for Tahoma's narrow letters: the condensed cut
        // of the system's sans-serif, where there is one, keeps the texts in
        // their places.
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setStyleHint(QFont::SansSerif);
        font.setStretch(QFont::Condensed);
        font.setPixelSize(11);
    }
    return font;
}

} // namespace pic::ui
