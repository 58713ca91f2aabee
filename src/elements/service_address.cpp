#include "elements/service_address.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace lumok {
namespace {

constexpr std::string_view kPlaceholder = "%s";
constexpr std::string_view kGroupQuery = "group=";

constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kGroupNames{{
    {"tle-new", "last-30-days"},
    {"resources", "resource"},
}};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char given) {
               return std::tolower(static_cast<unsigned char>(given)) == wanted;
           });
}

bool IsGroupQuery(std::string_view serviceTemplate) {
    for (std::size_t i = 0; i < serviceTemplate.size(); ++i) {
        if (StartsWithIgnoringCase(serviceTemplate.substr(i), kGroupQuery)) {
            return true;
        }
    }
    return false;
}

std::string_view GroupName(std::string_view categoryName) {
    for (const auto& [category, group] : kGroupNames) {
        if (category == categoryName) {
            return group;
        }
    }
    return categoryName;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    return StartsWithIgnoringCase(address, "http://") || StartsWithIgnoringCase(address, "https://");
}

bool IsServiceTemplate(std::string_view serviceTemplate) {
    const std::size_t first = serviceTemplate.find(kPlaceholder);
    return IsWebAddress(serviceTemplate) && first != std::string_view::npos &&
           serviceTemplate.find(kPlaceholder, first + kPlaceholder.size()) == std::string_view::npos;
}

std::string CategoryAddress(std::string_view serviceTemplate, std::string_view categoryName) {
    std::string address(serviceTemplate);
    const std::size_t at = address.find(kPlaceholder);
    if (at != std::string::npos) {
        address.replace(at, kPlaceholder.size(),
                        IsGroupQuery(serviceTemplate) ? GroupName(categoryName) : categoryName);
    }
    return address;
}

}  // namespace lumok
