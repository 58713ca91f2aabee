#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumok {

// The selection of one element file, by catalogue number, so that it holds across a new download of
// the file and whatever order its satellites come in.
struct KeptSelection {
    std::string file;  // the element file's path, weakly canonical
    // Every satellite of the file, also those a later version of it adds.
    bool all = false;
    std::vector<std::int32_t> numbers{};  // without `all`: the selected ones, ascending, each once

    bool operator==(const KeptSelection&) const = default;
};

// The element files most recently used come first; older ones beyond these are forgotten.
inline constexpr std::size_t kKeptSelectionFiles = 32;
using KeptSelections = std::vector<KeptSelection>;

// The text of the selection file (catalogue numbers of up to 9 digits, as OMM's NORAD_CAT_ID), a person's to read:
//   # comment lines and blank lines
//   file /home/me/tle/visual.tle
//   25544 28358 100000 ...        (the selected numbers, ten to a line; no line when none is selected)
//   file /home/me/Documents/stations.csv
//   all
// Whatever else a line holds is passed over: a damaged file gives what can still be read of each file's
// selection, and never loses the other files'. Of two entries for one file the first counts.
KeptSelections ReadKeptSelections(std::string_view text);
std::string KeptSelectionsText(const KeptSelections& kept);

// The file's selection first, in place of an earlier one of the same file, the list cut to
// kKeptSelectionFiles. A path that a line cannot hold (with a line break) is not kept.
void KeepSelectionFirst(KeptSelections& kept, KeptSelection selection);

// The file's selection, or nullptr when none is kept.
const KeptSelection* FindKeptSelection(const KeptSelections& kept, std::string_view file);

}  // namespace lumok
