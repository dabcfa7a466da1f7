#include "registers/frmBankMaster.h"

#include <string>

#include "registers/codes.h"
#include "registers/vbtext.h"

namespace velk::registers {

namespace {
// Readers of a branch code take its last three characters as the bank's code, so a bank code
// never has more than three digits.
constexpr long long kLastBankCode = 999;
}  // namespace

frmBankMaster::frmBankMaster(ui::Application& app) : Window(app, "frmBankMaster") {
    caption = "Bank Master";
    minButton = false;
    maxButton = false;
    width = 5380;
    height = 5775;

    Label1.at(240, 300, 1215, 255);
    txtBankCode.at(1560, 240, 1215, 315);
    txtBankCode.locked = true;
    Label2.at(240, 720, 1215, 255);
    txtBankName.at(1560, 660, 3375, 315);
    cmdSave.at(3840, 1080, 1095, 375);
    cmdSave.picture = "save";
    grdBankMast.at(120, 1560, 4995, 3615);

    bind(Load, &frmBankMaster::Form_Load);
    bind(grdBankMast.Click, &frmBankMaster::grdBankMast_Click);
    bind(txtBankName.KeyPress, &frmBankMaster::txtBankName_KeyPress);
    bind(cmdSave.Click, &frmBankMaster::cmdSave_Click);
}

void frmBankMaster::Form_Load() {
    g.OpenConnection();
    height = 5775;
    width = 5380;
    FillGrid();
}

void frmBankMaster::FillGrid() {
    g.gRs1 = g.gConnection->openRecordset("Select * from BankMaster order by BankCode");
    g.FillFlexGrid(*g.gRs1, grdBankMast);
    g.gRs1->close();
}

void frmBankMaster::grdBankMast_Click() {
    txtBankCode.setText(grdBankMast.textMatrix(grdBankMast.row(), 0));
    txtBankName.setText(grdBankMast.textMatrix(grdBankMast.row(), 1));
}

void frmBankMaster::txtBankName_KeyPress(int& KeyAscii) { UpperCaseKey(KeyAscii); }

void frmBankMaster::cmdSave_Click() {
    // No generated code is "0", so the look-up below finds no bank and the save inserts.
    if (txtBankCode.text().empty()) txtBankCode.setText("0");
    if (g.CheckBlank(*this) == -1) return;

    // The next code is read and the row written under one write lock, so that no other
    // program gives a bank the same code in between.
    db::Transaction save(*g.gConnection);
    g.gRs2 = g.gConnection->openRecordset("Select * from BankMaster where BankCode=?",
                                          {txtBankCode.text()}, db::Cursor::Static,
                                          db::Lock::Optimistic);
    const bool inserted = g.gRs2->eof();
    if (inserted) {
        if (!NextBankCode()) {
            save.rollback();
            g.gRs2->close();
            txtBankCode.setText("");
            msgBox("No new bank can be added: the bank codes have reached 999", vbCritical,
                   "Bank Code");
            return;
        }
        g.gRs2->addNew();
        g.gRs2->set("BankCode", txtBankCode.text());
    }
    g.gRs2->set("BankName", Trim(txtBankName.text()));
    g.gRs2->update();
    save.commit();

    if (inserted)
        msgBox("Details of Bank ID " + txtBankName.text() + " have inserted successfully",
               vbInformation, "New Record");
    else
        msgBox("Details of Bank ID " + txtBankName.text() + " have Updated successfully",
               vbInformation, "Existing Record");

    g.ClearForm(*this);
    txtBankCode.setText("");
    FillGrid();
    g.gRs2->close();
}

// Writes the next three-digit code into txtBankCode. Codes that are no number count as 0.
// False (nothing written) when the next code would pass 999; the caller tells the user once
// the write lock is let go.
bool frmBankMaster::NextBankCode() {
    g.gRs1 = g.gConnection->openRecordset(
        "Select max(val(trim(BankCode))) as BCode from BankMaster  ");
    const auto next = nextNumber(*g.gRs1, "BCode");
    g.gRs1->close();
    if (!next || *next > kLastBankCode) return false;
    std::string code = std::to_string(*next);
    while (code.size() < 3) code = "0" + code;
    txtBankCode.setText(code);
    return true;
}

}  // namespace velk::registers
