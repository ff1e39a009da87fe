/*
 * Gives GoogleTest one PrintTo overload for each of three Qt types, kept in the global namespace
 * where those types live, so argument-dependent lookup finds them when an assertion fails.
 */
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure messages for Qt values in GoogleTest.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (const QString& text : list) {
        *out << '"' << text.toStdString() << "\" ";
    }
    *out << '}';
}

inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
