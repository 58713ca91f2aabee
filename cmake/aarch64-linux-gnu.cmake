# Cross build for 64-bit ARM Linux (the handhelds) with Debian's aarch64 toolchain (crossbuild-essential-arm64)
# and the arm64 builds of the libraries, which multiarch installs beside the host's (/usr/lib/aarch64-linux-gnu).
# scripts/setup arm64 installs both; scripts/test arm64 and scripts/package arm64 build with this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries and CMake packages from lib/aarch64-linux-gnu, never the host's lib/x86_64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# pkg-config, which Qt's packages ask for some of theirs, reads the arm64 files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# Qt's packages take their build tools from the host's Qt of the same version.
set(QT_HOST_PATH /usr)

# The test programs (and CTest's listing of their cases) run under user-mode emulation.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)

# The Debian package is for the target's architecture, not the build machine's.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
