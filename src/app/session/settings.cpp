/*
 * Converts the last opened path between UTF-8 and the fixed, zero-terminated UTF-16 buffer of the
 * settings. SetLastOpenPath decodes one sequence at a time and turns each byte it cannot decode
 * into a lone low surrogate; LastOpenPath turns these back into the same bytes. This works because
 * well-formed UTF-8 never yields a surrogate, so the two cannot be confused.
 */
#include "app/session/settings.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace lumok {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // a lone low surrogate carries one byte that is not UTF-8

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of the UTF-8 sequence at path[at], and its length; 0 for a byte that does not
// begin a well-formed sequence (overlong forms, surrogates and values past U+10FFFF included).
std::size_t DecodeUtf8(std::string_view path, std::size_t at, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(path[at]);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    // The range allowed for the second byte. The narrower limits after E0 and F0 shut out overlong
    // forms, the one after ED surrogates, and the one after F4 values past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the path is refused here, before its missing bytes would be
    // read.
    if (path.size() - at < length) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(path[at + 1]);
    if (second < low || second > high) {
        return 0;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
    // starts as 0x2, becomes 0x82 and ends as 0x20AC.
    codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(path[at + i]);
        if (!IsContinuation(byte)) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return length;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    const auto put = [&text](unsigned value) { text += static_cast<char>(value); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

bool SetLastOpenPath(Settings& userSettings, std::string_view path) {
    std::vector<char16_t> units;
    for (std::size_t at = 0; at < path.size();) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(path, at, codePoint);
        if (length == 0) {
            // Only this one byte is passed over, so decoding takes up again at the next. ASCII
            // always decodes, so the byte is at least 0x80: FF becomes U+DCFF.
            units.push_back(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(path[at])));
            ++at;
            continue;
        }
        // U+1F6F0 less 0x10000 is 0xF6F0; its upper bits 0x3D and lower ten bits 0x2F0 give D83D
        // DEF0.
        if (codePoint >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(codePoint));
        }
        at += length;
    }
    // Equality is refused as well, since one unit must stay free for the terminating zero. The
    // settings are not touched before this point.
    if (units.size() >= userSettings.lastOpen.size()) {
        return false;
    }
    // Clearing the whole buffer supplies the terminating zero and removes the tail of a longer
    // earlier path, which the comparison of two Settings would otherwise see.
    userSettings.lastOpen.fill(u'\0');
    std::ranges::copy(units, userSettings.lastOpen.begin());
    return true;
}

std::string LastOpenPath(const Settings& userSettings) {
    std::string path;
    const auto& units = userSettings.lastOpen;
    // The stored buffer may come without its terminating zero: never read past it.
    for (std::size_t i = 0; i < units.size() && units[i] != u'\0'; ++i) {
        const char16_t unit = units[i];
        // Pairs are tested before lone units, because the low half of a pair can lie in the escape
        // range too.
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            AppendUtf8(path, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{units[i + 1]} - 0xDC00));
            ++i;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            path += static_cast<char>(unit - kEscapeBase);
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            // SetLastOpenPath does not write such a unit, but a stored buffer may hold one; it
            // becomes the replacement character.
            AppendUtf8(path, 0xFFFD);
        } else {
            AppendUtf8(path, unit);
        }
    }
    return path;
}

}  // namespace lumok
