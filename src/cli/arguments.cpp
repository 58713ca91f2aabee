#include "cli/arguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "timecal/julian_date.h"

namespace lumok {
namespace {

bool ParseNumber(const char* text, double& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && errno == 0 && std::isfinite(value);
}

const CommandOption* FindOption(std::span<const CommandOption> options, std::string_view name) {
    for (const CommandOption& option : options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

CommandOption NumberOption(std::string_view name, double& value, double largest) {
    return {name,
            [&value, largest](const char* text) { return ParseNumber(text, value) && std::fabs(value) <= largest; }};
}

CommandOption JulianDateOption(std::string_view name, double& value) {
    return {name, [&value](const char* text) { return ParseNumber(text, value) && IsCalendarDate(value); }};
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
                return false;
            }
            file = argv[i];
            continue;
        }
        const CommandOption* option = FindOption(options, argument);
        if (option == nullptr) {
            return false;
        }
        const char* value = nullptr;
        if (!option->flag) {
            if (i + 1 >= argc) {
                return false;
            }
            value = argv[++i];
        }
        if (!option->accept(value)) {
            return false;
        }
    }
    return true;
}

}  // namespace lumok
