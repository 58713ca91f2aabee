// The main window at any size and device-pixel ratio: the back buffer's picture drawn larger at the
// screen's resolution, centred, stylus positions mapped back, and the window's place kept across full screen.

#include "bitmap_difference.h"
#include "platform/window/back_buffer.h"
#include "platform/window/bitmap.h"
#include "platform/window/main_window.h"
#include "platform/window/shapes.h"
#include "platform/window/text.h"
#include "platform/window/window_driver.h"
#include "platform_test_window_support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace lumok::platform {
namespace {

using test::DifferingPixels;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{250, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 180};
constexpr Rgb kYellow{250, 250, 0};
constexpr Rgb kColourKey{249, 57, 198};

int Difference(Rgb a, Rgb b) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

class ScaledWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureHeadlessApplication();
        ASSERT_TRUE(CreateBackBuffer({480, 640}));
        events.stylusDown = [this](Pane, Point point) { taps.push_back(point); };
    }
    void TearDown() override {
        DestroyMainWindow();
        ProcessEvents();
        ReleaseBackBuffer();
        ReleaseFonts();
    }
    void Open(MainWindowDescription description = {}) {
        ASSERT_TRUE(CreateMainWindow(events, description));
        ShowMainWindow();
        ProcessEvents();
    }

    // One of everything the views draw with, each in a colour of its own on black.
    static void DrawEveryKind() {
        FillRectangle({20, 20, 120, 60}, {kRed});
        DrawEllipse({150, 20, 230, 80}, {kBlue}, {kGreen, 1});
        const std::vector<Point> triangle{{260, 20}, {340, 20}, {300, 90}};
        DrawPolygon(triangle, {kYellow}, {kWhite, 1});
        const std::vector<Point> zigzag{{20, 120}, {200, 140}, {40, 200}};
        DrawPolyline(zigzag, {kGreen, 2});
        const Font font = CreateFont({40, 700});
        DrawTextInRect("Lumok 145.800", {20, 220, 460, 280}, {font, kWhite});
        for (int x = 300; x < 320; ++x) {
            SetPixel({x, 150}, kRed);
        }
        Bitmap skin{40, 40, std::vector<Rgb>(1600, kBlue)};
        for (int i = 0; i < 40; ++i) {
            skin.pixels[static_cast<std::size_t>(i * 40 + i)] = kColourKey;
        }
        CopyBitmap(skin, BitmapBounds(skin), {20, 320});
        CopyBitmapTransparent(skin, {0, 0, 40, 40}, {100, 320}, kColourKey);
    }

    WindowEvents events;
    std::vector<Point> taps;
};

// Every drawing lands on the display picture where it lies on the back buffer: away from edges, each
// back-buffer pixel's block of device pixels has its colour.
TEST_F(ScaledWindowTest, AtTwiceTheDevicePixelsEveryDrawingLandsWhereTheBackBufferHasIt) {
    Open();
    DrawEveryKind();
    const Bitmap picture = DrawingAreaPicture(2.0);
    ASSERT_EQ(picture.width, 960);
    ASSERT_EQ(picture.height, 1280);
    DrawEveryKind();  // the new scale started from the enlarged back buffer; now drawn at it
    const Bitmap redrawn = DrawingAreaPicture(2.0);
    int compared = 0;
    for (int y = 1; y < 399; ++y) {
        for (int x = 1; x < 479; ++x) {
            const Rgb colour = *ReadPixel({x, y});
            bool uniform = true;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    uniform = uniform && ReadPixel({x + dx, y + dy}) == colour;
                }
            }
            if (!uniform) {
                continue;
            }
            ++compared;
            for (const Point device : {Point{2 * x, 2 * y}, Point{2 * x + 1, 2 * y + 1}}) {
                ASSERT_LE(Difference(redrawn.At(device.x, device.y), colour), 8) << x << "," << y;
            }
        }
    }
    EXPECT_GT(compared, 150000);
}

// A picture with no two neighbours alike and a diagonal of the key, so that every blend of the enlargement
// shows and a key pixel next to the copied parts' edges is met.
Bitmap PatternBitmap(int width, int height) {
    Bitmap bitmap{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.pixels.push_back(x == y ? kColourKey
                                           : Rgb{static_cast<std::uint8_t>(37 * x + 11 * y),
                                                 static_cast<std::uint8_t>(91 * y + 5 * x * x),
                                                 static_cast<std::uint8_t>(200 - 7 * x - 3 * y)});
        }
    }
    return bitmap;
}

