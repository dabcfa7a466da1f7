/*
 * Lets the user choose a district and a block, then opens the main window. Load fills the district
 * list with "name=code" entries; leaving that list keeps its text in strDistText and uses the code
 * part to fill the block list. OK splits that kept text, not the live one, into the shared
 * Connect's code and name, so the district list must lose focus before OK can succeed.
 */
#include "core/frmSelDist.h"

#include "core/mdiVELK.h"

namespace velk {

frmSelDist::frmSelDist(ui::Application& app) : Window(app, "frmSelDist", ui::FormKind::Separate) {
    caption = "Select District";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = maxButton = false;
    showInTaskbar = false;
    startUpPosition = ui::StartUpPosition::CenterScreen;
    width = 7380;
    height = 1815;
    backColor = 0xFFFFFF;

    Frame1.at(120, 60, 7035, 1215);
    Label1.at(240, 300, 1455, 255).in(Frame1);
    cmbDistrict.at(1800, 240, 4215, 315).in(Frame1);
    Label2.at(240, 780, 1455, 255).in(Frame1);
    cmbBlock.at(1800, 720, 4215, 315).in(Frame1);
    cmdOK.at(6180, 360, 735, 615).in(Frame1);
    cmdOK.picture = "OK";
    cmdOK.toolTip = "OK";

    bind(Load, &frmSelDist::Form_Load);
    bind(Unload, &frmSelDist::Form_Unload);
    bind(cmbDistrict.KeyDown, &frmSelDist::cmbDistrict_KeyDown);
    bind(cmbBlock.KeyDown, &frmSelDist::cmbBlock_KeyDown);
    bind(cmbDistrict.LostFocus, &frmSelDist::cmbDistrict_LostFocus);
    bind(cmdOK.Click, &frmSelDist::cmdOK_Click);
}

// Each entry is built in the form listPart splits later: for "Bankura=01", part 0 is the name and
// part 1 the code.
void frmSelDist::Form_Load() {
    g.OpenConnection();
    g.gRs1 = g.gConnection->openRecordset("Select  * from District order by District_Code");
    for (; !g.gRs1->eof(); g.gRs1->moveNext())
        cmbDistrict.addItem((*g.gRs1)["District_Name"].text() + "=" +
                            (*g.gRs1)["District_Code"].text());
}

// Enter moves on like Tab, and the loss of focus it causes is what fills the block list.
void frmSelDist::cmbDistrict_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyReturn) sendKeys("{TAB}");
}

void frmSelDist::cmbBlock_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyReturn) sendKeys("{TAB}");
}

void frmSelDist::cmbDistrict_LostFocus() {
    try {
        // Kept before listPart can throw, so a text without a code is remembered too, and OK then
        // refuses it in the same way.
        strDistText = cmbDistrict.text();
        const std::string distCode = listPart(strDistText, 1);
        g.gRs1 = g.gConnection->openRecordset("select * from Block where District_Code = ?",
                                              {distCode});
        // A district without blocks leaves the list as it was.
        if (g.gRs1->eof()) return;
        cmbBlock.clear();
        for (; !g.gRs1->eof(); g.gRs1->moveNext())
            cmbBlock.addItem((*g.gRs1)["Block_Name"].text() + "=" +
                             (*g.gRs1)["Block_Code"].text());
    } catch (...) {
        // A text without "=" arrives here as NoCodePart, thrown before the clear, so the block
        // list keeps its entries.
        g.ShowSelectValue(std::current_exception());
    }
}

void frmSelDist::cmdOK_Click() {
    try {
        const std::string blockText = cmbBlock.text();
        g.strDistCode = listPart(strDistText, 1);
        g.strDistName = listPart(strDistText, 0);
        listPart(blockText, 1);  // a block must be chosen; it is not kept

        auto& main = app().form<mdiVELK>();
        main.show();
        main.StatusBar1.panel(3).text = "Loggin By " + g.strUserName;
        // Must be set before unload, because Form_Unload reads it.
        handedOver = true;  // only now may this window go without ending the run
        unload();
    } catch (...) {
        g.ShowSelectValue(std::current_exception());
    }
}

// Closed without a choice: the run ends, also when the login has already made the (hidden)
// main window.
void frmSelDist::Form_Unload(bool& /*Cancel*/) {
    if (handedOver) return;
    if (auto* main = app().find("mdiVELK"); main && !main->visible()) main->unload();
}

}  // namespace velk
