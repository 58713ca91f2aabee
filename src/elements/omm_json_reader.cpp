#include <nlohmann/json.hpp>

#include <string>

#include "elements/omm_reader.h"

namespace lumok {
namespace {

std::optional<std::string> ValueText(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number()) {
        return value.dump();  // integers as they stand, other numbers as their shortest round-trip text
    }
    return std::nullopt;
}

OmmRecord RecordOf(const nlohmann::json& object) {
    OmmRecord record;
    if (!object.is_object()) {
        return record;
    }
    for (const auto& [name, value] : object.items()) {
        if (const std::optional<OmmKeyword> keyword = FindOmmKeyword(name)) {
            record[*keyword] = ValueText(value);
        }
    }
    return record;
}

}  // namespace

bool ReadOmmJson(std::string_view text, const OmmRecordSink& sink) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded() || !document.is_array()) {
        return false;
    }
    for (const nlohmann::json& element : document) {
        if (!sink(RecordOf(element))) {
            break;
        }
    }
    return true;
}

}  // namespace lumok
