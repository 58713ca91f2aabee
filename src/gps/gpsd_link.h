#pragma once

#include "gps/gpsd_address.h"
#include "platform/tcp_connection.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lumok {

// What a client says to gpsd to receive the receivers' sentences as they come: those of every receiver, or
// with a device path those of that one only.
std::string GpsdWatchRequest(std::string_view device);

// A session with gpsd that has asked for the receiver's NMEA sentences. It hands on the bytes of those lines
// only: gpsd's own lines (JSON objects: its version, its devices, the watch's state) are read and kept from
// the framing, noting whether gpsd reported a device (the watched one, when one is).
class GpsdLink {
public:
    bool IsOpen() const { return connection_.IsOpen(); }
    void Close() { connection_.Close(); }

    // The next byte of a sentence; false when none came within timeoutMs (or gpsd closed the connection).
    bool ReadByte(std::uint8_t& byte, int timeoutMs);
    // True once a device list with at least one device has arrived.
    bool ReportedDevice() const { return reportedDevice_; }

private:
    friend GpsdLink OpenGpsdLink(const GpsdAddress& address, int timeoutMs);
    friend bool GpsdReportsDevice(const GpsdAddress& address, int timeoutMs);
    // The rest of a line of gpsd's own after its "{"; false when it did not end before a time-out.
    bool ReadOwnLine(int timeoutMs);

    platform::TcpConnection connection_;
    std::string device_;
    bool atLineStart_ = true;
    bool reportedDevice_ = false;
};

// Connects and sends the watch request, each step bounded by timeoutMs; closed when either fails.
GpsdLink OpenGpsdLink(const GpsdAddress& address, int timeoutMs);

// The port test of a port that names gpsd: true when gpsd answers the watch request and reports a device (the
// address's device, when it names one) within timeoutMs.
bool GpsdReportsDevice(const GpsdAddress& address, int timeoutMs);

// True for one of gpsd's own lines (without its line end) that lists at least one device; with a device path,
// that device among them.
bool ListsADevice(std::string_view line, std::string_view device = {});

}  // namespace lumok
