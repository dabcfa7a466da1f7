/*
 * Makes a new database file from a user's details and, if given, an office's. The details are
 * checked before anything is created. One connection then fills a temporary file beside the
 * target, and that file is moved into place once the connection is released. The check functions
 * return the first problem as a message, and the insert functions repeat those checks and turn a
 * problem into an exception, so they can be called on their own. After the temporary file exists,
 * an exception removes it and its journal and then travels on to the caller.
 */
#include "core/schema/supplied.h"

#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "core/schema/password.h"
#include "core/schema/schema.h"
#include "platform/db/db.h"
#include "platform/os/os.h"

namespace velk::schema {
namespace fs = std::filesystem;
namespace {

// Compares bytes with the ASCII ranges, so each byte of an accented UTF-8 letter fails whatever
// the locale. An empty text passes, which is why the callers test for emptiness first.
bool lettersOnly(const std::string& s) {
    for (unsigned char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// A new empty file beside the target, made for its owner alone before anything is written in
// it (SQLite gives its journal the same permissions).
fs::path temporaryBeside(const fs::path& target) {
    std::random_device rd;
    // Draws again until createPrivateFile returns true. For a target "a.db" the name is like
    // "a.db.new-48213", with a number from 0 to 999999.
    for (;;) {
        fs::path p = target;
        p += ".new-" + std::to_string(rd() % 1000000u);
        if (os::createPrivateFile(p)) return p;
    }
}

// Makes the missing folders of `dir`, each private to its owner; folders that exist keep
// their permissions.
void makeFolders(const fs::path& dir) {
    std::vector<fs::path> missing;
    // The missing folders are listed before create_directories runs, because afterwards new and
    // old ones look alike. With only /a present, /a/b/c lists /a/b/c and /a/b. A root is its own
    // parent, hence the break.
    for (fs::path p = dir; !p.empty() && !fs::exists(p); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    fs::create_directories(dir);
    for (const fs::path& p : missing)
        fs::permissions(p, fs::perms::owner_all, fs::perm_options::replace);
}

// Uses the error_code form of remove, so a failed removal does not replace the exception that
// makeDatabase is about to rethrow.
void removeQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    fs::path journal = file;
    journal += "-journal";
    fs::remove(journal, ec);
}

// Moves the finished file into place without replacing a file that appeared meanwhile.
void publish(const fs::path& from, const fs::path& to) {
    if (!os::moveIfAbsent(from, to)) throw FileExists(os::utf8(to) + " already exists.");
}

}  // namespace

std::optional<std::string> checkFirstUser(const FirstUser& user) {
    if (user.name.empty()) return "The full name must not be empty.";
    if (user.userName.empty()) return "The user name must not be empty.";
    if (!lettersOnly(user.userName)) return "Please write User Name using only 'A-Z' and/or 'a-z'";
    if (user.password.empty()) return "The password must not be empty.";
    if (!lettersOnly(user.password)) return "Please write Password using only 'A-Z' and/or 'a-z'";
    // size() counts bytes, which equals characters here because only ASCII letters get this far.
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

std::optional<std::string> checkOfficeCode(const std::string& code, const char* what) {
    if (code.size() != 2 || code.find_first_of(" -=") != std::string::npos)
        return std::string("The ") + what + " code must be two characters, without blanks, \"-\" or \"=\".";
    return std::nullopt;
}

std::optional<std::string> checkOfficeName(const std::string& name, const char* what) {
    // True for an empty name as well as for one of blanks only, so front() and back() below have a
    // character to read.
    if (name.find_first_not_of(' ') == std::string::npos)
        return std::string("The ") + what + " name must not be empty.";
    if (name.find_first_of("-=") != std::string::npos)
        return std::string("The ") + what + " name may not contain \"-\" or \"=\".";
    if (name.front() == ' ' || name.back() == ' ')
        return std::string("The ") + what + " name may not begin or end with a blank.";
    return std::nullopt;
}

std::optional<std::string> checkFirstOffice(const FirstOffice& o) {
    if (auto p = checkOfficeCode(o.districtCode, "district")) return p;
    if (auto p = checkOfficeName(o.districtName, "district")) return p;
    if (auto p = checkOfficeCode(o.blockCode, "block")) return p;
    return checkOfficeName(o.blockName, "block");
}

void insertFirstOffice(db::Connection& conn, const FirstOffice& o) {
    if (auto problem = checkFirstOffice(o)) throw std::invalid_argument(*problem);
    // The district goes in first, so the block's row refers to a district that is already there.
    conn.execute("insert into District (District_Code, District_Name) values (?, ?)",
                 {o.districtCode, o.districtName});
    conn.execute("insert into Block (Block_Code, Block_Name, District_Code) values (?, ?, ?)",
                 {o.blockCode, o.blockName, o.districtCode});
}

namespace {

void makeDatabase(const std::string& path, const FirstUser& user, const FirstOffice* office,
                  bool minimumCost) {
    const fs::path target = fs::absolute(os::fromUtf8(path));
    // Tested early, before any folder is made. publish() tests again, since a file may appear
    // while the new one is being filled.
    if (fs::exists(target)) throw FileExists(path + " already exists.");
    if (auto problem = checkFirstUser(user)) throw std::invalid_argument(*problem);
    if (office)
        if (auto problem = checkFirstOffice(*office)) throw std::invalid_argument(*problem);
    makeFolders(target.parent_path());
    const fs::path temp = temporaryBeside(target);
    try {
        {
            // SQLite takes an empty file as a new database, so the file just made can be opened
            // here. The inner block drops the connection before publish() moves the file.
            auto conn = db::Connection::create(os::utf8(temp));
            createSchema(*conn);
            insertSuppliedRows(*conn);
            insertFirstUser(*conn, user, minimumCost);
            if (office) insertFirstOffice(*conn, *office);
        }
        publish(temp, target);
    } catch (...) {
        removeQuietly(temp);
        throw;
    }
}

}  // namespace

void makeSuppliedDatabase(const std::string& path, const FirstUser& user, bool minimumCost) {
    makeDatabase(path, user, nullptr, minimumCost);
}

void makeSuppliedDatabase(const std::string& path, const FirstUser& user,
                          const FirstOffice& office, bool minimumCost) {
    makeDatabase(path, user, &office, minimumCost);
}

}  // namespace velk::schema
