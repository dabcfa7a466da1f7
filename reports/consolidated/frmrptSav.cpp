#include "reports/consolidated/frmrptSav.h"

#include "platform/db/transaction.h"
#include "reports/deVELK.h"
#include "reports/layouts.h"

#ifndef VELK_PICTURES
#define VELK_PICTURES "reports/pictures"
#endif

namespace velk::reports {

namespace {

// Mid$ of a code: the characters from `from` (1-based), as many as there are.
std::string mid(const std::string& s, size_t from, size_t count) {
    return from - 1 < s.size() ? s.substr(from - 1, count) : std::string();
}

std::string right(const std::string& s, size_t count) {
    return s.size() <= count ? s : s.substr(s.size() - count);
}

// The first column of a look-up's first row; an empty name when it found none.
db::Value firstOr(db::Recordset& rs) {
    db::Value v = rs.eof() ? db::Value("") : rs[0];
    rs.close();  // an open read would hold the file's read lock after the Print
    return v;
}

}  // namespace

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
// Every look-up is a query of its own, by the positions in the group code.
void frmrptSav::FillWorkTable(const consolidated::AreaCondition& chosen) {
    db::Transaction fill(*g.gConnection);
    struct CloseReads {
        Connect& g;
        ~CloseReads() {
            for (auto* rs : {&g.gRs1, &g.gRs3, &g.gRs4, &g.gRs5})
                if (*rs && (*rs)->isOpen()) (*rs)->close();
        }
    } closeReads{g};
    db::Connection& con = *g.gConnection;
    con.execute("Delete from tmpGroupSav");
    g.gRs1 = con.openRecordset(
        "Select Group_Code, SavAcNo, Bank_Code, Branch, AcBal from SavApp where Type = 'SAV' and "
        "Group_Code in (Select Group_Code from GroupDtls where " + chosen.where + ")",
        chosen.codes, db::Cursor::ForwardOnly);
    for (db::Recordset& ac = *g.gRs1; !ac.eof(); ac.moveNext()) {
        const db::Value groupCode = ac["Group_Code"];
        const std::string code = groupCode.text();
        g.gRs3 = con.openRecordset("Select District_Name from District where District_Code = ?",
                                   {mid(code, 1, 2)}, db::Cursor::ForwardOnly);
        const db::Value district = firstOr(*g.gRs3);
        g.gRs4 = con.openRecordset("Select BankName from BankMaster where BankCode = ?",
                                   {right(ac["Bank_Code"].text(), 3)}, db::Cursor::ForwardOnly);
        const db::Value bank = firstOr(*g.gRs4);
        g.gRs5 = con.openRecordset("Select Group_Name from GroupDtls where Group_Code = ?",
                                   {groupCode}, db::Cursor::ForwardOnly);
        const db::Value group = firstOr(*g.gRs5);
        auto blockRs = con.openRecordset(
            "Select Block_Name from Block where District_Code = ? and Block_Code = ?",
            {mid(code, 1, 2), mid(code, 3, 2)}, db::Cursor::ForwardOnly);
        const db::Value block = firstOr(*blockRs);
        con.execute(
            "insert into tmpGroupSav (Group_Code, Group_Name, SavAcNo, Bank_Name, Branch, SavBal, "
            "District_Name, Block_Name) values (?, ?, ?, ?, ?, ?, ?, ?)",
            {groupCode, group, ac["SavAcNo"], bank, ac["Branch"], ac["AcBal"], district, block});
    }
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
