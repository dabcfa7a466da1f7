// Module Connect: the shared connection and list-text helpers (the window procedures are in
// procedures.cpp).
#include "core/connect.h"

#include "platform/os/os.h"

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

void Connect::OpenConnection() {
    // The run's connection is kept while it is open on the same file: a window opened during a
    // save (the group picker from a group window) must not take the connection, and with it
    // the save's write lock, from under that save.
    if (gConnection && gConnection->path() == dbPath) {
        if (gConnection->inTransaction()) return;
        const auto now = os::fileIdentity(os::fromUtf8(dbPath));
        if (now && now == connectionFile_) return;
    }
    // Opened first, so a file that cannot be opened leaves the previous connection in place
    // rather than none at all; the failure goes to the calling handler.
    auto opened = db::Connection::open(dbPath);
    connectionFile_ = os::fileIdentity(os::fromUtf8(dbPath));
    gConnection = std::move(opened);
}

}  // namespace velk
