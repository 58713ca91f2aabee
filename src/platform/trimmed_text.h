#pragma once

#include <string_view>

namespace lumok::platform {

// The text without the blanks and tabs at either end; empty when there is nothing else.
std::string_view Trimmed(std::string_view text);

}  // namespace lumok::platform
