#include "gps/read_sentence.h"

#include <mutex>

namespace lumok {

bool FrameSentence(const ReadByteFunction& readByte, NmeaSentence& sentence) {
    bool started = false;
    for (std::size_t count = 0; count < kNmeaSentenceCharacters && !started; ++count) {
        std::uint8_t byte = 0;
        started = readByte(byte) && byte == '$';
    }
    if (!started) {
        return false;
    }
    std::size_t held = 0;
    sentence.text[held++] = '$';
    while (held < kNmeaSentenceCharacters) {
        std::uint8_t byte = 0;
        if (!readByte(byte) || byte == '\r' || byte == '\n') {
            break;
        }
        sentence.text[held++] = static_cast<char>(byte);
    }
    sentence.text[held++] = '\r';
    sentence.text[held++] = '\n';
    sentence.text[held++] = '\0';
    sentence.length = held;
    return true;
}

std::int16_t ReadSentence(const ReadByteFunction& readByte, SentenceTypes enabled, SharedGpsReading& shared) {
    NmeaSentence sentence;
    if (!FrameSentence(readByte, sentence)) {
        return kNothingFramed;
    }
    const std::lock_guard guard(shared.lock);
    return DecodeSentence(sentence.View(), enabled, shared.reading, shared.memory);
}

}  // namespace lumok
