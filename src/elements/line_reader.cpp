#include "elements/line_reader.h"

#include <algorithm>
#include <cstddef>

namespace lumok {

bool ReadTextLine(TextLineReader& reader, std::string_view text, std::span<char> line, UnendedLastLine last) {
    std::ranges::fill(line, '\0');
    std::size_t& position = reader.position;
    std::size_t end = text.find_first_of("\r\n", position);
    if (end == std::string_view::npos) {
        if (last == UnendedLastLine::dropped || position >= text.size()) {
            position = 0;
            return false;
        }
        end = text.size();
    }
    const std::size_t room = line.empty() ? 0 : line.size() - 1;
    const std::size_t kept = std::min(end - position, room);
    std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(position), kept, line.begin());
    if (end == text.size()) {
        position = end;
        return true;
    }
    position = end + 1;
    if (text[end] == '\r' && position < text.size() && text[position] == '\n') {
        ++position;
    }
    return true;
}

std::string_view LineText(std::span<const char> line) {
    const auto end = std::ranges::find(line, '\0');
    return {line.data(), static_cast<std::size_t>(end - line.begin())};
}

}  // namespace lumok
