#pragma once

#include <string>
#include <string_view>

namespace lumok {

// The element-set service's group query as OMM CSV, which lists every object of a group, those
// catalogued above 99999 included. Its two-line form (FORMAT=tle) leaves those out; the older path
// form "https://celestrak.org/NORAD/elements/%s.txt" is no longer served for every category.
inline constexpr std::string_view kDefaultElementService =
    "https://celestrak.org/NORAD/elements/gp.php?GROUP=%s&FORMAT=csv";
inline constexpr std::string_view kDefaultServiceHomePage = "https://celestrak.org/";

// An http or https address holding "%s" exactly once, where the category goes.
bool IsServiceTemplate(std::string_view serviceTemplate);

// An http or https address.
bool IsWebAddress(std::string_view address);

// The category's address: its name put in place of "%s". A group query ("GROUP=") gets the name
// the service's groups use where it differs from the category's ("tle-new" is "last-30-days").
std::string CategoryAddress(std::string_view serviceTemplate, std::string_view categoryName);

}  // namespace lumok
