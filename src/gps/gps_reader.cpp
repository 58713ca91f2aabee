#include "gps/gps_reader.h"

#include "gps/gps_port.h"
#include "gps/gps_source.h"
#include "gps/read_sentence.h"
#include "platform/thread_priority.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <system_error>

namespace lumok {
namespace {

// After this many openings since the start the reader closes the port once, marks itself stopped and goes on.
constexpr std::int32_t kOpeningsBeforeGivingUp = 1000;

// A round without an open port would otherwise come straight back, spinning a core for as long as the port
// is missing.
constexpr auto kRoundPauseWithoutPort = std::chrono::milliseconds(10);
// gpsd that is not there is asked again at this pace, not a hundred times a second.
constexpr auto kRoundPauseWithoutGpsd = std::chrono::milliseconds(500);
// A receiver sends its fix every second: one that has sent no sentence for longer has no fix to show.
constexpr auto kFixLifetime = std::chrono::seconds(3);

using Clock = std::chrono::steady_clock;

void ClearFix(SharedGpsReading& shared) {
    const std::lock_guard guard(shared.lock);
    shared.reading.fixQuality = 0;
    shared.reading.fixMode = 0;
}

// The pause of a round whose source could not be opened, or framed nothing: shorter for a serial port than
// for gpsd, and ended early by a quit request.
void PauseRound(const GpsReaderControl& control, const GpsSource& source) {
    const auto pause = source.namesGpsd ? kRoundPauseWithoutGpsd : kRoundPauseWithoutPort;
    const auto end = Clock::now() + pause;
    while (control.quitRequest == 0 && Clock::now() < end) {
        std::this_thread::sleep_for(kRoundPauseWithoutPort);
    }
}

// The time of the last decoded sentence, and whether a fix may still stand from it.
struct FixAge {
    Clock::time_point lastSentence = Clock::now();
    bool fixMayStand = true;

    void SentenceDecoded() {
        lastSentence = Clock::now();
        fixMayStand = true;
    }
    // Clears the reading's fix once it has outlived kFixLifetime without a sentence; asked after every byte
    // read, so that a silent source (a read waits up to 100 byte time-outs) loses its fix in time, and in every
    // round without an open source.
    void Check(SharedGpsReading& shared) {
        if (fixMayStand && Clock::now() - lastSentence > kFixLifetime) {
            ClearFix(shared);
            fixMayStand = false;
        }
    }
};

void RunGpsReader(GpsReaderControl& control) {
    platform::LowerCurrentThreadPriority();
    GpsSource port;
    FixAge fixAge;
    // A quit request makes every further byte come empty, so that a read on a silent line does not hold the
    // stop for 100 time-outs.
    const ReadByteFunction readByte = [&](std::uint8_t& byte) {
        const bool read = control.quitRequest.load() == 0 && port.ReadByte(byte);
        fixAge.Check(control.reading);
        return read;
    };
    for (;;) {
        control.stopped = 0;
        if (!port.IsOpen() && control.enabled == 1) {
            port = OpenGpsPort(control.portIndex, control.baudRate);
            control.openCount.fetch_add(1);
        }
        if (port.IsOpen() && control.enabled == 1) {
            control.readCount.fetch_add(1);
            const std::int16_t result = ReadSentence(readByte, kAllSentenceTypes, control.reading);
            if (result > 0) {
                control.goodCount.fetch_add(1);
                fixAge.SentenceDecoded();
            } else if (control.quitRequest == 0 && (result == kNothingFramed || !port.namesGpsd)) {
                // A serial line is reopened after a sentence it cannot use; gpsd's connection only when it is
                // silent or gone, since gpsd passes on whatever the receiver sends.
                port.Close();
                if (result == kNothingFramed) {
                    ClearFix(control.reading);
                    // A source that frames nothing may do so at once (gpsd passing on bytes without a "$"):
                    // opened again straight away it would be reopened thousands of times a second.
                    PauseRound(control, port);
                }
            }
        } else {
            PauseRound(control, port);
            // A source that no longer opens (a receiver unplugged after a sentence it could not use) sends
            // nothing either.
            fixAge.Check(control.reading);
        }
        if (control.enabled == 0 || control.openCount == kOpeningsBeforeGivingUp) {
            port.Close();
            control.stopped = 1;
        }
        if (control.quitRequest != 0) {
            port.Close();
            control.stopped = 1;
            return;
        }
    }
}

}  // namespace

void StartGpsReader(GpsReaderControl& control) {
    control.stopped = 0;
    control.openCount = 0;
    control.readCount = 0;
    control.goodCount = 0;
    ClearGpsFixMode(control.reading);
    control.enabled = 1;
    if (control.thread.joinable()) {
        return;
    }
    try {
        control.thread = std::thread(RunGpsReader, std::ref(control));
    } catch (const std::system_error&) {
        // No thread to be had: tracking goes on without a reader, as with a missing port.
    }
}

GpsReaderControl::~GpsReaderControl() { StopGpsReader(*this); }

void StopGpsReader(GpsReaderControl& control) {
    control.quitRequest = 1;
    if (control.thread.joinable()) {
        control.thread.join();
    }
    // Left set, the request would end the next start's thread in its first round.
    control.quitRequest = 0;
}

}  // namespace lumok
