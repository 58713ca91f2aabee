#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/device_clock.h"
#include "platform/registry.h"
#include "platform_test_files.h"

namespace lumok::platform {
namespace {

namespace fs = std::filesystem;

using test::Bytes;
using test::FileBytes;
using test::WriteFile;

CalendarTime FixedLocalTime() { return {2024, 1, 2, 3, 4, 5, 678}; }

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::MakeTemporaryFolder("lumok-registry");
        ASSERT_FALSE(dir_.empty());
        file_ = dir_ / "config" / "lumok" / "registry.sqlite3";
        previousFile_ = InstallRegistryFile(file_);
        previousClock_ = InstallDeviceClock({nullptr, FixedLocalTime});
        TakeSetAsideStore();  // a store set aside by an earlier test of this process
    }

    void TearDown() override {
        InstallDeviceClock(previousClock_);
        InstallRegistryFile(previousFile_);
        fs::remove_all(dir_);
    }

    // HKEY_CURRENT_USER\Software\Lumok, created when asked for write access.
    RegistryKey LumokKey(RegistryAccess access) {
        RegistryKey software;
        RegistryKey lumok;
        const bool opened = OpenRegistryKey(CurrentUserKey(), "Software", access, software);
        EXPECT_TRUE(opened);
        if (access == RegistryAccess::write) {
            EXPECT_TRUE(CreateRegistryKey(software, "Lumok", lumok));
        } else {
            EXPECT_TRUE(OpenRegistryKey(software, "Lumok", access, lumok));
        }
        return lumok;
    }

    fs::path dir_;
    fs::path file_;
    fs::path previousFile_;
    DeviceClock previousClock_{};
};

TEST_F(RegistryTest, ReadingNeverCreatesTheStoreWritingCreatesItWithItsSoftwareKey) {
    RegistryKey software;
    EXPECT_FALSE(OpenRegistryKey(CurrentUserKey(), "Software", RegistryAccess::read, software));
    EXPECT_FALSE(fs::exists(file_.parent_path()));

    ASSERT_TRUE(OpenRegistryKey(CurrentUserKey(), "Software", RegistryAccess::write, software));
    EXPECT_TRUE(fs::exists(file_));
    RegistryKey lumok;
    EXPECT_FALSE(OpenRegistryKey(software, "Lumok", RegistryAccess::write, lumok));
    ASSERT_TRUE(CreateRegistryKey(software, "Lumok", lumok));
    CloseRegistryKey(lumok);
    CloseRegistryKey(software);

    // Key names compare as a registry compares them, without regard to case.
    ASSERT_TRUE(OpenRegistryKey(CurrentUserKey(), "SOFTWARE", RegistryAccess::read, software));
    EXPECT_TRUE(OpenRegistryKey(software, "lumok", RegistryAccess::read, lumok));
    EXPECT_EQ(lumok.path, "HKEY_CURRENT_USER\\SOFTWARE\\lumok");
    EXPECT_FALSE(OpenRegistryKey(software, "Other", RegistryAccess::read, lumok));
    EXPECT_EQ(lumok.hive, nullptr);
}

// Another first start holds the write lock on the new, empty file and makes the store there while this
// one waits for the lock, having found the file empty: the store it finds once it has the lock is the
// one to use.
TEST_F(RegistryTest, AStoreMadeByAnotherStartWhileThisOneWaitsIsTakenAsMade) {
    const fs::path made = dir_ / "made.sqlite3";
    InstallRegistryFile(made);
    LumokKey(RegistryAccess::write);
    InstallRegistryFile(file_);
    fs::create_directories(file_.parent_path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    const std::string attach = "ATTACH '" + made.string() + "' AS made";
    ASSERT_EQ(sqlite3_exec(other, attach.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The same tables, keys and mark as a store of ours, read before and written 0.15 s after this
    // start began.
    std::vector<std::string> statements;
    sqlite3_stmt* schema = nullptr;
    sqlite3_prepare_v2(other, "SELECT sql FROM made.sqlite_schema WHERE sql IS NOT NULL", -1, &schema, nullptr);
    while (sqlite3_step(schema) == SQLITE_ROW) {
        statements.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(schema, 0)));
    }
    sqlite3_finalize(schema);
    statements.push_back("INSERT INTO main.registry_keys SELECT * FROM made.registry_keys");
    sqlite3_stmt* mark = nullptr;
    sqlite3_prepare_v2(other, "PRAGMA made.application_id", -1, &mark, nullptr);
    sqlite3_step(mark);
    statements.push_back("PRAGMA main.application_id = " + std::to_string(sqlite3_column_int(mark, 0)));
    sqlite3_finalize(mark);
    statements.push_back("COMMIT");
    std::thread otherStart([other, &statements] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        for (const std::string& statement : statements) {
            sqlite3_exec(other, statement.c_str(), nullptr, nullptr, nullptr);
        }
    });
    RegistryKey software;
    const bool opened = OpenRegistryKey(CurrentUserKey(), "Software", RegistryAccess::write, software);
    const std::string failure = LastRegistryFailure();
    otherStart.join();
    sqlite3_close(other);
    ASSERT_TRUE(opened) << failure;
    RegistryKey lumok;
    EXPECT_TRUE(OpenRegistryKey(software, "Lumok", RegistryAccess::read, lumok)) << "the other start's keys";
    EXPECT_FALSE(TakeSetAsideStore()) << "a store made by another is no damaged one";
}

