#include "platform/window/shapes.h"

#include "platform/window/qt_back_buffer.h"
#include "platform/window/qt_conversions.h"

#include <QList>
#include <QPainter>
#include <QPen>

namespace lumok::platform {
namespace {

int PenWidth(Pen pen) { return pen.width < 1 ? 1 : pen.width; }

QPen ToQPen(Pen pen) {
    QPen result(ToQColor(pen.colour));
    result.setWidth(PenWidth(pen));
    result.setCapStyle(Qt::FlatCap);
    result.setJoinStyle(Qt::MiterJoin);
    return result;
}

QList<QPoint> ToQPoints(std::span<const Point> points) {
    QList<QPoint> result;
    result.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& point : points) {
        result.append(ToQPoint(point));
    }
    return result;
}

// An unsmoothed line of odd width covers the pixels right of and below its path; on the display
// picture the path moves by half a back-buffer pixel so that the line covers the same pixels there.
void AlignOutline(QPainter& painter, PaintTarget target, Pen pen) {
    if (target == PaintTarget::display && PenWidth(pen) % 2 == 1) {
        painter.translate(0.5, 0.5);
    }
}

// A shape filled with the brush, then outlined with the pen.
template <typename Shape>
void FillAndOutline(Brush brush, Pen pen, const Shape& shape) {
    PaintOnBackBuffer([&](QPainter& painter, PaintTarget target) {
        if (target == PaintTarget::backBuffer) {
            painter.setPen(ToQPen(pen));
            painter.setBrush(ToQColor(brush.colour));
            shape(painter);
            return;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(brush.colour));
        shape(painter);
        AlignOutline(painter, target, pen);
        painter.setPen(ToQPen(pen));
        painter.setBrush(Qt::NoBrush);
        shape(painter);
    });
}

}  // namespace

void FillRectangle(Rect rect, Brush brush) {
    const QRect area = ToQRect(rect);
    if (BackBufferImage() && !area.isEmpty()) {
        // Rectangles keep hard edges at any scale: their sides snap to the display's pixels.
        PaintOnBackBuffer([&](QPainter& painter, PaintTarget) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillRect(area, ToQColor(brush.colour));
        });
    }
}

void DrawEllipse(Rect bounds, Brush brush, Pen pen) {
    if (!BackBufferImage() || bounds.right - bounds.left < 2 || bounds.bottom - bounds.top < 2) {
        return;
    }
    // An unsmoothed outline covers one pixel more than the rectangle's width, so the rectangle is one
    // pixel narrower to keep the outline inside the bounds.
    const QRect inner(bounds.left, bounds.top, bounds.right - bounds.left - 1, bounds.bottom - bounds.top - 1);
    FillAndOutline(brush, pen, [&](QPainter& painter) { painter.drawEllipse(inner); });
}

void DrawPolygon(std::span<const Point> points, Brush brush, Pen pen) {
    if (!BackBufferImage() || points.size() < 2) {
        return;
    }
    const QList<QPoint> corners = ToQPoints(points);
    FillAndOutline(brush, pen, [&](QPainter& painter) { painter.drawPolygon(corners, Qt::OddEvenFill); });
}

void DrawPolyline(std::span<const Point> points, Pen pen) {
    if (!BackBufferImage() || points.size() < 2) {
        return;
    }
    const QList<QPoint> corners = ToQPoints(points);
    PaintOnBackBuffer([&](QPainter& painter, PaintTarget target) {
        AlignOutline(painter, target, pen);
        painter.setPen(ToQPen(pen));
        painter.drawPolyline(corners);
    });
}

}  // namespace lumok::platform
