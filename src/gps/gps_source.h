#pragma once

#include "gps/gpsd_link.h"
#include "platform/serial_port.h"

#include <cstdint>

namespace lumok {

// Where the reader takes the receiver's bytes: the serial port that a port name stands for, or gpsd when the
// port's line in the table names one (gpsd_address.h).
struct GpsSource {
    platform::SerialPort serial;
    GpsdLink gpsd;
    bool namesGpsd = false;

    bool IsOpen() const { return serial.IsOpen() || gpsd.IsOpen(); }
    void Close() {
        serial.Close();
        gpsd.Close();
    }
    // One byte; false when none came within the port's time-outs. gpsd is given as long as a serial line.
    bool ReadByte(std::uint8_t& byte);
};

}  // namespace lumok
