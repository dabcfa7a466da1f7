// Module Connect: the shared connection and list-text helpers (the window procedures are in
// procedures.cpp).
#include "core/connect.h"

#include <sys/stat.h>

#include <optional>
#include <utility>

namespace velk {

std::string listPart(const std::string& text, int index, char sep) {
    // As the list texts were split: an empty text has no parts at all.
    if (text.empty() || index < 0) throw NoCodePart();
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const size_t at = text.find(sep, start);
        if (at == std::string::npos) throw NoCodePart();
        start = at + 1;
    }
    const size_t end = text.find(sep, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

Connect::Connect(ui::Application& application) : app(application) {}

namespace {
// The file behind a path (device and inode), to tell a file put in its place from the one open.
std::optional<std::pair<unsigned long long, unsigned long long>> fileIdentity(
    const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return std::pair{static_cast<unsigned long long>(st.st_dev),
                     static_cast<unsigned long long>(st.st_ino)};
}
}  // namespace

void Connect::OpenConnection() {
    // The run's connection is kept while it is open on the same file: a window opened during a
    // save (the group picker from a group window) must not take the connection, and with it
    // the save's write lock, from under that save.
    if (gConnection && gConnection->path() == dbPath) {
        if (gConnection->inTransaction()) return;
        const auto now = fileIdentity(dbPath);
        if (now && now == connectionFile_) return;
    }
    // Opened first, so a file that cannot be opened leaves the previous connection in place
    // rather than none at all; the failure goes to the calling handler.
    auto opened = db::Connection::open(dbPath);
    connectionFile_ = fileIdentity(dbPath);
    gConnection = std::move(opened);
}

}  // namespace velk
