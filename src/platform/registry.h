#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lumok::platform {

// The registry, emulated by one database file in the user's configuration directory. Keys are
// held by their full path ("HKEY_CURRENT_USER\Software\Lumok", names compared without regard to
// case) and values by name, each with its exact bytes.

struct RegistryHive;  // the open database, shared by every key opened through it

// Read access never changes the file. Write access creates a missing store and sets a damaged
// one aside (renamed "<file>.damaged-YYYYMMDD-HHMMSS") before starting a new one.
enum class RegistryAccess { read, write };

struct RegistryKey {
    std::shared_ptr<RegistryHive> hive;  // empty for the predefined root and for a closed key
    std::string path;
    RegistryAccess access = RegistryAccess::read;
};

// HKEY_CURRENT_USER; opening a key below it opens the store. "Software" exists in every store.
RegistryKey CurrentUserKey();

// Each returns false, and leaves `key` closed, when the key or the store cannot be opened.
bool OpenRegistryKey(const RegistryKey& parent, std::string_view name, RegistryAccess access, RegistryKey& key);
// Opens the key, creating it (and any missing key on its way) first; write access.
bool CreateRegistryKey(const RegistryKey& parent, std::string_view name, RegistryKey& key);
void CloseRegistryKey(RegistryKey& key);

// True only when the value exists with exactly buffer.size() bytes; otherwise the buffer is
// left as it was (a shorter value would fill only part of a field).
bool ReadBinaryValue(const RegistryKey& key, std::string_view name, std::span<std::byte> buffer);
bool WriteBinaryValue(const RegistryKey& key, std::string_view name, std::span<const std::byte> bytes);

// The writes between these two reach the file together or not at all: a crash, a kill or a
// failed write in between leaves the store as it was. Closing the last key of the store with a
// group still open drops the group.
bool BeginRegistryGroup(const RegistryKey& key);
bool CommitRegistryGroup(const RegistryKey& key);

// Why the last open or write of the store that failed was refused, in words (SQLite's or the
// system's); empty before any failure.
std::string LastRegistryFailure();

// The name under which a damaged store was set aside in this run, answered once: the call after
// answers nothing until another store is set aside.
std::optional<std::filesystem::path> TakeSetAsideStore();

// $XDG_CONFIG_HOME/lumok/registry.sqlite3, else ~/.config/lumok/registry.sqlite3, unless a
// file has been installed.
std::filesystem::path RegistryFile();

// Tests point the store at a file of their own; returns the previous one. An empty path
// restores the user's configuration directory.
std::filesystem::path InstallRegistryFile(std::filesystem::path file);

}  // namespace lumok::platform
