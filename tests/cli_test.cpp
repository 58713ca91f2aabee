#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_test_support.h"
#include "http_test_server.h"
#include "platform/program_version.h"
#include "platform_test_files.h"
#include "test_case_names.h"

// Runs the built lumok-cli, which lies beside this test program.
namespace {

namespace fs = std::filesystem;
using lumok::test::Fields;

const fs::path kFixtures = fs::path(LUMOK_TEST_DATA) / "elements";

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& argument) { return "'" + argument + "'"; }

// One of the built programs; `limits` are shell commands run before it ("ulimit -f 0").
CliRun RunProgram(const std::string& programName, const std::vector<std::string>& arguments,
                  const std::string& limits) {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / programName;
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // The process id too: another build's run of the same test may be writing its own file at this moment.
    std::string name = std::string("lumok_cli_") + info->test_suite_name() + "_" + info->name() + "_" +
                       std::to_string(getpid()) + ".err";
    std::replace(name.begin(), name.end(), '/', '_');
    const fs::path errors = fs::path(testing::TempDir()) / name;
    std::string command = limits + (limits.empty() ? "" : "; ") + Quoted(program.string());
    for (const std::string& argument : arguments) {
        command.append(" ").append(Quoted(argument));
    }
    command += " 2>" + Quoted(errors.string());
    CliRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        run.out.append(chunk, n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ostringstream err;
    err << std::ifstream(errors).rdbuf();
    run.err = err.str();
    fs::remove(errors);
    return run;
}

CliRun RunCli(const std::vector<std::string>& arguments, const std::string& limits = "") {
    return RunProgram("lumok-cli", arguments, limits);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

constexpr std::string_view kHeader =
    "index,catalog,name,epoch,epoch_jd,ndot,bstar,inclination_deg,raan_deg,eccentricity,argp_deg,"
    "mean_anomaly_deg,mean_motion_rev_per_day,element_set,revolution,selected";

TEST(CliElements, PrintsOneRowPerSatelliteAtFullPrecision) {
    const CliRun run = RunCli({"elements", (kFixtures / "standard_crlf.tle").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], kHeader);
    const std::vector<std::string> iss = Fields(lines[1]);
    ASSERT_EQ(iss.size(), 16u);
    EXPECT_EQ(iss[0], "0");
    EXPECT_EQ(iss[1], "25544");
    EXPECT_EQ(iss[2], "ISS (ZARYA)             ") << "trailing blanks as stored";
    // The published elements survive the printing: six significant digits would not.
    EXPECT_DOUBLE_EQ(std::strtod(iss[3].c_str(), nullptr), 8264.51782528);
    EXPECT_NEAR(std::strtod(iss[4].c_str(), nullptr), 2454730.01782528, 1e-8);  // 2008 day 264.51782528
    EXPECT_DOUBLE_EQ(std::strtod(iss[5].c_str(), nullptr), -2.182e-5);
    EXPECT_DOUBLE_EQ(std::strtod(iss[6].c_str(), nullptr), -1.1606e-5);
    EXPECT_DOUBLE_EQ(std::strtod(iss[7].c_str(), nullptr), 51.6416);
    EXPECT_DOUBLE_EQ(std::strtod(iss[8].c_str(), nullptr), 247.4627);
    EXPECT_DOUBLE_EQ(std::strtod(iss[9].c_str(), nullptr), 0.0006703);
    EXPECT_DOUBLE_EQ(std::strtod(iss[10].c_str(), nullptr), 130.5360);
    EXPECT_DOUBLE_EQ(std::strtod(iss[11].c_str(), nullptr), 325.0288);
    EXPECT_DOUBLE_EQ(std::strtod(iss[12].c_str(), nullptr), 15.72125391);
    EXPECT_EQ(iss[13], "292");
    EXPECT_EQ(iss[14], "56353");
    EXPECT_EQ(iss[15], "1");
    EXPECT_EQ(Fields(lines[3])[2], "INTELSAT 10-02          ");
}

TEST(CliElements, QuotesNamesWithCommasOrQuotes) {
    const CliRun run = RunCli({"elements", (kFixtures / "csv_names.tle").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].substr(0, 33), "0,25544,ISS (ZARYA)             ,");
    EXPECT_EQ(lines[2].substr(0, 35), "1,25847,\"COMMA, NAME             \",");
    EXPECT_EQ(lines[3].substr(0, 37), "2,28358,\"SAY \"\"CHEESE\"\"            \",");
    EXPECT_EQ(lines[4].substr(0, 37), "3,25544,\"A \"\"B\"\", C                \",");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(Fields(lines[i]).size(), 16u) << lines[i];
    }
}

TEST(CliElements, FileWithoutSatellitesPrintsTheHeaderOnly) {
    const CliRun run = RunCli({"elements", (kFixtures / "template_only.tle").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string(kHeader) + "\n");
}

TEST(CliElements, FileThatCannotBeOpenedExitsOneWithTheMessage) {
    const CliRun run = RunCli({"elements", (kFixtures / "no_such_file.tle").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("I can't open the file!"), std::string::npos) << run.err;
}

// A write beyond the file-size limit fails as a full disk does: said, the earlier copy kept, no
// temporary file left, rather than the program ended by SIGXFSZ half-way.
TEST(CliDownload, AFileSizeLimitFailsTheSaveAndLeavesNothingBehind) {
    // Over the limit's 512 bytes; what the program says to its error file stays below them.
    const std::vector<char> sets = lumok::test::FileBytes(kFixtures / "long_lines_crlf.tle");
    const lumok::test::TestHttpServer server(
        [&sets](const std::string&) { return lumok::test::TestAnswer{.body = std::string(sets.begin(), sets.end())}; });
    const fs::path folder = lumok::test::MakeTemporaryFolder("lumok-cli-size-limit");
    ASSERT_FALSE(folder.empty());
    lumok::test::WriteFile(folder / "stations.txt", "the earlier copy");
    const CliRun run =
        RunCli({"download", "stations", "--service", server.Address("/%s.txt"), "--documents", folder.string()},
               "ulimit -f 1");
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    const std::vector<char> kept = lumok::test::FileBytes(folder / "stations.txt");
    fs::remove_all(folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Save failed!"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Error saving data to My Documents!"), std::string::npos) << run.err;
    EXPECT_EQ(names, std::vector<std::string>{"stations.txt"});
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "the earlier copy");
}

TEST(CliElements, BundledSampleLoads) {
    const CliRun run = RunCli({"elements", "elements/sample.tle"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out).size(), 23u);
}

TEST(CliVersion, PrintsTheProjectVersion) {
    const CliRun run = RunCli({"--version"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "lumok-cli " + std::string(lumok::platform::kProgramVersion) + "\n");
}

struct UsageCase {
    std::string_view what;
    std::vector<std::string> arguments;
    int status;
    std::string_view mention;  // in the output of either stream
};

class CliUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(CliUsageTest, ExplainsItself) {
    const CliRun run = RunCli(GetParam().arguments);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_NE((run.out + run.err).find(GetParam().mention), std::string::npos) << run.out << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsageTest,
    testing::Values(UsageCase{"help", {"--help"}, 0, "elements FILE"}, UsageCase{"no command", {}, 2, "usage:"},
                    UsageCase{"unknown command", {"orbits"}, 2, "unknown command 'orbits'"},
                    UsageCase{"no file", {"elements"}, 2, "usage: lumok-cli elements FILE"},
                    UsageCase{"two files", {"elements", "a", "b"}, 2, "usage: lumok-cli elements FILE"},
                    UsageCase{"command help", {"elements", "--help"}, 0, "usage: lumok-cli elements FILE"}),
    lumok::test::CaseNameFromWhat());

// Answered before the window system starts: a display that cannot be had would end the program otherwise.
const std::string kNoDisplay = "export QT_QPA_PLATFORM=lumok-no-such-platform";

TEST(WindowProgram, PrintsItsVersionWithoutAWindow) {
    const CliRun run = RunProgram("lumok", {"--version"}, kNoDisplay);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "lumok " + std::string(lumok::platform::kProgramVersion) + "\n");
}

TEST(WindowProgram, PrintsAShortUsageWithoutAWindow) {
    const CliRun run = RunProgram("lumok", {"--help"}, kNoDisplay);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("usage: lumok ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("lumok --version"), std::string::npos) << run.out;
}

// Files that are no element file: each said by name, none taken for an empty catalogue.
enum class Given { folder, file };

struct NotElementsCase {
    std::string_view what;
    Given given;
    std::string content;
    std::string_view before;  // the message, before and after the file's name
    std::string_view after;
};

constexpr std::string_view kNoSet = "lumok-cli: no element set in ";
// The start of a program file, with zero bytes and line ends among them.
constexpr char kBinaryBytes[] =
    "\x7f"
    "ELF\x02\x01\x01\0\0\0\xff\xfe\n\x01\x02\r\n\x80\x90";

class CliNotElementsTest : public testing::TestWithParam<NotElementsCase> {};

TEST_P(CliNotElementsTest, ExitsOneAndSaysWhy) {
    const fs::path folder = lumok::test::MakeTemporaryFolder("lumok-cli-not-elements");
    ASSERT_FALSE(folder.empty());
    fs::path file = folder / "given";
    if (GetParam().given == Given::folder) {
        fs::create_directory(file);
    } else {
        lumok::test::WriteFile(file, GetParam().content);
    }
    const std::vector<std::vector<std::string>> commands{
        {"elements", file.string()},
        {"ephemeris", file.string()},
        {"look", file.string(), "--lat", "50", "--lon", "19", "--alt", "0", "--jd", "2451545"},
        {"passes", file.string(), "--lat", "50", "--lon", "19", "--alt", "0", "--hours", "1"},
        {"track", file.string(), "--index", "0", "--lat", "50", "--lon", "19", "--alt", "0", "--plan"},
    };
    for (const std::vector<std::string>& command : commands) {
        const CliRun run = RunCli(command);
        EXPECT_EQ(run.status, 1) << command[0];
        EXPECT_EQ(run.out, "") << command[0];
        const std::string said = std::string(GetParam().before) + file.string() + std::string(GetParam().after) + "\n";
        EXPECT_NE(run.err.find(said), std::string::npos) << command[0] << ": " << run.err;
        EXPECT_EQ(run.err.find("Read failed!"), std::string::npos) << command[0] << ": " << run.err;
    }
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliNotElementsTest,
    testing::Values(NotElementsCase{"a folder", Given::folder, "", "lumok-cli: ", " is a folder, not an element file"},
                    NotElementsCase{"an empty file", Given::file, "", kNoSet, ""},
                    NotElementsCase{"binary bytes", Given::file, std::string(kBinaryBytes, sizeof kBinaryBytes - 1),
                                    kNoSet, ""},
                    NotElementsCase{"one long line", Given::file, std::string(5000, '1'), kNoSet, ""},
                    NotElementsCase{"prose", Given::file, "Satellites of 2026\nnone yet\n", kNoSet, ""}),
    lumok::test::CaseNameFromWhat());

}  // namespace

namespace {

const std::string kSample = "elements/sample.tle";
const std::string kIssSets = (kFixtures / "iss_and_geostationary_2026.tle").string();

// Each number out of its range, or not a decimal number, refused with the option named.
struct RefusedNumberCase {
    std::string_view what;
    std::vector<std::string> arguments;
    std::string_view option;
};

class CliRefusedNumberTest : public testing::TestWithParam<RefusedNumberCase> {};

TEST_P(CliRefusedNumberTest, ExitsTwoNamingTheOption) {
    const CliRun run = RunCli(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("lumok-cli: " + std::string(GetParam().option) + " takes "), std::string::npos) << run.err;
}

std::vector<std::string> Look(const std::string& option, const std::string& value) {
    std::vector<std::string> arguments{"look", kSample, "--lat", "50", "--lon", "19", "--alt", "0", "--jd", "2451545"};
    arguments.insert(arguments.end(), {option, value});
    return arguments;
}

std::vector<std::string> Passes(const std::string& option, const std::string& value) {
    std::vector<std::string> arguments{"passes", kSample, "--lat", "50", "--lon", "19", "--alt", "0"};
    arguments.insert(arguments.end(), {option, value});
    return arguments;
}

std::vector<std::string> Track(const std::string& option, const std::string& value) {
    std::vector<std::string> arguments{"track", kSample, "--index", "0", "--lat",     "50",
                                       "--lon", "19",    "--alt",   "0", "--seconds", "1"};
    arguments.insert(arguments.end(), {option, value});
    return arguments;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliRefusedNumberTest,
    testing::Values(RefusedNumberCase{"longitude of 1e308", Look("--lon", "1e308"), "--lon"},
                    RefusedNumberCase{"longitude beyond 180", Look("--lon", "180.5"), "--lon"},
                    RefusedNumberCase{"altitude beyond 10 km", Look("--alt", "1e308"), "--alt"},
                    RefusedNumberCase{"altitude below the Dead Sea", Passes("--alt", "-501"), "--alt"},
                    RefusedNumberCase{"latitude in hexadecimal", Look("--lat", "0x10"), "--lat"},
                    RefusedNumberCase{"latitude not a number", Look("--lat", "nan"), "--lat"},
                    RefusedNumberCase{"latitude infinite", Look("--lat", "inf"), "--lat"},
                    RefusedNumberCase{"latitude empty", Look("--lat", ""), "--lat"},
                    RefusedNumberCase{"latitude after a blank", Look("--lat", " 5"), "--lat"},
                    RefusedNumberCase{"latitude before a blank", Look("--lat", "5 "), "--lat"},
                    RefusedNumberCase{"downlink beyond 300 GHz", Track("--downlink", "1e308"), "--downlink"},
                    RefusedNumberCase{"downlink of 0", Track("--downlink", "0"), "--downlink"},
                    RefusedNumberCase{"uplink in hexadecimal", Track("--uplink", "0x10"), "--uplink"},
                    RefusedNumberCase{"rig step beyond 1 MHz", Track("--rig-step", "1e20"), "--rig-step"},
                    RefusedNumberCase{"index in hexadecimal", Track("--index", "0x1"), "--index"},
                    RefusedNumberCase{"magnitude beyond 30", Passes("--max-mag", "1e308"), "--max-mag"},
                    RefusedNumberCase{"hours of 0", Passes("--hours", "0"), "--hours"},
                    RefusedNumberCase{"hours beyond the longest span", Passes("--hours", "101"), "--hours"},
                    RefusedNumberCase{"hours not whole", Passes("--hours", "2.5"), "--hours"},
                    RefusedNumberCase{"hours in hexadecimal", Passes("--hours", "0x10"), "--hours"},
                    RefusedNumberCase{"ephemeris index in hexadecimal",
                                      std::vector<std::string>{"ephemeris", kSample, "--index", "0x10"}, "--index"},
                    RefusedNumberCase{"ephemeris index after a blank",
                                      std::vector<std::string>{"ephemeris", kSample, "--index", " 5"}, "--index"}),
    lumok::test::CaseNameFromWhat());

TEST(CliNumbers, AnExponentIsADecimalNumber) {
    const CliRun plain = RunCli({"look", kSample, "--lat", "50", "--lon", "19", "--alt", "100", "--jd", "2451545"});
    const CliRun exponent =
        RunCli({"look", kSample, "--lat", "5e1", "--lon", "+19", "--alt", "1e2", "--jd", "2.451545e6"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(exponent.status, 0) << exponent.err;
    EXPECT_EQ(exponent.out, plain.out);
}

// A city list of the user's own, read before the installed one: the columns are name, longitude east, latitude
// north and altitude in metres.
class CliCityTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = lumok::test::MakeTemporaryFolder("lumok-cli-cities");
        ASSERT_FALSE(folder_.empty());
        fs::create_directories(folder_ / "lumok");
        lumok::test::WriteFile(folder_ / "lumok" / "Cities.loc",
                               "Reykjavik -21.94 64.15 61\r\nGliwice 18.67 50.29 222\r\nHalf 10\r\n");
    }
    void TearDown() override { fs::remove_all(folder_); }

    CliRun Run(const std::vector<std::string>& arguments) const {
        return RunCli(arguments, "export XDG_DATA_HOME=" + Quoted(folder_.string()));
    }

private:
    fs::path folder_;
};

// The rows of a run, without passes' last line, whose time differs from run to run.
std::string Rows(const std::string& out) {
    return out.substr(0, out.rfind("\npasses,") == std::string::npos ? out.size() : out.rfind("\npasses,"));
}

TEST_F(CliCityTest, EveryCommandWithAnObserverTakesACityForItsNumbers) {
    const std::vector<std::string> gliwice{"--lat", "50.29", "--lon", "18.67", "--alt", "222"};
    const std::vector<std::vector<std::string>> commands{
        {"look", kSample, "--jd", "2461280.5"},
        {"passes", kSample, "--start", "2026-08-28 00:00:00", "--hours", "6"},
        {"track", kIssSets, "--index", "0", "--plan", "--start", "2026-08-28 01:00:00"},
    };
    for (const std::vector<std::string>& command : commands) {
        std::vector<std::string> typed = command;
        typed.insert(typed.end(), gliwice.begin(), gliwice.end());
        const CliRun numbers = Run(typed);
        ASSERT_EQ(numbers.status, 0) << command[0] << ": " << numbers.err;
        for (const char* name : {"Gliwice", "gliwice", "GLIWICE"}) {
            std::vector<std::string> named = command;
            named.insert(named.end(), {"--city", name});
            const CliRun city = Run(named);
            EXPECT_EQ(city.status, 0) << command[0] << " " << name << ": " << city.err;
            EXPECT_EQ(Rows(city.out), Rows(numbers.out)) << command[0] << " " << name;
        }
    }
}

TEST_F(CliCityTest, RefusesAnUnknownCityAndACityWithNumbers) {
    struct Refusal {
        std::vector<std::string> arguments;
        std::string said;
    };
    const std::vector<Refusal> refusals{
        {{"look", kSample, "--jd", "2451545", "--city", "Atlantis"}, "lumok-cli: --city takes"},
        {{"look", kSample, "--jd", "2451545", "--city", "Half"}, "lumok-cli: --city takes"},  // a line without a place
        {{"look", kSample, "--jd", "2451545", "--city", "Gliwic"}, "lumok-cli: --city takes"},
        {{"look", kSample, "--jd", "2451545", "--city", "Gliwice", "--lat", "50"}, "--city stands for --lat"},
        {{"passes", kSample, "--alt", "100", "--city", "Gliwice"}, "--city stands for --lat"},
        {{"track", kSample, "--index", "0", "--city", "Reykjavik", "--lon", "1", "--seconds", "1"},
         "--city stands for --lat"},
        {{"look", kSample, "--jd", "2451545", "--lat", "50", "--lon", "19"}, "wants --city, or all of --lat"},
    };
    for (const Refusal& refusal : refusals) {
        const CliRun run = Run(refusal.arguments);
        EXPECT_EQ(run.status, 2) << refusal.arguments.back();
        EXPECT_EQ(run.out, "") << refusal.arguments.back();
        EXPECT_NE(run.err.find(refusal.said), std::string::npos) << run.err;
    }
}

// The list that the installation brings, when the user has none.
TEST(CliCity, TheBundledListHoldsKrakow) {
    const CliRun city = RunCli({"look", kSample, "--jd", "2461280.5", "--city", "krakow"},
                               "export XDG_DATA_HOME=/nonexistent/lumok-test");
    const CliRun numbers =
        RunCli({"look", kSample, "--jd", "2461280.5", "--lat", "50.06", "--lon", "19.94", "--alt", "219"});
    ASSERT_EQ(numbers.status, 0) << numbers.err;
    EXPECT_EQ(city.status, 0) << city.err;
    EXPECT_EQ(city.out, numbers.out);
}

}  // namespace
