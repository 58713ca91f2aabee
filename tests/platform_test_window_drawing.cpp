// The back buffer and the drawing operations the views use, checked pixel by pixel.

#include "platform/window/back_buffer.h"
#include "platform/window/bitmap.h"
#include "platform/window/shapes.h"
#include "platform/window/text.h"
#include "platform_test_window_support.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace lumok::platform {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{250, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 180};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kColourKey{249, 57, 198};

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureHeadlessApplication();
        ASSERT_TRUE(CreateBackBuffer({480, 640}));
    }
    void TearDown() override {
        ReleaseBackBuffer();
        ReleaseFonts();
    }
};

TEST_F(DrawingTest, BackBufferStartsBlackAndKeepsEveryAccessInside) {
    EXPECT_EQ(BackBufferSize(), (Size{480, 640}));
    EXPECT_EQ(ReadPixel({0, 0}), kBlack);
    EXPECT_EQ(ReadPixel({479, 639}), kBlack);
    for (const Point outside : {Point{-1, 0}, Point{0, -1}, Point{480, 0}, Point{0, 640}}) {
        EXPECT_EQ(ReadPixel(outside), std::nullopt);
        SetPixel(outside, kRed);
    }
    SetPixel({479, 639}, kRed);
    EXPECT_EQ(ReadPixel({479, 639}), kRed);
    EXPECT_EQ(ReadPixel({478, 639}), kBlack);

    ReleaseBackBuffer();
    EXPECT_EQ(BackBufferSize(), (Size{0, 0}));
    EXPECT_EQ(ReadPixel({0, 0}), std::nullopt);
    FillRectangle({0, 0, 10, 10}, {kRed});
    EXPECT_FALSE(CreateBackBuffer({0, 640}));
}

TEST_F(DrawingTest, FillRectangleLeavesOutItsRightColumnAndBottomRow) {
    FillRectangle({10, 20, 30, 40}, {kRed});
    EXPECT_EQ(ReadPixel({10, 20}), kRed);
    EXPECT_EQ(ReadPixel({29, 39}), kRed);
    EXPECT_EQ(ReadPixel({30, 39}), kBlack);
    EXPECT_EQ(ReadPixel({29, 40}), kBlack);
    EXPECT_EQ(ReadPixel({9, 20}), kBlack);
    EXPECT_EQ(ReadPixel({10, 19}), kBlack);
    // Partly outside the back buffer, and turned inside out.
    FillRectangle({470, 630, 500, 700}, {kGreen});
    EXPECT_EQ(ReadPixel({479, 639}), kGreen);
    FillRectangle({60, 60, 50, 50}, {kGreen});
    EXPECT_EQ(ReadPixel({55, 55}), kBlack);
}

TEST_F(DrawingTest, EllipseFillsItsInsideAndKeepsItsOutlineWithinTheBounds) {
    DrawEllipse({100, 100, 141, 121}, {kBlue}, {kGreen, 1});
    EXPECT_EQ(ReadPixel({120, 110}), kBlue);
    EXPECT_EQ(ReadPixel({100, 110}), kGreen);
    EXPECT_EQ(ReadPixel({140, 110}), kGreen);
    EXPECT_EQ(ReadPixel({120, 100}), kGreen);
    EXPECT_EQ(ReadPixel({120, 120}), kGreen);
    for (const Point outside : {Point{99, 110}, Point{141, 110}, Point{120, 99}, Point{120, 121}, Point{101, 101}}) {
        EXPECT_EQ(ReadPixel(outside), kBlack) << outside.x << "," << outside.y;
    }
}

TEST_F(DrawingTest, WiderPenDrawsAThickerOutline) {
    DrawEllipse({100, 100, 161, 161}, {kBlue}, {kGreen, 1});
    DrawEllipse({200, 100, 261, 161}, {kBlue}, {kGreen, 2});
    auto outlineWidth = [](int left) {
        int width = 0;
        for (int x = left - 2; x < left + 10; ++x) {
            width += ReadPixel({x, 130}) == kGreen ? 1 : 0;
        }
        return width;
    };
    EXPECT_EQ(outlineWidth(100), 1);
    EXPECT_EQ(outlineWidth(200), 2);
}