TEST_F(RegistryTest, CreatingADeepKeyCreatesTheKeysOnItsWay) {
    RegistryKey software;
    ASSERT_TRUE(OpenRegistryKey(CurrentUserKey(), "Software", RegistryAccess::write, software));
    RegistryKey deep;
    ASSERT_TRUE(CreateRegistryKey(software, "A\\B\\C", deep));
    RegistryKey middle;
    EXPECT_TRUE(OpenRegistryKey(software, "A\\B", RegistryAccess::read, middle));
    RegistryKey below;
    EXPECT_TRUE(OpenRegistryKey(middle, "C", RegistryAccess::read, below));
}

TEST_F(RegistryTest, AValueIsReadOnlyWithExactlyItsByteCount) {
    const RegistryKey key = LumokKey(RegistryAccess::write);
    const std::vector<std::byte> two = Bytes({0x05, 0x00});
    ASSERT_TRUE(WriteBinaryValue(key, "Stars_Mag", two));
    ASSERT_TRUE(WriteBinaryValue(key, "Empty", {}));
    std::vector<std::byte> wide(520, std::byte{0x41});
    ASSERT_TRUE(WriteBinaryValue(key, "Last_Open", wide));

    struct Case {
        const char* name;
        std::size_t size;
        bool found;
    };
    for (const Case& c : {Case{"Stars_Mag", 2, true}, Case{"Stars_Mag", 4, false}, Case{"Stars_Mag", 1, false},
                          Case{"stars_mag", 2, true}, Case{"Empty", 0, true}, Case{"Empty", 1, false},
                          Case{"Last_Open", 520, true}, Case{"Last_Open", 519, false}, Case{"Missing", 4, false}}) {
        SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.size) + " bytes");
        std::vector<std::byte> buffer(c.size, std::byte{0xEE});
        EXPECT_EQ(ReadBinaryValue(key, c.name, buffer), c.found);
        if (!c.found) {
            EXPECT_EQ(buffer, std::vector<std::byte>(c.size, std::byte{0xEE})) << "the buffer was touched";
        }
    }
    std::array<std::byte, 2> read{};
    ASSERT_TRUE(ReadBinaryValue(key, "Stars_Mag", read));
    EXPECT_EQ(std::vector<std::byte>(read.begin(), read.end()), two);

    // A rewrite replaces the bytes, a different size included.
    ASSERT_TRUE(WriteBinaryValue(key, "Stars_Mag", Bytes({1, 2, 3, 4})));
    std::array<std::byte, 4> four{};
    EXPECT_TRUE(ReadBinaryValue(key, "Stars_Mag", four));
    EXPECT_EQ(four[3], std::byte{4});
}

TEST_F(RegistryTest, NamesAreDataNotSql) {
    const RegistryKey key = LumokKey(RegistryAccess::write);
    const std::string hostile = "x'); DROP TABLE registry_values; --";
    ASSERT_TRUE(WriteBinaryValue(key, "Lat", Bytes({1})));
    ASSERT_TRUE(WriteBinaryValue(key, hostile, Bytes({2})));
    std::array<std::byte, 1> byte{};
    ASSERT_TRUE(ReadBinaryValue(key, hostile, byte));
    EXPECT_EQ(byte[0], std::byte{2});
    ASSERT_TRUE(ReadBinaryValue(key, "Lat", byte));
    EXPECT_EQ(byte[0], std::byte{1});

    RegistryKey software;
    ASSERT_TRUE(OpenRegistryKey(CurrentUserKey(), "Software", RegistryAccess::write, software));
    RegistryKey odd;
    ASSERT_TRUE(CreateRegistryKey(software, "it's", odd));
    EXPECT_TRUE(WriteBinaryValue(odd, "v", Bytes({3})));
}

