// lumok-first-start: run before the window's start by scripts/run. When the settings store records no
// element file opened last, it records the bundled sample beside the program, so that a newcomer's
// first start shows satellites at once. A store that records a file is left as it is.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "platform/data_files.h"
#include "platform/registry.h"

namespace {

constexpr const char* kSampleFile = "/elements/sample.tle";

}  // namespace

int main(int argc, char**) {
    if (argc != 1) {
        std::fputs("usage: lumok-first-start\n", stderr);
        return 2;
    }
    // What failed is said as it is (a full disk, a read-only folder, a lock another program holds),
    // not as a store that merely could not be opened.
    lumok::Session session;
    const bool ready = lumok::EnsureSettingsKey();
    lumok::ReportSetAsideStore();
    if (!ready || lumok::LoadSettings(session) < 0) {
        const std::string reason = lumok::platform::LastRegistryFailure();
        std::fprintf(stderr, "lumok-first-start: the settings store %s is not usable: %s\n",
                     lumok::platform::RegistryFile().c_str(), reason.c_str());
        return 1;
    }
    if (!lumok::LastOpenPath(session.settings).empty()) {
        return 0;
    }
    const std::optional<std::string> sample = lumok::platform::FindDataFile(kSampleFile);
    if (!sample || !std::filesystem::is_regular_file(*sample) || !lumok::SetLastOpenPath(session.settings, *sample)) {
        std::fprintf(stderr, "lumok-first-start: no sample element file beside the program (%s)\n",
                     sample ? sample->c_str() : kSampleFile);
        return 1;
    }
    if (!lumok::SaveLastFileSettings(session)) {
        std::fputs("lumok-first-start: the sample element file could not be recorded\n", stderr);
        return 1;
    }
    std::printf("First start: Lumok opens the sample element file %s\n", sample->c_str());
    return 0;
}
