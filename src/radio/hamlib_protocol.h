#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tcp_connection.h"

// The line protocol of Hamlib's rigctld and rotctld in their plain (not extended) form: one command a line;
// a set command answers "RPRT 0" or "RPRT -n" (n an error number of Hamlib's), a get command answers its values
// one a line, or "RPRT -n".
namespace lumok {

// Numbers are written without the locale's decimal comma, which the daemons would not read.
std::string SetFrequencyCommand(std::int64_t hertz);               // "F 145800000": the receive frequency
std::string SetSplitFrequencyCommand(std::int64_t hertz);          // "I 435300000": the transmit frequency of the split
inline constexpr std::string_view kSplitOnCommand = "S 1 VFOB\n";  // split on, transmitting on VFO B
inline constexpr std::string_view kGetFrequencyCommand = "f\n";
inline constexpr std::string_view kGetSplitFrequencyCommand = "i\n";
std::string SetPositionCommand(double azimuth, double elevation);  // "P 123.45 12.30", degrees
inline constexpr std::string_view kGetPositionCommand = "p\n";
inline constexpr int kFrequencyLines = 1;  // what "f" and "i" answer
inline constexpr int kPositionLines = 2;   // what "p" answers: azimuth, then elevation

enum class AnswerKind {
    done,     // "RPRT 0", or all the values asked for
    refused,  // "RPRT -n"
    silent,   // no whole answer in time, a line that is no answer, or the connection closed
};

struct HamlibAnswer {
    AnswerKind kind = AnswerKind::silent;
    int report = 0;                   // n of "RPRT n"
    std::vector<std::string> values;  // the lines of a get command's answer
    std::string text;                 // what the daemon said, lines joined by blanks
};

// Sends one command and reads its answer: valueLines 0 for a set command, else the lines a get command answers
// with. The whole exchange takes at most timeoutMs. After a silent answer the session is out of step and is
// best closed.
HamlibAnswer ExchangeCommand(platform::TcpConnection& connection, std::string_view command, int valueLines,
                             int timeoutMs);

// "RPRT n" gives n.
std::optional<int> ReportNumber(std::string_view line);

// A frequency line of "f" or "i", in Hz.
std::optional<std::int64_t> ParseHertz(std::string_view line);

// A number line of "p", in degrees.
std::optional<double> ParseDegrees(std::string_view line);

}  // namespace lumok
