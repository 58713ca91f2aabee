#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace lumok::test {

// A parameterised case's name for the test's name: "leap day 2024, 0 h" gives "LeapDay2024_0H". Letters and
// digits are kept, each other run of characters starts a new word with a capital letter, and a word that
// begins with a digit after another word is set off by an underscore.
inline std::string ReadableCaseName(std::string_view what) {
    std::string name;
    bool wordStart = true;
    for (const char c : what) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte)) {
            wordStart = true;
            continue;
        }
        if (wordStart && std::isdigit(byte) && !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) {
            name += '_';
        }
        name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
        wordStart = false;
    }
    return name.empty() ? "Empty" : name;
}

// The name generator for a table of cases that each carry a `what`.
struct CaseNameFromWhat {
    template <typename TestParamInfo>
    std::string operator()(const TestParamInfo& tested) const {
        return ReadableCaseName(tested.param.what);
    }
};

}  // namespace lumok::test
