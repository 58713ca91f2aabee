// lumok-cli's bash completion as a user's shell loads it from an installed tree: bash-completion finds it
// through XDG_DATA_DIRS, and it offers the commands, options and values that the installed program's own
// help names, element files and folders.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform_test_files.h"

namespace lumok::test {
namespace {

namespace fs = std::filesystem;

// Installs the built tree once into a temporary prefix, then asks a clean bash, once per case,
// what the completion offers for a typed line. The set-up also writes the script that bash runs,
// which takes the line from the LINE environment variable and prints the offers. Offers passes the
// line in, sends the output to a file under the shared root and reads it back. The cases share
// that root and that file, so they must run one after another.
constexpr const char* kBashCompletion = "/usr/share/bash-completion/bash_completion";

// Single quotes keep the shell from expanding the text, which must hold no single quote itself, as
// none is escaped.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each offer in expected ends with a newline, and no offers at all is the empty string. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct CompletionCase {
    const char* name;
    const char* line;      // what was typed before the Tab
    const char* expected;  // the offers, sorted byte by byte, one a line
};

class ShellCompletionTest : public testing::TestWithParam<CompletionCase> {
protected:
    // One installed tree for every case, and a working folder with an element file, another file and a folder.
    static void SetUpTestSuite() {
        root_ = MakeTemporaryFolder("lumok-completion");
        ASSERT_FALSE(root_.empty());
        const std::string install = "cmake --install " + Quoted(LUMOK_BUILD_DIR) + " --prefix " +
                                    Quoted((root_ / "prefix").string()) + " >/dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0);
        fs::create_directories(root_ / "work" / "sub");
        fs::copy_file(root_ / "prefix" / "share" / "lumok" / "elements" / "sample.tle", root_ / "work" / "sample.tle");
        WriteFile(root_ / "work" / "notes.md", "not an element file\n");
        // Exit codes 3 and 4 tell a completion that did not load from one that registered nothing.
        // A trailing space starts a new, empty word: "lumok-cli " gives two words and COMP_CWORD
        // 1, just as "lumok-cli pa" does. The count before printf matters because printf with no
        // arguments would still print one empty line.
        WriteFile(root_ / "complete.sh", R"(source )" + std::string(kBashCompletion) + R"(
__load_completion lumok-cli || exit 3
registered=$(complete -p lumok-cli) || exit 4
function=${registered#*-F }
function=${function%% *}
read -r -a COMP_WORDS <<<"$LINE"
[[ $LINE == *' ' ]] && COMP_WORDS+=('')
COMP_LINE=$LINE
COMP_POINT=${#LINE}
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
"$function" lumok-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
)");
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // What a fresh bash without any start-up file offers, in the working folder, bounded in time.
    static std::string Offers(const std::string& line) {
        // The output lies beside the working folder, not in it, so that it cannot turn up among
        // the offered files.
        const fs::path out = root_ / "offers.txt";
        const fs::path prefix = root_ / "prefix";
        // env -i keeps the caller's own settings out. The installed bin folder comes first in
        // PATH, so that lumok-cli is the installed program. A run that exceeds the limit makes
        // timeout return non-zero, which the status check below reports.
        const std::string command =
            "cd " + Quoted((root_ / "work").string()) + " && env -i HOME=" + Quoted(root_.string()) +
            " LINE=" + Quoted(line) + " PATH=" + Quoted((prefix / "bin").string() + ":/usr/bin:/bin") +
            " XDG_DATA_DIRS=" + Quoted((prefix / "share").string()) + " timeout 60 bash --norc --noprofile " +
            Quoted((root_ / "complete.sh").string()) + " >" + Quoted(out.string());
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << " for '" << line << "'";
        return ReadText(out);
    }

    static fs::path root_;
};

fs::path ShellCompletionTest::root_;

TEST_P(ShellCompletionTest, OffersWhatTheProgramTakes) {
    EXPECT_EQ(Offers(GetParam().line), GetParam().expected) << GetParam().line;
}

// Expected offers must follow the script's byte order: "COM10:" precedes "COM1:" because '0' sorts
// before ':'.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellCompletionTest,
    testing::Values(
        CompletionCase{"CommandsAfterTheProgramsName", "lumok-cli ",
                       "--help\ndownload\nelements\nephemeris\nlook\nnmea\npasses\ntrack\n"},
        CompletionCase{"ACommandFromItsFirstLetters", "lumok-cli pa", "passes\n"},
        CompletionCase{"TheOptionsOfACommandWithItsFlag", "lumok-cli look sample.tle --",
                       "--alt\n--city\n--help\n--jd\n--lat\n--lon\n--refraction\n"},
        CompletionCase{"OptionsFromTheirFirstLetters", "lumok-cli track sample.tle --rig", "--rig\n--rig-step\n"},
        CompletionCase{"TheChoicesOfPassesFormat", "lumok-cli passes sample.tle --format ", "csv\nics\n"},
        CompletionCase{"TheChoicesOfEphemerisModel", "lumok-cli ephemeris sample.tle --model s", "sgp4\nsgp8\n"},
        CompletionCase{"ElementFilesAndFoldersForTheFile", "lumok-cli look ", "sample.tle\nsub\n"},
        CompletionCase{"AnyFileForNmeaSentences", "lumok-cli nmea n", "notes.md\n"},
        CompletionCase{"OnlyFoldersForTheDocuments", "lumok-cli download amateur --documents ", "sub\n"},
        CompletionCase{"PortNamesWithTheirColon", "lumok-cli nmea --port COM1", "COM10:\nCOM1:\n"},
        CompletionCase{"TheGpsSpeeds", "lumok-cli nmea --speed 96", "9600\n"},
        CompletionCase{"NothingForANumber", "lumok-cli track sample.tle --lat ", ""},
        CompletionCase{"TheInstalledCitiesForACity", "lumok-cli passes sample.tle --city Kra", "Krakow\n"},
        CompletionCase{"NothingForAnUnknownCommand", "lumok-cli fly --", ""}),
    [](const testing::TestParamInfo<CompletionCase>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace lumok::test
