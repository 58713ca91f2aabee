// Lumok installed like other programs: `cmake --install` into a prefix and the Debian package, each run
// by a user with a fresh home from another folder, finding its data and never writing where it is installed;
// its manual pages as man shows them.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform_test_files.h"

namespace lumok::test {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the tree with its size and time of change, to see that nothing was written there.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> TreeState(const fs::path& root) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> state;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::uintmax_t size = entry.is_regular_file() ? entry.file_size() : 0;
        state[entry.path().string()] = {size, entry.last_write_time()};
    }
    return state;
}

class InstalledTreeTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = MakeTemporaryFolder("lumok-installed");
        ASSERT_FALSE(root_.empty());
        // A user who has never run Lumok, working in a folder of their own.
        fs::create_directories(home() / "work");
    }
    void TearDown() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(root_, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(root_, ignored);
    }
    fs::path home() const { return root_ / "home"; }

    // `cmake --install` of this build into the prefix; the shell's status.
    static int Install(const fs::path& prefix) {
        const std::string install =
            "cmake --install " + Quoted(LUMOK_BUILD_DIR) + " --prefix " + Quoted(prefix.string()) + " >/dev/null";
        return std::system(install.c_str());
    }

    // A command run in the user's folder with only the user's own XDG folders, bounded in time.
    ProgramRun RunAsUser(const std::string& command) const {
        const fs::path out = root_ / "run.out";
        const fs::path err = root_ / "run.err";
        const std::string line =
            "cd " + Quoted((home() / "work").string()) + " && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME" +
            " -u XDG_DATA_DIRS HOME=" + Quoted(home().string()) + " QT_QPA_PLATFORM=offscreen timeout 120 " + command +
            " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
        const int status = std::system(line.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
    }

    // The programs of the tree find the sample, the skins and the fonts, and write only into the home.
    void ExpectTheProgramsWork(const fs::path& prefix) {
        const auto before = TreeState(prefix);
        const fs::path bin = prefix / "bin";
        const ProgramRun first = RunAsUser(Quoted((bin / "lumok-first-start").string()));
        EXPECT_EQ(first.status, 0) << first.err;
        const fs::path sample = prefix / "share" / "lumok" / "elements" / "sample.tle";
        EXPECT_NE(first.out.find(sample.string()), std::string::npos) << first.out;
        EXPECT_TRUE(fs::exists(home() / ".config" / "lumok" / "registry.sqlite3"));

        const fs::path picture = home() / "work" / "map.png";
        const ProgramRun snapshot = RunAsUser(Quoted((bin / "lumok-snapshot").string()) +
                                              " --view map --jd 2461281.5955 " + Quoted(picture.string()));
        EXPECT_EQ(snapshot.status, 0) << snapshot.err;
        EXPECT_EQ(snapshot.err, "");                // no skin, help or element file went missing
        EXPECT_GT(fs::file_size(picture), 50000u);  // the map's skins, not a blank picture

        const ProgramRun cli = RunAsUser(Quoted((bin / "lumok-cli").string()) + " elements " + Quoted(sample.string()));
        EXPECT_EQ(cli.status, 0) << cli.err;
        EXPECT_NE(cli.out.find("ISS (ZARYA)"), std::string::npos) << cli.out;
        EXPECT_EQ(TreeState(prefix), before);
    }

    fs::path root_;
};

TEST_F(InstalledTreeTest, AnInstallIntoAPrefixRunsReadOnlyWithAFreshHomeAndItsDesktopFilesValidate) {
    const fs::path prefix = root_ / "prefix";
    ASSERT_EQ(Install(prefix), 0);
    for (const char* file :
         {"bin/lumok", "share/lumok/Help.htm", "share/lumok/Cities.loc", "share/lumok/Frequencies.txt",
          "share/lumok/Ports.txt", "share/lumok/skins/day.bmp", "share/lumok/elements/sample.tle",
          "share/icons/hicolor/scalable/apps/org.lumok.Lumok.svg", "share/icons/hicolor/48x48/apps/org.lumok.Lumok.png",
          "share/man/man1/lumok.1.gz", "share/man/man1/lumok-cli.1.gz", "share/man/man1/lumok-snapshot.1.gz",
          "share/man/man1/lumok-first-start.1.gz", "share/doc/lumok/copyright", "share/doc/lumok/changelog.gz",
          "share/bash-completion/completions/lumok-cli"}) {
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    }
    const fs::path desktop = prefix / "share" / "applications" / "org.lumok.Lumok.desktop";
    const fs::path metainfo = prefix / "share" / "metainfo" / "org.lumok.Lumok.metainfo.xml";
    EXPECT_EQ(std::system(("desktop-file-validate " + Quoted(desktop.string()) + " >/dev/null").c_str()), 0);
    EXPECT_EQ(std::system(("appstreamcli validate --no-net " + Quoted(metainfo.string()) + " >/dev/null").c_str()), 0);

    // Read-only for every user but root, whom the unchanged tree checks instead.
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    ExpectTheProgramsWork(prefix);
}

