// BackUp's configuration: the administrator password, kept only as a salted hash (Argon2id) in
// the program's configuration file, and the places the program works with.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace velk::ui {
class Application;
}

namespace velk::backup {

// <config folder>/Tarvelon/BackUp.conf, the config folder being $XDG_CONFIG_HOME (when
// absolute) or ~/.config, and %APPDATA% on Windows.
std::string defaultConfigFile();

// The stored hash of the administrator password; nothing when the file, the setting or a
// hash in it is missing (a setting in any other form is no password at all).
std::optional<std::string> passwordHash(const std::string& configFile);

// Stores `hash` as the administrator password, replacing the one there: the file is written
// whole beside the old one and then put in its place, readable by its owner only. Throws
// std::runtime_error when it cannot be written.
void setPasswordHash(const std::string& configFile, const std::string& hash);

// Whether `typed` is the administrator password: exactly, every character and letter case.
bool passwordMatches(const std::string& configFile, const std::string& typed);

// --set-password: reads the new password (twice, unseen, from a terminal; else the first line
// of `in`), refuses an empty one, stores its hash. Returns the exit code; says what it did on
// `out` and what went wrong on `err`.
int setPasswordCommand(const std::string& configFile, std::istream& in, bool terminal,
                       std::ostream& out, std::ostream& err);

// What the run works with, one object per run (app.service<Setup>()): the database file
// prjVELK uses and the configuration file, both from their defaults.
struct Setup {
    explicit Setup(ui::Application&);
    std::string dbPath;
    std::string configFile;
};

// The message when no password is set, naming the command that sets one.
extern const char* const kNoPasswordMessage;

}  // namespace velk::backup
