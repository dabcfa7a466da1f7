/*
 * Converts paths to and from UTF-8 and finds the user's data, configuration and documents folders.
 * Windows answers through its known-folder service; elsewhere an XDG variable is tried before a
 * folder under the home folder. Nothing here creates a folder, and only the documents lookup
 * checks that its folder exists.
 */
#include <cstdlib>

#include "platform/os/os.h"

#ifdef _WIN32
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace velk::os {

namespace fs = std::filesystem;

fs::path fromUtf8(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string utf8(const fs::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

namespace {

#ifdef _WIN32
fs::path known(const KNOWNFOLDERID& id) {
    PWSTR where = nullptr;
    fs::path out;
    // The result stays empty when the system gives no folder; the buffer is freed in either case.
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &where))) out = fs::path(where);
    CoTaskMemFree(where);
    return out;
}
#else
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

fs::path home() {
    std::string h = env("HOME");
    if (h.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) h = pw->pw_dir;
    return h;
}

// $NAME when it is an absolute path, else ~/FALLBACK.
fs::path xdg(const char* name, const char* fallback) {
    // An unset variable gives an empty path, which is not absolute, so it takes the fallback just
    // as a relative value does.
    const fs::path set = env(name);
    return set.is_absolute() ? set : home() / fallback;
}
#endif

}  // namespace

fs::path dataFolder() {
#ifdef _WIN32
    return known(FOLDERID_LocalAppData);
#else
    return xdg("XDG_DATA_HOME", ".local/share");
#endif
}

fs::path configFolder() {
#ifdef _WIN32
    return known(FOLDERID_RoamingAppData);
#else
    return xdg("XDG_CONFIG_HOME", ".config");
#endif
}

fs::path documentsFolder() {
    // With an error code, is_directory answers false for an unreadable path instead of throwing.
    std::error_code ec;
#ifdef _WIN32
    fs::path d = known(FOLDERID_Documents);
    return !d.empty() && fs::is_directory(d, ec) ? d : fs::path();
#else
    if (fs::path d = env("XDG_DOCUMENTS_DIR"); !d.empty() && fs::is_directory(d, ec)) return d;
    if (fs::path h = env("HOME"); !h.empty() && fs::is_directory(h / "Documents", ec))
        return h / "Documents";
    return {};
#endif
}

}  // namespace velk::os
