#include "reports/consolidated/frmrptSav.h"

#include "platform/db/transaction.h"
#include "reports/deVELK.h"
#include "reports/layouts.h"

#ifndef VELK_PICTURES
#define VELK_PICTURES "reports/pictures"
#endif

namespace velk::reports {

frmrptSav::frmrptSav(ui::Application& app) : Window(app, "frmrptSav", ui::FormKind::MdiChild) {
    caption = "Savings Report";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = maxButton = false;
    showInTaskbar = false;
    width = 4815;
    height = 3855;

    const ui::Font bookman{"Bookman Old Style", 9};
    Frame1.at(120, 120, 4575, 3135);
    frOthers.at(120, 360, 4335, 1935).in(Frame1);
    area.place();
    Frame2.at(120, 2295, 4335, 720).in(Frame1);
    Frame2.font = ui::Font{"Bookman Old Style", 8.25};
    optDistrict.at(240, 300, 1455, 255).in(Frame2);
    optBankWise.at(1800, 300, 1455, 255).in(Frame2);
    optDistrict.font = optBankWise.font = bookman;
    cmdPrint.at(3360, 180, 930, 480).in(Frame2);
    cmdPrint.picture = VELK_PICTURES "/cmdPrint.png";
    cmdPrint.toolTip = "Print";
    ProgressBar1.at(120, 3360, 4575, 495);
    Timer1.enabled = false;

    bind(Load, &frmrptSav::Form_Load);
    bind(cmbDistrict.LostFocus, &frmrptSav::cmbDistrict_LostFocus);
    bind(cmbBlock.LostFocus, &frmrptSav::cmbBlock_LostFocus);
    bind(cmbGP.LostFocus, &frmrptSav::cmbGP_LostFocus);
    bind(cmdPrint.Click, &frmrptSav::cmdPrint_Click);
    bind(Timer1.Tick, &frmrptSav::Timer1_Timer);
}

void frmrptSav::Form_Load() {
    height = kLoadHeight;
    Timer1.enabled = false;
    ProgressBar1.enabled = false;
    ProgressBar1.setValue(0);
    g.OpenConnection();
    area.load(g);
}

void frmrptSav::cmbDistrict_LostFocus() { area.leave(g, cmbDistrict); }
void frmrptSav::cmbBlock_LostFocus() { area.leave(g, cmbBlock); }
void frmrptSav::cmbGP_LostFocus() { area.leave(g, cmbGP); }

void frmrptSav::cmdPrint_Click() {
    consolidated::AreaCondition chosen;
    try {
        chosen = area.condition();
    } catch (const NoCodePart&) {
        msgBox("Select Value", vbCritical, "");
        return;
    }
    // No list chosen: every group of the working district.
    if (chosen.where.empty()) {
        chosen.where = "District_Code = ?";
        chosen.codes = {g.strDistCode};
    }
    if (!optDistrict.value() && !optBankWise.value()) {
        msgBox("Select Type of report", vbExclamation, "Type of Report");
        return;
    }
    try {
        FillWorkTable(chosen);
    } catch (const db::Error& e) {
        msgBox(e.what(), vbCritical);
        return;
    }
    // Discarded for either type: a switch to "Block Wise" before the completion then shows
    // these rows, never a result an earlier Print left in the environment.
    discardDeVELK(app());
    if (optDistrict.value()) {
        msgBox("Block wise Savings Details", vbInformation, "");
        try {
            deVELKOf(app()).comDistrict_Grouping();
        } catch (const db::Error& e) {
            msgBox(e.what(), vbCritical);
            return;
        }
        height = kPrintHeight;
    }
    height = kPrintHeight;
    Timer1.enabled = true;
    ProgressBar1.enabled = true;  // the bar goes on from where it stands
}

// Emptied and refilled in one transaction: a failure anywhere leaves the previous Print's rows.
// Each account's district, bank, group and block are looked up afresh as its row is read (the
// district and block by the positions in the group code, the bank by the last three characters
// of its bank code): a name as found, Null staying Null, or an empty name when there is no such
// row. The look-ups are subqueries of the accounts' read rather than reads of their own, so a
// Print over a whole district prepares no statement per account.
void frmrptSav::FillWorkTable(const consolidated::AreaCondition& chosen) {
    db::Transaction fill(*g.gConnection);
    struct CloseReads {
        Connect& g;
        ~CloseReads() {
            if (g.gRs1 && g.gRs1->isOpen()) g.gRs1->close();
        }
    } closeReads{g};
    db::Connection& con = *g.gConnection;
    con.execute("Delete from tmpGroupSav");
    auto lookUp = [](const char* name, const char* table, const char* match) {
        const std::string where = std::string(" from ") + table + " where " + match;
        return std::string("case when exists (Select 1") + where + ") then (Select " + name + where +
               ") else '' end as " + name;
    };
    const std::string dist = "substr(a.Group_Code, 1, 2)";
    g.gRs1 = con.openRecordset(
        "Select a.Group_Code, a.SavAcNo, a.Branch, a.AcBal, " +
            lookUp("District_Name", "District", ("District_Code = " + dist).c_str()) + ", " +
            lookUp("BankName", "BankMaster", "BankCode = substr(a.Bank_Code, -3)") + ", " +
            lookUp("Group_Name", "GroupDtls", "Group_Code = a.Group_Code") + ", " +
            lookUp("Block_Name", "Block",
                   ("District_Code = " + dist + " and Block_Code = substr(a.Group_Code, 3, 2)").c_str()) +
            " from SavApp a where a.Type = 'SAV' and a.Group_Code in "
            "(Select Group_Code from GroupDtls where " + chosen.where + ")",
        chosen.codes, db::Cursor::ForwardOnly);
    for (db::Recordset& ac = *g.gRs1; !ac.eof(); ac.moveNext())
        con.execute(
            "insert into tmpGroupSav (Group_Code, Group_Name, SavAcNo, Bank_Name, Branch, SavBal, "
            "District_Name, Block_Name) values (?, ?, ?, ?, ?, ?, ?, ?)",
            {ac["Group_Code"], ac["Group_Name"], ac["SavAcNo"], ac["BankName"], ac["Branch"],
             ac["AcBal"], ac["District_Name"], ac["Block_Name"]});
    g.gRs1->close();
    fill.commit();
}

void frmrptSav::Timer1_Timer() {
    if (ProgressBar1.value() != 100) {
        ProgressBar1.setValue(ProgressBar1.value() + 1);
        return;
    }
    // Stopped first: no further tick comes while the box is open.
    Timer1.enabled = false;
    msgBox("Showing Details", vbInformation, "Details");
    // The type is read again here: a switch while the bar ran decides what is shown.
    if (optDistrict.value()) {
        LayoutOf(app(), "rptDistrictwise")
            .setCaption("lbldtls", "Savings Details of " + g.strDistName + " District");
        try {
            ShowLayout(app(), "rptDistrictwise", /*maximised=*/true);
        } catch (const db::Error& e) {
            msgBox(e.what(), vbCritical);
        }
        discardDeVELK(app());
    }
    ProgressBar1.setValue(0);
}

}  // namespace velk::reports
