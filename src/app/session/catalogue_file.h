#pragma once

#include <cstdint>
#include <string>

namespace lumok {

// The element file the catalogue's satellites were loaded from, under whose path their selection is kept.
struct CatalogueFile {
    std::string path;  // weakly canonical; empty while the catalogue holds no file's satellites
    // The loaded catalogue numbers, in order, hashed: a downloaded answer loaded without being saved
    // then holds other satellites, whose selection is not the file's.
    std::uint64_t satellites = 0;
};

}  // namespace lumok
