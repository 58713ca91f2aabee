#include "app/dialogs/download_dialog.h"

#include <string>
#include <string_view>

#include "app/session/current_satellite.h"
#include "app/session/element_file_commands.h"
#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "app/session/tracking_state.h"
#include "elements/download_categories.h"
#include "elements/element_download.h"
#include "elements/service_address.h"
#include "platform/message_box.h"
#include "platform/window/dialog.h"
#include "platform/window/document_viewer.h"

namespace lumok {
namespace {

using platform::Control;
using platform::ControlKind;

enum DownloadControl : int {
    kLogField = 1000,
    kWebSiteButton = 1043,
    kDownloadButton = 1058,
    kCategoryList = 1059,
    kUpdateAllButton = 1067,
    kServiceField = 1071,
};

constexpr std::string_view kBadServiceText =
    "The address must begin with http:// or https:// and hold %s once, where the category goes.";

platform::DialogDescription Layout() {
    return {
        .title = "Download Latest TLE data",
        .sections =
            {
                {.rows = {{{.kind = ControlKind::text, .text = "Element sets from"},
                           {.kind = ControlKind::edit, .id = kServiceField}},
                          {{.kind = ControlKind::dropDownList, .id = kCategoryList}},
                          {{.kind = ControlKind::button, .id = kDownloadButton, .text = "Download"},
                           {.kind = ControlKind::button, .id = kUpdateAllButton, .text = "Update all"},
                           {.kind = ControlKind::button, .id = kWebSiteButton, .text = "Go to WebSite"}},
                          {{.kind = ControlKind::logText, .id = kLogField}}}},
            },
        .cancel = platform::CancelPath::offered,
    };
}

void Open(const Settings& shown) {
    for (const DownloadCategory& category : kDownloadCategories) {
        platform::AddListEntry(kCategoryList, category.text);
    }
    platform::SelectListEntry(kCategoryList, kFirstShownCategory);
    platform::SetControlText(kServiceField, AddressText(shown.elementService));
}

// The address in the field, stored when it changed; nothing (with a message) when it is no address.
bool TakeServiceAddress(Session& session) {
    Settings& used = session.settings;
    const std::string address = platform::ControlText(kServiceField);
    if (!IsServiceTemplate(address) || address.size() >= kAddressBytes) {
        platform::ShowMessageBox(kBadServiceText, "", platform::MessageIcon::error);
        return false;
    }
    if (address != AddressText(used.elementService)) {
        used.elementService = MakeAddressSetting(address);
        SaveDownloadSettings(session);
    }
    return true;
}

DownloadSink SaveInDocuments(Session& session) {
    return {
        .save = [&session](std::string_view fileName,
                           std::string_view bytes) { return SaveElementCopy(session, fileName, bytes); },
        .showLog = [](std::string_view log) { platform::SetControlText(kLogField, log); },
        .loaded = session.catalogueLoaded,
    };
}

// The catalogue may hold other satellites now: the current index stays, within the new count, and its
// working set and radio frequencies are those of the satellite now standing there.
void RefreshCurrentSatellite(Session& session) { MakeSatelliteCurrent(session, session.tracking.currentSatellite); }

void Download(Session& session) {
    const int index = platform::SelectedListEntry(kCategoryList);
    if (index < 0 || index >= static_cast<int>(kDownloadCategories.size()) || !TakeServiceAddress(session)) {
        return;
    }
    // By category, whether or not the download then succeeds.
    session.tracking.iridiumMode = index == kIridiumCategory;
    if (!session.tracking.iridiumMode) {
        session.settings.iridiumFlares = false;
    }
    DownloadElementCategory(session.catalogue, index, AddressText(session.settings.elementService),
                            SaveInDocuments(session));
    RefreshCurrentSatellite(session);
    platform::EndDialog(platform::kOkCommand);
}

void UpdateAll(Session& session) {
    if (!TakeServiceAddress(session)) {
        return;
    }
    UpdateAllElementCategories(session.catalogue, AddressText(session.settings.elementService),
                               SaveInDocuments(session));
    RefreshCurrentSatellite(session);
}

void OnCommand(Session& session, int command) {
    switch (command) {
        case kDownloadButton:
            Download(session);
            return;
        case kUpdateAllButton:
            UpdateAll(session);
            return;
        case kWebSiteButton:
            platform::OpenDocument(AddressText(session.settings.homePage));
            return;
        case platform::kOkCommand:
        case platform::kCancelCommand:
            platform::EndDialog(command);
            return;
        default:
            return;
    }
}

}  // namespace

void DownloadDialog(Session& session) {
    platform::RunDialog(Layout(), {.open = [&session] { Open(session.settings); },
                                   .command = [&session](int command) { OnCommand(session, command); }});
}

}  // namespace lumok
