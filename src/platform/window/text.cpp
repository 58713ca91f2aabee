#include "platform/window/text.h"

#include "platform/window/qt_back_buffer.h"
#include "platform/window/qt_conversions.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace lumok::platform {
namespace {

std::vector<QFont> fonts;

const QFont* Find(Font font) {
    if (font.index < 0 || static_cast<std::size_t>(font.index) >= fonts.size()) {
        return nullptr;
    }
    return &fonts[static_cast<std::size_t>(font.index)];
}

}  // namespace

Font CreateFont(FontDescription description) {
    if (description.height <= 0) {
        return {};
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(description.weight, 1, 1000)));
    // The height is the whole cell, so that a line fits the band the views lay out for it; Qt's pixel size
    // is the smaller em size.
    int pixels = description.height;
    font.setPixelSize(pixels);
    while (pixels > 1 && QFontMetrics(font).height() > description.height) {
        font.setPixelSize(--pixels);
    }
    fonts.push_back(font);
    return {static_cast<int>(fonts.size()) - 1};
}

void ReleaseFonts() { fonts.clear(); }

void DrawTextInRect(std::string_view text, Rect box, const TextStyle& style) {
    const QFont* font = Find(style.font);
    if (!BackBufferImage() || !font) {
        return;
    }
    const QString line = ToQString(text);
    // The place comes from the back buffer's metrics, so that the display picture puts the text where
    // the back buffer has it, drawn there at the display's resolution.
    const QFontMetrics metrics(*font);
    const int width = metrics.horizontalAdvance(line);
    const int height = metrics.height();
    int x = box.left;
    if (style.alignment == TextAlignment::centre) {
        x = box.left + (box.right - box.left - width) / 2;
    } else if (style.alignment == TextAlignment::right) {
        x = box.right - width;
    }
    const int y = box.top + (box.bottom - box.top - height) / 2;
    PaintOnBackBuffer([&](QPainter& painter, PaintTarget) {
        painter.setFont(*font);
        if (style.clip) {
            painter.setClipRect(ToQRect(box));
        }
        if (style.background) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillRect(QRect(x, y, width, height), ToQColor(*style.background));
        }
        painter.setPen(ToQColor(style.colour));
        painter.drawText(QPoint(x, y + metrics.ascent()), line);
    });
}

}  // namespace lumok::platform