// The ways the views copy their skins: whole at odd places (also past the back buffer's edges), with the
// key, and in strips of the map's kind, each copied to where it lies on the bitmap.
template <typename Picture>
void CopyAsTheViewsDo(const Picture& bitmap) {
    FillRectangle({0, 0, 480, 640}, {kBlack});
    for (const Point place : {Point{3, 5}, Point{100, 101}, Point{-7, 600}, Point{470, -4}, Point{251, 333}}) {
        CopyBitmap(bitmap, BitmapBounds(bitmap), place);
        CopyBitmapTransparent(bitmap, BitmapBounds(bitmap), {place.x + 41, place.y + 7}, kColourKey);
    }
    for (int top = 0; top < 20; top += 3) {
        const Rect strip{top % 7, top, 30, top + 5};
        CopyBitmap(bitmap, strip, {200 + strip.left, 400 + strip.top});
        CopyBitmapTransparent(bitmap, {strip.left + 1, top, strip.right, top + 1}, {300 + strip.left, 400 + top},
                              kColourKey);
    }
}

// A kept bitmap shows exactly the pixels that the bitmap itself gives when it is enlarged afresh, at every
// scale, on its first copies and on the later ones, and again after the scale has changed and come back.
TEST_F(ScaledWindowTest, AKeptBitmapShowsExactlyWhatTheBitmapEnlargedAfreshShows) {
    const Bitmap pattern = PatternBitmap(37, 23);
    const KeptBitmap kept(pattern);
    enum class Copied { afresh, fromTheKept } copied = Copied::afresh;
    events.paint = [&](Pane) {
        if (copied == Copied::afresh) {
            CopyAsTheViewsDo(pattern);
        } else {
            CopyAsTheViewsDo(kept);
        }
    };
    Open();
    struct Scale {
        const char* name;
        double ratio;
    };
    for (const Scale scale :
         {Scale{"one", 1.0}, Scale{"twice", 2.0}, Scale{"one and a half", 1.5}, Scale{"a desktop's 1.5625", 1.5625},
          Scale{"three", 3.0}, Scale{"1.3", 1.3}, Scale{"twice again", 2.0}, Scale{"one again", 1.0}}) {
        SCOPED_TRACE(scale.name);
        copied = Copied::afresh;
        const Bitmap afresh = DrawingAreaPicture(scale.ratio);
        copied = Copied::fromTheKept;
        const Bitmap first = DrawingAreaPicture(scale.ratio);
        const Bitmap later = DrawingAreaPicture(scale.ratio);
        EXPECT_EQ(DifferingPixels(first, afresh), 0);
        EXPECT_EQ(DifferingPixels(later, afresh), 0);
    }
}

// How hard the picture's edges are: the sum of squared steps between neighbouring pixels' brightness.
double EdgeEnergy(const Bitmap& picture, Rect region) {
    const auto brightness = [&](int x, int y) {
        const Rgb pixel = picture.At(x, y);
        return (pixel.red + pixel.green + pixel.blue) / 3.0;
    };
    double energy = 0.0;
    for (int y = region.top; y < region.bottom - 1; ++y) {
        for (int x = region.left; x < region.right - 1; ++x) {
            const double across = brightness(x + 1, y) - brightness(x, y);
            const double down = brightness(x, y + 1) - brightness(x, y);
            energy += across * across + down * down;
        }
    }
    return energy;
}

// The 1x picture made twice as large by bilinear interpolation, as a stretched small image would look.
Bitmap EnlargedTwice(const Bitmap& small) {
    Bitmap large{small.width * 2, small.height * 2, {}};
    const auto sample = [&](double position, int size, int& low, double& weight) {
        const double clamped = std::clamp(position, 0.0, size - 1.0);
        low = std::min(static_cast<int>(clamped), size - 2);
        weight = clamped - low;
    };
    for (int y = 0; y < large.height; ++y) {
        int top = 0;
        double down = 0.0;
        sample((y + 0.5) / 2.0 - 0.5, small.height, top, down);
        for (int x = 0; x < large.width; ++x) {
            int left = 0;
            double across = 0.0;
            sample((x + 0.5) / 2.0 - 0.5, small.width, left, across);
            const auto blend = [&](std::uint8_t Rgb::*channel) {
                const double upper =
                    small.At(left, top).*channel * (1 - across) + small.At(left + 1, top).*channel * across;
                const double lower =
                    small.At(left, top + 1).*channel * (1 - across) + small.At(left + 1, top + 1).*channel * across;
                return static_cast<std::uint8_t>(std::lround(upper * (1 - down) + lower * down));
            };
            large.pixels.push_back({blend(&Rgb::red), blend(&Rgb::green), blend(&Rgb::blue)});
        }
    }
    return large;
}

