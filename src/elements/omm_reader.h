#pragma once

#include <functional>
#include <string_view>

#include "elements/omm_record.h"

namespace lumok {

// Takes each record of an OMM text in turn; false stops the reading.
using OmmRecordSink = std::function<bool(const OmmRecord& record)>;

// Hands the rows of an OMM CSV text (a header row naming keywords in any order, then one row per
// record; quoted fields may hold commas, quotes and line ends) to the sink. Blank rows are passed
// over. False when the text has no header row.
bool ReadOmmCsv(std::string_view text, const OmmRecordSink& sink);

// Hands the objects of an OMM JSON array to the sink; an element that is not an object comes as an
// empty record. Strings are taken as they stand and numbers as their shortest decimal text. False,
// with nothing handed over, when the text is not a complete JSON array.
bool ReadOmmJson(std::string_view text, const OmmRecordSink& sink);

}  // namespace lumok
