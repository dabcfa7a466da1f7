#include "registers/frmNGO.h"

#include "registers/codes.h"
#include "registers/listfill.h"
#include "registers/vbtext.h"

namespace velk::registers {

frmNGO::frmNGO(ui::Application& app) : Window(app, "frmNGO") {
    caption = "SHPI Master";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = false;
    maxButton = false;
    showInTaskbar = false;
    width = 10755;
    height = 5700;

    // Two columns of fields, the SHPIs below.
    Label1.at(120, 180, 1335, 255);
    lblNGoCode.at(1560, 180, 2415, 255);
    lblNGoCode.foreColor = 0xFF0000;
    Label2.at(120, 600, 1335, 255);
    txtNGOName.at(1560, 540, 3615, 315);
    Label3.at(120, 1020, 1335, 255);
    txtAddress.at(1560, 960, 3615, 735);
    txtAddress.multiLine = true;
    Label4.at(5400, 180, 1335, 255);
    txtPhNo.at(6840, 120, 3615, 315);
    Label5.at(5400, 600, 1335, 255);
    txtRegnNo.at(6840, 540, 3615, 315);
    Label6.at(5400, 1020, 1335, 255);
    txtContactPerson.at(6840, 960, 3615, 315);
    Label7.at(5400, 1440, 1335, 255);
    txtEmail.at(6840, 1380, 3615, 315);
    Label8.at(120, 1860, 1335, 255);
    cmbDistrict.at(1560, 1800, 3615, 315);
    Label9.at(5400, 1860, 1335, 255);
    cmbBlock.at(6840, 1800, 3615, 315);
    cmdSave.at(9360, 2220, 1095, 375);
    cmdSave.picture = "save";
    grdNGODtls.at(120, 2700, 10395, 2415);

    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &txtNGOName, &txtAddress, &txtPhNo, &txtRegnNo, &txtContactPerson, &txtEmail,
             &cmbDistrict, &cmbBlock, &cmdSave, &grdNGODtls})
        c->tabIndex = tab++;

    bind(Load, &frmNGO::Form_Load);
    bind(cmbDistrict.LostFocus, &frmNGO::cmbDistrict_LostFocus);
    bind(grdNGODtls.Click, &frmNGO::grdNGODtls_Click);
    for (ui::TextBox* t : {&txtNGOName, &txtAddress, &txtContactPerson, &txtPhNo, &txtRegnNo})
        bind(t->KeyPress, &frmNGO::UpperCase_KeyPress);
    bind(cmdSave.Click, &frmNGO::cmdSave_Click);
}

void frmNGO::Form_Load() {
    g.OpenConnection();
    FillDistrictCombo();
    FillGrid();
}

void frmNGO::FillDistrictCombo() {
    fillDistrictList(g, cmbDistrict);
}

void frmNGO::FillGrid() {
    g.gRs1 = g.gConnection->openRecordset(
        std::string("SELECT NGO.NGO_Code as Code, NGO.NGO_Name as Name, NGO.Address, NGO.PhNo, "
                    "NGO.Contact as ContactPerson, District.District_Name, Block.Block_Name,"
                    "NGO.Regno, District.District_Code, Block.Block_Code,NGO.Email ") +
        "FROM (Block INNER JOIN District ON Block.District_Code = District.District_Code) "
        "INNER JOIN NGO ON (Block.Block_Code = NGO.Block_Code) AND (District.District_Code = "
        "NGO.District_Code) " +
        "ORDER BY NGO.NGO_Code");
    g.FillFlexGrid(*g.gRs1, grdNGODtls);
    g.gRs1->close();
}

void frmNGO::cmbDistrict_LostFocus() {
    runListHandler(g, [this] {
        strDist = cmbDistrict.text();
        fillBlockList(g, cmbBlock, strDist);
    });
}

