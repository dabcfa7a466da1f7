#include "core/Main.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/schema/schema.h"
#include "platform/db/db.h"
#include "platform/ui/application.h"

namespace velk {

void Main(ui::Application& app) {
    app.form("frmProjSplash").show();
}

namespace core {

namespace {

// `why`, when given, is what the database itself said about the file.
std::string notSupplied(const std::string& path, const std::string& why = {}) {
    return "The file\n" + path + "\nis not a Tarvelon database" +
           (why.empty() ? "" : " (" + why + ")") +
           ".\n\nMake one with the command\n    velk-newdb NEWFILE\n"
           "(it never overwrites a file) and start the program with VELK_DB=NEWFILE.";
}

}  // namespace

std::optional<std::string> databaseProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(path, ec))
        return "The database file\n" + path + "\nwas not found.\n\nMake it with the command\n"
               "    velk-newdb \"" + path + "\"";
    if (!fs::is_regular_file(path, ec)) return notSupplied(path);

    // The header decides before SQLite sees the file: a foreign file is never opened for
    // writing, and a file in WAL mode (ours never are) is not switched back by the open.
    char header[20] = {};
    {
        std::ifstream in(path, std::ios::binary);
        if (!in.read(header, sizeof header)) return notSupplied(path);
    }
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return notSupplied(path);
    if (header[18] != 1 || header[19] != 1) return notSupplied(path);

    try {
        auto conn = db::Connection::open(path);
        if (!schema::isSuppliedDatabase(*conn)) return notSupplied(path);
    } catch (const std::exception& e) {
        // The path is named already; the database's words are the rest.
        std::string why = e.what();
        const std::string tail = ": " + path;
        if (why.size() > tail.size() && why.compare(why.size() - tail.size(), tail.size(), tail) == 0)
            why.resize(why.size() - tail.size());
        return notSupplied(path, why);
    }
    return std::nullopt;
}

}  // namespace core
}  // namespace velk
