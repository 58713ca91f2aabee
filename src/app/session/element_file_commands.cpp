#include "app/session/element_file_commands.h"
#include "app/session/session.h"

#include <fmt/core.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/session/current_satellite.h"
#include "app/session/file_name_rule.h"
#include "app/session/selection_file.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "elements/element_copy.h"
#include "elements/element_file.h"
#include "elements/satellite_catalogue.h"
#include "platform/documents_folder.h"
#include "platform/file_open_dialog.h"
#include "platform/message_box.h"

namespace lumok {
namespace {

constexpr platform::FileOpenRequest kOpenRequest{
    .title = "Open File",
    .filterName = "All (*.tle)",
    .patterns = "*.tle;*.txt;*.csv;*.json",
    .defaultExtension = "tle",
};

constexpr std::string_view kLoadedFormat = "Data of {} satellites successfully read from {}";
constexpr std::string_view kInfoCaption = "Info";

void Repaint(const WindowActions& window) {
    if (window.invalidate) {
        window.invalidate(true);
    }
}

// "Last_Open" holds 259 characters; the device's dialog could not return a longer path either.
bool FitsLastOpen(std::string_view path) {
    Settings trial;
    return SetLastOpenPath(trial, path);
}

// "Data of 0 satellites successfully read" would call a failure a success.
void ShowLoadedCount(const SatelliteCatalogue& catalogue, const std::string& path) {
    if (catalogue.count == 0) {
        ShowFileError(kNoElementSetText);
        return;
    }
    platform::ShowMessageBox(fmt::format(kLoadedFormat, catalogue.count, path), kInfoCaption,
                             platform::MessageIcon::none);
}

}  // namespace

void OpenElementFile(Session& session, const WindowActions& window) {
    ++session.tracking.pickResets;
    session.tracking.currentSatellite = 0;
    session.tracking.iridiumMode = false;
    const std::optional<std::string> path = platform::ShowFileOpenDialog(kOpenRequest);
    if (path) {
        if (!FitsLastOpen(*path)) {
            ShowFileError(kCannotOpenFileText);
        } else {
            KeepSelection(session);
            if (ReadElementFile(session.catalogue, *path, session.catalogueLoaded)) {
                ApplyFileNameRule(session, *path, false);
                ShowLoadedCount(session.catalogue, *path);
                ApplyKeptSelection(session, *path);
                MakeSatelliteCurrent(session, session.tracking.currentSatellite);
                SetLastOpenPath(session.settings, *path);
                SaveLastFileSettings(session);
            }
        }
    }
    Repaint(window);
}

void ReopenLastFile(Session& session) {
    const std::string path = LastOpenPath(session.settings);
    ApplyFileNameRule(session, path, true);
    const bool loaded = ReadElementFile(session.catalogue, path, session.catalogueLoaded);
    if (loaded && session.catalogue.count == 0) {
        ShowFileError(kNoElementSetText);
    }
    KeepCurrentSatelliteInCatalogue(session);
    if (loaded) {
        ApplyKeptSelection(session, path);
    }
}

bool SaveElementCopy(Session& session, std::string_view fileName, std::string_view bytes) {
    const std::filesystem::path folder = platform::DocumentsFolder();
    if (folder.empty() || !IsPlainFileName(fileName)) {
        ShowFileError(kCannotOpenFileText);
        return false;
    }
    const std::filesystem::path path = folder / std::string(fileName);
    if (!SetLastOpenPath(session.settings, path.string())) {
        ShowFileError(kCannotOpenFileText);
        return false;
    }
    ApplyKeptSelection(session, path);
    SaveLastFileSettings(session);
    return SaveWholeFile(path, bytes);
}

}  // namespace lumok
