#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace lumok::test {

// Splits one CSV record: fields in double quotes may hold commas and doubled quotes.
inline std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The arguments as a command's argv, valid while they live unchanged.
inline std::vector<char*> Argv(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    return argv;
}

// A subcommand run in this process: its exit status and what it printed, as CSV.
struct CommandRun {
    int status = -1;
    std::string header;
    std::vector<std::vector<std::string>> rows;  // after the header
};

inline CommandRun RunCommand(const std::function<int(int argc, char** argv)>& command,
                             std::vector<std::string> arguments) {
    std::vector<char*> argv = Argv(arguments);
    testing::internal::CaptureStdout();
    CommandRun run;
    run.status = command(static_cast<int>(argv.size()), argv.data());
    std::istringstream out(testing::internal::GetCapturedStdout());
    std::getline(out, run.header);
    for (std::string line; std::getline(out, line);) {
        run.rows.push_back(Fields(line));
    }
    return run;
}

}  // namespace lumok::test
