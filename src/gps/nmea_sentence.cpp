#include "gps/nmea_sentence.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace lumok {
namespace {

// "$GPxxx" takes the first six characters; the field scan and the checksum search start after them.
constexpr std::size_t kAddressLength = 6;

}  // namespace

bool ChecksumMatches(std::string_view sentence) {
    const std::size_t star = sentence.find('*', kAddressLength);
    if (star == std::string_view::npos) {
        return false;
    }
    std::array<char, 3> digits{};
    sentence.substr(star + 1, 2).copy(digits.data(), 2);
    unsigned long sent = 0;
    if (std::sscanf(digits.data(), "%lx", &sent) != 1) {
        return false;
    }
    std::uint8_t sum = 0;
    for (const char c : sentence.substr(1, star - 1)) {
        sum ^= static_cast<std::uint8_t>(c);
    }
    return sent == sum;
}

std::string_view ExtractField(std::string_view sentence, int fieldNumber) {
    std::size_t separator = kAddressLength;
    for (int number = 1; number <= fieldNumber; ++number) {
        // The data fields end at the "*": what follows it is the checksum, never a value (a short GSV message
        // would otherwise read its checksum digits as a satellite).
        if (separator >= sentence.size() || sentence[separator] != ',') {
            return {};
        }
        const std::size_t begin = separator + 1;
        const std::size_t end = std::min(sentence.find_first_of(",*\r\n", begin), sentence.size());
        if (number == fieldNumber) {
            return sentence.substr(begin, end - begin);
        }
        separator = end;
    }
    return {};
}

}  // namespace lumok
