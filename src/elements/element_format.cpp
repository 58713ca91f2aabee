#include "elements/element_format.h"

#include "elements/omm_record.h"

namespace lumok {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with(kUtf8ByteOrderMark) ? text.substr(kUtf8ByteOrderMark.size()) : text;
}

bool HeaderNamesAKeyword(std::string_view line) {
    while (!line.empty()) {
        const std::size_t comma = line.find(',');
        if (FindOmmKeyword(line.substr(0, comma))) {
            return true;
        }
        line = comma == std::string_view::npos ? std::string_view{} : line.substr(comma + 1);
    }
    return false;
}

}  // namespace

ElementFormat DetectElementFormat(std::string_view text) {
    text = WithoutByteOrderMark(text);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && (text[first] == '[' || text[first] == '{')) {
        return ElementFormat::ommJson;
    }
    return HeaderNamesAKeyword(text.substr(0, text.find_first_of("\r\n"))) ? ElementFormat::ommCsv
                                                                           : ElementFormat::twoLine;
}

}  // namespace lumok
