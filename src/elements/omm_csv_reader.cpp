#include <optional>
#include <string>
#include <vector>

#include "elements/omm_reader.h"

namespace lumok {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Reads one row at a time; a row ends at an unquoted CR LF, LF or CR.
class CsvRows {
public:
    explicit CsvRows(std::string_view text) : text_(text) {}

    // The next row's fields, or nothing at the end of the text.
    std::optional<std::vector<std::string>> Next() {
        if (position_ >= text_.size()) {
            return std::nullopt;
        }
        std::vector<std::string> fields(1);
        bool quoted = false;
        while (position_ < text_.size()) {
            const char c = text_[position_++];
            if (quoted) {
                if (c != '"') {
                    fields.back().push_back(c);
                } else if (position_ < text_.size() && text_[position_] == '"') {
                    fields.back().push_back('"');
                    ++position_;
                } else {
                    quoted = false;
                }
            } else if (c == '"') {
                quoted = true;
            } else if (c == ',') {
                fields.emplace_back();
            } else if (c == '\r' || c == '\n') {
                if (c == '\r' && position_ < text_.size() && text_[position_] == '\n') {
                    ++position_;
                }
                return fields;
            } else {
                fields.back().push_back(c);
            }
        }
        return fields;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

bool IsBlank(const std::vector<std::string>& row) {
    return row.size() == 1 && row.front().find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

bool ReadOmmCsv(std::string_view text, const OmmRecordSink& sink) {
    if (text.starts_with(kUtf8ByteOrderMark)) {
        text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    CsvRows rows(text);
    std::optional<std::vector<std::string>> header = rows.Next();
    while (header && IsBlank(*header)) {
        header = rows.Next();
    }
    if (!header) {
        return false;
    }
    std::vector<std::optional<OmmKeyword>> columns;
    for (const std::string& name : *header) {
        columns.push_back(FindOmmKeyword(name));
    }
    while (std::optional<std::vector<std::string>> row = rows.Next()) {
        if (IsBlank(*row)) {
            continue;
        }
        OmmRecord record;
        for (std::size_t column = 0; column < row->size() && column < columns.size(); ++column) {
            if (columns[column]) {
                record[*columns[column]] = std::move((*row)[column]);
            }
        }
        if (!sink(record)) {
            break;
        }
    }
    return true;
}

}  // namespace lumok
