#include "gps/read_sentence.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace lumok {
namespace {

// One second of a u-blox receiver with a three-dimensional fix (NMEA 2.3, GPS only).
constexpr const char* kOneSecond =
    "$GPRMC,101542.00,A,4807.12355,N,01131.56695,E,2.700,62.30,180325,,,A*52\r\n"
    "$GPVTG,62.30,T,,M,2.700,N,5.000,K,A*0A\r\n"
    "$GPGGA,101542.00,4807.12355,N,01131.56695,E,1,08,0.94,519.3,M,47.6,M,,*51\r\n"
    "$GPGSA,A,3,05,12,15,18,21,24,29,02,,,,,1.73,0.94,1.45*0D\r\n"
    "$GPGSV,3,1,11,05,42,118,41,12,67,287,44,15,23,048,32,18,55,201,35*7E\r\n"
    "$GPGSV,3,2,11,21,31,330,38,24,12,095,41,25,07,034,,29,15,322,32*74\r\n"
    "$GPGSV,3,3,11,31,04,201,35,02,61,160,38,10,38,260,41*48\r\n"
    "$GPGLL,4807.12355,N,01131.56695,E,101542.00,A,A*6A\r\n";

// Decoding speed from memory; a 4800-baud line delivers 480 bytes a second.
void BM_ReadSentence(benchmark::State& state) {
    const std::string stream = kOneSecond;
    std::size_t next = 0;
    const ReadByteFunction readByte = [&](std::uint8_t& byte) {
        byte = static_cast<std::uint8_t>(stream[next]);
        next = next + 1 == stream.size() ? 0 : next + 1;
        return true;
    };
    SharedGpsReading shared;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadSentence(readByte, kAllSentenceTypes, shared));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size() / 8));
}
BENCHMARK(BM_ReadSentence);

}  // namespace
}  // namespace lumok
