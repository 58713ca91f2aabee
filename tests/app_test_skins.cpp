// The drawing resources that every view shares: the generated skins, their loading and the pixel line.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/views/cross_hair_bitmap.h"
#include "app/views/drawing_resources.h"
#include "app/views/plot_line.h"
#include "app/views/skin_set.h"
#include "app/views/view_resources.h"
#include "platform/message_box.h"
#include "platform/program_directory.h"
#include "platform/window/back_buffer.h"
#include "platform/window/bitmap.h"
#include "platform/window/text.h"
#include "platform/window/window_driver.h"
#include "platform_test_files.h"
#include "sky/map_pixel.h"

namespace lumok::test {
namespace {

namespace fs = std::filesystem;

constexpr double kDegree = 0.0174532925199433;

platform::Bitmap LoadSkin(const std::string& name) {
    const std::optional<platform::Bitmap> bitmap = platform::LoadBitmapFile("skins/" + name);
    EXPECT_TRUE(bitmap) << name;
    return bitmap.value_or(platform::Bitmap{});
}

struct Landmark {
    const char* name;
    double latitude;   // degrees
    double longitude;  // degrees
    enum Kind { desert, sea, ice, litCity, darkSea } kind;
};

std::string PrintLandmark(const testing::TestParamInfo<Landmark>& tested) { return tested.param.name; }
void PrintTo(const Landmark& landmark, std::ostream* out) { *out << landmark.name; }

class MapSkinLandmark : public testing::TestWithParam<Landmark> {};

// The map skins are read through the map's own projection, so that a landmark is found where the map
// view will draw it.
TEST_P(MapSkinLandmark, ShowsWhatLiesThere) {
    const Landmark& landmark = GetParam();
    const bool night = landmark.kind == Landmark::litCity || landmark.kind == Landmark::darkSea;
    const platform::Bitmap map = LoadSkin(night ? "night.bmp" : "day.bmp");
    ASSERT_EQ(map.width, 480);
    ASSERT_EQ(map.height, 640);
    GeodeticPoint point;
    point.latitude = landmark.latitude * kDegree;
    point.longitude = landmark.longitude * kDegree;
    Pixel pixel;
    MapPixel(point, pixel, 480, 640);
    ASSERT_GE(pixel.x, 0);
    ASSERT_LT(pixel.x, 480);
    ASSERT_GE(pixel.y, 0);
    ASSERT_LT(pixel.y, 640);
    const platform::Rgb c = map.At(pixel.x, pixel.y);
    const int brightness = c.red + c.green + c.blue;
    switch (landmark.kind) {
        case Landmark::desert:  // sand: bright, more red than blue
            EXPECT_GT(brightness, 300);
            EXPECT_GT(c.red, c.blue + 30);
            break;
        case Landmark::sea:  // deep water: dark and blue
            EXPECT_LT(brightness, 200);
            EXPECT_GT(c.blue, c.red + 20);
            break;
        case Landmark::ice:
            EXPECT_GT(brightness, 600);
            break;
        case Landmark::litCity:
            EXPECT_GT(brightness, 250);
            break;
        case Landmark::darkSea:
            EXPECT_LT(brightness, 80);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, MapSkinLandmark,
                         testing::Values(Landmark{"Sahara", 23.0, 10.0, Landmark::desert},
                                         Landmark{"ArabianDesert", 21.0, 48.0, Landmark::desert},
                                         Landmark{"MiddleOfThePacific", 0.0, -150.0, Landmark::sea},
                                         Landmark{"SouthAtlantic", -30.0, -20.0, Landmark::sea},
                                         Landmark{"Antarctica", -85.0, 40.0, Landmark::ice},
                                         Landmark{"TokyoAtNight", 35.68, 139.7, Landmark::litCity},
                                         Landmark{"NewYorkAtNight", 40.71, -74.0, Landmark::litCity},
                                         Landmark{"PacificAtNight", -10.0, -140.0, Landmark::darkSea}),
                         PrintLandmark);

struct IconSkin {
    const char* file;
    int size;
};

// An icon fills part of its square; the corners are the key, the middle is not, and no drawn pixel
// passes for the key.
TEST(SkinIcons, AreDrawnOnTheColourKey) {
    for (const IconSkin icon : {IconSkin{"sun.bmp", 31}, IconSkin{"moon.bmp", 31}, IconSkin{"moondark.bmp", 31},
                                IconSkin{"sat.bmp", 15}, IconSkin{"notsell.bmp", 15}, IconSkin{"iss.bmp", 15}}) {
        const platform::Bitmap bitmap = LoadSkin(icon.file);
        ASSERT_EQ(bitmap.width, icon.size) << icon.file;
        ASSERT_EQ(bitmap.height, icon.size) << icon.file;
        EXPECT_EQ(bitmap.At(0, 0), kColourKey) << icon.file;
        EXPECT_EQ(bitmap.At(icon.size - 1, icon.size - 1), kColourKey) << icon.file;
        EXPECT_NE(bitmap.At(icon.size / 2, icon.size / 2), kColourKey) << icon.file;
        int drawn = 0;
        for (const platform::Rgb& pixel : bitmap.pixels) {
            drawn += pixel == kColourKey ? 0 : 1;
        }
        EXPECT_GT(drawn, icon.size * icon.size / 8) << icon.file;
    }
}

std::set<std::pair<int, int>> DrawnPixels(const platform::Bitmap& bitmap) {
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.At(x, y) != kColourKey) {
                drawn.insert({x, y});
            }
        }
    }
    return drawn;
}

