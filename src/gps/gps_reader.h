#pragma once

#include "gps/gps_reading.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace lumok {

// The reader's control block, held by whoever starts the reader. Each shared field is written by one thread and
// read by the other, hence atomic.
struct GpsReaderControl {
    std::atomic<std::int32_t> portIndex{0};  // into kGpsPortNames
    std::atomic<std::int32_t> baudRate{0};
    std::atomic<std::uint8_t> enabled{0};  // 1 while the reader is to read
    std::atomic<std::uint8_t> stopped{0};  // the reader closed the port: disabled, gave up or asked to quit
    std::atomic<std::uint8_t> quitRequest{0};
    std::atomic<std::int32_t> openCount{0};  // port openings since the last start
    std::atomic<std::int32_t> readCount{0};  // sentence reads attempted since the last start
    std::atomic<std::int32_t> goodCount{0};  // sentences decoded since the last start

    // The reading this reader keeps current, under its own lock.
    SharedGpsReading reading;

    // Beside the shared fields, main thread only: the reader's thread, and the user's switch "Track GPS": 1 from
    // start-up until the start-up port test or the GPS settings change it; not stored.
    std::thread thread;
    std::int32_t gpsTracking = 1;

    // A running reader is stopped: its thread uses the control to its end.
    ~GpsReaderControl();
};

// Clears stopped, the counts and the reading's fixMode, sets enabled and starts the reader thread unless one
// is running; the thread runs below the user interface's priority.
void StartGpsReader(GpsReaderControl& control);

// Asks the reader to quit and waits for its thread's end; a later start creates a new thread. A read that is
// waiting on a silent line ends within one byte's time-out.
void StopGpsReader(GpsReaderControl& control);

}  // namespace lumok
