#include "platform/whole_file_write.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/file_size_signal.h"

namespace lumok::platform {
namespace {

constexpr mode_t kFileMode = 0644;  // as the documents folder's other files

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

WholeFileWrite WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    IgnoreFileSizeSignal();
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".XXXXXX";
    std::string temporary = (path.parent_path() / hidden).string();
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        return WholeFileWrite::notCreated;
    }
    bool ok = ::fchmod(descriptor, kFileMode) == 0 && WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    ok = ::close(descriptor) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        // The caller may tell the user why.
        const int reason = errno;
        std::remove(temporary.c_str());
        errno = reason;
        return WholeFileWrite::failed;
    }
    return WholeFileWrite::written;
}

}  // namespace lumok::platform
