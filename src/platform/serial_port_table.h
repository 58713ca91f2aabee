#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumok::platform {

// The file beside the program that points the port names at devices, one "COM1: /dev/ttyUSB0" per line.
inline constexpr std::string_view kSerialPortTableFile = "/Ports.txt";

// The device a port name ("COM1:" to "COM10:", any case) stands for: a mapping set by SetSerialPortDevice, else
// the name's line in the table file, else the built-in default. Empty for "NONE" and names it does not know.
std::string SerialPortDevice(std::string_view portName);

// The device of portName in table text of the file's format; nothing when no line names the port.
// "#" starts a comment line; a name without a device maps to nothing.
std::optional<std::string> LookUpSerialPortDevice(std::string_view tableText, std::string_view portName);

// Points a port name at a device for the rest of the run, over the file (tests use a pseudo-terminal);
// an empty device removes the mapping.
void SetSerialPortDevice(std::string_view portName, std::string_view device);

}  // namespace lumok::platform