TEST_F(RegistryTest, ReadKeysAndClosedKeysRefuseWrites) {
    LumokKey(RegistryAccess::write);  // creates the store
    RegistryKey key = LumokKey(RegistryAccess::read);
    EXPECT_FALSE(WriteBinaryValue(key, "Lat", Bytes({1})));
    EXPECT_FALSE(BeginRegistryGroup(key));
    RegistryKey child;
    EXPECT_FALSE(CreateRegistryKey(key, "Child", child));
    CloseRegistryKey(key);
    EXPECT_FALSE(WriteBinaryValue(key, "Lat", Bytes({1})));
    std::array<std::byte, 1> byte{};
    EXPECT_FALSE(ReadBinaryValue(key, "Lat", byte));
    EXPECT_FALSE(OpenRegistryKey(key, "Lumok", RegistryAccess::read, child));
}

TEST_F(RegistryTest, AGroupReachesTheFileWholeOnCommitAndNotAtAllOtherwise) {
    std::array<std::byte, 1> byte{};
    {
        const RegistryKey key = LumokKey(RegistryAccess::write);
        ASSERT_TRUE(WriteBinaryValue(key, "A", Bytes({1})));
        ASSERT_TRUE(BeginRegistryGroup(key));
        EXPECT_FALSE(BeginRegistryGroup(key)) << "groups do not nest";
        ASSERT_TRUE(WriteBinaryValue(key, "A", Bytes({2})));
        ASSERT_TRUE(WriteBinaryValue(key, "B", Bytes({2})));
        // Nothing is visible to another reader before the commit.
        const RegistryKey other = LumokKey(RegistryAccess::read);
        ASSERT_TRUE(ReadBinaryValue(other, "A", byte));
        EXPECT_EQ(byte[0], std::byte{1});
        EXPECT_FALSE(ReadBinaryValue(other, "B", byte));
    }  // closed with the group open: dropped
    {
        const RegistryKey key = LumokKey(RegistryAccess::read);
        ASSERT_TRUE(ReadBinaryValue(key, "A", byte));
        EXPECT_EQ(byte[0], std::byte{1});
        EXPECT_FALSE(ReadBinaryValue(key, "B", byte));
    }
    {
        const RegistryKey key = LumokKey(RegistryAccess::write);
        ASSERT_TRUE(BeginRegistryGroup(key));
        ASSERT_TRUE(WriteBinaryValue(key, "A", Bytes({3})));
        ASSERT_TRUE(WriteBinaryValue(key, "B", Bytes({3})));
        EXPECT_TRUE(CommitRegistryGroup(key));
        EXPECT_FALSE(CommitRegistryGroup(key));
    }
    const RegistryKey key = LumokKey(RegistryAccess::read);
    for (const char* name : {"A", "B"}) {
        ASSERT_TRUE(ReadBinaryValue(key, name, byte));
        EXPECT_EQ(byte[0], std::byte{3}) << name;
    }
}

TEST_F(RegistryTest, AGroupThatCannotStartRefusesItsWrites) {
    const RegistryKey key = LumokKey(RegistryAccess::write);
    ASSERT_TRUE(WriteBinaryValue(key, "A", Bytes({1})));
    // Another program holds the write lock: the group cannot begin.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(BeginRegistryGroup(key));
    EXPECT_FALSE(WriteBinaryValue(key, "A", Bytes({2}))) << "a write outside the failed group would commit alone";
    EXPECT_FALSE(CommitRegistryGroup(key));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    std::array<std::byte, 1> byte{};
    ASSERT_TRUE(ReadBinaryValue(key, "A", byte));
    EXPECT_EQ(byte[0], std::byte{1});
}

// Files that are not a store of ours, as another program or a failing disk might leave them.
void NotADatabase(const fs::path& file) { WriteFile(file, std::string(4096, 'x') + "settings"); }

void OverwrittenPages(const fs::path& file) {
    std::vector<char> bytes = FileBytes(file);
    ASSERT_GT(bytes.size(), 4096u);
    // Page 2 onwards: the tables' b-trees, the header of page 1 stays intact.
    std::fill(bytes.begin() + 4096, bytes.end(), '\x5A');
    WriteFile(file, std::string_view(bytes.data(), bytes.size()));
}

