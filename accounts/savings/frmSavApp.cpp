/*
 * Opens a group's bank account in SavApp, or changes the branch of one that is already there. The
 * user picks a group and a type and enters a number; leaving the number box looks the account up
 * by these three and fills in date, balance, bank and branch. cmdSave_Click checks the type, the
 * blanks, the bank and group, the formation date and, for CC, the grade, in that order, and only
 * then writes inside guardedSave. The handlers share the recordsets g.gRs1 to g.gRs3, so values
 * are copied out before a recordset is closed or replaced.
 */
#include "accounts/savings/frmSavApp.h"

#include "accounts/savings/window_support.h"
#include "registers/codes.h"
#include "registers/listfill.h"
#include "registers/vbtext.h"

namespace velk::accounts {

using registers::Trim;

namespace {

// An account is the group's code, its number and its type.
const char* const kAccountSql =
    "Select * from SavApp where Group_Code=? and SavAcNo=? and Type=?";

// The code part of a list text (name "=" code), none when the text has no such part.
std::optional<std::string> codePart(const std::string& text) {
    // codeOf reports a text without a code by throwing NoCodePart; turned into an empty optional,
    // a hand-typed bank becomes an ordinary case for the callers. Other exceptions pass through.
    try {
        return registers::codeOf(text);
    } catch (const NoCodePart&) {
        return std::nullopt;
    }
}

}  // namespace

frmSavApp::frmSavApp(ui::Application& app) : Window(app, "frmSavApp") {
    fixedWindow(*this, "Opening of Bank Account", 5535, 4005);
    left = 2340;
    top = 1935;

    Frame1.at(120, 60, 5235, 660);
    optSav.in(Frame1).at(240, 270, 1335, 255);
    optCC.in(Frame1).at(1920, 270, 1095, 255);
    optProjFund.in(Frame1).at(3360, 270, 1695, 255);

    Frame5.at(120, 780, 5235, 2680);
    struct Row { ui::Label& label; ui::Control& box; int width; };
    const Row rows[] = {
        {Label1, txtGrpCode, 1575},  {Label2, txtSavAcNo, 3495}, {Label3, cmbSBankName, 3495},
        {Label4, cmbSBranch, 3495},  {Label5, dtpSDt, 1575},     {Label6, txtSBal, 1575},
    };
    // The boxes start at 240 and step by 400, so the six stand at 240, 640, 1040, 1440, 1840 and
    // 2240, with each label 45 lower.
    int y = 240;
    for (const Row& r : rows) {
        r.label.in(Frame5).at(150, y + 45, 1215, 255);
        r.box.in(Frame5).at(1500, y, r.width, 315);
        y += 400;
    }
    // 285 is the first row's 240 plus the label offset of 45, which keeps the name on the line of
    // the group code; a new row start has to be repeated here.
    lblGrpName.in(Frame5).at(3195, 285, 1935, 255);
    lblGrpName.foreColor = 0x0000FF;
    cmdSave.in(Frame5).at(3960, 1800, 975, 735);
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    txtGrpCode.locked = true;
    txtGrpCode.toolTip = "Press S to select the group";
    // The balance cannot be typed: the box shows what the lookup found, and a new account is
    // stored with 0 whatever it shows.
    txtSBal.locked = true;

    // The window opens on the group-code box, so no type is selected until the user picks one.
    setTabOrder(*this, {&txtGrpCode, &optSav, &optCC, &optProjFund, &txtSavAcNo, &cmbSBankName,
                     &cmbSBranch, &dtpSDt, &txtSBal, &cmdSave});

    bind(Load, &frmSavApp::Form_Load);
    bind(txtGrpCode.KeyDown, &frmSavApp::txtGrpCode_KeyDown);
    bind(cmbSBankName.LostFocus, &frmSavApp::cmbSBankName_LostFocus);
    bind(txtSavAcNo.LostFocus, &frmSavApp::txtSavAcNo_LostFocus);
    bind(cmdSave.Click, &frmSavApp::cmdSave_Click);
}

void frmSavApp::Form_Load() {
    // The connection has to be open before FillCombos, which queries through it.
    g.OpenConnection();
    dtpSDt.setValue(app().now().dateOnly());
    FillCombos();
}

void frmSavApp::FillCombos() {
    g.gRs1 = g.gConnection->openRecordset("Select * from BankMaster order by BankCode");
    registers::addCodedItems(cmbSBankName, *g.gRs1, "BankName", "BankCode");
    // These are the branches already used by accounts; once the user leaves the bank box,
    // cmbSBankName_LostFocus replaces them with the branches of that bank.
    g.gRs1 = g.gConnection->openRecordset("Select distinct Branch from SavApp order by Branch");
    for (; !g.gRs1->eof(); g.gRs1->moveNext()) cmbSBranch.addItem((*g.gRs1)["Branch"].text());
    g.gRs1->close();
}

// The same text serves the lookup and the stored Type, and cmdSave_Click takes the empty text as
// the sign that no option is selected.
std::string frmSavApp::typeValue() const {
    if (optSav.value()) return "SAV";
    if (optCC.value()) return "CC";
    if (optProjFund.value()) return "PF";
    return "";
}

void frmSavApp::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    pickGroupOnS(*this, KeyCode, txtGrpCode, &lblGrpName);
    txtSavAcNo.setText("");
}