// Text drawn at a 2x screen's resolution has steeper edges than the 1x picture stretched, and detail
// that no enlargement of the 1x picture has (its 2 by 2 blocks are not all of one colour).
TEST_F(ScaledWindowTest, TextOnATwiceDenseScreenIsSharperThanTheStretchedPicture) {
    Open();
    const Font font = CreateFont({16, 400});
    const auto draw = [&] {
        FillRectangle({0, 0, 480, 640}, {kBlack});
        DrawTextInRect("Azimuth 123.4  Elevation 45.6", {10, 100, 470, 120}, {font, kWhite});
    };
    draw();
    const Bitmap single = DrawingAreaPicture(1.0);
    DrawingAreaPicture(2.0);
    draw();
    const Bitmap twice = DrawingAreaPicture(2.0);
    const Rect text{20, 200, 940, 240};
    const double sharp = EdgeEnergy(twice, text);
    const double stretched = EdgeEnergy(EnlargedTwice(single), text);
    EXPECT_GT(sharp, 1.5 * stretched) << sharp << " against " << stretched;
    int mixedBlocks = 0;
    for (int y = text.top; y < text.bottom; y += 2) {
        for (int x = text.left; x < text.right; x += 2) {
            const Rgb corner = twice.At(x, y);
            if (Difference(twice.At(x + 1, y), corner) > 64 || Difference(twice.At(x, y + 1), corner) > 64 ||
                Difference(twice.At(x + 1, y + 1), corner) > 64) {
                ++mixedBlocks;
            }
        }
    }
    EXPECT_GT(mixedBlocks, 200);
}

// A larger window shows the picture as large as its shape allows, centred between white bands; a tap on
// the enlarged picture arrives at the back-buffer pixel under it, and the views still lay out 480 by 640.
TEST_F(ScaledWindowTest, ALargerWindowCentresThePictureAndMapsTapsBackToBackBufferPixels) {
    // Each repaint draws the whole picture, as the views do.
    events.paint = [](Pane) {
        FillRectangle({0, 0, 480, 640}, {kBlue});
        FillRectangle({400, 500, 401, 501}, {kRed});
    };
    Open();
    ResizeMainWindow({1000, 1000});
    ProcessEvents();
    const Size area = DrawingAreaSize();
    ASSERT_GT(area.width, 900);
    const double scale = std::min(area.width / 480.0, area.height / 640.0);
    ASSERT_GT(scale, 1.4);
    const int left = static_cast<int>(std::floor((area.width - 480 * scale) / 2));
    EXPECT_EQ(MainWindowClientSize(), (Size{480, 640}));

    EXPECT_EQ(ReadWindowPixel({left - 2, area.height / 2}), kWhite);
    EXPECT_EQ(ReadWindowPixel({left + 2, area.height / 2}), kBlue);
    EXPECT_EQ(ReadWindowPixel({area.width - left + 2, area.height / 2}), kWhite);
    EXPECT_EQ(ReadWindowPixel({area.width - left - 3, area.height / 2}), kBlue);
    const auto onScreen = [&](Point pixel) {
        return Point{left + static_cast<int>(std::lround((pixel.x + 0.5) * scale)),
                     static_cast<int>(std::lround((pixel.y + 0.5) * scale))};
    };
    EXPECT_EQ(ReadWindowPixel(onScreen({400, 500})), kRed);

    for (const Point pixel : {Point{400, 500}, Point{0, 0}, Point{479, 639}, Point{235, 5}}) {
        SendMouse(StylusPhase::down, onScreen(pixel));
        SendTouch(StylusPhase::down, onScreen(pixel));
    }
    EXPECT_EQ(taps,
              (std::vector<Point>{{400, 500}, {400, 500}, {0, 0}, {0, 0}, {479, 639}, {479, 639}, {235, 5}, {235, 5}}));
}

