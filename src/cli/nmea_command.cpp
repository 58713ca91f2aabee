#include "cli/nmea_command.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "cli/arguments.h"
#include "cli/exit_status.h"
#include "cli/interrupt.h"
#include "cli/same_name.h"
#include "gps/gps_port.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "gps/gpsd_address.h"
#include "gps/read_sentence.h"
#include "platform/serial_port.h"
#include "platform/serial_port_table.h"

namespace lumok {
namespace {

constexpr const char* kHeader =
    "result,utc,latitude,longitude,altitude_m,speed_kmh,course,fix_quality,fix_mode,in_view,in_use,hdop,vdop,pdop\n";

// The shortest text that reads back as the same double.
std::string Number(double value) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? std::string(text.data(), end) : std::string();
}

// The result column, then the reading.
void PrintRow(const std::string& result, const GpsReading& reading) {
    std::printf("%s,%02d:%02d:%02d.%02d,%s,%s,%s,%s,%s,%d,%d,%d,%d,%s,%s,%s\n", result.c_str(), reading.utcHour,
                reading.utcMinute, reading.utcSecond, reading.utcHundredths, Number(reading.latitude).c_str(),
                Number(reading.longitude).c_str(), Number(reading.altitude).c_str(), Number(reading.speed).c_str(),
                Number(reading.course).c_str(), reading.fixQuality, reading.fixMode, reading.satellitesInView,
                reading.satellitesInUse, Number(reading.hdop).c_str(), Number(reading.vdop).c_str(),
                Number(reading.pdop).c_str());
    std::fflush(stdout);
}

// `name` names the stream in the message of a failed read.
int DecodeStream(std::FILE* stream, std::string_view name) {
    const ReadByteFunction readByte = [stream](std::uint8_t& byte) {
        const int c = std::getc(stream);
        if (c == EOF) {
            return false;
        }
        byte = static_cast<std::uint8_t>(c);
        return true;
    };
    SharedGpsReading shared;
    std::fputs(kHeader, stdout);
    while (!std::feof(stream) && !std::ferror(stream)) {
        const std::int16_t result = ReadSentence(readByte, kAllSentenceTypes, shared);
        if (result != kNothingFramed) {
            PrintRow(std::to_string(result), shared.reading);
        }
    }
    if (std::ferror(stream)) {
        // A directory opens for reading but gives an error at the first byte.
        std::fprintf(stderr, "lumok-cli nmea: cannot read '%.*s': %s\n", static_cast<int>(name.size()), name.data(),
                     std::strerror(errno));
        return kExitFailure;
    }
    return kExitSuccess;
}

int DecodeFile(std::string_view name) {
    if (name == "-") {
        return DecodeStream(stdin, "-");
    }
    std::FILE* file = std::fopen(std::string(name).c_str(), "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "lumok-cli nmea: cannot open '%.*s'\n", static_cast<int>(name.size()), name.data());
        return kExitFailure;
    }
    const int status = DecodeStream(file, name);
    std::fclose(file);
    return status;
}

std::optional<std::int32_t> PortIndex(std::string_view name) {
    for (std::size_t index = 0; index < kGpsPortNames.size(); ++index) {
        if (SameName(kGpsPortNames[index], name)) {
            return static_cast<std::int32_t>(index);
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> Speed(std::string_view text) {
    for (const GpsSpeed& speed : kGpsSpeeds) {
        if (speed.text == text) {
            return speed.baud;
        }
    }
    return std::nullopt;
}

// "HOST:PORT" (or "[IPV6]:PORT", or a host alone for port 2947), optionally followed by one of gpsd's device
// paths, as a port's device names it.
std::optional<std::string> GpsdDevice(std::string_view address) {
    std::string device = "gpsd://" + std::string(address);
    return GpsdAddressOf(device) ? std::optional<std::string>(std::move(device)) : std::nullopt;
}

// --gpsd reads through the first port, pointed at the address for this run only.
constexpr std::int32_t kGpsdPortIndex = 1;

bool Interrupted() { return InterruptFlag().load(); }

int FollowPort(GpsReaderControl& reader, std::int32_t portIndex, std::int32_t baud) {
    // As at the program's start: the port test first, which also leaves the line raw.
    platform::SerialPort port;
    std::string message;
    if (!TestGpsPort(GpsPortName(portIndex), baud, port, message)) {
        std::fprintf(stderr, "lumok-cli nmea: %s\n", message.c_str());
        return kExitFailure;
    }
    port.Close();

    CatchInterrupts();
    reader.portIndex = portIndex;
    reader.baudRate = baud;
    reader.gpsTracking = 1;
    StartGpsReader(reader);
    std::fputs(kHeader, stdout);
    auto next = std::chrono::steady_clock::now();
    while (!Interrupted()) {
        next += std::chrono::seconds(1);
        while (!Interrupted() && std::chrono::steady_clock::now() < next) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!Interrupted()) {
            PrintRow("", CopyGpsReading(reader.reading));
        }
    }
    StopGpsReader(reader);
    return kExitSuccess;
}

}  // namespace

int RunNmeaCommand(int argc, char** argv) {
    GpsReaderControl reader;
    return RunNmeaCommandOn(argc, argv, reader);
}

int RunNmeaCommandOn(int argc, char** argv, GpsReaderControl& reader) {
    if (argc == 0) {
        return DecodeStream(stdin, "-");
    }
    const char* file = nullptr;
    std::optional<std::int32_t> portIndex;
    std::optional<std::int32_t> baud;
    std::optional<std::string> gpsd;
    const std::array options{
        CommandOption{"--port", [&portIndex](const char* value) { return (portIndex = PortIndex(value)).has_value(); }},
        CommandOption{"--speed", [&baud](const char* value) { return (baud = Speed(value)).has_value(); }},
        CommandOption{"--gpsd", [&gpsd](const char* value) { return (gpsd = GpsdDevice(value)).has_value(); }},
    };
    if (!ParseArguments(argc, argv, options, file)) {
        return kUsageError;
    }
    if (file != nullptr) {
        return argc == 1 ? DecodeFile(file) : kUsageError;
    }
    if (gpsd) {
        if (argc != 2) {
            return kUsageError;
        }
        platform::SetSerialPortDevice(GpsPortName(kGpsdPortIndex), *gpsd);
        return FollowPort(reader, kGpsdPortIndex, kGpsSpeeds[3].baud);
    }
    if (argc != 4 || !portIndex || !baud) {
        return kUsageError;
    }
    return FollowPort(reader, *portIndex, *baud);
}

}  // namespace lumok