// A text without its bank code has no branches to offer: the list is left empty, quietly.
void frmSavApp::cmbSBankName_LostFocus() {
    cmbSBranch.clear();
    const auto bank = codePart(cmbSBankName.text());
    if (!bank) return;
    g.gRs1 = g.gConnection->openRecordset(
        "Select distinct Branch from Bank where BankCode=? order by Branch", {*bank});
    for (; !g.gRs1->eof(); g.gRs1->moveNext()) cmbSBranch.addItem((*g.gRs1)["Branch"].text());
    g.gRs1->close();
}

// Looks up the account by group, trimmed number and selected type together, so a number that
// exists under another type counts as not found. The message does not prevent a save: a number
// without an account is how a new one is opened.
void frmSavApp::txtSavAcNo_LostFocus() {
    g.gRs1 = g.gConnection->openRecordset(
        kAccountSql, {txtGrpCode.text(), Trim(txtSavAcNo.text()), typeValue()});
    if (g.gRs1->eof()) {
        g.gRs1->close();
        msgBox("There is no Account related to this number and Type of Account", vbExclamation,
               "Account");
        return;
    }
    const db::Value opened = (*g.gRs1)["Date"];
    if (opened.type() == db::Type::Date) {
        // The picker is set only to a day within its own range; a stored date outside it, or one
        // that is no date, leaves the picker as it was.
        const auto d = opened.toDate().dateOnly();
        if (d >= dtpSDt.minDate && d <= dtpSDt.maxDate) dtpSDt.setValue(d);
    }
    const db::Value balance = (*g.gRs1)["AcBal"];
    txtSBal.setText(balance.isNull() ? std::string("0") : balance.text());
    cmbSBranch.setText((*g.gRs1)["Branch"].text());
    // The bank is the last three characters of the account's Bank_Code; a code that is no
    // bank of BankMaster leaves the bank text empty.
    const std::string code = (*g.gRs1)["Bank_Code"].text();
    g.gRs1->close();
    // For a Bank_Code of "01020304101", 11 characters long, the text from position 8 on is "101".
    // A code shorter than three characters is searched whole, since substr would otherwise get a
    // wrapped-around position.
    g.gRs3 = g.gConnection->openRecordset("Select * from BankMaster where BankCode=?",
                                          {code.size() >= 3 ? code.substr(code.size() - 3) : code});
    cmbSBankName.setText(g.gRs3->eof() ? std::string()
                                       : (*g.gRs3)["BankName"].text() + "=" +
                                             (*g.gRs3)["BankCode"].text());
    g.gRs3->close();
}

