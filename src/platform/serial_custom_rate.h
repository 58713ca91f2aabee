#pragma once

#include <cstdint>

namespace lumok::platform {

// Rates without a termios constant (14400, 56000): Linux takes any rate through its second termios interface.
// Changes only the rate of the open port; false where the system cannot, errno then saying why.
bool SetCustomSerialRate(int descriptor, std::int32_t baud);

}  // namespace lumok::platform
