// lumok-make-icon ICONS_DIR
//
// Draws Lumok's icon: a night-blue disc of sky with the earth's limb at its foot, an orbit across it and a
// satellite on the orbit. ICONS_DIR receives lumok.svg and lumok-N.png for N = 16, 32, 48, 64, 128 and
// 256 pixels. Both come from the one list of shapes below, on a canvas of 256 units.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kCanvas = 256.0;

struct Colour {
    int red, green, blue;
    QColor Qt() const { return {red, green, blue}; }
    std::string Svg() const {
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", red, green, blue);
        return text;
    }
};

// A filled circle, a stroked ellipse turned about its centre, or a filled rectangle turned about its centre.
struct Shape {
    enum class Kind { disc, ring, panel } kind;
    double cx, cy, rx, ry, degrees;
    Colour colour;
    double stroke = 0.0;
};

const std::vector<Shape> kShapes = {
    {Shape::Kind::disc, 128, 128, 120, 120, 0, {16, 32, 72}},
    {Shape::Kind::disc, 128, 330, 170, 170, 0, {40, 110, 190}},       // the earth, its limb low in the disc
    {Shape::Kind::ring, 128, 128, 104, 40, -25, {250, 200, 60}, 10},  // the orbit
    {Shape::Kind::panel, 188, 84, 30, 9, -25, {120, 170, 230}},       // solar panels
    {Shape::Kind::disc, 188, 84, 14, 14, 0, {250, 250, 250}},         // the satellite's body
    {Shape::Kind::disc, 70, 60, 5, 5, 0, {250, 250, 250}},            // two stars
    {Shape::Kind::disc, 104, 36, 3, 3, 0, {250, 250, 250}},
};

// The earth stays within the sky's disc.
void ClipToSky(QPainter& painter) {
    QPainterPath sky;
    sky.addEllipse(QPointF(128, 128), 120, 120);
    painter.setClipPath(sky);
}

QImage Render(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kCanvas, size / kCanvas);
    ClipToSky(painter);
    for (const Shape& shape : kShapes) {
        painter.save();
        painter.translate(shape.cx, shape.cy);
        painter.rotate(shape.degrees);
        if (shape.kind == Shape::Kind::ring) {
            painter.setPen(QPen(shape.colour.Qt(), shape.stroke));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPointF(0, 0), shape.rx, shape.ry);
        } else if (shape.kind == Shape::Kind::panel) {
            painter.fillRect(QRectF(-shape.rx, -shape.ry, 2 * shape.rx, 2 * shape.ry), shape.colour.Qt());
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(shape.colour.Qt());
            painter.drawEllipse(QPointF(0, 0), shape.rx, shape.ry);
        }
        painter.restore();
    }
    return image;
}

std::string Svg() {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        "  <clipPath id=\"sky\"><circle cx=\"128\" cy=\"128\" r=\"120\"/></clipPath>\n"
        "  <g clip-path=\"url(#sky)\">\n";
    char line[256];
    for (const Shape& shape : kShapes) {
        const std::string colour = shape.colour.Svg();
        const char* format = nullptr;
        switch (shape.kind) {
            case Shape::Kind::disc:
                std::snprintf(line, sizeof line, "    <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n", shape.cx,
                              shape.cy, shape.rx, colour.c_str());
                break;
            case Shape::Kind::ring:
                format =
                    "    <ellipse cx=\"%g\" cy=\"%g\" rx=\"%g\" ry=\"%g\" transform=\"rotate(%g %g %g)\" fill=\"none\""
                    " stroke=\"%s\" stroke-width=\"%g\"/>\n";
                std::snprintf(line, sizeof line, format, shape.cx, shape.cy, shape.rx, shape.ry, shape.degrees,
                              shape.cx, shape.cy, colour.c_str(), shape.stroke);
                break;
            case Shape::Kind::panel:
                format =
                    "    <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" transform=\"rotate(%g %g %g)\" "
                    "fill=\"%s\"/>\n";
                std::snprintf(line, sizeof line, format, shape.cx - shape.rx, shape.cy - shape.ry, 2 * shape.rx,
                              2 * shape.ry, shape.degrees, shape.cx, shape.cy, colour.c_str());
                break;
        }
        svg += line;
    }
    svg += "  </g>\n</svg>\n";
    return svg;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: lumok-make-icon ICONS_DIR\n", stderr);
        return 2;
    }
    QGuiApplication application(argc, argv);
    const std::string folder = argv[1];
    std::ofstream svg(folder + "/lumok.svg", std::ios::binary | std::ios::trunc);
    svg << Svg();
    if (!svg.flush()) {
        std::fprintf(stderr, "lumok-make-icon: cannot write %s/lumok.svg\n", folder.c_str());
        return 1;
    }
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string png = folder + "/lumok-" + std::to_string(size) + ".png";
        if (!Render(size).save(QString::fromStdString(png), "PNG")) {
            std::fprintf(stderr, "lumok-make-icon: cannot write %s\n", png.c_str());
            return 1;
        }
    }
    return 0;
}
