#pragma once

#include "gps/read_sentence.h"
#include "loopback_test_support.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace lumok::test {

// "$" + body + "*" + its checksum + CR LF, as a receiver sends it.
inline std::string Sentence(std::string_view body) {
    std::uint8_t sum = 0;
    for (const char c : body) {
        sum ^= static_cast<std::uint8_t>(c);
    }
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", sum);
    std::string sentence = "$";
    sentence.append(body).append("*").append(digits).append("\r\n");
    return sentence;
}

inline std::string ReadFixture(std::string_view name) {
    std::ifstream file(std::string(LUMOK_TEST_DATA) + "/" + std::string(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A byte stream in memory; a read past its end delivers no byte, like a time-out.
class MemoryBytes {
public:
    explicit MemoryBytes(std::string bytes) : bytes_(std::move(bytes)) {}

    bool Exhausted() const { return next_ >= bytes_.size(); }
    std::size_t Consumed() const { return next_; }
    ReadByteFunction Reader() {
        return [this](std::uint8_t& byte) {
            if (next_ >= bytes_.size()) {
                return false;
            }
            byte = static_cast<std::uint8_t>(bytes_[next_++]);
            return true;
        };
    }

private:
    std::string bytes_;
    std::size_t next_ = 0;
};

struct DecodedStep {
    std::int16_t result;
    GpsReading reading;  // as it was after this call
};

// ReadSentence over the whole stream, with every type enabled, as the reader calls it.
inline std::vector<DecodedStep> DecodeStream(std::string bytes) {
    MemoryBytes source(std::move(bytes));
    const ReadByteFunction reader = source.Reader();
    SharedGpsReading shared;
    std::vector<DecodedStep> steps;
    while (!source.Exhausted()) {
        const std::int16_t result = ReadSentence(reader, kAllSentenceTypes, shared);
        steps.push_back({result, shared.reading});
    }
    return steps;
}

}  // namespace lumok::test
