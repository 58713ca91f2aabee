#include "elements/element_loader.h"

#include <algorithm>
#include <array>
#include <string>

#include "elements/element_parser.h"
#include "elements/empty_entry.h"
#include "elements/line_reader.h"
#include "elements/omm_reader.h"

namespace lumok {
namespace {

// Of each line the first 79 characters are kept; a name keeps its first 24 when it is parsed.
constexpr std::size_t kLineBytes = 80;
using LineBuffer = std::array<char, kLineBytes>;

// The lines read ahead: a group is recognised by the line numbers of its lines before it is parsed.
struct LineWindow {
    TextLineReader reader;
    std::array<LineBuffer, 3> lines{};
    std::size_t filled = 0;

    std::string_view Line(std::size_t i) const { return LineText(lines[i]); }

    // Reads lines until the window holds `wanted`; false at the end of the text. A whole text's last line
    // counts without its end.
    bool Fill(std::string_view text, std::size_t wanted) {
        for (; filled < wanted; ++filled) {
            if (!ReadTextLine(reader, text, lines[filled], UnendedLastLine::read)) {
                return false;
            }
        }
        return true;
    }

    void Drop(std::size_t count) {
        std::rotate(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count), lines.end());
        filled -= count;
    }
};

bool HasLineNumber(std::string_view line, char number) {
    return line.size() >= 2 && line[0] == number && line[1] == ' ';
}

std::string_view CatalogueColumns(std::string_view line) { return line.substr(2, 5); }

// A line pair standing where a name line is expected: "1 " and "2 " and one catalogue number in
// columns 3-7. A name that begins with "1 " is followed by a line 1, never by a line 2.
bool IsUnnamedPair(std::string_view line1, std::string_view line2) {
    return HasLineNumber(line1, '1') && HasLineNumber(line2, '2') && CatalogueColumns(line1) == CatalogueColumns(line2);
}

// A line 2 that stops before the mean motion's last column was cut: read, its missing fields would
// give a mean motion of 0, a set that shows as decayed. The revolution number after it may be
// missing, as in the report's test sets.
constexpr std::size_t kLineTwoColumns = 63;

enum class GroupRead {
    accepted,
    damaged,  // parsed into the entry, but not a whole set
    end,      // the end of the text, or a catalogue number of 0
};

// Reads and parses the next group into entry index. A group is a name line and lines 1 and 2, or
// lines 1 and 2 alone (the two-line form), which are named by their catalogue number.
GroupRead ReadGroup(SatelliteCatalogue& catalogue, LineWindow& window, std::string_view text, int index) {
    if (!window.Fill(text, 2)) {
        return GroupRead::end;
    }
    bool accepted = false;
    std::size_t lineTwoSize = 0;
    if (IsUnnamedPair(window.Line(0), window.Line(1))) {
        accepted = ParseElementSet(catalogue, "", window.Line(0), window.Line(1), index);
        ElementSet& entry = catalogue.entries[static_cast<std::size_t>(index)];
        const std::string number = std::to_string(entry.catnr);
        std::copy_n(number.begin(), std::min(number.size(), entry.name.size() - 1), entry.name.begin());
        lineTwoSize = window.Line(1).size();
        window.Drop(2);
    } else {
        if (!window.Fill(text, 3)) {
            return GroupRead::end;
        }
        accepted = ParseElementSet(catalogue, window.Line(0), window.Line(1), window.Line(2), index);
        lineTwoSize = window.Line(2).size();
        window.Drop(3);
    }
    if (!accepted) {
        return GroupRead::end;
    }
    return lineTwoSize < kLineTwoColumns ? GroupRead::damaged : GroupRead::accepted;
}

void LoadTwoLineText(SatelliteCatalogue& catalogue, std::string_view text, ElementLoadReport& report) {
    LineWindow window;
    // About 165 bytes a named set: reserving up front spares the copies of a growing table.
    constexpr std::size_t kNamedSetBytes = 165;
    catalogue.entries.reserve(text.size() / kNamedSetBytes + 1);
    for (;;) {
        const GroupRead read = ReadGroup(catalogue, window, text, catalogue.count);
        if (read == GroupRead::end) {
            break;
        }
        if (read == GroupRead::damaged) {
            ++report.skipped;  // the next group takes its entry
        } else {
            ++catalogue.count;
        }
    }
}

void LoadOmmText(SatelliteCatalogue& catalogue, std::string_view text, ElementLoadReport& report) {
    const OmmRecordSink addRecord = [&catalogue, &report](const OmmRecord& record) {
        ElementSet set;
        if (!ElementSetFromOmm(record, set)) {
            ++report.skipped;
            return true;
        }
        catalogue.entries.push_back(set);
        ++catalogue.count;
        return true;
    };
    const bool read =
        report.format == ElementFormat::ommJson ? ReadOmmJson(text, addRecord) : ReadOmmCsv(text, addRecord);
    report.unreadable = !read;
}

}  // namespace

ElementLoadReport LoadElements(SatelliteCatalogue& catalogue, std::string_view text,
                               const ElementLoadListener& loaded) {
    catalogue.count = 0;
    catalogue.entries.clear();
    catalogue.selected.clear();
    ElementLoadReport report;
    report.format = DetectElementFormat(text);
    if (report.format == ElementFormat::twoLine) {
        LoadTwoLineText(catalogue, text, report);
    } else {
        LoadOmmText(catalogue, text, report);
    }
    if (catalogue.count == 0) {
        // The group that ended the load was parsed into entry 0: what shows an empty catalogue
        // is the empty entry, not the pieces of a text that holds no element set.
        InstallEmptyEntry(catalogue);
    }
    // A damaged last group leaves its parsed pieces one past the loaded sets.
    catalogue.entries.resize(std::max<std::size_t>(static_cast<std::size_t>(catalogue.count), 1));
    catalogue.selected.assign(catalogue.entries.size(), 0);
    std::fill_n(catalogue.selected.begin(), catalogue.count, 1);
    if (loaded) {
        loaded();
    }
    report.count = catalogue.count;
    return report;
}

int LoadElementText(SatelliteCatalogue& catalogue, std::string_view text) {
    return LoadElements(catalogue, text).count;
}

}  // namespace lumok
