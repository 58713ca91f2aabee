#pragma once

#include <string_view>

namespace lumok::platform {

// Shows a local file (the help page) or an http or https address with the desktop's browser or viewer.
// False when none could be started.
bool OpenDocument(std::string_view path);

using DocumentOpener = bool (*)(std::string_view path);

// Installs what OpenDocument calls instead, so that tests open nothing, and returns the previous one;
// nullptr brings back the desktop's viewer.
DocumentOpener InstallDocumentOpener(DocumentOpener opener);

}  // namespace lumok::platform
