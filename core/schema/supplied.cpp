#include "core/schema/supplied.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "core/schema/password.h"
#include "core/schema/schema.h"
#include "platform/db/db.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <unistd.h>
#endif

namespace velk::schema {
namespace fs = std::filesystem;
namespace {

bool lettersOnly(const std::string& s) {
    for (unsigned char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

fs::path temporaryBeside(const fs::path& target) {
    std::random_device rd;
    for (;;) {
        fs::path p = target;
        p += ".new-" + std::to_string(rd() % 1000000u);
        if (!fs::exists(p)) return p;
    }
}

void removeQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    fs::path journal = file;
    journal += "-journal";
    fs::remove(journal, ec);
}

// Moves the finished file into place without replacing a file that appeared meanwhile.
void publish(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
    if (MoveFileExW(from.wstring().c_str(), to.wstring().c_str(), MOVEFILE_WRITE_THROUGH))
        return;
    if (GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS)
        throw FileExists(to.string() + " already exists.");
    throw std::runtime_error("Cannot move the new database to " + to.string() + ".");
#else
    if (::link(from.c_str(), to.c_str()) == 0) {
        std::error_code ec;
        fs::remove(from, ec);
        return;
    }
    if (errno == EEXIST) throw FileExists(to.string() + " already exists.");
    // A file system without hard links: check, then rename.
    if (fs::exists(to)) throw FileExists(to.string() + " already exists.");
    fs::rename(from, to);
#endif
}

}  // namespace

std::optional<std::string> checkFirstUser(const FirstUser& user) {
    if (user.name.empty()) return "The full name must not be empty.";
    if (user.userName.empty()) return "The user name must not be empty.";
    if (!lettersOnly(user.userName)) return "Please write User Name using only 'A-Z' and/or 'a-z'";
    if (user.password.empty()) return "The password must not be empty.";
    if (!lettersOnly(user.password)) return "Please write Password using only 'A-Z' and/or 'a-z'";
    if (user.password.size() > 8) return "Password can be maximum of 8 character long.";
    return std::nullopt;
}

void insertFirstUser(db::Connection& conn, const FirstUser& user, bool minimumCost) {
    if (auto problem = checkFirstUser(user)) throw std::invalid_argument(*problem);
    conn.execute(
        "insert into UserTable (Name, UserName, Password, Designation, Permitions) "
        "values (?, ?, ?, ?, ?)",
        {user.name, user.userName, password::hash(user.password, minimumCost),
         kFirstUserDesignation, kFirstUserPermitions});
}

void makeSuppliedDatabase(const std::string& path, const FirstUser& user, bool minimumCost) {
    const fs::path target = fs::absolute(path);
    if (fs::exists(target)) throw FileExists(path + " already exists.");
    if (auto problem = checkFirstUser(user)) throw std::invalid_argument(*problem);
    fs::create_directories(target.parent_path());
    const fs::path temp = temporaryBeside(target);
    try {
        {
            auto conn = db::Connection::create(temp.string());
            createSchema(*conn);
            insertSuppliedRows(*conn);
            insertFirstUser(*conn, user, minimumCost);
        }
        publish(temp, target);
    } catch (...) {
        removeQuietly(temp);
        throw;
    }
}

}  // namespace velk::schema