void frmSavApp::cmdSave_Click() {
    if (typeValue().empty()) {
        msgBox("Select Type of Account", vbCritical, "Type of Account");
        return;
    }
    if (g.CheckBlank(*this) == -1) return;
    // A typed bank without its code, or a group that is not registered, gives no Bank_Code.
    const auto bank = codePart(cmbSBankName.text());
    g.gRs1 = g.gConnection->openRecordset("Select * from GroupDtls where Group_Code=?",
                                          {txtGrpCode.text()});
    // The group query has already run when the bank turns out to be missing, so both cases close
    // the recordset here.
    if (!bank || g.gRs1->eof()) {
        g.gRs1->close();
        msgBox("Select Value", vbCritical, "");
        return;
    }
    const db::Value formDate = (*g.gRs1)["FormDate"];
    // This is the leading part of Bank_Code; the bank's own code is appended on saving, which is
    // why txtSavAcNo_LostFocus reads the bank from the end.
    const std::string location = (*g.gRs1)["District_Code"].text() +
                                 (*g.gRs1)["Block_Code"].text() + (*g.gRs1)["GP_Code"].text() +
                                 (*g.gRs1)["Village_Code"].text();
    g.gRs1->close();
    const regional::DateTime opening = dtpSDt.date().dateOnly();
    // Only an earlier day is refused: for a group formed on 10/05, 09/05 fails and 10/05 passes. A
    // group without a formation date skips the check.
    if (formDate.type() == db::Type::Date && opening < formDate.toDate().dateOnly()) {
        msgBox("Account Opening date should not be less than formation date", vbCritical,
               "Wrong Opening Date");
        return;
    }
    // The grade is asked for only with CC; savings and project-fund accounts go straight to the
    // save.
    if (optCC.value()) {
        g.gRs1 = g.gConnection->openRecordset(
            "Select * from Achievements where Group_Code=? and Gradation='Grade-I' and "
            "Status='A'",
            {txtGrpCode.text()});
        const bool passed = !g.gRs1->eof();
        g.gRs1->close();
        if (!passed) {
            msgBox("Without achievement of Grade-I CC Account cannot be open", vbCritical,
                   "No permission of CC Account");
            return;
        }
    }

    const std::string type = typeValue();
    const std::string group = txtGrpCode.text();
    const std::string number = Trim(txtSavAcNo.text());
    const SaveOutcome outcome = guardedSave(*this, [&]() -> std::optional<Refusal> {
        // The same query decides between the two cases and supplies the recordset to write
        // through, hence the optimistic lock instead of the default opening.
        g.gRs2 = g.gConnection->openRecordset(kAccountSql, {group, number, type},
                                              db::Cursor::Static, db::Lock::Optimistic);
        if (g.gRs2->eof()) {
            g.gRs2->addNew();
            g.gRs2->set("Group_Code", group);
            g.gRs2->set("SavAcNo", number);
            g.gRs2->set("Date", opening);
            g.gRs2->set("AcBal", 0);
            g.gRs2->set("Bank_Code", location + *bank);
            g.gRs2->set("Branch", cmbSBranch.text());
            g.gRs2->set("Type", type);
            g.gRs2->update();
            g.gRs2->close();
            return std::nullopt;
        }
        // SavTran is searched by group and number without the type. Just one row is enough to keep
        // the account unchanged, so only the presence of a row is tested.
        g.gRs3 = g.gConnection->openRecordset(
            "Select SlNo from SavTran where Group_Code=? and SavAcNo=?", {group, number},
            db::Cursor::ForwardOnly);
        const bool moved = !g.gRs3->eof();
        g.gRs3->close();
        if (moved) {
            g.gRs2->close();
            return Refusal{"There is transaction in the Transaction Table of this group and "
                           "Saving Account",
                           vbExclamation, "Existing Transaction"};
        }
        // Only the branch changes: the bank, the date and the balance stay.
        g.gRs2->set("Branch", Trim(cmbSBranch.text()));
        g.gRs2->update();
        g.gRs2->close();
        return std::nullopt;
    });
    // Only a database failure keeps the entries for another try; after a refusal the form is
    // cleared just as after a save.
    if (outcome == SaveOutcome::Failed) return;
    g.ClearForm(*this);
    // The balance box shows "0" again, so that the next new account passes the blank check.
    txtSBal.setText("0");
}

}  // namespace velk::accounts
