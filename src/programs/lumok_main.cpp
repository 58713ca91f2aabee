#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/shell/main_window.h"
#include "platform/program_version.h"

namespace {

bool IsHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }

}  // namespace

// --version and --help are answered before the window system starts, so that they work without a display.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") {
            std::printf("lumok %.*s\n", static_cast<int>(lumok::platform::kProgramVersion.size()),
                        lumok::platform::kProgramVersion.data());
            return EXIT_SUCCESS;
        }
        if (IsHelp(argv[i])) {
            std::fputs(
                "usage: lumok [QT-OPTIONS]\n"
                "       lumok --version\n\n"
                "Follows satellites in real time in a window. Qt's own options, such as -platform NAME,\n"
                "choose how the window is shown; lumok-cli gives the computations without one.\n",
                stdout);
            return EXIT_SUCCESS;
        }
    }
    return lumok::RunLumok(argc, argv);
}
