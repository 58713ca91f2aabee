#pragma once

#include <functional>
#include <limits>
#include <span>
#include <string_view>

namespace lumok {

// A "--name" that a subcommand takes. A flag stands alone; any other option takes the next
// argument as its value, and `accept` may refuse it (a flag's value is null).
struct CommandOption {
    std::string_view name;
    std::function<bool(const char* value)> accept;
    bool flag = false;
};

// An option whose whole value reads as a finite number no larger than `largest` in magnitude.
CommandOption NumberOption(std::string_view name, double& value,
                           double largest = std::numeric_limits<double>::infinity());

// An option whose value is a Julian date of the calendar's years 1583 to 3000 (the same range for
// every subcommand that takes an instant).
CommandOption JulianDateOption(std::string_view name, double& value);

// A flag that runs `set` when given.
CommandOption FlagOption(std::string_view name, std::function<void()> set);

// Reads the arguments after the subcommand name: one without a leading "--" is the file, one with it
// must be among `options`; an option given again replaces its value. False for a second file, an
// unknown option, a missing value or one refused. `file` stays null when no file is given.
bool ParseArguments(int argc, char** argv, std::span<const CommandOption> options, const char*& file);

}  // namespace lumok
