#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace lumok {

// Where the next ReadTextLine of a text begins; a new reader begins at the first byte.
struct TextLineReader {
    std::size_t position = 0;  // the byte offset of the next line in the text
};

// What becomes of characters after the text's last line end: the last line of a whole file, which
// editors and web pages often leave without an end, is read; the tail of a text cut short is a
// fragment and is dropped.
enum class UnendedLastLine { dropped, read };

// Copies the next line of the text, without its CR, LF or CR LF, into line: at most line.size() - 1
// characters, zero-terminated, the rest of a longer line skipped. Fails when no line is left (with
// UnendedLastLine::dropped, when no line end lies within the text); the reader then starts again at
// the first byte.
bool ReadTextLine(TextLineReader& reader, std::string_view text, std::span<char> line,
                  UnendedLastLine last = UnendedLastLine::dropped);

// The zero-terminated text held in a line buffer.
std::string_view LineText(std::span<const char> line);

}  // namespace lumok
