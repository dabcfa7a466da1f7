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

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velk::backup {

namespace fs = std::filesystem;

const char* const kNoPasswordMessage =
    "No administrator password is set for BackUp.\n\n"
    "Set it once with the command\n    BackUp --set-password";

namespace {

constexpr const char* kKey = "password=";

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::vector<std::string> lines(const std::string& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

bool isSetting(const std::string& line) { return line.rfind(kKey, 0) == 0; }

}  // namespace

std::string defaultConfigFile() {
#ifdef _WIN32
    fs::path base = env("APPDATA");
#else
    fs::path base = env("XDG_CONFIG_HOME");
    if (!base.is_absolute()) {
        std::string home = env("HOME");
        if (home.empty())
            if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
        base = fs::path(home) / ".config";
    }
#endif
    return (base / "Tarvelon" / "BackUp.conf").string();
}

std::optional<std::string> passwordHash(const std::string& configFile) {
    std::optional<std::string> found;
    for (const std::string& line : lines(configFile))
        if (isSetting(line)) found = line.substr(std::char_traits<char>::length(kKey));
    if (found && !password::isHashed(*found)) return std::nullopt;
    return found;
}

void setPasswordHash(const std::string& configFile, const std::string& hash) {
    const fs::path file(configFile);
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) throw std::runtime_error("cannot make the folder " + file.parent_path().string() + ": " + ec.message());

    // Other settings stay; the old password goes.
    std::string text;
    for (const std::string& line : lines(configFile))
        if (!isSetting(line)) text += line + "\n";
    if (text.empty()) text = "# BackUp: the administrator password, as a salted hash (Argon2id).\n";
    text += kKey + hash + "\n";

    const std::string temp = configFile + ".new";
#ifdef _WIN32
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) throw std::runtime_error("cannot write " + temp);
    }
    if (!MoveFileExA(temp.c_str(), configFile.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw std::runtime_error("cannot replace " + configFile);
#else
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + temp + ": " + std::strerror(errno));
    ::fchmod(fd, 0600);  // a file left from an earlier try keeps its old mode otherwise
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                         ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temp.c_str(), configFile.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(temp.c_str());
        throw std::runtime_error("cannot write " + configFile + ": " + why);
    }
#endif
}

bool passwordMatches(const std::string& configFile, const std::string& typed) {
    const auto stored = passwordHash(configFile);
    return stored && password::verify(*stored, typed);
}

using schema::askUnseen;
using schema::readLine;

int setPasswordCommand(const std::string& configFile, std::istream& in, bool terminal,
                       std::ostream& out, std::ostream& err) {
    std::optional<std::string> secret;
    for (;;) {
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