void frmNGO::grdNGODtls_Click() {
    const int r = grdNGODtls.row();
    auto cell = [&](int c) { return grdNGODtls.textMatrix(r, c); };
    lblNGoCode.caption = cell(0);
    txtNGOName.setText(cell(1));
    txtRegnNo.setText(cell(7));
    txtAddress.setText(cell(2));
    txtPhNo.setText(cell(3));
    txtContactPerson.setText(cell(4));
    cmbDistrict.setText(cell(5) + "=" + cell(8));
    cmbBlock.setText(cell(6) + "=" + cell(9));
    txtEmail.setText(cell(10));
}

void frmNGO::UpperCase_KeyPress(int& KeyAscii) { UpperCaseKey(KeyAscii); }

void frmNGO::cmdSave_Click() {
    if (g.CheckBlank(*this) == -1) return;

    strDist = cmbDistrict.text();
    strBlock = cmbBlock.text();
    try {
        // "=" alone (the empty grid row) has empty codes, and a name holding "=" puts part of
        // it in the code's place: an SHPI code needs its district.
        strDistCode_ = codeOf(strDist);
        strBlockCode_ = codeOf(strBlock);
    } catch (const NoCodePart&) {
        g.ShowSelectValue(std::current_exception());
        return;
    }
    strMode.clear();

    // The next serial is read and the row written under one write lock, so that no other
    // program gives an SHPI the same code in between.
    db::Transaction save(*g.gConnection);
    g.gRs2 = g.gConnection->openRecordset("Select * from NGO where NGO_Code=?",
                                          {lblNGoCode.caption}, db::Cursor::Static,
                                          db::Lock::Optimistic);
    if (g.gRs2->eof()) {
        // A new code is cut by position: its serial starts after a district code of two
        // characters and "SHPI".
        if (const auto refusal = twoCharacterRefusal("District Code", strDistCode_)) {
            save.rollback();
            g.gRs2->close();
            msgBox(*refusal, vbCritical, "Wrong Value");
            return;
        }
        strMode = "A";
        if (!NextNGOCode()) {
            save.rollback();
            g.gRs2->close();
            return refuseNoFreeCode(*this, "SHPI");
        }
        g.gRs2->addNew();
        g.gRs2->set("NGO_Code", lblNGoCode.caption);
    }
    if (strMode.empty()) strMode = "M";
    g.gRs2->set("NGO_Name", Trim(txtNGOName.text()));
    g.gRs2->set("RegNo", Trim(txtRegnNo.text()));
    g.gRs2->set("Address", Trim(txtAddress.text()));
    g.gRs2->set("PhNo", Trim(txtPhNo.text()));
    g.gRs2->set("Contact", Trim(txtContactPerson.text()));
    g.gRs2->set("EMail", Trim(txtEmail.text()));
    g.gRs2->set("District_Code", strDistCode_);
    g.gRs2->set("Block_Code", strBlockCode_);
    g.gRs2->update();
    g.gRs2->close();
    save.commit();

    if (strMode == "A")
        msgBox("Details of NGO ID " + lblNGoCode.caption + " have inserted successfully",
               vbInformation, "New Record");
    else
        msgBox("Details of NGO ID " + lblNGoCode.caption + " have Updated successfully",
               vbInformation, "Existing Record");

    g.ClearForm(*this);
    lblNGoCode.caption.clear();
    FillGrid();
}

// The serial runs over the whole table, whatever the district; it starts at the seventh
// character, after the two-character district code and "SHPI". A code already held (a stored
// code whose tail is no number counts as serial 0) moves on to the next free serial. False
// when none is left.
bool frmNGO::NextNGOCode() {
    g.gRs1 = g.gConnection->openRecordset(
        "Select max(val(trim(mid(NGO_Code,7)))) as NGOCode from NGO  ");
    const auto serial = nextNumber(*g.gRs1, "NGOCode");
    g.gRs1->close();
    if (!serial) return false;
    const auto code = freeCode(strDistCode_ + "SHPI", *serial, [&](const std::string& c) {
        return !g.gConnection->openRecordset("Select NGO_Code from NGO where NGO_Code=?", {c})
                    ->eof();
    });
    if (!code) return false;
    lblNGoCode.caption = *code;
    return true;
}

}  // namespace velk::registers
