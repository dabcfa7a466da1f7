#include "core/Main.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/schema/schema.h"
#include "platform/db/db.h"
#include "platform/os/os.h"
#include "platform/ui/application.h"

namespace velk {

void Main(ui::Application& app) {
    app.form("frmProjSplash").show();
}

namespace core {

namespace {

// A file that is no database of this program (another program's, a text, a folder): the user
// may have named the wrong file, or may make a new database elsewhere.
std::string notSupplied(const std::string& path) {
    return "The file\n" + path + "\nis not a Tarvelon database.\n\n"
           "If VELK_DB names the wrong file, point it at the office's database. A new, empty\n"
           "database is made with the command\n    velk-newdb NEWFILE\n"
           "(it never overwrites a file) and used with VELK_DB=NEWFILE.";
}

// The office's database in the journal mode this program does not use. Its records are whole;
// switching the mode back is all it needs.
std::string walMode(const std::string& path) {
    return "The database\n" + path + "\nis in WAL journal mode. This program keeps a rollback "
           "journal instead (the file on disk is then whole after every save, also on a network "
           "share), and leaves the file as it is.\n\n"
           "With every program that uses it closed, switch it back with the command\n"
           "    sqlite3 \"" + path + "\" \"pragma journal_mode=delete\"\n"
           "(its records are kept), then start the program again.";
}

// The office's database that cannot be read: its records may still be in it, so the way on is
// the latest backup copy, never a new empty file.
std::string damaged(const std::string& path, const std::string& why) {
    return "The database\n" + path + "\nis damaged and cannot be read" +
           (why.empty() ? std::string() : " (" + why + ")") +
           ". The program leaves it as it is.\n\n"
           "Keep this file aside (it may still be repaired) and restore the latest backup copy "
           "that BackUp made (the VELK.mdb in its dated folder) to this place, then start the "
           "program again.";
}

}  // namespace

std::optional<std::string> databaseProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(os::fromUtf8(path), ec))
        return "The database file\n" + path + "\nwas not found.\n\nMake it with the command\n"
               "    velk-newdb \"" + path + "\"";
    if (!fs::is_regular_file(os::fromUtf8(path), ec)) return notSupplied(path);

    // The header decides before SQLite sees the file: a foreign file is never opened for
    // writing, and a file in WAL mode (ours never are) is not switched back by the open.
    char header[20] = {};
    {
        std::ifstream in(os::fromUtf8(path), std::ios::binary);
        if (!in.read(header, sizeof header)) return notSupplied(path);
    }
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return notSupplied(path);
    if (header[18] == 2 || header[19] == 2) return walMode(path);
    if (header[18] != 1 || header[19] != 1) return damaged(path, "its header is not one of a database");

    try {
        auto conn = db::Connection::open(path);
        if (!schema::isSuppliedDatabase(*conn)) return notSupplied(path);
    } catch (const std::exception& e) {
        // The path is named already; the database's words are the rest.
        std::string why = e.what();
        const std::string tail = ": " + path;
        if (why.size() > tail.size() && why.compare(why.size() - tail.size(), tail.size(), tail) == 0)
            why.resize(why.size() - tail.size());
        return damaged(path, why);
    }
    return std::nullopt;
}

}  // namespace core
}  // namespace velk
