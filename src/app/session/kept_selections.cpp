#include "app/session/kept_selections.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace lumok {
namespace {

constexpr std::string_view kHeader =
    "# Lumok: the satellites selected in each element file, the most recent first.\n"
    "# Under each \"file\" line, \"all\" or the catalogue numbers of the selected satellites.\n";
constexpr std::string_view kFileKeyword = "file ";
constexpr std::string_view kAllKeyword = "all";
constexpr std::size_t kNumbersPerLine = 10;
constexpr std::size_t kCatalogueNumberDigits = 9;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The numbers of a line; words that are no catalogue number are passed over.
void AddNumbers(std::string_view line, std::vector<std::int32_t>& numbers) {
    while (!line.empty()) {
        const std::size_t start = std::min(line.find_first_not_of(" \t\r"), line.size());
        line.remove_prefix(start);
        const std::size_t length = std::min(line.find_first_of(" \t\r"), line.size());
        const std::string_view word = line.substr(0, length);
        line.remove_prefix(length);
        std::int32_t number = 0;
        const bool digits = !word.empty() && word.size() <= kCatalogueNumberDigits &&
                            std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits && std::from_chars(word.data(), word.data() + word.size(), number).ec == std::errc{}) {
            numbers.push_back(number);
        }
    }
}

void SortUnique(std::vector<std::int32_t>& numbers) {
    std::ranges::sort(numbers);
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

bool FitsOneLine(std::string_view file) {
    return !file.empty() && file.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

KeptSelections ReadKeptSelections(std::string_view text) {
    KeptSelections kept;
    // Where the lines of the entry being read go; nowhere before the first "file" line and for a repeat.
    KeptSelection* entry = nullptr;
    KeptSelection ignored;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.starts_with(kFileKeyword)) {
            std::string_view file = line.substr(kFileKeyword.size());
            if (file.ends_with('\r')) {
                file.remove_suffix(1);  // a line break of an editor that writes two
            }
            if (file.empty() || FindKeptSelection(kept, file) != nullptr) {
                entry = &ignored;
            } else {
                entry = &kept.emplace_back(KeptSelection{.file = std::string(file)});
            }
        } else if (entry == nullptr || line.starts_with('#')) {
            continue;
        } else if (Trimmed(line) == kAllKeyword) {
            entry->all = true;
        } else {
            AddNumbers(line, entry->numbers);
        }
    }
    for (KeptSelection& selection : kept) {
        if (selection.all) {
            selection.numbers.clear();
        }
        SortUnique(selection.numbers);
    }
    return kept;
}

std::string KeptSelectionsText(const KeptSelections& kept) {
    std::string text(kHeader);
    for (const KeptSelection& selection : kept) {
        text += fmt::format("{}{}\n", kFileKeyword, selection.file);
        if (selection.all) {
            text += fmt::format("{}\n", kAllKeyword);
            continue;
        }
        for (std::size_t i = 0; i < selection.numbers.size(); ++i) {
            text += fmt::format("{}{}", i % kNumbersPerLine == 0 ? "" : " ", selection.numbers[i]);
            if (i % kNumbersPerLine == kNumbersPerLine - 1 || i + 1 == selection.numbers.size()) {
                text += '\n';
            }
        }
    }
    return text;
}

void KeepSelectionFirst(KeptSelections& kept, KeptSelection selection) {
    if (!FitsOneLine(selection.file)) {
        return;
    }
    std::erase_if(kept, [&selection](const KeptSelection& earlier) { return earlier.file == selection.file; });
    if (selection.all) {
        selection.numbers.clear();
    }
    SortUnique(selection.numbers);
    kept.insert(kept.begin(), std::move(selection));
    if (kept.size() > kKeptSelectionFiles) {
        kept.resize(kKeptSelectionFiles);
    }
}

const KeptSelection* FindKeptSelection(const KeptSelections& kept, std::string_view file) {
    const auto found = std::ranges::find(kept, file, &KeptSelection::file);
    return found == kept.end() ? nullptr : &*found;
}

}  // namespace lumok
