// Sections:
//   The hive and the reasons of refusals
//   SQLite statements
//   Checking, making and setting aside the store
//   Opening a hive
//   Paths and writes inside a hive
//   Keys
//   Values
//   Write groups
//   The store's file

#include "platform/registry.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "platform/device_clock.h"
#include "platform/file_size_signal.h"

namespace lumok::platform {

// Section: The hive and the reasons of refusals

struct RegistryHive {
    sqlite3* db = nullptr;
    RegistryAccess access = RegistryAccess::read;
    bool groupOpen = false;
    bool groupFailed = false;

    RegistryHive() = default;
    RegistryHive(const RegistryHive&) = delete;
    RegistryHive& operator=(const RegistryHive&) = delete;
    // Closing with a transaction still open rolls it back.
    ~RegistryHive() { sqlite3_close_v2(db); }
};

namespace {

constexpr std::string_view kRootPath = "HKEY_CURRENT_USER";
constexpr std::string_view kSoftwarePath = "HKEY_CURRENT_USER\\Software";
constexpr int kApplicationId = 0x4C4D4B52;  // "LMKR": marks the file as ours
// Long enough to wait out another program's short transaction, short enough for the window's thread.
constexpr int kBusyTimeoutMs = 250;
// A new store is made once: another start making it at the same moment, on a busy machine, is waited
// for longer.
constexpr int kInitialiseBusyTimeoutMs = 2000;

std::filesystem::path installedFile;
std::string lastFailure;
std::optional<std::filesystem::path> setAsideStore;

// Keeps the reason of a refusal; answers false so that the refusal reads as one statement.
bool Refuse(std::string reason) {
    lastFailure = std::move(reason);
    return false;
}

// SQLite's words, and the system's where a system call failed: "unable to open database file" alone
// does not tell a read-only folder from a missing one, nor "disk I/O error" a full disk.
std::string DatabaseFailure(sqlite3* db) {
    std::string words = sqlite3_errmsg(db);
    int system = sqlite3_system_errno(db);
    if (system == 0) {
        // A failed write is kept by the file; the connection's copy may have been cleared since.
        sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &system);
    }
    if (system != 0) {
        words += " (" + std::error_code(system, std::generic_category()).message() + ")";
    }
    return words;
}

bool RefuseWithDatabaseError(sqlite3* db) { return Refuse(DatabaseFailure(db)); }

// Section: SQLite statements

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

void BindText(const Statement& statement, int index, std::string_view text) {
    sqlite3_bind_text(statement.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Section: Checking, making and setting aside the store

enum class HiveState { sound, empty, damaged, unusable };

HiveState FromError(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? HiveState::damaged : HiveState::unusable;
}

// Reads the whole file once, so that a torn or overwritten file is noticed before anything is
// taken from it. Busy or unreadable files are unusable, not damaged: they are left alone.
HiveState CheckHive(sqlite3* db) {
    {
        const Statement check = Prepare(db, "PRAGMA quick_check");
        if (!check) {
            return FromError(sqlite3_extended_errcode(db));
        }
        const int step = sqlite3_step(check.get());
        if (step != SQLITE_ROW) {
            return FromError(step);
        }
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok") {
            return HiveState::damaged;
        }
    }
    const Statement identity = Prepare(db,
                                       "SELECT (SELECT application_id FROM pragma_application_id),"
                                       " (SELECT count(*) FROM sqlite_schema)");
    if (!identity) {
        return FromError(sqlite3_extended_errcode(db));
    }
    const int step = sqlite3_step(identity.get());
    if (step != SQLITE_ROW) {
        return FromError(step);
    }
    const int applicationId = sqlite3_column_int(identity.get(), 0);
    const int objects = sqlite3_column_int(identity.get(), 1);
    if (applicationId == kApplicationId) {
        return HiveState::sound;
    }
    // Someone else's database is never written into.
    return applicationId == 0 && objects == 0 ? HiveState::empty : HiveState::damaged;
}

// The store is looked at again once the write lock is held: another start may have made it while
// this one waited for the lock, and then it is used as made. Only a store still empty is made here.
bool InitialiseHive(sqlite3* db) {
    sqlite3_busy_timeout(db, kInitialiseBusyTimeoutMs);
    const bool begun = Execute(db, "BEGIN IMMEDIATE");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (!begun) {
        return RefuseWithDatabaseError(db);
    }
    bool ok = true;
    switch (CheckHive(db)) {
        case HiveState::sound:
            break;
        case HiveState::empty: {
            const std::string mark = "PRAGMA application_id = " + std::to_string(kApplicationId);
            ok = Execute(db,
                         "CREATE TABLE registry_keys(path TEXT PRIMARY KEY COLLATE NOCASE) WITHOUT ROWID;"
                         "CREATE TABLE registry_values(key TEXT NOT NULL COLLATE NOCASE,"
                         " name TEXT NOT NULL COLLATE NOCASE, data BLOB NOT NULL,"
                         " PRIMARY KEY(key, name)) WITHOUT ROWID") &&
                 Execute(db, mark.c_str());
            if (ok) {
                const Statement insert = Prepare(db, "INSERT INTO registry_keys(path) VALUES(?1)");
                ok = insert != nullptr;
                if (ok) {
                    BindText(insert, 1, kSoftwarePath);
                    ok = sqlite3_step(insert.get()) == SQLITE_DONE;
                }
            }
            break;
        }
        case HiveState::damaged:
            Refuse("another program wrote something else into the new store");
            Execute(db, "ROLLBACK");
            return false;
        case HiveState::unusable:
            ok = false;
            break;
    }
    if (ok && Execute(db, "COMMIT")) {
        return true;
    }
    // The reason is taken before the rollback, which would replace it with its own.
    RefuseWithDatabaseError(db);
    Execute(db, "ROLLBACK");
    return false;
}

sqlite3* OpenDatabase(const std::filesystem::path& file, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        lastFailure = db != nullptr ? DatabaseFailure(db) : "out of memory";
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Keeps a damaged store under a name that says what happened and when. (Its journal, if any, is
// gone by now: SQLite has played it back or, not being a journal, deleted it while checking.)
bool SetAside(const std::filesystem::path& file) {
    const CalendarTime now = ReadLocalTime();
    std::array<char, 64> stamp{};
    std::snprintf(stamp.data(), stamp.size(), ".damaged-%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    std::error_code error;
    std::filesystem::path target = WithSuffix(file, stamp.data());
    for (int n = 2; std::filesystem::exists(target, error) || error; ++n) {
        if (error || n > 99) {
            return Refuse("a damaged store cannot be set aside");
        }
        target = WithSuffix(file, std::string(stamp.data()) + "-" + std::to_string(n));
    }
    std::filesystem::rename(file, target, error);
    if (error) {
        return Refuse("a damaged store cannot be set aside: " + error.message());
    }
    setAsideStore = target;
    return true;
}

// Section: Opening a hive

std::shared_ptr<RegistryHive> OpenHive(RegistryAccess access) {
    const std::filesystem::path file = RegistryFile();
    if (file.empty()) {
        Refuse("neither XDG_CONFIG_HOME nor HOME names a configuration folder");
        return nullptr;
    }
    auto hive = std::make_shared<RegistryHive>();
    hive->access = access;
    // The reason of a refusal below, from SQLite's open or check.
    const auto refused = [&hive](std::string_view what) -> std::shared_ptr<RegistryHive> {
        Refuse(std::string(what) + ": " + (hive->db == nullptr ? lastFailure : DatabaseFailure(hive->db)));
        return nullptr;
    };
    if (access == RegistryAccess::read) {
        // Opened for writing (never created) only so that SQLite can roll back the journal of a
        // save that was cut off; reading itself changes nothing.
        hive->db = OpenDatabase(file, SQLITE_OPEN_READWRITE);
        if (hive->db == nullptr) {
            return refused("the store cannot be opened");
        }
        if (CheckHive(hive->db) != HiveState::sound) {
            return refused("the store cannot be read");
        }
        return hive;
    }
    IgnoreFileSizeSignal();
    std::error_code ignored;  // a missing folder shows as a failed open below
    std::filesystem::create_directories(file.parent_path(), ignored);
    for (int attempt = 0; attempt < 2; ++attempt) {
        hive->db = OpenDatabase(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (hive->db == nullptr) {
            return refused("the store cannot be opened or created");
        }
        switch (CheckHive(hive->db)) {
            case HiveState::sound:
                // A cut-off save (a crash, a power cut) must find the journal on the disk.
                return Execute(hive->db, "PRAGMA synchronous = FULL") ? hive : refused("the store cannot be written");
            case HiveState::empty:
                if (!InitialiseHive(hive->db)) {
                    Refuse("the new store cannot be started: " + lastFailure);
                    return nullptr;
                }
                return Execute(hive->db, "PRAGMA synchronous = FULL") ? hive : refused("the store cannot be written");
            case HiveState::unusable:
                return refused("the store cannot be read");
            case HiveState::damaged:
                sqlite3_close_v2(hive->db);
                hive->db = nullptr;
                if (!SetAside(file)) {
                    return nullptr;
                }
                break;
        }
    }
    return refused("the store is damaged");
}

// Section: Paths and writes inside a hive

std::string JoinPath(std::string_view parent, std::string_view name) {
    std::string path(parent);
    path += '\\';
    path += name;
    return path;
}

bool KeyExists(RegistryHive& hive, const std::string& path) {
    const Statement select = Prepare(hive.db, "SELECT 1 FROM registry_keys WHERE path = ?1");
    if (!select) {
        return false;
    }
    BindText(select, 1, path);
    return sqlite3_step(select.get()) == SQLITE_ROW || Refuse("the store has no key " + path);
}

// A write inside a group that has already lost a write (or whose transaction SQLite rolled back
// on an I/O error) is refused: it would otherwise reach the file on its own.
bool MayWrite(RegistryHive& hive) {
    if (hive.access != RegistryAccess::write) {
        return false;
    }
    if (hive.groupOpen && (hive.groupFailed || sqlite3_get_autocommit(hive.db) != 0)) {
        hive.groupFailed = true;
        return false;
    }
    return true;
}

bool NoteWrite(RegistryHive& hive, bool ok) {
    if (!ok && hive.groupOpen) {
        hive.groupFailed = true;
    }
    return ok;
}

// The hive the new key lives in: the parent's, or for the root a newly opened one.
std::shared_ptr<RegistryHive> HiveBelow(const RegistryKey& parent, RegistryAccess access) {
    if (parent.hive == nullptr) {
        return parent.path == kRootPath ? OpenHive(access) : nullptr;
    }
    if (access == RegistryAccess::write && parent.hive->access != RegistryAccess::write) {
        return nullptr;
    }
    return parent.hive;
}

}  // namespace

// Section: Keys

RegistryKey CurrentUserKey() { return {nullptr, std::string(kRootPath), RegistryAccess::read}; }

bool OpenRegistryKey(const RegistryKey& parent, std::string_view name, RegistryAccess access, RegistryKey& key) {
    RegistryKey opened{name.empty() ? nullptr : HiveBelow(parent, access), JoinPath(parent.path, name), access};
    const bool ok = opened.hive != nullptr && KeyExists(*opened.hive, opened.path);
    CloseRegistryKey(key);
    if (ok) {
        key = std::move(opened);
    }
    return ok;
}

bool CreateRegistryKey(const RegistryKey& parent, std::string_view name, RegistryKey& key) {
    RegistryKey created{name.empty() ? nullptr : HiveBelow(parent, RegistryAccess::write), JoinPath(parent.path, name),
                        RegistryAccess::write};
    bool ok = created.hive != nullptr && MayWrite(*created.hive);
    const Statement insert =
        ok ? Prepare(created.hive->db, "INSERT OR IGNORE INTO registry_keys(path) VALUES(?1)") : nullptr;
    ok = ok && insert != nullptr;
    // Every key on the way exists too, as a registry creates them.
    for (std::size_t end = parent.path.size() + 1; ok && end != std::string::npos;) {
        end = created.path.find('\\', end + 1);
        sqlite3_reset(insert.get());
        BindText(insert, 1, std::string_view(created.path).substr(0, end));
        ok = NoteWrite(*created.hive,
                       sqlite3_step(insert.get()) == SQLITE_DONE || RefuseWithDatabaseError(created.hive->db));
    }
    CloseRegistryKey(key);
    if (ok) {
        key = std::move(created);
    }
    return ok;
}

void CloseRegistryKey(RegistryKey& key) {
    key.hive.reset();
    key.path.clear();
    key.access = RegistryAccess::read;
}

// Section: Values

bool ReadBinaryValue(const RegistryKey& key, std::string_view name, std::span<std::byte> buffer) {
    if (key.hive == nullptr) {
        return false;
    }
    const Statement select = Prepare(key.hive->db, "SELECT data FROM registry_values WHERE key = ?1 AND name = ?2");
    if (!select) {
        return false;
    }
    BindText(select, 1, key.path);
    BindText(select, 2, name);
    if (sqlite3_step(select.get()) != SQLITE_ROW) {
        return false;
    }
    // Whatever type another program stored, its bytes are taken as they are.
    const void* data = sqlite3_column_blob(select.get(), 0);
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0));
    if (size != buffer.size()) {
        return false;
    }
    if (size != 0) {
        const std::span<const std::byte> stored(static_cast<const std::byte*>(data), size);
        std::ranges::copy(stored, buffer.begin());
    }
    return true;
}

bool WriteBinaryValue(const RegistryKey& key, std::string_view name, std::span<const std::byte> bytes) {
    if (key.hive == nullptr || key.access != RegistryAccess::write || !MayWrite(*key.hive)) {
        return false;
    }
    const Statement upsert = Prepare(key.hive->db,
                                     "INSERT INTO registry_values(key, name, data) VALUES(?1, ?2, ?3)"
                                     " ON CONFLICT(key, name) DO UPDATE SET data = excluded.data");
    if (!upsert) {
        RefuseWithDatabaseError(key.hive->db);
        return NoteWrite(*key.hive, false);
    }
    BindText(upsert, 1, key.path);
    BindText(upsert, 2, name);
    if (bytes.empty()) {
        sqlite3_bind_zeroblob(upsert.get(), 3, 0);  // a null pointer would bind NULL
    } else {
        sqlite3_bind_blob(upsert.get(), 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    const bool written = sqlite3_step(upsert.get()) == SQLITE_DONE || RefuseWithDatabaseError(key.hive->db);
    return NoteWrite(*key.hive, written);
}

// Section: Write groups

bool BeginRegistryGroup(const RegistryKey& key) {
    if (key.hive == nullptr || key.access != RegistryAccess::write || key.hive->groupOpen) {
        return false;
    }
    RegistryHive& hive = *key.hive;
    hive.groupOpen = true;
    // A group that could not start refuses its writes rather than letting each commit alone.
    hive.groupFailed = !Execute(hive.db, "BEGIN IMMEDIATE");
    if (hive.groupFailed) {
        RefuseWithDatabaseError(hive.db);
    }
    return !hive.groupFailed;
}

bool CommitRegistryGroup(const RegistryKey& key) {
    if (key.hive == nullptr || !key.hive->groupOpen) {
        return false;
    }
    RegistryHive& hive = *key.hive;
    const bool ok = !hive.groupFailed && sqlite3_get_autocommit(hive.db) == 0 &&
                    (Execute(hive.db, "COMMIT") || RefuseWithDatabaseError(hive.db));
    if (!ok && sqlite3_get_autocommit(hive.db) == 0) {
        Execute(hive.db, "ROLLBACK");
    }
    hive.groupOpen = false;
    hive.groupFailed = false;
    return ok;
}

// Section: The store's file

std::string LastRegistryFailure() { return lastFailure; }

std::optional<std::filesystem::path> TakeSetAsideStore() { return std::exchange(setAsideStore, std::nullopt); }

std::filesystem::path RegistryFile() {
    if (!installedFile.empty()) {
        return installedFile;
    }
    std::filesystem::path base;
    // A relative XDG_CONFIG_HOME is to be ignored, as the XDG base directory rules say.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        base = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return base / "lumok" / "registry.sqlite3";
}

std::filesystem::path InstallRegistryFile(std::filesystem::path file) {
    std::filesystem::path previous = std::exchange(installedFile, std::move(file));
    return previous;
}

}  // namespace lumok::platform
