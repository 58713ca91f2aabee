// lumok-snapshot, the built program beside the tests: its options, its picture and the settings store it
// must leave alone.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "platform/registry.h"
#include "platform_test_files.h"

namespace lumok::test {
namespace {

namespace fs = std::filesystem;

struct SnapshotRun {
    int status = -1;
    std::string err;
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs it with the user's configuration in the folder, bounded in time: the bound only ends a hang, and is wide
// enough for a sanitizer build on a busy machine (the map takes about 95 s under ThreadSanitizer on two loaded
// cores, 0.3 s in a plain build).
SnapshotRun RunSnapshot(const fs::path& config, const std::vector<std::string>& arguments) {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "lumok-snapshot";
    const fs::path errors = config / "snapshot.err";
    std::string command = "XDG_CONFIG_HOME=" + Quoted(config.string()) + " timeout 600 " + Quoted(program.string());
    for (const std::string& argument : arguments) {
        command += " " + Quoted(argument);
    }
    command += " 2>" + Quoted(errors.string());
    SnapshotRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

class SnapshotTest : public testing::Test {
protected:
    void SetUp() override {
        directory_ = MakeTemporaryFolder("lumok-snapshot-test");
        ASSERT_FALSE(directory_.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }
    fs::path directory_;
};

struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const RefusedCase& refused, std::ostream* out) { *out << refused.name; }

class SnapshotRefuses : public SnapshotTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(SnapshotRefuses, WithTheUsageAndExitCodeTwo) {
    const SnapshotRun run = RunSnapshot(directory_, GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage: lumok-snapshot"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(directory_ / "out.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Options, SnapshotRefuses,
    testing::Values(RefusedCase{"NoOutput", {}}, RefusedCase{"TwoOutputs", {"a.png", "b.png"}},
                    RefusedCase{"UnknownOption", {"--colour", "red", "out.png"}},
                    RefusedCase{"UnknownView", {"--view", "radar", "out.png"}},
                    RefusedCase{"JdNotANumber", {"--jd", "yesterday", "out.png"}},
                    RefusedCase{"LatitudeBeyondThePole", {"--lat", "91", "out.png"}},
                    RefusedCase{"OptionWithoutValue", {"out.png", "--jd"}},
                    RefusedCase{"UnknownSetting", {"--set", "Colour=1", "out.png"}},
                    RefusedCase{"SettingOutOfRange", {"--set", "Stars_Mag=9", "out.png"}},
                    RefusedCase{"WholeSettingWithAFraction", {"--set", "Stars_Mag=3.5", "out.png"}},
                    RefusedCase{"SettingWithoutValue", {"--set", "SNtoNS", "out.png"}},
                    RefusedCase{"CurrentBeyondTheCatalogue",
                                {"--file", "elements/sample.tle", "--current", "400", "out.png"}},
                    RefusedCase{"MissingElementFile", {"--file", "no-such.tle", "out.png"}},
                    RefusedCase{"MissingNmeaFile", {"--nmea", "no-such.nmea", "out.png"}}),
    [](const testing::TestParamInfo<RefusedCase>& tested) { return std::string(tested.param.name); });

bool IsPng(const fs::path& file) {
    const std::vector<char> bytes = FileBytes(file);
    return bytes.size() > 8 && std::string(bytes.data() + 1, 3) == "PNG";
}

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// From the header chunk, which a PNG file begins with after its 8-byte signature: big-endian width and height.
PngSize PngSizeOf(const fs::path& file) {
    const std::vector<char> bytes = FileBytes(file);
    if (bytes.size() < 24) {
        return {};
    }
    const auto word = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(bytes[i]);
        }
        return value;
    };
    return {word(16), word(20)};
}

// With every option it would otherwise store (an element file opened, settings changed), the store's
// file stays byte for byte what it was.
TEST_F(SnapshotTest, DrawsTheReportAndNeverWritesTheStore) {
    const fs::path store = directory_ / "lumok" / "registry.sqlite3";
    fs::create_directories(store.parent_path());
    const fs::path previous = platform::InstallRegistryFile(store);
    Session session;
    session.settings.starsMag = 2;
    EnsureSettingsKey();
    SaveDisplaySettings(session);
    platform::InstallRegistryFile(previous);
    ASSERT_TRUE(fs::exists(store));
    const std::vector<char> before = FileBytes(store);

    const fs::path out = directory_ / "out.png";
    const SnapshotRun run = RunSnapshot(
        directory_, {"--file", "elements/sample.tle", "--jd", "2461281.0", "--lat", "52.2", "--lon", "21.0", "--alt",
                     "100", "--current", "1", "--set", "Stars_Mag=3", "--set", "SNtoNS=1", out.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(IsPng(out));
    EXPECT_EQ(FileBytes(store), before);
}

// The world map and the earth-centred view are drawn through their buttons, like the other views.
TEST_F(SnapshotTest, DrawsTheMapAndTheEarthCentredView) {
    for (const std::string view : {"map", "earth"}) {
        const fs::path out = directory_ / (view + ".png");
        const SnapshotRun run = RunSnapshot(
            directory_, {"--view", view, "--file", "elements/sample.tle", "--jd", "2461281.5955", out.string()});
        EXPECT_EQ(run.status, 0) << view << ": " << run.err;
        EXPECT_TRUE(IsPng(out)) << view;
    }
}

// The picture is the view's own 480 by 640, not the window: a full-screen view on a large screen, or the report
// under its menu bar, gives the same size.
TEST_F(SnapshotTest, SavesTheViewsPictureWhateverTheScreen) {
    for (const std::string view : {"report", "sky", "map"}) {
        const fs::path out = directory_ / (view + ".png");
        const SnapshotRun run = RunSnapshot(
            directory_, {"--view", view, "--file", "elements/sample.tle", "--jd", "2461281.5955", out.string()});
        ASSERT_EQ(run.status, 0) << view << ": " << run.err;
        const PngSize size = PngSizeOf(out);
        EXPECT_EQ(size.width, 480u) << view;
        EXPECT_EQ(size.height, 640u) << view;
    }
}

}  // namespace
}  // namespace lumok::test