// The sky view lays the lit rows of the moon over the dark disc; both must be the same disc, whose
// widest row starts at the left edge and is 28 pixels wide.
TEST(SkinIcons, TheLitAndTheDarkMoonAreTheSameDisc) {
    const platform::Bitmap lit = LoadSkin("moon.bmp");
    const platform::Bitmap dark = LoadSkin("moondark.bmp");
    EXPECT_EQ(DrawnPixels(lit), DrawnPixels(dark));
    EXPECT_NE(lit.At(0, 15), kColourKey);
    EXPECT_NE(lit.At(27, 15), kColourKey);
    EXPECT_EQ(lit.At(28, 15), kColourKey);
    EXPECT_GT(lit.At(10, 15).red, dark.At(10, 15).red + 60);
}

TEST(SkinIcons, TheStationDiffersFromTheOtherSatellites) {
    const platform::Bitmap station = LoadSkin("iss.bmp");
    const platform::Bitmap other = LoadSkin("notsell.bmp");
    const platform::Bitmap current = LoadSkin("sat.bmp");
    int differing = 0;
    for (std::size_t i = 0; i < station.pixels.size(); ++i) {
        differing += station.pixels[i] != other.pixels[i] ? 1 : 0;
    }
    EXPECT_GT(differing, 40);
    EXPECT_NE(DrawnPixels(station), DrawnPixels(current));
}

TEST(CrossHair, IsA31By31BitmapOnTheKey) {
    const platform::Bitmap crossHair = CrossHairBitmap();
    ASSERT_EQ(crossHair.width, 31);
    ASSERT_EQ(crossHair.height, 31);
    for (const std::string_view row : kCrossHairRows) {
        EXPECT_EQ(row.size(), 31u);
    }
    EXPECT_EQ(crossHair.At(0, 0), kColourKey);
    EXPECT_EQ(crossHair.At(15, 15), kColourKey);  // the observer's point itself stays visible
    EXPECT_NE(crossHair.At(15, 2), kColourKey);
    EXPECT_NE(crossHair.At(2, 15), kColourKey);
}

// The program stands in a folder of its own; the skins are copied there or not.
class LoadSkinsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::StartHeadlessApplication());
        directory_ = MakeTemporaryFolder("lumok-skins");
        ASSERT_FALSE(directory_.empty());
        previous_ = platform::InstallProgramModulePath((directory_ / "lumok").string());
    }
    void TearDown() override {
        platform::InstallProgramModulePath(previous_);
        platform::ReleaseFonts();
        platform::ReleaseBackBuffer();
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }

    ViewResources resources_;

    void CopySkins() { fs::copy(fs::absolute("skins"), directory_ / "skins"); }

    static std::vector<std::string> Texts(const platform::MessageBoxRecorder& recorder) {
        std::vector<std::string> texts;
        for (const platform::RecordedMessage& message : recorder.messages()) {
            EXPECT_EQ(message.icon, platform::MessageIcon::error);
            EXPECT_EQ(message.caption, "");
            texts.push_back(message.text);
        }
        return texts;
    }

    fs::path directory_;
    std::optional<std::string> previous_;
};

