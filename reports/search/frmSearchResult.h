// Search Result: the rows the last search found, with their count; Arrange sorts them by the
// chosen columns, Print exports them to a new workbook, RETURN goes back to the search.
#pragma once

#include <string>
#include <vector>

#include "core/window.h"

namespace velk::reports {

class frmSearchResult : public Window {
public:
    explicit frmSearchResult(ui::Application& app);

    ui::CommandButton Command1{this, "Command1", "RETURN"};
    ui::Label Label1{this, "Label1", "No of Records"};
    ui::Label lblRec{this, "lblRec"};
    ui::Grid grdSearch{this, "grdSearch"};
    ui::Frame Frame1{this, "Frame1"};
    ui::ListBox lstDump{this, "lstDump"};
    ui::CommandButton cmdTransfer{this, "cmdTransfer", ">"};
    ui::ListBox lstHeads{this, "lstHeads"};
    ui::Frame Frame2{this, "Frame2"};
    ui::CommandButton cmdRefresh{this, "cmdRefresh", "Refresh"};
    ui::CommandButton cmdArrange{this, "cmdArrange", "Arrange"};
    ui::CommandButton cmdPrint{this, "cmdPrint", "Print"};

private:
    void Form_Load();
    void cmdTransfer_Click();
    void cmdRefresh_Click();
    void cmdArrange_Click();
    void cmdPrint_Click();
    void Command1_Click();

    std::vector<std::string> columns_;  // the result's column names, for the ordering
    SearchQuery arranged_;              // the last Arrange's query; empty before one
};

}  // namespace velk::reports
