#include "app/dialogs/download_dialog.h"

#include <string>
#include <string_view>

#include "app/session/current_satellite.h"
#include "app/session/element_file_commands.h"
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

void Open() {
    for (const DownloadCategory& category : kDownloadCategories) {
        platform::AddListEntry(kCategoryList, category.text);
    }
    platform::SelectListEntry(kCategoryList, kFirstShownCategory);
    platform::SetControlText(kServiceField, AddressText(settings.elementService));
}

// The address in the field, stored when it changed; nothing (with a message) when it is no address.
bool TakeServiceAddress() {
    const std::string address = platform::ControlText(kServiceField);
    if (!IsServiceTemplate(address) || address.size() >= kAddressBytes) {
        platform::ShowMessageBox(kBadServiceText, "", platform::MessageIcon::error);
        return false;
    }
    if (address != AddressText(settings.elementService)) {
        settings.elementService = MakeAddressSetting(address);
        SaveDownloadSettings(programSession);
    }
    return true;
}

const DownloadSink kSaveInDocuments{
    .save = [](std::string_view fileName, std::string_view bytes) {
        return SaveElementCopy(programSession, fileName, bytes);
    },
    .showLog = [](std::string_view log) { platform::SetControlText(kLogField, log); },
};

// The catalogue may hold other satellites now: the current index stays, within the new count, and its
// working set and radio frequencies are those of the satellite now standing there.
void RefreshCurrentSatellite() { MakeSatelliteCurrent(programSession, trackingState.currentSatellite); }

void Download() {
    const int index = platform::SelectedListEntry(kCategoryList);
    if (index < 0 || index >= static_cast<int>(kDownloadCategories.size()) || !TakeServiceAddress()) {
        return;
    }
    // By category, whether or not the download then succeeds.
    trackingState.iridiumMode = index == kIridiumCategory;
    if (!trackingState.iridiumMode) {
        settings.flares = 0;
    }
    DownloadElementCategory(index, AddressText(settings.elementService), kSaveInDocuments);
    RefreshCurrentSatellite();
    platform::EndDialog(platform::kOkCommand);
}

void UpdateAll() {
    if (!TakeServiceAddress()) {
        return;
    }
    UpdateAllElementCategories(AddressText(settings.elementService), kSaveInDocuments);
    RefreshCurrentSatellite();
}

void OnCommand(int command) {
    switch (command) {
        case kDownloadButton:
            Download();
            return;
        case kUpdateAllButton:
            UpdateAll();
            return;
        case kWebSiteButton:
            platform::OpenDocument(AddressText(settings.homePage));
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

void DownloadDialog() { platform::RunDialog(Layout(), {.open = Open, .command = OnCommand}); }

}  // namespace lumok