void ForeignDatabase(const fs::path& file) {
    fs::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(text); INSERT INTO notes VALUES('mine')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(RegistryTest, ADamagedStoreIsNeverReadNorOverwrittenButSetAsideBeforeANewOne) {
    struct Case {
        const char* what;
        void (*damage)(const fs::path&);
    };
    for (const Case& c : {Case{"not a database", NotADatabase}, Case{"overwritten pages", OverwrittenPages},
                          Case{"someone else's database", ForeignDatabase}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file_.parent_path());
        {
            const RegistryKey key = LumokKey(RegistryAccess::write);
            ASSERT_TRUE(WriteBinaryValue(key, "Last_Open", std::vector<std::byte>(8000, std::byte{1})));
        }
        c.damage(file_);
        const std::vector<char> damaged = FileBytes(file_);

        RegistryKey software;
        EXPECT_FALSE(OpenRegistryKey(CurrentUserKey(), "Software", RegistryAccess::read, software));
        EXPECT_EQ(FileBytes(file_), damaged);

        ASSERT_TRUE(OpenRegistryKey(CurrentUserKey(), "Software", RegistryAccess::write, software));
        const fs::path aside = fs::path(file_.string() + ".damaged-20240102-030405");
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(FileBytes(aside), damaged);
        RegistryKey lumok;
        EXPECT_FALSE(OpenRegistryKey(software, "Lumok", RegistryAccess::read, lumok)) << "a new store";
        EXPECT_TRUE(CreateRegistryKey(software, "Lumok", lumok));
        EXPECT_TRUE(WriteBinaryValue(lumok, "Lat", Bytes({1})));
    }
}

TEST_F(RegistryTest, TwoDamagedStoresInOneSecondAreBothKept) {
    fs::create_directories(file_.parent_path());
    for (const char* content : {"first", "second"}) {
        WriteFile(file_, std::string(2048, 'x') + content);
        RegistryKey software;
        ASSERT_TRUE(OpenRegistryKey(CurrentUserKey(), "Software", RegistryAccess::write, software)) << content;
    }
    const std::string first = file_.string() + ".damaged-20240102-030405";
    const std::vector<char> firstBytes = FileBytes(first);
    const std::vector<char> secondBytes = FileBytes(first + "-2");
    ASSERT_EQ(firstBytes.size(), 2053u);
    ASSERT_EQ(secondBytes.size(), 2054u);
    EXPECT_EQ(firstBytes.back(), 't');
    EXPECT_EQ(secondBytes.back(), 'd');
}

TEST_F(RegistryTest, ALockedStoreCannotBeOpenedAndIsLeftAlone) {
    LumokKey(RegistryAccess::write);  // creates the store
    const std::vector<char> before = FileBytes(file_);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    RegistryKey software;
    EXPECT_FALSE(OpenRegistryKey(CurrentUserKey(), "Software", RegistryAccess::read, software));
    EXPECT_FALSE(OpenRegistryKey(CurrentUserKey(), "Software", RegistryAccess::write, software));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(FileBytes(file_), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(OpenRegistryKey(CurrentUserKey(), "Software", RegistryAccess::read, software));
}

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            hadOld_ = true;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (hadOld_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

TEST_F(RegistryTest, TheStoreLivesInTheUsersConfigurationDirectory) {
    InstallRegistryFile({});
    struct Case {
        const char* config;
        const char* home;
        const char* expected;
    };
    for (const Case& c :
         {Case{"/xdg/config", "/home/u", "/xdg/config/lumok/registry.sqlite3"},
          Case{nullptr, "/home/u", "/home/u/.config/lumok/registry.sqlite3"},
          Case{"", "/home/u", "/home/u/.config/lumok/registry.sqlite3"},
          Case{"relative/config", "/home/u", "/home/u/.config/lumok/registry.sqlite3"}, Case{nullptr, nullptr, ""}}) {
        SCOPED_TRACE(c.expected);
        const ScopedEnvironment config("XDG_CONFIG_HOME", c.config);
        const ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(RegistryFile(), fs::path(c.expected));
    }
    const ScopedEnvironment home("HOME", nullptr);
    const ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
    RegistryKey software;
    EXPECT_FALSE(OpenRegistryKey(CurrentUserKey(), "Software", RegistryAccess::write, software));
}

}  // namespace
}  // namespace lumok::platform
