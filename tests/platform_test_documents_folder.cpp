#include "platform/documents_folder.h"
#include "platform_test_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace lumok::platform {
namespace {

namespace fs = std::filesystem;

TEST(DocumentsFolder, UserDirsFileNamesTheFolder) {
    const fs::path home = "/home/ada";
    const struct {
        const char* what;
        std::string text;
        std::optional<fs::path> folder;
    } cases[] = {
        {"as xdg-user-dirs writes it",
         "# This file is written by xdg-user-dirs-update\n"
         "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         home / "Dokumente"},
        {"an absolute path", "XDG_DOCUMENTS_DIR=\"/srv/papers\"\n", fs::path("/srv/papers")},
        {"the home folder itself", "XDG_DOCUMENTS_DIR=\"$HOME\"", home},
        {"blanks around the sign", "  XDG_DOCUMENTS_DIR = \"$HOME/Docs\"\r\n", home / "Docs"},
        {"an escaped quote", "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n", home / "My \"Docs\""},
        {"the last definition", "XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", home / "b"},
        {"a relative path", "XDG_DOCUMENTS_DIR=\"Docs\"\n", std::nullopt},
        {"another variable", "XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", std::nullopt},
        {"commented out", "# XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", std::nullopt},
        {"no closing quote", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\n", std::nullopt},
        {"another key", "XDG_DOCUMENTS_DIRS=\"$HOME/Docs\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserDirsDocumentsFolder(c.text, home), c.folder) << c.what;
    }
}

// Points HOME and XDG_CONFIG_HOME at a folder of the test's own for as long as it lives.
class UserFolders {
public:
    UserFolders() {
        root_ = test::MakeTemporaryFolder("lumok-documents");
        EXPECT_FALSE(root_.empty());
        Keep("HOME", home_);
        Keep("XDG_CONFIG_HOME", configHome_);
        setenv("HOME", home().c_str(), 1);
        setenv("XDG_CONFIG_HOME", config().c_str(), 1);
        previous_ = InstallDocumentsFolder(std::nullopt);
    }
    ~UserFolders() {
        InstallDocumentsFolder(previous_);
        Restore("HOME", home_);
        Restore("XDG_CONFIG_HOME", configHome_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    fs::path home() const { return root_ / "home"; }
    fs::path config() const { return root_ / "config"; }

private:
    static void Keep(const char* name, std::optional<std::string>& value) {
        if (const char* set = std::getenv(name)) {
            value = set;
        }
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    fs::path root_;
    std::optional<std::string> home_;
    std::optional<std::string> configHome_;
    std::optional<fs::path> previous_;
};

TEST(DocumentsFolder, FollowsTheUserDirsFileAndCreatesTheFolder) {
    const UserFolders folders;
    fs::create_directories(folders.config());
    std::ofstream(folders.config() / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n";
    const fs::path folder = DocumentsFolder();
    EXPECT_EQ(folder, folders.home() / "Papiers");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(DocumentsFolder, WithoutAUserDirsFileItIsDocumentsInTheHomeFolder) {
    const UserFolders folders;
    const fs::path folder = DocumentsFolder();
    EXPECT_EQ(folder, folders.home() / "Documents");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(DocumentsFolder, RelativeConfigHomeIsIgnored) {
    const UserFolders folders;
    fs::create_directories(folders.home() / ".config");
    std::ofstream(folders.home() / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Texte\"\n";
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ(DocumentsFolder(), folders.home() / "Texte");
}

TEST(DocumentsFolder, AnInstalledFolderIsCreatedAndUsed) {
    const UserFolders folders;
    const fs::path mine = folders.home() / "elsewhere" / "docs";
    InstallDocumentsFolder(mine);
    EXPECT_EQ(DocumentsFolder(), mine);
    EXPECT_TRUE(fs::is_directory(mine));
}

}  // namespace
}  // namespace lumok::platform
