#include "elements/download_categories.h"

#include <charconv>

namespace lumok {

std::optional<int> FindDownloadCategory(std::string_view nameOrIndex) {
    for (std::size_t i = 0; i < kDownloadCategories.size(); ++i) {
        if (kDownloadCategories[i].name == nameOrIndex) {
            return static_cast<int>(i);
        }
    }
    int index = -1;
    const auto [end, error] = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), index);
    if (nameOrIndex.empty() || error != std::errc{} || end != nameOrIndex.data() + nameOrIndex.size() || index < 0 ||
        index >= static_cast<int>(kDownloadCategories.size())) {
        return std::nullopt;
    }
    return index;
}

}  // namespace lumok
