#include "gps/gps_source.h"

#include "gps/gps_port.h"

namespace lumok {

bool GpsSource::ReadByte(std::uint8_t& byte) {
    if (namesGpsd) {
        const int wait =
            (kGpsPortTimeouts.readConstant + kGpsPortTimeouts.readPerByte) / platform::SerialTimeoutDivisor();
        return gpsd.ReadByte(byte, wait);
    }
    return serial.ReadByte(byte);
}

}  // namespace lumok
