#pragma once

// Between our plain records and Qt's types; only the window layer's sources include this.

#include "platform/window/drawing_types.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

namespace lumok::platform {

inline QColor ToQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

inline QRgb ToQRgb(Rgb colour) { return qRgb(colour.red, colour.green, colour.blue); }

inline Rgb FromQRgb(QRgb value) {
    return {static_cast<std::uint8_t>(qRed(value)), static_cast<std::uint8_t>(qGreen(value)),
            static_cast<std::uint8_t>(qBlue(value))};
}

inline QPoint ToQPoint(Point point) { return {point.x, point.y}; }

// Empty when right is not beyond left or bottom not below top.
inline QRect ToQRect(Rect rect) { return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top); }

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStdString(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace lumok::platform
