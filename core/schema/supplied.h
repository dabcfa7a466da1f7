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

class FileExists : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes a complete supplied database at `path`: the parent folder if missing, the tables, the
// supplied rows and the first user. It is built in a temporary file beside `path` and moved
// into place only when whole, so a failure leaves nothing behind. Throws FileExists when
// `path` exists (the file is not touched), db::Error or std::runtime_error otherwise.
void makeSuppliedDatabase(const std::string& path, const FirstUser& user,
                          bool minimumCost = false);

}  // namespace velk::schema
