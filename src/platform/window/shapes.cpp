#include "platform/window/shapes.h"

#include "platform/window/qt_back_buffer.h"
#include "platform/window/qt_conversions.h"

#include <QList>
#include <QPainter>
#include <QPen>

namespace lumok::platform {
namespace {

QPen ToQPen(Pen pen) {
    QPen result(ToQColor(pen.colour));
    result.setWidth(pen.width < 1 ? 1 : pen.width);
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

}  // namespace

void FillRectangle(Rect rect, Brush brush) {
    QImage* image = BackBufferImage();
    const QRect area = ToQRect(rect);
    if (image && !area.isEmpty()) {
        QPainter painter(image);
        painter.fillRect(area, ToQColor(brush.colour));
    }
}

void DrawEllipse(Rect bounds, Brush brush, Pen pen) {
    QImage* image = BackBufferImage();
    if (!image || bounds.right - bounds.left < 2 || bounds.bottom - bounds.top < 2) {
        return;
    }
    QPainter painter(image);
    painter.setPen(ToQPen(pen));
    painter.setBrush(ToQColor(brush.colour));
    // An unsmoothed outline covers one pixel more than the rectangle's width, so the rectangle is one
    // pixel narrower to keep the outline inside the bounds.
    painter.drawEllipse(QRect(bounds.left, bounds.top, bounds.right - bounds.left - 1, bounds.bottom - bounds.top - 1));
}

void DrawPolygon(std::span<const Point> points, Brush brush, Pen pen) {
    QImage* image = BackBufferImage();
    if (!image || points.size() < 2) {
        return;
    }
    QPainter painter(image);
    painter.setPen(ToQPen(pen));
    painter.setBrush(ToQColor(brush.colour));
    painter.drawPolygon(ToQPoints(points), Qt::OddEvenFill);
}

void DrawPolyline(std::span<const Point> points, Pen pen) {
    QImage* image = BackBufferImage();
    if (!image || points.size() < 2) {
        return;
    }
    QPainter painter(image);
    painter.setPen(ToQPen(pen));
    painter.drawPolyline(ToQPoints(points));
}

}  // namespace lumok::platform