TEST_F(DrawingTest, PolygonAlternatesBetweenFilledAndEmptyWhereItOverlapsItself) {
    const std::array<Point, 3> triangle{{{200, 200}, {260, 200}, {230, 250}}};
    DrawPolygon(triangle, {kBlue}, {kGreen, 1});
    EXPECT_EQ(ReadPixel({230, 215}), kBlue);
    EXPECT_EQ(ReadPixel({230, 200}), kGreen);
    EXPECT_EQ(ReadPixel({205, 240}), kBlack);

    // A five-pointed star drawn in one stroke: its pentagon in the middle lies inside twice.
    const std::array<Point, 5> star{{{350, 300}, {380, 390}, {305, 335}, {395, 335}, {320, 390}}};
    DrawPolygon(star, {kBlue}, {kGreen, 1});
    EXPECT_EQ(ReadPixel({350, 350}), kBlack);
    EXPECT_EQ(ReadPixel({350, 315}), kBlue);
}

TEST_F(DrawingTest, PolylineJoinsThePointsWithoutClosingTheShape) {
    const std::array<Point, 3> corner{{{10, 300}, {50, 300}, {50, 340}}};
    DrawPolyline(corner, {kRed, 1});
    EXPECT_EQ(ReadPixel({10, 300}), kRed);
    EXPECT_EQ(ReadPixel({30, 300}), kRed);
    EXPECT_EQ(ReadPixel({50, 320}), kRed);
    EXPECT_EQ(ReadPixel({50, 339}), kRed);
    EXPECT_EQ(ReadPixel({50, 340}), kBlack);
    EXPECT_EQ(ReadPixel({30, 320}), kBlack);
}

// Text: where the ink falls for each alignment, and what the background does.
class TextTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        normal = CreateFont({20, 400});
        large = CreateFont({25, 1});
        ASSERT_GE(normal.index, 0);
        ASSERT_GE(large.index, 0);
    }
    Font normal;
    Font large;
};

TEST_F(TextTest, AlignmentPutsTheLineAtTheLeftTheCentreOrTheRightOfTheBox) {
    struct Case {
        TextAlignment alignment;
        int expectedLeft;   // where the ink starts, up to the glyphs' own side bearings
        int expectedRight;  // where it ends
    };
    constexpr Rect box{40, 100, 440, 130};
    for (const Case& c : {Case{TextAlignment::left, 40, -1}, Case{TextAlignment::right, -1, 440},
                          Case{TextAlignment::centre, -1, -1}}) {
        FillRectangle({0, 0, 480, 640}, {kBlack});
        DrawTextInRect("Lumok 2.03", box, {normal, kWhite, c.alignment});
        const Rect ink = testing::InkBounds({0, 90, 480, 140}, kBlack);
        ASSERT_GT(ink.right, ink.left);
        if (c.expectedLeft >= 0) {
            EXPECT_NEAR(ink.left, c.expectedLeft, 3);
            EXPECT_LT(ink.right, 240);
        }
        if (c.expectedRight >= 0) {
            EXPECT_NEAR(ink.right, c.expectedRight, 3);
            EXPECT_GT(ink.left, 240);
        }
        if (c.alignment == TextAlignment::centre) {
            EXPECT_NEAR((ink.left + ink.right) / 2, 240, 3);
        }
        // One line, vertically centred in the box.
        EXPECT_GE(ink.top, box.top);
        EXPECT_LE(ink.bottom, box.bottom);
        EXPECT_NEAR((ink.top + ink.bottom) / 2, (box.top + box.bottom) / 2, 4);
    }
}

