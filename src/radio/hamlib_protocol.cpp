#include "radio/hamlib_protocol.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>

#include "platform/trimmed_text.h"

namespace lumok {
namespace {

using Clock = std::chrono::steady_clock;

// Longer than any answer of the daemons: a longer line is no answer.
constexpr std::size_t kLongestLine = 256;
constexpr std::string_view kReportPrefix = "RPRT ";

std::string FixedTwoDecimals(double value) {
    std::array<char, 32> digits{};
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(digits.data(), end) : std::string("0.00");
}

int MillisecondsLeft(Clock::time_point deadline) {
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count());
}

// One line without its end (LF, a CR before it dropped); false when none came whole in time.
bool ReadLine(platform::TcpConnection& connection, Clock::time_point deadline, std::string& line) {
    line.clear();
    for (;;) {
        const int left = MillisecondsLeft(deadline);
        std::uint8_t byte = 0;
        if (left <= 0 || !connection.ReadByte(byte, left)) {
            return false;
        }
        if (byte == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return true;
        }
        if (line.size() >= kLongestLine) {
            return false;
        }
        line += static_cast<char>(byte);
    }
}

template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
    text = platform::Trimmed(text);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string SetFrequencyCommand(std::int64_t hertz) { return "F " + std::to_string(hertz) + "\n"; }

std::string SetSplitFrequencyCommand(std::int64_t hertz) { return "I " + std::to_string(hertz) + "\n"; }

std::string SetPositionCommand(double azimuth, double elevation) {
    return "P " + FixedTwoDecimals(azimuth) + " " + FixedTwoDecimals(elevation) + "\n";
}

std::optional<int> ReportNumber(std::string_view line) {
    if (!line.starts_with(kReportPrefix)) {
        return std::nullopt;
    }
    return WholeNumber<int>(line.substr(kReportPrefix.size()));
}

std::optional<std::int64_t> ParseHertz(std::string_view line) {
    const std::optional<double> value = WholeNumber<double>(line);
    if (!value || !std::isfinite(*value) || *value < 0.0 || *value > 1e15) {
        return std::nullopt;
    }
    return std::llround(*value);
}

std::optional<double> ParseDegrees(std::string_view line) {
    const std::optional<double> value = WholeNumber<double>(line);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

HamlibAnswer ExchangeCommand(platform::TcpConnection& connection, std::string_view command, int valueLines,
                             int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    HamlibAnswer answer;
    if (!connection.Write(command, timeoutMs)) {
        return answer;
    }
    std::string line;
    while (ReadLine(connection, deadline, line)) {
        answer.text += answer.text.empty() ? line : " " + line;
        if (const std::optional<int> report = ReportNumber(line)) {
            answer.report = *report;
            // A get command answers RPRT only when it fails.
            answer.kind = *report == 0 && valueLines == 0 ? AnswerKind::done
                          : *report == 0                  ? AnswerKind::silent
                                                          : AnswerKind::refused;
            return answer;
        }
        if (valueLines == 0) {
            return answer;
        }
        answer.values.push_back(line);
        if (static_cast<int>(answer.values.size()) == valueLines) {
            answer.kind = AnswerKind::done;
            return answer;
        }
    }
    answer.kind = AnswerKind::silent;
    return answer;
}

}  // namespace lumok
