// The drive list's view of the machine: which drives there are and whether one answers.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "platform/ui/controls.h"

#ifndef _WIN32
#include <mntent.h>
#include <sys/statvfs.h>
#endif

namespace velk::ui {

namespace {

#ifndef _WIN32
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

// Whether `path` lies on `drive`, a whole name at a time ("/home" holds "/home/x", not "/homes").
bool holds(const std::string& drive, const std::string& path) {
#ifdef _WIN32
    return path.size() >= drive.size() &&
           std::equal(drive.begin(), drive.end(), path.begin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
#else
    if (path.compare(0, drive.size(), drive) != 0) return false;
    return drive == "/" || path.size() == drive.size() || path[drive.size()] == '/';
#endif
}

}  // namespace

std::vector<std::string> DriveList::systemDrives() {
    std::vector<std::string> out;
#ifdef _WIN32
    for (char d = 'a'; d <= 'z'; ++d) {
        const std::string root = std::string(1, d) + ":\\";
        std::error_code ec;
        if (std::filesystem::exists(root, ec)) out.push_back(std::string(1, d) + ":");
    }
#else
    for (const std::string& dir : mountedReal())
        if (answers(dir)) out.push_back(dir);
#endif
    return out;
}

bool DriveList::ready(std::string_view drive) {
    const std::string d(drive);
#ifdef _WIN32
    std::error_code ec;
    return std::filesystem::exists(d + "\\", ec);
#else
    return mountedReal().count(d) != 0 && answers(d);
#endif
}

DriveList::DriveList(Form* form, std::string name)
    : Control(form, std::move(name), Kind::DriveList), drives(systemDrives()) {
    // The current drive holds the current directory (the longest mount point it lies under).
    std::error_code ec;
    const std::string here = std::filesystem::current_path(ec).string();
    for (const std::string& d : drives)
        if (holds(d, here) && d.size() > drive_.size()) drive_ = d;
    if (drive_.empty() && !drives.empty()) drive_ = drives.front();
}

}  // namespace velk::ui
