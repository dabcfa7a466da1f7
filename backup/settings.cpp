/*
 * Keeps BackUp's administrator password as one "password=" line in a text file and checks typed
 * passwords against it. Writing runs from setPasswordCommand, which obtains the secret, through
 * password::hash to setPasswordHash, which rewrites the file; passwordMatches and the start
 * procedure read it through passwordHash. Nothing is cached, so each check reads the file afresh.
 */
#include "backup/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "core/password.h"
#include "core/schema/paths.h"
#include "core/schema/terminal.h"
#include "platform/os/os.h"

namespace velk::backup {

namespace fs = std::filesystem;

const char* const kNoPasswordMessage =
    "No administrator password is set for BackUp.\n\n"
    "Set it once with the command\n    BackUp --set-password";

namespace {

constexpr const char* kKey = "password=";

// A file that cannot be opened gives no lines, just as an empty one does. The '\r' of Windows line
// ends is dropped, since it would otherwise become part of the hash.
std::vector<std::string> lines(const std::string& file) {
    std::vector<std::string> out;
    std::ifstream in(os::fromUtf8(file));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// A search from position 0 backwards can match only at the start, so "# password=x" is no setting.
bool isSetting(const std::string& line) { return line.rfind(kKey, 0) == 0; }

}  // namespace

std::string defaultConfigFile() {
    return os::utf8(os::configFolder() / "Tarvelon" / "BackUp.conf");
}

std::optional<std::string> passwordHash(const std::string& configFile) {
    std::optional<std::string> found;
    // The last setting wins: after "password=A" and "password=B" the answer is B, and if B is not
    // a hash the result is nothing, even when A is one.
    for (const std::string& line : lines(configFile))
        if (isSetting(line)) found = line.substr(std::char_traits<char>::length(kKey));
    if (found && !password::isHashed(*found)) return std::nullopt;
    return found;
}

void setPasswordHash(const std::string& configFile, const std::string& hash) {
    const fs::path file = os::fromUtf8(configFile);
    std::error_code ec;
    // A bare file name has no parent to make; a folder that is already there leaves ec clear.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) throw std::runtime_error("cannot make the folder " + os::utf8(file.parent_path()) + ": " + ec.message());

    // Other settings stay; the old password goes.
    std::string text;
    // Drops all password lines, so repeated ones shrink to the single line appended below.
    for (const std::string& line : lines(configFile))
        if (!isSetting(line)) text += line + "\n";
    // Once written, this heading is itself a kept line, so the next change does not add it again.
    if (text.empty()) text = "# BackUp: the administrator password, as a salted hash (Argon2id).\n";
    text += kKey + hash + "\n";

    os::replacePrivateFile(file, text);
}

bool passwordMatches(const std::string& configFile, const std::string& typed) {
    const auto stored = passwordHash(configFile);
    // Without a stored hash nothing matches, not even an empty entry.
    return stored && password::verify(*stored, typed);
}

using schema::askUnseen;
using schema::readLine;

int setPasswordCommand(const std::string& configFile, std::istream& in, bool terminal,
                       std::ostream& out, std::ostream& err) {
    std::optional<std::string> secret;
    for (;;) {
        // Only a terminal gets further tries; piped input has one line to offer, so an empty one
        // ends the command.
        secret = terminal ? askUnseen("New administrator password for BackUp: ", in, out) : readLine(in);
        if (!secret) {
            err << "BackUp: no password given; nothing was changed.\n";
            return 1;
        }
        if (secret->empty()) {
            err << "BackUp: the password must not be empty.\n";
            if (!terminal) return 1;
            continue;
        }
        if (!terminal) break;
        const auto again = askUnseen("The password again: ", in, out);
        if (!again) return 1;
        if (*again == *secret) break;
        err << "The two passwords differ; please give it again.\n";
    }
    try {
        setPasswordHash(configFile, password::hash(*secret));
    } catch (const std::exception& e) {
        err << "BackUp: " << e.what() << "\n";
        return 1;
    }
    out << "BackUp's administrator password is set (" << configFile << ").\n";
    return 0;
}

Setup::Setup(ui::Application&)
    : dbPath(schema::defaultDatabasePath()), configFile(defaultConfigFile()) {}

}  // namespace velk::backup