TEST_F(TextTest, TextIsDrawnInItsColour) {
    DrawTextInRect("HHHH", {0, 0, 200, 30}, {normal, kGreen});
    int inColour = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 200; ++x) {
            inColour += ReadPixel({x, y}) == kGreen ? 1 : 0;
        }
    }
    EXPECT_GT(inColour, 40);
}

TEST_F(TextTest, OpaqueBackgroundFillsTheTextsCellsOnlyAndTransparentLeavesThePicture) {
    FillRectangle({0, 0, 480, 640}, {kBlue});
    DrawTextInRect("Moon", {0, 0, 480, 40}, {normal, kWhite});
    DrawTextInRect("Moon", {0, 100, 480, 140}, {normal, kWhite, TextAlignment::left, kRed, false});
    // The cells begin at the box's left edge and are 20 pixels high around the box's middle (rows 110 to 129).
    EXPECT_EQ(ReadPixel({0, 11}), kBlue);
    EXPECT_EQ(ReadPixel({0, 111}), kRed);
    EXPECT_EQ(ReadPixel({0, 128}), kRed);
    EXPECT_EQ(ReadPixel({0, 108}), kBlue);
    EXPECT_EQ(ReadPixel({0, 131}), kBlue);
    EXPECT_EQ(ReadPixel({300, 120}), kBlue);
}

TEST_F(TextTest, FontHeightsAreTheWholeCell) {
    // A capital and descenders span nearly the whole cell.
    FillRectangle({0, 0, 480, 640}, {kBlack});
    DrawTextInRect("Hgy", {0, 0, 480, 60}, {normal, kWhite});
    DrawTextInRect("Hgy", {0, 100, 480, 160}, {large, kWhite});
    const Rect normalInk = testing::InkBounds({0, 0, 480, 60}, kBlack);
    const Rect largeInk = testing::InkBounds({0, 100, 480, 160}, kBlack);
    EXPECT_LE(normalInk.bottom - normalInk.top, 20);
    EXPECT_GE(normalInk.bottom - normalInk.top, 15);
    EXPECT_LE(largeInk.bottom - largeInk.top, 25);
    EXPECT_GT(largeInk.bottom - largeInk.top, normalInk.bottom - normalInk.top);
}

TEST_F(TextTest, ClippingKeepsTheTextInsideItsBox) {
    constexpr Rect box{10, 10, 60, 40};
    DrawTextInRect("Satellite always under horizon.", box, {normal, kWhite, TextAlignment::left, kRed, true});
    EXPECT_EQ(testing::InkBounds({60, 0, 480, 60}, kBlack).right, 60);
    EXPECT_GT(testing::InkBounds(box, kBlack).right, 10);

    DrawTextInRect("Satellite always under horizon.", {10, 110, 60, 140}, {normal, kWhite});
    EXPECT_GT(testing::InkBounds({60, 100, 480, 160}, kBlack).right, 200);
}

TEST_F(TextTest, UnknownFontDrawsNothing) {
    DrawTextInRect("Lumok", {0, 0, 480, 40}, {Font{}, kWhite});
    DrawTextInRect("Lumok", {0, 0, 480, 40}, {Font{99}, kWhite});
    EXPECT_LE(testing::InkBounds({0, 0, 480, 40}, kBlack).right, 0);
    EXPECT_LT(CreateFont({0, 400}).index, 0);
}

// Bitmaps: a 3 by 2 BMP file whose rows are stored bottom up, with two pixels of the key colour.
class BitmapTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        std::optional<Bitmap> loaded = LoadBitmapFile(LUMOK_TEST_DATA "/window_skin_3x2.bmp");
        ASSERT_TRUE(loaded);
        skin = std::move(*loaded);
    }
    Bitmap skin;
};

