// lumok-make-skins DATA_DIR SKINS_DIR CROSS_HAIR_CPP
//
// Generates the views' skins. DATA_DIR holds the NASA Visible Earth maps earth-day-2048x1024.jpg and
// earth-night-2048x1024.jpg (equirectangular, longitude -180 at the left edge, north up). SKINS_DIR
// receives the 24-bit BMP files day.bmp and night.bmp (480 by 640, turned by a quarter: pixel (x, y)
// covers the latitudes from (x - 240) * 0.375 degrees and the longitudes from (y - 320) * 0.5625
// degrees, one pixel on, which is what the world map's projection gives for a 480 by 640 client area),
// and the icons sun.bmp, moon.bmp, moondark.bmp (31 by 31), sat.bmp, notsell.bmp and iss.bmp (15 by 15),
// drawn on the colour key RGB(249, 57, 198). CROSS_HAIR_CPP receives the observer's cross-hair
// (31 by 31), which the program carries in itself.
//
// Every map pixel is the mean of the source pixels under its cell. The icons are drawn smoothly at
// eight times their size and brought down with a hard edge, so that no pixel mixes with the key.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr QRgb kColourKey = qRgb(249, 57, 198);
constexpr int kMapWidth = 480;
constexpr int kMapHeight = 640;
constexpr int kOversampling = 8;

// Bottom-up rows padded to four bytes, blue-green-red: what the views' BMP reader expects.
bool WriteBmp24(const QImage& image, const std::string& path) {
    const int width = image.width();
    const int height = image.height();
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    std::vector<unsigned char> file;
    auto put16 = [&file](std::uint32_t v) {
        file.push_back(static_cast<unsigned char>(v & 0xff));
        file.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
    };
    auto put32 = [&put16](std::uint32_t v) {
        put16(v & 0xffff);
        put16(v >> 16);
    };
    file.push_back('B');
    file.push_back('M');
    put32(54 + pixelBytes);
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(height));
    put16(1);
    put16(24);
    put32(0);
    put32(pixelBytes);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const QRgb colour = image.pixel(x, y);
            file.push_back(static_cast<unsigned char>(qBlue(colour)));
            file.push_back(static_cast<unsigned char>(qGreen(colour)));
            file.push_back(static_cast<unsigned char>(qRed(colour)));
        }
        for (int pad = width * 3; pad < rowBytes; ++pad) {
            file.push_back(0);
        }
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

// A map pixel of the key's colour would vanish where a map is drawn with the key.
QRgb AvoidKey(QRgb colour) { return colour == kColourKey ? qRgb(249, 58, 198) : colour; }

// The mean of the equirectangular source over the turned cell of map pixel (x, y).
QImage ResampleMap(const QImage& source) {
    QImage map(kMapWidth, kMapHeight, QImage::Format_RGB32);
    const double columnsPerDegree = source.width() / 360.0;
    const double rowsPerDegree = source.height() / 180.0;
    for (int y = 0; y < kMapHeight; ++y) {
        const double longitudeFrom = (y - kMapHeight / 2) * 360.0 / kMapHeight;
        const double longitudeTo = longitudeFrom + 360.0 / kMapHeight;
        const int columnFrom = static_cast<int>(std::floor((longitudeFrom + 180.0) * columnsPerDegree));
        const int columnTo =
            std::max(columnFrom + 1, static_cast<int>(std::ceil((longitudeTo + 180.0) * columnsPerDegree)));
        for (int x = 0; x < kMapWidth; ++x) {
            const double latitudeFrom = (x - kMapWidth / 2) * 180.0 / kMapWidth;
            const double latitudeTo = latitudeFrom + 180.0 / kMapWidth;
            const int rowFrom = static_cast<int>(std::floor((90.0 - latitudeTo) * rowsPerDegree));
            const int rowTo = std::max(rowFrom + 1, static_cast<int>(std::ceil((90.0 - latitudeFrom) * rowsPerDegree)));
            double red = 0;
            double green = 0;
            double blue = 0;
            int count = 0;
            for (int row = rowFrom; row < rowTo; ++row) {
                for (int column = columnFrom; column < columnTo; ++column) {
                    const QRgb colour = source.pixel(std::clamp(column, 0, source.width() - 1),
                                                     std::clamp(row, 0, source.height() - 1));
                    red += qRed(colour);
                    green += qGreen(colour);
                    blue += qBlue(colour);
                    ++count;
                }
            }
            map.setPixel(
                x, y,
                AvoidKey(qRgb(static_cast<int>(std::lround(red / count)), static_cast<int>(std::lround(green / count)),
                              static_cast<int>(std::lround(blue / count)))));
        }
    }
    return map;
}

