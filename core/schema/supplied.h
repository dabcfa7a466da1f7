// The supplied database: every table, the lookup rows, and the first user, whose details the
// person who makes the file gives (there is no built-in user or password).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace velk::db {
class Connection;
}

namespace velk::schema {

struct FirstUser {
    std::string name;      // full name, shown in the status bar after login
    std::string userName;  // letters only
    std::string password;  // letters only, at most 8 characters
};

// The first user is the one who can create the others and save the registers kept by the
// designation "Sadministrator"; it holds every permission letter.
inline constexpr const char* kFirstUserDesignation = "Sadministrator";
inline constexpr const char* kFirstUserPermitions = "ABCDPRU";

// What is wrong with the first user's details under the rules user administration applies,
// or nothing when they are acceptable.
std::optional<std::string> checkFirstUser(const FirstUser& user);

// Adds the first user's row, its password in the hashed form.
void insertFirstUser(db::Connection& conn, const FirstUser& user, bool minimumCost = false);

// The district office the file is made for: its district and that district's first block, so
// that the first login finds them at the district choice. Codes are two characters, as the
// group codes carry them; neither codes nor names hold "-" or "=", which the lists split at.
struct FirstOffice {
    std::string districtCode, districtName;
    std::string blockCode, blockName;
};

// What is wrong with a code or a name of the office, or nothing.
std::optional<std::string> checkOfficeCode(const std::string& code, const char* what);
std::optional<std::string> checkOfficeName(const std::string& name, const char* what);
std::optional<std::string> checkFirstOffice(const FirstOffice& office);

// Adds the office's District and Block rows.
void insertFirstOffice(db::Connection& conn, const FirstOffice& office);

class FileExists : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes a complete supplied database at `path`: the parent folder if missing, the tables, the
// supplied rows and the first user. It is built in a temporary file beside `path` and moved
// into place only when whole, so a failure leaves nothing behind. Throws FileExists when
// `path` exists (the file is not touched), db::Error or std::runtime_error otherwise.
// The folders it makes are private to their owner (0700) and so is the file (0600): it holds
// the records and the password hashes.
void makeSuppliedDatabase(const std::string& path, const FirstUser& user,
                          bool minimumCost = false);
// The same with the office's district and first block.
void makeSuppliedDatabase(const std::string& path, const FirstUser& user,
                          const FirstOffice& office, bool minimumCost = false);

}  // namespace velk::schema
