// The drive list's view of the machine: which drives there are and whether one answers.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/os/os.h"
#include "platform/ui/controls.h"

namespace velk::ui {

std::vector<std::string> DriveList::systemDrives() { return os::drives(); }

bool DriveList::ready(std::string_view drive) { return os::driveReady(drive); }

DriveList::DriveList(Form* form, std::string name)
    : Control(form, std::move(name), Kind::DriveList), drives(systemDrives()) {
    // The current drive holds the current directory (the longest mount point it lies under).
    std::error_code ec;
    const std::string here = os::utf8(std::filesystem::current_path(ec));
    for (const std::string& d : drives)
        if (os::onDrive(d, here) && d.size() > drive_.size()) drive_ = d;
    if (drive_.empty() && !drives.empty()) drive_ = drives.front();
}

}  // namespace velk::ui