TEST_F(InstalledTreeTest, EachProgramsManualPageRendersWithoutAWarning) {
    const fs::path prefix = root_ / "prefix";
    ASSERT_EQ(Install(prefix), 0);
    for (const char* program : {"lumok", "lumok-cli", "lumok-snapshot", "lumok-first-start"}) {
        const fs::path page = prefix / "share" / "man" / "man1" / (std::string(program) + ".1.gz");
        // As lintian renders a page: groff's warnings on, 80 columns.
        const ProgramRun run =
            RunAsUser("env MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z " + Quoted(page.string()));
        EXPECT_EQ(run.status, 0) << program << ": " << run.err;
        EXPECT_EQ(run.err, "") << program;
        EXPECT_FALSE(run.out.empty()) << program;
    }
}

TEST_F(InstalledTreeTest, LumokClisManualPageNamesEveryCommandAndOptionOfItsHelp) {
    const fs::path prefix = root_ / "prefix";
    ASSERT_EQ(Install(prefix), 0);
    const std::string cli = Quoted((prefix / "bin" / "lumok-cli").string());
    // Wide enough that no line is broken.
    const ProgramRun page = RunAsUser("env MANWIDTH=1000 man -l " +
                                      Quoted((prefix / "share" / "man" / "man1" / "lumok-cli.1.gz").string()));
    ASSERT_EQ(page.status, 0) << page.err;

    const ProgramRun help = RunAsUser(cli + " --help");
    ASSERT_EQ(help.status, 0) << help.err;
    std::istringstream lines(help.out);
    int commands = 0;
    for (std::string line; std::getline(lines, line);) {
        // "  name usage" names a command; its summary is indented further.
        if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') {
            continue;
        }
        const std::string command = line.substr(2, line.find(' ', 2) - 2);
        ++commands;
        // A command's entry starts a tagged paragraph: the page's indentation, the name, its arguments.
        EXPECT_NE(page.out.find("\n       " + command + " "), std::string::npos) << command;
        const ProgramRun usage = RunAsUser(cli + " " + command + " --help");
        ASSERT_EQ(usage.status, 0) << usage.err;
        std::istringstream words(usage.out.substr(0, usage.out.find('\n')));
        for (std::string word; words >> word;) {
            const std::size_t start = word.find("--");
            if (start == std::string::npos) {
                continue;
            }
            const std::string option = word.substr(start, word.find_first_of("]|", start) - start);
            EXPECT_NE(page.out.find(option), std::string::npos) << command << " " << option;
        }
    }
    EXPECT_GT(commands, 0) << help.out;
}

TEST_F(InstalledTreeTest, TheDebianPackageUnpackedIntoAScratchFolderRuns) {
    const fs::path packages = root_ / "packages";
    const std::string pack = "cd " + Quoted(LUMOK_BUILD_DIR) + " && cpack -G DEB -B " + Quoted(packages.string()) +
                             " -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF >/dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    std::vector<fs::path> debs;
    for (const auto& entry : fs::directory_iterator(packages)) {
        if (entry.path().extension() == ".deb") {
            debs.push_back(entry.path());
        }
    }
    ASSERT_EQ(debs.size(), 1u);
    EXPECT_EQ(debs[0].filename().string().rfind("lumok_", 0), 0u) << debs[0];
    const fs::path scratch = root_ / "scratch";
    ASSERT_EQ(std::system(("dpkg-deb -x " + Quoted(debs[0].string()) + " " + Quoted(scratch.string())).c_str()), 0);
    EXPECT_TRUE(fs::exists(scratch / "usr" / "share" / "applications" / "org.lumok.Lumok.desktop"));
    ExpectTheProgramsWork(scratch / "usr");
}

}  // namespace
}  // namespace lumok::test
