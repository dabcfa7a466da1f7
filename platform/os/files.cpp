/*
 * Makes, replaces, moves and identifies files, with one Windows and one POSIX body per function.
 * The functions share no state and can be called in any order. A taken name comes back as false
 * from the two that must not overwrite, and a path that cannot be examined gives an empty
 * identity. Other failures throw std::runtime_error or, from the rename at the end of the move,
 * the filesystem library's own error.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/os/os.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velk::os {

namespace fs = std::filesystem;

bool createPrivateFile(const fs::path& path) {
#ifdef _WIN32
    // A new file inherits the folder's access list, which on a user's own folders is the user's.
    HANDLE h = CreateFileW(path.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return true;
    }
    if (GetLastError() == ERROR_FILE_EXISTS) return false;
#else
    // O_EXCL makes the test and the creation one system call, so of two callers only one gets
    // true. The mode is given at creation, which leaves no moment when others could open the file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST) return false;
#endif
    throw std::runtime_error("Cannot make a file in " + utf8(path.parent_path()) + ".");
}

void replacePrivateFile(const fs::path& file, const std::string& text) {
    // The temporary stays in the folder of `file`, because a rename replaces in one step only
    // within one file system: data.txt is written as data.txt.new.
    fs::path temp = file;
    temp += ".new";
#ifdef _WIN32
    {
        // The inner block closes the stream before the move, since Windows refuses to move a file
        // that is still open this way.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) throw std::runtime_error("cannot write " + utf8(temp));
    }
    if (!MoveFileExW(temp.wstring().c_str(), file.wstring().c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw std::runtime_error("cannot replace " + utf8(file));
#else
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + temp.string() + ": " + std::strerror(errno));
    ::fchmod(fd, 0600);  // a file left from an earlier try keeps its old mode otherwise
    // The data is forced to disk before the rename, so the final name does not come to stand for
    // text still in memory. A count short of the whole text is a failure.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                         ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temp.c_str(), file.c_str()) != 0) {
        // The reason is copied first because std::remove may change errno.
        const std::string why = std::strerror(errno);
        std::remove(temp.c_str());
        throw std::runtime_error("cannot write " + file.string() + ": " + why);
    }
#endif
}

bool moveIfAbsent(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
    if (MoveFileExW(from.wstring().c_str(), to.wstring().c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD why = GetLastError();
    if (why == ERROR_ALREADY_EXISTS || why == ERROR_FILE_EXISTS) return false;
    throw std::runtime_error("Cannot move " + utf8(from) + " to " + utf8(to) + ".");
#else
    // link() fails when the target name exists, so the test and the claim are one step; until the
    // removal below the file has both names.
    if (::link(from.c_str(), to.c_str()) == 0) {
        std::error_code ec;
        fs::remove(from, ec);
        return true;
    }
    if (errno == EEXIST) return false;
    // A file system without hard links: check, then rename.
    if (fs::exists(to)) return false;
    fs::rename(from, to);
    return true;
#endif
}

std::optional<std::pair<unsigned long long, unsigned long long>> fileIdentity(const fs::path& path) {
#ifdef _WIN32
    HANDLE h = CreateFileW(path.wstring().c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = GetFileInformationByHandle(h, &info) != 0;
    CloseHandle(h);
    if (!ok) return std::nullopt;
    // The cast comes before the shift because the high half is a 32-bit value: high 1 and low 2
    // give 4294967298.
    return std::pair{static_cast<unsigned long long>(info.dwVolumeSerialNumber),
                     (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
#else
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return std::pair{static_cast<unsigned long long>(st.st_dev),
                     static_cast<unsigned long long>(st.st_ino)};
#endif
}

}  // namespace velk::os
