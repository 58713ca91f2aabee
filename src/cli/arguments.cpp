#include "cli/arguments.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "cli/decimal_number.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

const CommandOption* FindOption(std::span<const CommandOption> options, std::string_view name) {
    for (const CommandOption& option : options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

void SayRefused(const CommandOption& option, const char* value) {
    const int name = static_cast<int>(option.name.size());
    if (option.takes.empty()) {
        std::fprintf(stderr, "lumok-cli: %.*s does not take '%s'\n", name, option.name.data(), value);
    } else {
        std::fprintf(stderr, "lumok-cli: %.*s takes %s, not '%s'\n", name, option.name.data(), option.takes.c_str(),
                     value);
    }
}

// In fixed notation, as short as reads back: "300000", "-0.5".
std::string NumberText(double value) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return std::string(text.data(), end);
}

}  // namespace

std::optional<double> NumberRange::Read(std::string_view text) const {
    const std::optional<double> number = DecimalNumber(text);
    if (!number || *number > highest || *number < lowest ||
        (lowestBound == LowestBound::excluded && *number == lowest) ||
        (kind == NumberKind::whole && *number != std::floor(*number))) {
        return std::nullopt;
    }
    return number;
}

std::string NumberRange::Text() const {
    const std::string number = kind == NumberKind::whole ? "a whole number" : "a number";
    if (lowestBound == LowestBound::excluded) {
        return number + " above " + NumberText(lowest) + " up to " + NumberText(highest);
    }
    return number + " from " + NumberText(lowest) + " to " + NumberText(highest);
}

CommandOption JulianDateOption(std::string_view name, double& value) {
    return {name,
            [&value](const char* text) {
                const std::optional<double> jd = DecimalNumber(text);
                value = jd.value_or(value);
                return jd && IsCalendarDate(*jd);
            },
            false, "a Julian date of the years 1583 to 3000"};
}

CommandOption FlagOption(std::string_view name, std::function<void()> set) {
    return {name,
            [set = std::move(set)](const char*) {
                set();
                return true;
            },
            true};
}

bool ParseArguments(int argc, char** argv, std::span<const CommandOption> options, const char*& file) {
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!argument.starts_with("--")) {
            if (file != nullptr) {
                std::fprintf(stderr, "lumok-cli: '%s' is one argument too many\n", argv[i]);
                return false;
            }
            file = argv[i];
            continue;
        }
        const CommandOption* option = FindOption(options, argument);
        if (option == nullptr) {
            std::fprintf(stderr, "lumok-cli: unknown option '%s'\n", argv[i]);
            return false;
        }
        const char* value = nullptr;
        if (!option->flag) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "lumok-cli: %s wants a value\n", argv[i]);
                return false;
            }
            value = argv[++i];
        }
        if (!option->accept(value)) {
            SayRefused(*option, value);
            return false;
        }
    }
    return true;
}

}  // namespace lumok
