#include <algorithm>
#include <cctype>
#include <set>

#include "platform/os/os.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <mntent.h>
#include <sys/statvfs.h>
#endif

namespace velk::os {

namespace {

#ifdef _WIN32
// Drives that hold files: fixed, removable, network, CD and RAM disks, not unmapped letters.
bool usable(char letter) {
    const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', 0};
    const UINT type = GetDriveTypeW(root);
    return type != DRIVE_UNKNOWN && type != DRIVE_NO_ROOT_DIR;
}

// Whether the drive answers (a card reader without a card, an empty CD drive do not).
bool answers(const std::string& drive) {
    ULARGE_INTEGER avail{};
    const std::wstring root(drive.begin(), drive.end());
    return GetDiskFreeSpaceExW((root + L"\\").c_str(), &avail, nullptr, nullptr) != 0;
}

std::set<std::string> mountedReal() {
    std::set<std::string> out;
    const DWORD mask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i)
        if (mask & (1u << i) && usable(static_cast<char>('A' + i)))
            out.insert(std::string(1, static_cast<char>('a' + i)) + ":");
    return out;
}
#else
// Kernel and memory file systems: nothing kept on them outlives the machine or the session,
// and read-only package images (squashfs) take no backup.
bool pseudo(const std::string& type) {
    static const std::set<std::string> kinds{
        "proc",      "sysfs",     "devtmpfs",  "devpts",      "tmpfs",       "ramfs",
        "cgroup",    "cgroup2",   "securityfs", "debugfs",    "tracefs",     "pstore",
        "bpf",       "mqueue",    "hugetlbfs", "configfs",    "fusectl",     "binfmt_misc",
        "autofs",    "rpc_pipefs", "nsfs",     "efivarfs",    "selinuxfs",   "squashfs",
        "fuse.gvfsd-fuse", "fuse.portal"};
    return kinds.count(type) != 0;
}

// The mount points of the real file systems, as the mount table has them now.
std::set<std::string> mountedReal() {
    std::set<std::string> out;
    FILE* table = setmntent("/proc/self/mounts", "r");
    if (!table) return out;
    while (const mntent* m = getmntent(table))
        if (!pseudo(m->mnt_type)) out.insert(m->mnt_dir);
    endmntent(table);
    return out;
}

bool answers(const std::string& dir) {
    struct statvfs st {};
    return statvfs(dir.c_str(), &st) == 0;
}
#endif

}  // namespace

std::vector<std::string> drives() {
    std::vector<std::string> out;
    for (const std::string& d : mountedReal())
        if (answers(d)) out.push_back(d);
    return out;
}

bool driveReady(std::string_view drive) {
    std::string d(drive);
#ifdef _WIN32
    std::transform(d.begin(), d.end(), d.begin(), [](unsigned char c) { return std::tolower(c); });
#endif
    return mountedReal().count(d) != 0 && answers(d);
}

bool onDrive(std::string_view drive, std::string_view path) {
#ifdef _WIN32
    return path.size() >= drive.size() &&
           std::equal(drive.begin(), drive.end(), path.begin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
#else
    if (path.compare(0, drive.size(), drive) != 0) return false;
    return drive == "/" || path.size() == drive.size() || path[drive.size()] == '/';
#endif
}

}  // namespace velk::os