// Draws at eight times the size on a transparent ground, then keeps each pixel whose coverage is at
// least a half, in the mean colour of its covered part; the rest becomes the key.
QImage DrawIcon(int size, const std::function<void(QPainter&)>& draw) {
    QImage large(size * kOversampling, size * kOversampling, QImage::Format_ARGB32);
    large.fill(Qt::transparent);
    {
        QPainter painter(&large);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(kOversampling, kOversampling);
        draw(painter);
    }
    QImage icon(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double red = 0;
            double green = 0;
            double blue = 0;
            double alpha = 0;
            for (int v = 0; v < kOversampling; ++v) {
                for (int u = 0; u < kOversampling; ++u) {
                    const QRgb colour = large.pixel(x * kOversampling + u, y * kOversampling + v);
                    const double a = qAlpha(colour) / 255.0;
                    red += qRed(colour) * a;
                    green += qGreen(colour) * a;
                    blue += qBlue(colour) * a;
                    alpha += a;
                }
            }
            const double covered = alpha / (kOversampling * kOversampling);
            if (covered < 0.5) {
                icon.setPixel(x, y, kColourKey);
            } else {
                icon.setPixel(x, y,
                              AvoidKey(qRgb(static_cast<int>(std::lround(red / alpha)),
                                            static_cast<int>(std::lround(green / alpha)),
                                            static_cast<int>(std::lround(blue / alpha)))));
            }
        }
    }
    return icon;
}

void DrawSun(QPainter& painter) {
    const QPointF centre(15.5, 15.5);
    painter.setPen(QPen(QColor(255, 150, 0), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int ray = 0; ray < 12; ++ray) {
        const double angle = ray * M_PI / 6.0;
        const double inner = ray % 2 == 0 ? 10.0 : 10.5;
        const double outer = ray % 2 == 0 ? 15.0 : 13.5;
        painter.drawLine(centre + QPointF(inner * std::cos(angle), inner * std::sin(angle)),
                         centre + QPointF(outer * std::cos(angle), outer * std::sin(angle)));
    }
    QRadialGradient glow(centre, 8.5);
    glow.setColorAt(0.0, QColor(255, 255, 210));
    glow.setColorAt(0.6, QColor(255, 235, 60));
    glow.setColorAt(1.0, QColor(255, 190, 0));
    painter.setPen(QPen(QColor(230, 120, 0), 1.0));
    painter.setBrush(glow);
    painter.drawEllipse(centre, 8.0, 8.0);
}

// The moon's disc as the sky view copies its lit rows: row 15 + i and 15 - i (i from 0 to 13) span
// the columns from trunc(14 - h) for trunc(2h) pixels, h = 14 cos(asin(i / 14)).
template <typename Colour>
QImage DrawMoonDisc(const Colour& colourAt) {
    QImage icon(31, 31, QImage::Format_RGB32);
    icon.fill(kColourKey);
    for (int i = 0; i < 14; ++i) {
        const double h = 14.0 * std::cos(std::asin(i / 14.0));
        const int from = static_cast<int>(14.0 - h);
        const int width = static_cast<int>(2.0 * h);
        for (const int row : {15 + i, 15 - i}) {
            for (int column = from; column < from + width; ++column) {
                icon.setPixel(column, row, AvoidKey(colourAt(column, row)));
            }
        }
    }
    return icon;
}

// Grey with darker seas: a few soft patches where the familiar maria lie on the near side.
QRgb LitMoonColour(int column, int row) {
    struct Mare {
        double x, y, radius;
    };
    constexpr std::array<Mare, 6> kMaria{{{9.5, 9.5, 4.0},
                                          {17.5, 10.5, 3.5},
                                          {19.5, 16.5, 3.0},
                                          {11.5, 17.5, 3.5},
                                          {8.0, 14.0, 2.5},
                                          {16.0, 22.0, 2.0}}};
    double shade = 225.0;
    for (const Mare& mare : kMaria) {
        const double d = std::hypot(column + 0.5 - mare.x, row + 0.5 - mare.y);
        if (d < mare.radius) {
            shade -= 55.0 * (1.0 - d / mare.radius);
        }
    }
    // A limb a little darker than the middle.
    const double limb = std::hypot(column + 0.5 - 14.0, row + 0.5 - 15.5) / 14.0;
    shade -= 30.0 * limb * limb;
    const int grey = static_cast<int>(std::clamp(shade, 90.0, 240.0));
    return qRgb(grey, grey, std::min(255, grey + 10));
}

QRgb DarkMoonColour(int column, int row) {
    const double limb = std::hypot(column + 0.5 - 14.0, row + 0.5 - 15.5) / 14.0;
    const int grey = 55 + static_cast<int>(15.0 * limb);
    return qRgb(grey, grey, grey + 12);
}

// The current satellite's mark: a bright ring with a centre dot, seen over any icon or sky.
void DrawCurrentMark(QPainter& painter) {
    painter.setPen(QPen(QColor(0, 255, 80), 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(7.5, 7.5), 6.0, 6.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(QPointF(7.5, 7.5), 1.6, 1.6);
}

// A small satellite: a body with a solar panel on either side.
void DrawSatellite(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 130, 255));
    painter.drawRect(QRectF(0.5, 5.5, 4.5, 4.0));
    painter.drawRect(QRectF(10.0, 5.5, 4.5, 4.0));
    painter.setBrush(QColor(200, 200, 210));
    painter.drawRect(QRectF(4.5, 7.0, 6.0, 1.0));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(QRectF(5.5, 5.0, 4.0, 5.0));
}

// The station: a long truss across with two pairs of wide golden arrays at its ends and a red module.
void DrawStation(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 190, 40));
    for (const double x : {1.0, 11.0}) {
        painter.drawRect(QRectF(x, 0.5, 3.0, 5.5));
        painter.drawRect(QRectF(x, 9.0, 3.0, 5.5));
    }
    painter.setBrush(QColor(235, 235, 235));
    painter.drawRect(QRectF(0.5, 6.5, 14.0, 2.0));
    painter.setBrush(QColor(255, 40, 40));
    painter.drawRect(QRectF(5.5, 4.5, 4.0, 6.0));
}