// The desktop's full screen, and back to the standard window at the place and size the user gave it.
// A window of two panes, each painted in its own colour: the left pane is painted first, the pictures lie
// side by side, and a drag stays with the pane it went down in, beyond that pane's edge.
TEST_F(ScaledWindowTest, ATwoPaneWindowPaintsBothPanesAndADragStaysWithItsPane) {
    std::vector<Pane> painted;
    events.paint = [&painted](Pane pane) {
        painted.push_back(pane);
        FillRectangle({0, 0, 480, 640}, {pane == Pane::right ? kGreen : kBlue});
    };
    std::vector<std::pair<Pane, Point>> contacts;
    const auto record = [&contacts](Pane pane, Point point) { contacts.emplace_back(pane, point); };
    events.stylusDown = record;
    events.stylusMove = record;
    events.stylusUp = record;
    MainWindowDescription description;
    description.panes = PaneLayout::twoWhenWide;
    Open(description);
    EXPECT_FALSE(MainWindowShowsTwoPanes());
    painted.clear();
    ResizeDrawingArea({1000, 640});
    ProcessEvents();
    ASSERT_TRUE(MainWindowShowsTwoPanes());
    EXPECT_EQ(MainWindowClientSize(), (Size{480, 640}));
    painted.clear();
    EXPECT_EQ(ReadWindowPixel({19, 320}), kWhite);
    EXPECT_EQ(painted, (std::vector<Pane>{Pane::left, Pane::right}));
    EXPECT_EQ(ReadWindowPixel({20, 320}), kBlue);
    EXPECT_EQ(ReadWindowPixel({499, 320}), kBlue);
    EXPECT_EQ(ReadWindowPixel({500, 320}), kGreen);
    EXPECT_EQ(ReadWindowPixel({979, 320}), kGreen);
    EXPECT_EQ(ReadWindowPixel({980, 320}), kWhite);

    SendMouse(StylusPhase::down, {510, 100});
    SendMouse(StylusPhase::move, {30, 100});
    SendMouse(StylusPhase::up, {10, 100});
    SendMouse(StylusPhase::down, {499, 639});
    EXPECT_EQ(contacts, (std::vector<std::pair<Pane, Point>>{{Pane::right, {10, 100}},
                                                             {Pane::right, {-470, 100}},
                                                             {Pane::right, {-490, 100}},
                                                             {Pane::left, {479, 639}}}));
}

TEST_F(ScaledWindowTest, LeavingFullScreenPutsTheWindowBackAsItWas) {
    MainWindowDescription description;
    description.placement = WindowPlacement{{100, 50, 800, 950}, false};
    Open(description);
    EXPECT_EQ(MainWindowPlacement(), description.placement);
    ResizeMainWindow({600, 900});
    ProcessEvents();
    const WindowPlacement resized{{100, 50, 700, 950}, false};
    EXPECT_EQ(MainWindowPlacement(), resized);

    ASSERT_TRUE(SetScreenMode(ScreenMode::fullScreen));
    ProcessEvents();
    EXPECT_TRUE(IsMainWindowFullScreen());
    const Rect screen = MainWindowGeometry();
    EXPECT_EQ(screen.right - screen.left, 1280);
    EXPECT_EQ(screen.bottom - screen.top, 1024);
    EXPECT_EQ(MainWindowClientSize(), (Size{480, 640}));
    EXPECT_EQ(MainWindowPlacement(), resized);

    ASSERT_TRUE(SetScreenMode(ScreenMode::standard));
    ProcessEvents();
    EXPECT_FALSE(IsMainWindowFullScreen());
    EXPECT_EQ(MainWindowPlacement(), resized);
    // Asking for the standard screen again leaves the window alone.
    ResizeMainWindow({500, 700});
    ASSERT_TRUE(SetScreenMode(ScreenMode::standard));
    ProcessEvents();
    EXPECT_EQ(MainWindowPlacement(), (WindowPlacement{{100, 50, 600, 750}, false}));
}

TEST_F(ScaledWindowTest, APlaceOnNoScreenGivesTheDefaultWindow) {
    MainWindowDescription description;
    description.placement = WindowPlacement{{5000, 5000, 5600, 5900}, false};
    Open(description);
    EXPECT_EQ(MainWindowClientSize(), (Size{480, 640}));
    const Rect geometry = MainWindowGeometry();
    EXPECT_LT(geometry.left, 1280);
    EXPECT_EQ(geometry.right - geometry.left, 480);
}

}  // namespace
}  // namespace lumok::platform
