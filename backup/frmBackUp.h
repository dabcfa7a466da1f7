// The backup window: a drive, a directory, and "BackUp", which makes a folder named after
// today's date in the chosen directory and puts a checked copy of the database in it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/ui.h"

namespace velk::backup {

class frmBackUp : public ui::Form {
public:
    explicit frmBackUp(ui::Application& app);

    ui::DriveList Drive1{this, "Drive1"};
    ui::DirList Dir1{this, "Dir1"};
    ui::CommandButton cmdPrc{this, "cmdPrc", "BackUp"};

    // Creates the folder BackDt in the chosen directory, or when that name is taken (by a
    // folder or a file) the next numbered one, up to "-999"; the name used is left in
    // folderName(). False, after telling the user why, when no folder was created.
    bool CreateFolderNext(const std::string& BackDt);

    const std::string& chosenDirectory() const { return strPath; }
    const std::string& folderName() const { return strFolder; }

private:
    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void cmdPrc_Click();
    // Puts the copy into `folder`; what went wrong, as the user is told it, when it failed.
    std::optional<std::string> copyDatabase(const std::string& folder);

    std::string strPath;        // the chosen directory: empty until the directory list moves
    std::string strFolder;      // the backup folder's name
    std::int16_t intCount = 0;  // the numbered names tried, over the window's life
};

// The folder name of a day: characters 1-2, 4-5 and the last four of its short date, joined
// by "-" (05-03-2008).
std::string folderNameOf(const regional::DateTime& day);

}  // namespace velk::backup
