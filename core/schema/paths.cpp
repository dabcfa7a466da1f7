#include "core/schema/paths.h"

#include <cstdlib>
#include <filesystem>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace velk::schema {
namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::filesystem::path dataFolder() {
#ifdef _WIN32
    std::string local = env("LOCALAPPDATA");
    if (local.empty()) local = env("APPDATA");
    return std::filesystem::path(local);
#else
    const std::filesystem::path xdg = env("XDG_DATA_HOME");
    if (xdg.is_absolute()) return xdg;
    std::string home = env("HOME");
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    return std::filesystem::path(home) / ".local" / "share";
#endif
}

}  // namespace

std::string defaultDatabasePath() {
    if (std::string db = env("VELK_DB"); !db.empty()) return db;
    return (dataFolder() / "Tarvelon" / "VELK.db").string();
}

}  // namespace velk::schema
