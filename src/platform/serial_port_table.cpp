#include "platform/serial_port_table.h"

#include "platform/data_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>

namespace lumok::platform {
namespace {

struct PortDevice {
    std::string_view name;
    std::string_view device;
};

// USB receivers first, then USB modems and on-board ports, then Bluetooth links.
constexpr std::array<PortDevice, 10> kDefaultDevices{{
    {"COM1:", "/dev/ttyUSB0"},
    {"COM2:", "/dev/ttyACM0"},
    {"COM3:", "/dev/ttyS0"},
    {"COM4:", "/dev/ttyUSB1"},
    {"COM5:", "/dev/ttyACM1"},
    {"COM6:", "/dev/ttyS1"},
    {"COM7:", "/dev/ttyUSB2"},
    {"COM8:", "/dev/ttyACM2"},
    {"COM9:", "/dev/rfcomm0"},
    {"COM10:", "/dev/rfcomm1"},
}};

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::mutex overridesLock;
std::map<std::string, std::string>& Overrides() {
    static std::map<std::string, std::string> overrides;
    return overrides;
}

std::optional<std::string> OverriddenDevice(const std::string& name) {
    const std::lock_guard guard(overridesLock);
    const auto found = Overrides().find(name);
    if (found == Overrides().end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::string> DeviceFromTableFile(std::string_view portName) {
    const std::optional<std::string> path = FindDataFile(kSerialPortTableFile);
    if (!path) {
        return std::nullopt;
    }
    std::ifstream file(*path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return LookUpSerialPortDevice(text, portName);
}

}  // namespace

std::optional<std::string> LookUpSerialPortDevice(std::string_view tableText, std::string_view portName) {
    const std::string wanted = UpperCase(portName);
    while (!tableText.empty()) {
        const std::size_t end = tableText.find('\n');
        const std::string_view line = Trim(tableText.substr(0, end));
        tableText.remove_prefix(end == std::string_view::npos ? tableText.size() : end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t gap = std::min(line.find(' '), line.find('\t'));
        if (UpperCase(line.substr(0, gap)) == wanted) {
            return std::string(gap == std::string_view::npos ? std::string_view() : Trim(line.substr(gap)));
        }
    }
    return std::nullopt;
}

std::string SerialPortDevice(std::string_view portName) {
    const std::string name = UpperCase(portName);
    const auto known = std::find_if(kDefaultDevices.begin(), kDefaultDevices.end(),
                                    [&](const PortDevice& entry) { return entry.name == name; });
    if (known == kDefaultDevices.end()) {
        return {};
    }
    if (std::optional<std::string> device = OverriddenDevice(name)) {
        return std::move(*device);
    }
    if (std::optional<std::string> device = DeviceFromTableFile(name)) {
        return std::move(*device);
    }
    return std::string(known->device);
}

void SetSerialPortDevice(std::string_view portName, std::string_view device) {
    const std::lock_guard guard(overridesLock);
    if (device.empty()) {
        Overrides().erase(UpperCase(portName));
    } else {
        Overrides()[UpperCase(portName)] = std::string(device);
    }
}

}  // namespace lumok::platform
