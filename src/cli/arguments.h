#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lumok {

// A "--name" that a subcommand takes. A flag stands alone; any other option takes the next
// argument as its value, and `accept` may refuse it (a flag's value is null). `takes` says what a
// refused value should have been ("a number from -90 to 90"); empty when the usage line says it.
struct CommandOption {
    std::string_view name;
    std::function<bool(const char* value)> accept;
    bool flag = false;
    std::string takes{};
};

enum class LowestBound : std::uint8_t { included, excluded };
enum class NumberKind : std::uint8_t { decimal, whole };

// The numbers an option takes: from `lowest` to `highest`, both included unless the lowest is excluded.
struct NumberRange {
    double lowest;
    double highest;
    LowestBound lowestBound = LowestBound::included;
    NumberKind kind = NumberKind::decimal;

    // The text as a decimal number within the range; nothing for any other text.
    std::optional<double> Read(std::string_view text) const;
    std::string Text() const;
};

// An option whose value is a decimal number within the range; an integer `value` wants a range of whole numbers.
template <typename Number>
CommandOption NumberOption(std::string_view name, Number& value, NumberRange range) {
    return {name,
            [&value, range](const char* text) {
                const std::optional<double> number = range.Read(text);
                if (number) {
                    value = static_cast<Number>(*number);
                }
                return number.has_value();
            },
            false, range.Text()};
}

// An option whose value is a Julian date of the calendar's years 1583 to 3000 (the same range for
// every subcommand that takes an instant).
CommandOption JulianDateOption(std::string_view name, double& value);

// A flag that runs `set` when given.
CommandOption FlagOption(std::string_view name, std::function<void()> set);

// Reads the arguments after the subcommand name: one without a leading "--" is the file, one with it
// must be among `options`; an option given again replaces its value. False, said on standard error, for a
// second file, an unknown option, a missing value or one refused. `file` stays null when no file is given.
bool ParseArguments(int argc, char** argv, std::span<const CommandOption> options, const char*& file);

}  // namespace lumok