TEST_F(LoadSkinsTest, LoadsEverySkinAndTheFontsWithoutAMessage) {
    CopySkins();
    const platform::MessageBoxRecorder recorder;
    LoadViewResources(resources_);
    EXPECT_TRUE(recorder.messages().empty());
    for (const auto* skin : {&resources_.skins.night, &resources_.skins.day, &resources_.skins.iss,
                             &resources_.skins.sun, &resources_.skins.moon, &resources_.skins.moonDark,
                             &resources_.skins.sat, &resources_.skins.notSell, &resources_.skins.crossHair}) {
        EXPECT_TRUE(skin->has_value());
    }
    EXPECT_GE(resources_.fonts.normal.index, 0);
    EXPECT_GE(resources_.fonts.large.index, 0);
}

TEST_F(LoadSkinsTest, EveryMissingSkinGivesItsMessageInTheTablesOrder) {
    const platform::MessageBoxRecorder recorder;
    LoadViewResources(resources_);
    EXPECT_EQ(Texts(recorder),
              (std::vector<std::string>{"Read bitmap night.bmp failed!", "Read bitmap day.bmp failed!",
                                        "Read bitmap iss.bmp failed!", "Read bitmap sun.bmp failed!",
                                        "Read bitmap moon.bmp failed!", "Read bitmap moondark.bmp failed!",
                                        "Read bitmap sat.bmp failed!", "Read bitmap notsell.bmp failed!"}));
    EXPECT_TRUE(resources_.skins.crossHair.has_value());
}

// A damaged file counts as missing; loading goes on with the next skin.
TEST_F(LoadSkinsTest, OneUnreadableSkinLeavesTheOthersLoaded) {
    CopySkins();
    WriteFile(directory_ / "skins" / "moon.bmp", "BM not really a bitmap");
    const platform::MessageBoxRecorder recorder;
    LoadViewResources(resources_);
    EXPECT_EQ(Texts(recorder), std::vector<std::string>{"Read bitmap moon.bmp failed!"});
    EXPECT_FALSE(resources_.skins.moon);
    EXPECT_TRUE(resources_.skins.moonDark);
    EXPECT_TRUE(resources_.skins.notSell);
}

TEST_F(LoadSkinsTest, WithoutAUsableProgramPathNoSkinIsLoaded) {
    for (const auto& [path, text] : {std::pair<std::string, std::string>{"", "Can't find Lumok program path!"},
                                     std::pair<std::string, std::string>{"lumok", "Incorrect Lumok program path!"}}) {
        CopySkins();
        platform::InstallProgramModulePath(path);
        const platform::MessageBoxRecorder recorder;
        LoadViewResources(resources_);
        EXPECT_EQ(Texts(recorder), std::vector<std::string>{text}) << path;
        EXPECT_FALSE(resources_.skins.day) << path;
        EXPECT_FALSE(resources_.skins.sat) << path;
        EXPECT_GE(resources_.fonts.normal.index, 0) << path;
        fs::remove_all(directory_ / "skins");
    }
}

TEST_F(LoadSkinsTest, ASkinIsDrawnCentredWithoutItsKeyAndAMissingOneNotAtAll) {
    CopySkins();
    LoadViewResources(resources_);
    ASSERT_TRUE(platform::CreateBackBuffer({100, 100}));
    const platform::Rgb ground{1, 2, 3};
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            platform::SetPixel({x, y}, ground);
        }
    }
    DrawSkinCentred(resources_.skins.sun, {50, 40});
    // The sun's middle pixel lands on the centre, its key corners leave the ground.
    EXPECT_EQ(platform::ReadPixel({50, 40}), resources_.skins.sun->Picture().At(15, 15));
    EXPECT_EQ(platform::ReadPixel({35, 25}), ground);
    EXPECT_EQ(platform::ReadPixel({65, 55}), ground);
    resources_.skins.iss.reset();
    DrawSkinCentred(resources_.skins.iss, {10, 80});
    EXPECT_EQ(platform::ReadPixel({10, 80}), ground);
}

