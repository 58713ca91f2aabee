// Where Lumok's data files are read and written: the user's XDG data folder before the program's
// folder, the installed share/lumok and the system's data folders; writes only in the user's folder.

#include "platform/data_files.h"
#include "platform/program_directory.h"
#include "platform_test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumok::platform {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test, and puts it back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            previous_ = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = test::MakeTemporaryFolder("lumok-data-files");
        ASSERT_FALSE(root_.empty());
        // An installed program: <prefix>/bin/lumok with its data in <prefix>/share/lumok.
        fs::create_directories(root_ / "prefix" / "bin");
        fs::create_directories(root_ / "prefix" / "share" / "lumok");
        previousModule_ = InstallProgramModulePath((root_ / "prefix" / "bin" / "lumok").string());
    }
    void TearDown() override {
        InstallProgramModulePath(previousModule_);
        InstallUserDataFolder(std::nullopt);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    fs::path root_;
    std::optional<std::string> previousModule_;
};

TEST_F(DataFilesTest, TheUsersFolderComesFromXdgDataHomeThenHomeAndOnlyWhenAbsolute) {
    struct Case {
        const char* name;
        const char* dataHome;
        const char* home;
        std::optional<fs::path> folder;
    };
    for (const Case& c :
         {Case{"XDG_DATA_HOME", "/data", "/home/ann", fs::path("/data/lumok")},
          Case{"HOME", nullptr, "/home/ann", fs::path("/home/ann/.local/share/lumok")},
          Case{"a relative XDG_DATA_HOME", "data", "/home/ann", fs::path("/home/ann/.local/share/lumok")},
          Case{"neither", nullptr, nullptr, std::nullopt}}) {
        const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(UserDataFolder(), c.folder) << c.name;
    }
}

TEST_F(DataFilesTest, FoldersRunFromTheUsersToTheProgramsTheInstalledAndTheSystems) {
    const ScopedVariable dataHome("XDG_DATA_HOME", "/data");
    const ScopedVariable dirs("XDG_DATA_DIRS", "/opt/share:relative:/usr/share");
    const fs::path prefix = root_ / "prefix";
    EXPECT_EQ(DataFolders(), (std::vector<fs::path>{"/data/lumok", prefix / "bin", prefix / "share" / "lumok",
                                                    "/opt/share/lumok", "/usr/share/lumok"}));
    const ScopedVariable noDirs("XDG_DATA_DIRS", nullptr);
    EXPECT_EQ(DataFolders().back(), fs::path("/usr/share/lumok"));
}

TEST_F(DataFilesTest, TheFirstFolderHoldingTheFileIsReadAndWritesGoToTheUsersFolderOnly) {
    const fs::path user = root_ / "home" / "lumok";
    InstallUserDataFolder(user);
    const fs::path installed = root_ / "prefix" / "share" / "lumok";
    fs::create_directories(installed / "skins");
    test::WriteFile(installed / "Cities.loc", "installed");
    test::WriteFile(installed / "skins" / "day.bmp", "skin");
    EXPECT_EQ(fs::path(*FindDataFile("/Cities.loc")), installed / "Cities.loc");
    EXPECT_EQ(fs::path(*FindDataFile("/skins/day.bmp")).filename(), "day.bmp");
    // Missing everywhere: the place beside the program, where it reads as missing.
    EXPECT_EQ(FindDataFile("/Frequencies.txt"), (root_ / "prefix" / "bin" / "Frequencies.txt").string());

    const std::optional<std::string> written = WritableDataFile("/Cities.loc");
    EXPECT_EQ(written, (user / "Cities.loc").string());
    EXPECT_TRUE(fs::is_directory(user));
    test::WriteFile(*written, "mine");
    EXPECT_EQ(FindDataFile("/Cities.loc"), written);

    InstallUserDataFolder(fs::path());
    EXPECT_EQ(WritableDataFile("/Select.bol"), (root_ / "prefix" / "bin" / "Select.bol").string());
    InstallProgramModulePath("lumok");
    EXPECT_EQ(WritableDataFile("/Select.bol"), std::nullopt);
}

}  // namespace
}  // namespace lumok::platform
