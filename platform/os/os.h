// What differs between the systems the programs run on, each behind one small function, so that
// the rest of the code says what it needs and not how Linux or Windows provides it.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#endif

namespace velk::os {

// Paths travel as UTF-8 text; these convert without the system's narrow code page.
std::filesystem::path fromUtf8(std::string_view text);
std::string utf8(const std::filesystem::path& path);

// The user's folders. Data: $XDG_DATA_HOME (when absolute) or ~/.local/share; %LOCALAPPDATA%.
// Configuration: $XDG_CONFIG_HOME (when absolute) or ~/.config; %APPDATA%.
// Documents: $XDG_DOCUMENTS_DIR or ~/Documents, the known Documents folder; empty when there is
// no such folder.
std::filesystem::path dataFolder();
std::filesystem::path configFolder();
std::filesystem::path documentsFolder();

// Whether standard input is a terminal (a person typing) rather than a pipe or a file.
bool stdinIsTerminal();

// Keeps the terminal from showing what is typed while it lives; an interrupt on the way puts
// the terminal back before the program ends.
class HiddenInput {
public:
    HiddenInput();
    ~HiddenInput();
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

private:
    bool on_ = false;
    unsigned long mode_ = 0;  // the console's mode before (Windows)
};

// While it lives, Ctrl+C, a closed terminal or a kill wait until it ends, so that work that
// must finish whole (or be undone whole) is not cut in the middle.
class StopsHeld {
public:
    StopsHeld();
    ~StopsHeld();
    StopsHeld(const StopsHeld&) = delete;
    StopsHeld& operator=(const StopsHeld&) = delete;

private:
#ifndef _WIN32
    sigset_t before_;
#endif
};

// Makes `path` as a new empty file that only its owner may read or write; false when something
// is there already. Throws when the file cannot be made for another reason.
bool createPrivateFile(const std::filesystem::path& path);

// Writes `text` as the whole of `file` for its owner alone, through a file beside it that then
// replaces it, so that a reader sees the old text or the new, never a part.
void replacePrivateFile(const std::filesystem::path& file, const std::string& text);

// Moves `from` to `to` unless a file is at `to` (then false and `from` stays). A file that
// appears at `to` meanwhile is never replaced.
bool moveIfAbsent(const std::filesystem::path& from, const std::filesystem::path& to);

// The file behind a path (volume and file number), to tell a file put in its place from the one
// open; nothing when there is no file.
std::optional<std::pair<unsigned long long, unsigned long long>> fileIdentity(
    const std::filesystem::path& path);

// The local time of a moment.
std::tm localTime(std::time_t t);

// Sets a variable of this process's environment, or removes it when given nothing.
void setEnvironment(const char* name, const std::optional<std::string>& value);

// This process's number, to tell its files from another run's.
long processId();

// The drives a drive list offers: the mount points of the real file systems that answer now
// ("/", "/home", "/media/usb"), or the drive letters ("c:", "d:").
std::vector<std::string> drives();
// Whether `drive` is one of those now and answers.
bool driveReady(std::string_view drive);
// Whether `path` lies on `drive`, a whole name at a time ("/home" holds "/home/x", not "/homes").
bool onDrive(std::string_view drive, std::string_view path);

}  // namespace velk::os
