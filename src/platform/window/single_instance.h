#pragma once

#include <string>
#include <string_view>

namespace lumok::platform {

// The name under which the running instance of the current user answers later starts: a local socket's
// path, or a bare name for a socket in the temporary folder.
std::string SingleInstanceName();

// True when no other instance answers to the name: this one now answers later starts by coming to the front.
// False when one does: it has been asked to come to the front, and this start should end with exit code 0.
bool ClaimSingleInstance(std::string_view name);

void ReleaseSingleInstance();

}  // namespace lumok::platform
