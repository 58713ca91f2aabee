#include "cli/element_file_input.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "elements/element_file.h"
#include "elements/element_format.h"
#include "elements/line_reader.h"

namespace lumok {
namespace {

bool HasLineNumber(std::string_view line, char number) {
    return line.size() >= 2 && line[0] == number && line[1] == ' ';
}

// Whether the file holds a two-line text's line 1 followed by a line 2:
// what tells an element file whose sets were all passed over from a text that is none.
bool HoldsLinePair(const char* file) {
    std::ifstream stream(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (DetectElementFormat(text) != ElementFormat::twoLine) {
        return false;
    }
    TextLineReader reader;
    std::array<char, 80> previous{};
    std::array<char, 80> line{};
    while (ReadTextLine(reader, text, line, UnendedLastLine::read)) {
        if (HasLineNumber(LineText(previous), '1') && HasLineNumber(LineText(line), '2')) {
            return true;
        }
        previous = line;
    }
    return false;
}

}  // namespace

bool ReadCommandElementFile(SatelliteCatalogue& catalogue, const char* file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        std::fprintf(stderr, "lumok-cli: %s is a folder, not an element file\n", file);
        return false;
    }
    if (!ReadElementFile(catalogue, file)) {
        return false;
    }
    if (catalogue.count == 0 && !HoldsLinePair(file)) {
        std::fprintf(stderr, "lumok-cli: no element set in %s\n", file);
        return false;
    }
    return true;
}

}  // namespace lumok