// The line's pixels by the rule itself, for every step.
std::vector<std::pair<int, int>> ExpectedLine(Pixel from, Pixel to) {
    const long long dx = static_cast<long long>(to.x) - from.x;
    const long long dy = static_cast<long long>(to.y) - from.y;
    const long long n = std::max(std::llabs(dx), std::llabs(dy));
    std::vector<std::pair<int, int>> pixels;
    for (long long i = 0; i < n; ++i) {
        const long long x = from.x + dx * i / n;
        const long long y = from.y + dy * i / n;
        if (x >= 0 && x < 64 && y >= 0 && y < 48) {
            pixels.emplace_back(static_cast<int>(x), static_cast<int>(y));
        }
    }
    return pixels;
}

std::vector<std::pair<int, int>> LitPixels(platform::Rgb colour) {
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (platform::ReadPixel({x, y}) == colour) {
                pixels.emplace_back(x, y);
            }
        }
    }
    return pixels;
}

struct LineCase {
    const char* name;
    Pixel from;
    Pixel to;
};

class PlotLineTest : public testing::TestWithParam<LineCase> {
protected:
    void SetUp() override { ASSERT_TRUE(platform::CreateBackBuffer({64, 48})); }
    void TearDown() override { platform::ReleaseBackBuffer(); }
};

std::string PrintLineCase(const testing::TestParamInfo<LineCase>& tested) { return tested.param.name; }
void PrintTo(const LineCase& line, std::ostream* out) { *out << line.name; }

TEST_P(PlotLineTest, SetsThePixelsOfTheRuleAndNotTheEndPoint) {
    const LineCase& line = GetParam();
    const platform::Rgb colour{240, 240, 1};
    PlotLine(line.from, line.to, colour);
    std::vector<std::pair<int, int>> expected = ExpectedLine(line.from, line.to);
    std::sort(expected.begin(), expected.end(),
              [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(LitPixels(colour), expected);
    EXPECT_NE(platform::ReadPixel({line.to.x, line.to.y}), colour);
}

INSTANTIATE_TEST_SUITE_P(Lines, PlotLineTest,
                         testing::Values(LineCase{"Horizontal", {3, 5}, {20, 5}},
                                         LineCase{"Leftwards", {20, 7}, {3, 7}}, LineCase{"Diagonal", {2, 2}, {30, 30}},
                                         LineCase{"Steep", {40, 1}, {45, 40}},
                                         LineCase{"ShallowUpwards", {1, 40}, {60, 31}},
                                         LineCase{"SinglePoint", {9, 9}, {9, 9}},
                                         // Mostly off the buffer: only the steps that fall on it are walked.
                                         LineCase{"FromFarLeft", {-20000, 10}, {30, 20}},
                                         LineCase{"AcrossFromFarOff", {-30000, -9000}, {40000, 9000}},
                                         LineCase{"NeverOnTheBuffer", {-500, -500}, {-100, 900}}),
                         PrintLineCase);

// From one end of the pixel range to the other: without walking only the visible part this would take
// billions of steps.
TEST(PlotLine, ALineBetweenTheExtremesDrawsOnlyWhatIsOnTheBuffer) {
    ASSERT_TRUE(platform::CreateBackBuffer({64, 48}));
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
    const platform::Rgb colour{0, 0, 250};
    PlotLine({kLow, 20}, {kHigh, 20}, colour);
    const std::vector<std::pair<int, int>> lit = LitPixels(colour);
    ASSERT_EQ(lit.size(), 64u);
    for (const auto& [x, y] : lit) {
        EXPECT_EQ(y, 20);
    }
    platform::ReleaseBackBuffer();
}

}  // namespace
}  // namespace lumok::test
