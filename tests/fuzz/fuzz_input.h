#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The fuzz targets' inputs: a few raw numbers at the front (any bit pattern, NaN and infinities
// among them), then the text that the target reads.
namespace lumok::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // The next eight bytes as a double; 0 once the input is used up.
    double TakeDouble() {
        double value = 0.0;
        TakeBytes(&value, sizeof value);
        return value;
    }

    // The next byte; 0 once the input is used up.
    std::uint8_t TakeByte() {
        std::uint8_t value = 0;
        TakeBytes(&value, sizeof value);
        return value;
    }

    // Everything not yet taken.
    std::string_view Rest() const { return {reinterpret_cast<const char*>(data_) + used_, size_ - used_}; }

private:
    void TakeBytes(void* out, std::size_t count) {
        const std::size_t available = size_ - used_ < count ? size_ - used_ : count;
        std::memcpy(out, data_ + used_, available);
        used_ += available;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// A double turned into [low, high): its magnitude modulo the span, so that every finite bit
// pattern gives a place in range (and NaN or an infinity gives low).
inline double Within(double x, double low, double high) {
    const double offset = std::fmod(std::fabs(x), high - low);
    return std::isfinite(offset) ? low + offset : low;
}

}  // namespace lumok::fuzz
