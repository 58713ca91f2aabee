#include "platform/serial_custom_rate.h"

// Kept apart from serial_port.cpp: these kernel headers cannot share a translation unit with <termios.h>.
#if defined(__linux__)
#include <asm/termbits.h>
#include <sys/ioctl.h>
#endif

namespace lumok::platform {

bool SetCustomSerialRate(int descriptor, std::int32_t baud) {
#if defined(__linux__)
    termios2 settings{};
    if (baud <= 0 || ioctl(descriptor, TCGETS2, &settings) != 0) {
        return false;
    }
    settings.c_cflag = (settings.c_cflag & ~CBAUD) | BOTHER;
    settings.c_cflag = (settings.c_cflag & ~(CBAUD << IBSHIFT)) | (BOTHER << IBSHIFT);
    settings.c_ispeed = static_cast<speed_t>(baud);
    settings.c_ospeed = static_cast<speed_t>(baud);
    return ioctl(descriptor, TCSETS2, &settings) == 0;
#else
    (void)descriptor;
    (void)baud;
    return false;
#endif
}

}  // namespace lumok::platform
