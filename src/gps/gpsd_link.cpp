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

}  // namespace

bool ListsADevice(std::string_view line) {
    const std::string compact = WithoutBlanks(line);
    constexpr std::string_view kList = "\"devices\":[";
    const std::size_t list = compact.find(kList);
    return compact.find("\"class\":\"DEVICES\"") != std::string::npos && list != std::string::npos &&
           list + kList.size() < compact.size() && compact[list + kList.size()] == '{';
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
    reportedDevice_ = reportedDevice_ || ListsADevice(line);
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
    link.connection_ = platform::ConnectTcp(address.host, address.port, timeoutMs);
    if (link.IsOpen() && !link.connection_.Write(kGpsdWatchRequest, timeoutMs)) {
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
        } else if (ListsADevice(line)) {
            return true;
        } else {
            line.clear();
        }
    }
}

}  // namespace lumok
