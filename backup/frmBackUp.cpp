#include "backup/frmBackUp.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "backup/settings.h"
#include "platform/db/backup.h"
#include "platform/db/db.h"
#include "platform/os/os.h"

namespace velk::backup {

using namespace ui::vb;
namespace fs = std::filesystem;

namespace {

constexpr int kMaxNumber = 999;  // the highest number a backup folder's name takes
const char* const kTitle = "Data Backup";
const char* const kNothing = "\n\nNothing was backed up.";

}  // namespace

std::string folderNameOf(const regional::DateTime& day) {
    const std::string d = regional::shortDate(day);
    return d.substr(0, 2) + "-" + d.substr(3, 2) + "-" + d.substr(d.size() - 4);
}

frmBackUp::frmBackUp(ui::Application& app) : Form(app, "frmBackUp", ui::FormKind::Separate) {
    caption = "BackUp";
    borderStyle = ui::BorderStyle::Sizable;
    minButton = maxButton = false;
    // 3120 x 3525 is the client area (the button's bottom edge lies at 3495); the sizable
    // border (4 px a side) and the title bar (26 px) come on top.
    width = 3120 + 2 * 60;
    height = 3525 + 26 * 15 + 2 * 60;

    Drive1.at(50, 120, 3015, 360);
    Dir1.at(45, 480, 3015, 2520);
    cmdPrc.at(1800, 3000, 1215, 495);
    cmdPrc.font = ui::Font{"Bookman Old Style", 9.75, true};

    bind(Load, &frmBackUp::Form_Load);
    bind(Drive1.Change, &frmBackUp::Drive1_Change);
    bind(Dir1.Change, &frmBackUp::Dir1_Change);
    bind(cmdPrc.Click, &frmBackUp::cmdPrc_Click);
}

void frmBackUp::Form_Load() {
    strPath.clear();
    Dir1.refresh();  // the list opens on the program's current directory
}

void frmBackUp::Dir1_Change() {
    strPath = Dir1.path();
}

void frmBackUp::Drive1_Change() {
    Dir1.refresh();
    if (!ui::DriveList::ready(Drive1.drive())) {
        msgBox("Drive does not exist,Select the drive properly", vbCritical, "Drive does not exist");
        return;
    }
    try {
        Dir1.setPath(Drive1.drive());
    } catch (const ui::PropertyError&) {
        // A drive that answers but cannot be listed: the directory list stays where it was.
    }
}

void frmBackUp::cmdPrc_Click() {
    if (strPath.empty()) {
        msgBox("Seleted the Path Properly", vbCritical, "Wrong Selection");
        return;
    }
    if (!CreateFolderNext(folderNameOf(app().now()))) return;
    const std::string folder = os::utf8(os::fromUtf8(strPath) / os::fromUtf8(strFolder));
    if (auto problem = copyDatabase(folder)) {
        msgBox(*problem + kNothing, vbCritical, kTitle);
        return;  // the window stays for another try
    }
    msgBox("Data Back Up Done Successfully", vbInformation, kTitle);
    unload();
}

bool frmBackUp::CreateFolderNext(const std::string& BackDt) {
    strFolder = BackDt;
    for (;;) {
        const fs::path folder = os::fromUtf8(strPath) / os::fromUtf8(strFolder);
        std::error_code ec;
        // mkdir either makes the folder or finds the name taken, in one step: no other
        // program's folder of that name is ever taken for ours.
        if (fs::create_directory(folder, ec)) return true;
        if (ec && ec != std::errc::file_exists) {
            msgBox("The backup folder\n" + os::utf8(folder) + "\ncould not be created (" +
                       ec.message() + ")." + kNothing,
                   vbCritical, kTitle);
            return false;
        }
        if (intCount >= kMaxNumber) {
            msgBox("Every backup folder name from " + BackDt + " to " + BackDt + "-" +
                       std::to_string(kMaxNumber) + " is taken in\n" + strPath + kNothing,
                   vbCritical, kTitle);
            return false;
        }
        ++intCount;
        if (strFolder.size() > 10) strFolder.resize(10);
        strFolder += "-" + std::to_string(intCount);
    }
}

std::optional<std::string> frmBackUp::copyDatabase(const std::string& folder) {
    const std::string source = app().service<Setup>().dbPath;
    const fs::path target = os::fromUtf8(folder) / os::fromUtf8(source).filename();
    std::optional<std::string> problem;
    std::error_code ec;
    if (!fs::is_regular_file(os::fromUtf8(source), ec)) {
        problem = "The database file\n" + source + "\nwas not found.";
    } else {
        try {
            // The copy holds what the database holds (the users' password hashes among it), so
            // it is as private as the database: its owner's alone.
            if (!os::createPrivateFile(target))
                throw std::runtime_error(os::utf8(target) + " is there already");
            db::backupDatabase(source, os::utf8(target));
            if (auto bad = db::integrityProblem(os::utf8(target)))
                problem = "The copy in\n" + folder + "\ndid not pass its check (" + *bad + ").";
        } catch (const std::exception& e) {
            problem = "The database could not be copied into\n" + folder + "\n(" + e.what() + ").";
        }
    }
    if (problem) {
        // What this run wrote goes, and so does the folder it made (only when left empty).
        for (const char* tail : {"", "-journal", "-wal", "-shm"})
            fs::remove(os::fromUtf8(os::utf8(target) + tail), ec);
        fs::remove(os::fromUtf8(folder), ec);
    }
    return problem;
}

}  // namespace velk::backup
