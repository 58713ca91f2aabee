#include "gps/gpsd_link.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace lumok {
namespace {

// Enough of a device list to see its first entry; the rest of a long line is skipped unread.
constexpr std::size_t kOwnLineKept = 4096;

std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char c) { return c != ' ' && c != '\t' && c != '\r'; });
    return kept;
}

// A text as a JSON string, quotes included.
std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted.push_back('\\');
        }
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

}  // namespace

std::string GpsdWatchRequest(std::string_view device) {
    std::string request = "?WATCH={\"enable\":true,\"nmea\":true";
    if (!device.empty()) {
        request += ",\"device\":" + JsonString(device);
    }
    return request + "};\n";
}

bool ListsADevice(std::string_view line, std::string_view device) {
    const std::string compact = WithoutBlanks(line);
    constexpr std::string_view kList = "\"devices\":[";
    const std::size_t list = compact.find(kList);
    const bool listsOne = compact.find("\"class\":\"DEVICES\"") != std::string::npos && list != std::string::npos &&
                          list + kList.size() < compact.size() && compact[list + kList.size()] == '{';
    // gpsd writes a path as a JSON string, as the request did; a path with blanks is not matched here.
    return listsOne && (device.empty() || compact.find("\"path\":" + JsonString(device)) != std::string::npos);
}

bool GpsdLink::ReadOwnLine(int timeoutMs) {
    std::string line = "{";
    std::uint8_t byte = 0;
    bool ended = false;
    while (!ended && connection_.ReadByte(byte, timeoutMs)) {
        ended = byte == '\n';
        if (!ended && line.size() < kOwnLineKept) {
            line.push_back(static_cast<char>(byte));
        }
    }
    reportedDevice_ = reportedDevice_ || ListsADevice(line, device_);
    atLineStart_ = true;
    return ended;
}

bool GpsdLink::ReadByte(std::uint8_t& byte, int timeoutMs) {
    for (;;) {
        if (!connection_.ReadByte(byte, timeoutMs)) {
            return false;
        }
        // A line of gpsd's own cut off by silence counts as one empty read, not two.
        if (atLineStart_ && byte == '{') {
            if (!ReadOwnLine(timeoutMs)) {
                return false;
            }
            continue;
        }
        atLineStart_ = byte == '\n';
        return true;
    }
}

GpsdLink OpenGpsdLink(const GpsdAddress& address, int timeoutMs) {
    GpsdLink link;
    link.device_ = address.device;
    link.connection_ = platform::ConnectTcp(address.host, address.port, timeoutMs);
    if (link.IsOpen() && !link.connection_.Write(GpsdWatchRequest(address.device), timeoutMs)) {
        link.Close();
    }
    return link;
}

bool GpsdReportsDevice(const GpsdAddress& address, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    GpsdLink link = OpenGpsdLink(address, timeoutMs);
    std::string line;
    std::uint8_t byte = 0;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || !link.connection_.ReadByte(byte, static_cast<int>(left))) {
            return false;
        }
        if (byte != '\n') {
            if (line.size() < kOwnLineKept) {
                line.push_back(static_cast<char>(byte));
            }
        } else if (ListsADevice(line, address.device)) {
            return true;
        } else {
            line.clear();
        }
    }
}

}  // namespace lumok
