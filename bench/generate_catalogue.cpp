// Writes a catalogue of COUNT sets made from the named two-line sets of BASE (see tests/generated_catalogue.h),
// for timing lumok-cli and the window over groups of today's size:
//     generate_catalogue BASE COUNT twoline|omm-csv > FILE
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "generated_catalogue.h"

int main(int argc, char** argv) {
    const std::string_view format = argc == 4 ? argv[3] : "";
    const int count = argc == 4 ? std::atoi(argv[2]) : 0;
    if (count <= 0 || (format != "twoline" && format != "omm-csv")) {
        std::fputs("usage: generate_catalogue BASE COUNT twoline|omm-csv > FILE\n", stderr);
        return 2;
    }
    try {
        const std::string text = lumok::test::GeneratedCatalogueFromFile(
            argv[1], count,
            format == "twoline" ? lumok::test::GeneratedFormat::twoLine : lumok::test::GeneratedFormat::ommCsv);
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "generate_catalogue: %s\n", error.what());
        return 1;
    }
}
