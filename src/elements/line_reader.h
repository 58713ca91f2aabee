#pragma once

#include <span>
#include <string_view>

namespace lumok {

// Starts the next ReadTextLine at the first byte of the text.
void ResetTextLineReader();

// Copies the next line of the text, without its CR, LF or CR LF, into line: at most line.size() - 1
// characters, zero-terminated, the rest of a longer line skipped. Fails when no line end lies within
// the text; the reader then starts again at the first byte.
bool ReadTextLine(std::string_view text, std::span<char> line);

// The zero-terminated text held in a line buffer.
std::string_view LineText(std::span<const char> line);

}  // namespace lumok