// The observer on the map: a red ring with four ticks and a gap around the point itself.
void DrawCrossHair(QPainter& painter) {
    const QPointF centre(15.5, 15.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(20, 20, 20), 4.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(centre, 9.0, 9.0);
    painter.setPen(QPen(QColor(255, 40, 40), 2.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(centre, 9.0, 9.0);
    for (const auto& [dx, dy] : std::array<std::pair<double, double>, 4>{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}) {
        painter.setPen(QPen(QColor(20, 20, 20), 4.0, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(centre + QPointF(dx * 4.0, dy * 4.0), centre + QPointF(dx * 15.5, dy * 15.5));
        painter.setPen(QPen(QColor(255, 255, 255), 2.0, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(centre + QPointF(dx * 4.0, dy * 4.0), centre + QPointF(dx * 15.5, dy * 15.5));
    }
}

// The cross-hair as rows of letters, one per pixel, with a palette: readable in the source.
bool WriteCrossHairSource(const QImage& icon, const std::string& path) {
    std::vector<QRgb> palette{kColourKey};
    std::string rows;
    for (int y = 0; y < icon.height(); ++y) {
        rows += "    \"";
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb colour = icon.pixel(x, y);
            std::size_t index = 0;
            while (index < palette.size() && palette[index] != colour) {
                ++index;
            }
            if (index == palette.size()) {
                palette.push_back(colour);
            }
            if (index >= 26) {
                return false;
            }
            rows += index == 0 ? '.' : static_cast<char>('A' + index - 1);
        }
        rows += "\",\n";
    }
    std::string colours;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "    {'%c', {%d, %d, %d}},\n", i == 0 ? '.' : static_cast<char>('A' + i - 1),
                      qRed(palette[i]), qGreen(palette[i]), qBlue(palette[i]));
        colours += line;
    }
    std::ofstream out(path);
    out << "// Generated by tools/make_skins.cpp; do not edit.\n\n"
           "#include \"app/cross_hair_bitmap.h\"\n\n"
           "namespace lumok {\n"
           "namespace {\n\n"
           "constexpr CrossHairColour kPalette[]{\n"
        << colours
        << "};\n\n"
           "constexpr std::string_view kRows[]{\n"
        << rows
        << "};\n\n"
           "}  // namespace\n\n"
           "const std::span<const CrossHairColour> kCrossHairPalette{kPalette};\n"
           "const std::span<const std::string_view> kCrossHairRows{kRows};\n\n"
           "}  // namespace lumok\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: lumok-make-skins DATA_DIR SKINS_DIR CROSS_HAIR_CPP\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const std::string data = argv[1];
    const std::string skins = argv[2];
    bool ok = true;
    for (const char* name : {"day", "night"}) {
        const QImage source(QString::fromStdString(data + "/earth-" + name + "-2048x1024.jpg"));
        if (source.isNull()) {
            std::fprintf(stderr, "lumok-make-skins: cannot read the %s map in %s\n", name, data.c_str());
            return 1;
        }
        ok = WriteBmp24(ResampleMap(source.convertToFormat(QImage::Format_RGB32)), skins + "/" + name + ".bmp") && ok;
    }
    ok = WriteBmp24(DrawIcon(31, DrawSun), skins + "/sun.bmp") && ok;
    ok = WriteBmp24(DrawMoonDisc(LitMoonColour), skins + "/moon.bmp") && ok;
    ok = WriteBmp24(DrawMoonDisc(DarkMoonColour), skins + "/moondark.bmp") && ok;
    ok = WriteBmp24(DrawIcon(15, DrawCurrentMark), skins + "/sat.bmp") && ok;
    ok = WriteBmp24(DrawIcon(15, DrawSatellite), skins + "/notsell.bmp") && ok;
    ok = WriteBmp24(DrawIcon(15, DrawStation), skins + "/iss.bmp") && ok;
    ok = WriteCrossHairSource(DrawIcon(31, DrawCrossHair), argv[3]) && ok;
    if (!ok) {
        std::fputs("lumok-make-skins: a file could not be written\n", stderr);
        return 1;
    }
    return 0;
}
