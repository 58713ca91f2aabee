#include "platform/window/qt_tool_bar_images.h"

#include "platform/window/main_window.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace lumok::platform {
namespace {

constexpr int kImageSize = 16;

void DrawWorldMap(QPainter& painter) {
    painter.setPen(QPen(QColor(20, 50, 120), 1));
    painter.setBrush(QColor(60, 120, 220));
    painter.drawRect(QRectF(0.5, 2.5, 15, 11));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 170, 60));
    // The Americas, Eurasia with Africa, and Australia, much simplified.
    painter.drawPolygon(QPolygonF({{2, 4}, {6, 4}, {5, 8}, {6, 12}, {4, 12}, {3, 8}}));
    painter.drawPolygon(QPolygonF({{8, 4}, {14, 4}, {14, 7}, {11, 8}, {11, 12}, {9, 11}, {8, 7}}));
    painter.drawEllipse(QRectF(12, 10, 2.5, 2));
}

void DrawSky(QPainter& painter) {
    painter.setPen(QPen(QColor(150, 100, 255), 1));
    painter.setBrush(QColor(10, 10, 60));
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setPen(QPen(QColor(150, 100, 255, 160), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (const QPointF& star : {QPointF(4, 5), QPointF(10, 3.5), QPointF(12, 9), QPointF(6, 11), QPointF(8.5, 7.5)}) {
        painter.drawEllipse(star, 0.9, 0.9);
    }
    painter.setBrush(QColor(255, 255, 25));
    painter.drawEllipse(QPointF(3.5, 9), 1.4, 1.4);
}

void DrawEarthWithOrbit(QPainter& painter) {
    painter.setPen(QPen(QColor(0, 0, 200), 1));
    painter.setBrush(QColor(100, 100, 250));
    painter.drawEllipse(QPointF(8, 8), 4.5, 4.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 170, 60));
    painter.drawPolygon(QPolygonF({{6, 5.5}, {9, 5}, {8.5, 8}, {10, 10}, {7, 10.5}}));
    painter.setPen(QPen(QColor(70, 70, 70), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.save();
    painter.translate(8, 8);
    painter.rotate(-30);
    painter.drawEllipse(QPointF(0, 0), 7.5, 3);
    painter.restore();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 0, 0));
    painter.drawEllipse(QPointF(13.5, 4.5), 1.6, 1.6);
}

void DrawClock(QPainter& painter) {
    painter.setPen(QPen(QColor(40, 40, 40), 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(8, 8), 6.8, 6.8);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    for (int hour = 0; hour < 12; hour += 3) {
        painter.save();
        painter.translate(8, 8);
        painter.rotate(30.0 * hour);
        painter.drawLine(QPointF(0, -5.5), QPointF(0, -4.5));
        painter.restore();
    }
    painter.setPen(QPen(QColor(0, 0, 0), 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(8, 8), QPointF(8, 3.5));
    painter.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    painter.setPen(QPen(QColor(220, 0, 0), 1));
    painter.drawLine(QPointF(8, 8), QPointF(5, 12));
}

void DrawGps(QPainter& painter) {
    painter.save();
    painter.translate(6, 6);
    painter.rotate(45);
    painter.setPen(QPen(QColor(30, 30, 80), 0.8));
    painter.setBrush(QColor(40, 80, 200));
    painter.drawRect(QRectF(-6, -1.5, 3.5, 3));
    painter.drawRect(QRectF(2.5, -1.5, 3.5, 3));
    painter.setBrush(QColor(200, 200, 200));
    painter.drawRect(QRectF(-2, -2, 4, 4));
    painter.restore();
    painter.setPen(QPen(QColor(0, 160, 0), 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    for (const double radius : {3.0, 5.5}) {
        QPainterPath arc;
        arc.arcMoveTo(QRectF(15 - radius, 15 - radius, 2 * radius, 2 * radius), 90);
        arc.arcTo(QRectF(15 - radius, 15 - radius, 2 * radius, 2 * radius), 90, 90);
        painter.drawPath(arc);
    }
}

}  // namespace

QPixmap ToolBarImagePixmap(int index) {
    if (index < 0 || index >= kToolBarImageCount) {
        return {};
    }
    QPixmap pixmap(kImageSize, kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (index) {
        case kWorldMapImage:
            DrawWorldMap(painter);
            break;
        case kSkyImage:
            DrawSky(painter);
            break;
        case kEarthOrbitImage:
            DrawEarthWithOrbit(painter);
            break;
        case kClockImage:
            DrawClock(painter);
            break;
        case kGpsImage:
            DrawGps(painter);
            break;
        default:
            break;
    }
    return pixmap;
}

}  // namespace lumok::platform