TEST_F(BitmapTest, LoadsTheFileTopRowFirst) {
    ASSERT_EQ(skin.width, 3);
    ASSERT_EQ(skin.height, 2);
    EXPECT_EQ(skin.At(0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(skin.At(1, 0), kColourKey);
    EXPECT_EQ(skin.At(2, 0), kGreen);
    EXPECT_EQ(skin.At(0, 1), (Rgb{0, 0, 255}));
    EXPECT_EQ(skin.At(1, 1), kWhite);
    EXPECT_EQ(skin.At(2, 1), kColourKey);
}

TEST_F(BitmapTest, MissingOrForeignFilesGiveNothing) {
    EXPECT_FALSE(LoadBitmapFile(LUMOK_TEST_DATA "/no_such_skin.bmp"));
    const std::filesystem::path text =
        std::filesystem::temp_directory_path() / ("lumok_not_a_bitmap_" + std::to_string(getpid()) + ".bmp");
    std::ofstream(text) << "BM but not a bitmap\n";
    EXPECT_FALSE(LoadBitmapFile(text.string()));
    std::filesystem::remove(text);
}

TEST_F(BitmapTest, PlainCopyTakesEveryPixelAndTransparentCopySkipsTheKeyColour) {
    FillRectangle({0, 0, 480, 640}, {kBlue});
    CopyBitmap(skin, BitmapBounds(skin), {10, 10});
    CopyBitmapTransparent(skin, BitmapBounds(skin), {20, 10}, kColourKey);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(ReadPixel({10 + x, 10 + y}), skin.At(x, y));
            const Rgb expected = skin.At(x, y) == kColourKey ? kBlue : skin.At(x, y);
            EXPECT_EQ(ReadPixel({20 + x, 10 + y}), expected);
        }
    }
    EXPECT_EQ(ReadPixel({13, 10}), kBlue);
    EXPECT_EQ(ReadPixel({10, 12}), kBlue);
}

TEST_F(BitmapTest, CopiesOnlyTheSourceRectangleAndClipsAtEveryEdge) {
    FillRectangle({0, 0, 480, 640}, {kBlue});
    CopyBitmap(skin, {1, 1, 3, 2}, {100, 100});
    EXPECT_EQ(ReadPixel({100, 100}), kWhite);
    EXPECT_EQ(ReadPixel({101, 100}), kColourKey);
    EXPECT_EQ(ReadPixel({102, 100}), kBlue);
    EXPECT_EQ(ReadPixel({100, 101}), kBlue);
    EXPECT_EQ(ReadPixel({99, 100}), kBlue);

    // Past the back buffer's corners and past the bitmap's own edges.
    CopyBitmap(skin, BitmapBounds(skin), {-1, -1});
    EXPECT_EQ(ReadPixel({0, 0}), kWhite);
    CopyBitmap(skin, BitmapBounds(skin), {478, 639});
    EXPECT_EQ(ReadPixel({478, 639}), (Rgb{255, 0, 0}));
    EXPECT_EQ(ReadPixel({479, 639}), kColourKey);
    CopyBitmap(skin, {-5, -5, 50, 50}, {200, 200});
    EXPECT_EQ(ReadPixel({205, 205}), (Rgb{255, 0, 0}));
    EXPECT_EQ(ReadPixel({204, 205}), kBlue);
    EXPECT_EQ(ReadPixel({208, 205}), kBlue);
    // A strip of negative height copies nothing.
    CopyBitmap(skin, {0, 2, 3, 0}, {300, 300});
    EXPECT_EQ(ReadPixel({300, 300}), kBlue);
}

TEST_F(BitmapTest, ARecordWhosePixelsDoNotMatchItsSizeIsNotRead) {
    FillRectangle({0, 0, 480, 640}, {kBlue});
    Bitmap broken = skin;
    broken.pixels.pop_back();
    CopyBitmap(broken, BitmapBounds(broken), {0, 0});
    CopyBitmapTransparent(broken, BitmapBounds(broken), {0, 0}, kColourKey);
    EXPECT_EQ(ReadPixel({0, 0}), kBlue);
}

}  // namespace
}  // namespace lumok::platform
