#include "elements/element_file.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "elements/element_loader.h"
#include "platform/message_box.h"

namespace lumok {
namespace {

constexpr std::string_view kReadFailedText = "Read failed!";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Appends up to `limit` bytes in all to the buffer; false on a read error.
bool ReadUpTo(std::FILE* file, std::vector<char>& buffer, std::size_t limit) {
    std::size_t filled = buffer.size();
    buffer.resize(limit);
    while (filled < limit) {
        const std::size_t read = std::fread(buffer.data() + filled, 1, limit - filled, file);
        filled += read;
        if (read == 0) {
            break;
        }
    }
    buffer.resize(filled);
    return std::ferror(file) == 0;
}

void ReportLoad(const ElementLoadReport& report) {
    if (report.unreadable) {
        ShowFileError(kOmmUnreadableText);
    } else if (report.skipped > 0) {
        const char* format = report.format == ElementFormat::twoLine ? kTwoLineSkippedFormat : kOmmSkippedFormat;
        std::vector<char> text(std::string_view(format).size() + 16);
        std::snprintf(text.data(), text.size(), format, report.skipped);
        platform::ShowMessageBox(text.data(), "", platform::MessageIcon::none);
    }
}

}  // namespace

void ShowFileError(std::string_view text) { platform::ShowMessageBox(text, "", platform::MessageIcon::error); }

bool ReadElementFile(SatelliteCatalogue& catalogue, const std::filesystem::path& path,
                     const ElementLoadListener& loaded) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        ShowFileError(kCannotOpenFileText);
        return false;
    }
    std::vector<char> buffer;
    bool readOk = ReadUpTo(file.get(), buffer, kElementFileBytes);
    const bool omm = DetectElementFormat({buffer.data(), buffer.size()}) != ElementFormat::twoLine;
    if (omm && readOk && buffer.size() == kElementFileBytes) {
        // One byte more than the limit tells a file of exactly the limit from a larger one.
        readOk = ReadUpTo(file.get(), buffer, kOmmFileBytes + 1);
        if (buffer.size() > kOmmFileBytes) {
            ShowFileError(kOmmFileTooLargeText);
            return false;
        }
    }
    if (!readOk) {
        ShowFileError(kReadFailedText);
    }
    ReportLoad(LoadElements(catalogue, {buffer.data(), buffer.size()}, loaded));
    return true;
}

}  // namespace lumok
