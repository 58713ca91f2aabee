// The OMM readers, CSV and JSON, over any bytes, each record turned into an element set as the
// loader does.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "elements/element_set.h"
#include "elements/omm_reader.h"
#include "elements/omm_record.h"

namespace {

using namespace lumok;

// As the loader: at most a catalogue's worth of records.
constexpr int kRecordsTaken = 400;

bool TakeRecords(std::string_view text, bool (*read)(std::string_view, const OmmRecordSink&)) {
    int taken = 0;
    return read(text, [&taken](const OmmRecord& record) {
        ElementSet set;
        ElementSetFromOmm(record, set);
        return ++taken < kRecordsTaken;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TakeRecords(text, ReadOmmCsv);
    TakeRecords(text, ReadOmmJson);
    return 0;
}
