#include "registers/frmGP.h"

#include "registers/codes.h"
#include "registers/listfill.h"
#include "registers/vbtext.h"

namespace velk::registers {

frmGP::frmGP(ui::Application& app) : Window(app, "frmGP") {
    caption = "Gram Panchayat Master";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = maxButton = false;
    width = 5430;
    height = 6945;

    Label1.at(240, 360, 1215, 255);
    txtGPCode.at(1560, 300, 1575, 315).tabIndex = 0;
    Label2.at(240, 840, 1215, 255);
    txGPName.at(1560, 780, 3495, 315).tabIndex = 1;
    Label3.at(240, 1320, 1215, 255);
    cmbDistrict.at(1560, 1260, 3495, 315).tabIndex = 2;
    Label4.at(240, 1800, 1215, 255);
    cmbBlock.at(1560, 1740, 3495, 315).tabIndex = 3;
    cmdSave.at(2280, 2280, 855, 615).tabIndex = 4;
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    grdGPDtls.at(120, 3120, 5085, 3300).tabIndex = 5;

    bind(Load, &frmGP::Form_Load);
    bind(cmbDistrict.LostFocus, &frmGP::cmbDistrict_LostFocus);
    bind(cmdSave.Click, &frmGP::cmdSave_Click);
    bind(grdGPDtls.Click, &frmGP::grdGPDtls_Click);
}

void frmGP::Form_Load() {
    g.OpenConnection();
    fillDistrictList(g, cmbDistrict);
    FillGrid();
    if (g.strDesignation != "Sadministrator") cmdSave.enabled = false;
}

void frmGP::FillGrid() {
    g.gRs1 = g.gConnection->openRecordset(
        "SELECT GP.GP_Code, GP.GP_Name, District.District_Name, Block.Block_Name, "
        "Block.District_Code, Block.Block_Code "
        "FROM (GP INNER JOIN District ON GP.District_Code = District.District_Code) "
        "INNER JOIN Block ON (GP.District_Code = Block.District_Code) AND "
        "(GP.Block_Code = Block.Block_Code) "
        "WHERE Block.District_Code = ? ORDER BY GP.GP_Name",
        {g.strDistCode});
    g.FillFlexGrid(*g.gRs1, grdGPDtls);
    g.gRs1->close();
}

// Rebuilt on every leave, so the blocks are listed once each; the blocks added before any
// other failure stay.
void frmGP::cmbDistrict_LostFocus() {
    runListHandler(
        [this] {
            strDistCd = Split(cmbDistrict.text(), '=');
            fillBlockList(g, cmbBlock, cmbDistrict.text(), true);
        },
        [this] { msgBox("Error"); });
}

void frmGP::cmdSave_Click() {
    if (txtGPCode.text().empty()) txtGPCode.setText("0");
    if (g.CheckBlank(*this) == -1) return;
    strDistCd = Split(cmbDistrict.text(), '=');
    strBlockCd = Split(cmbBlock.text(), '=');
    // Typed list texts pass the blank check; without a code part each there is no district or
    // block to save the GP under.
    if (!hasCodePart(strDistCd) || !hasCodePart(strBlockCd)) {
        g.ShowSelectValue(std::make_exception_ptr(NoCodePart()));
        return;
    }
    // GP names are listed as name "=" code elsewhere; one holding "=" could not be picked.
    if (txGPName.text().find('=') != std::string::npos) {
        msgBox("A GP name may not contain \"=\"", vbCritical, "Wrong Value");
        return;
    }

    // The next serial is read and the row written under one write lock, so that no other
    // program gives a GP the same code in between.
    db::Transaction save(*g.gConnection);
    g.gRs2 = g.gConnection->openRecordset(
        "Select * from GP where GP_Code = ? and District_Code = ? and Block_Code = ?",
        {Trim(txtGPCode.text()), strDistCd[1], strBlockCd[1]}, db::Cursor::Static,
        db::Lock::Optimistic);
    if (g.gRs2->eof()) {
        // The next serial over the whole table, each code read as a number.
        g.gRs1 = g.gConnection->openRecordset("Select max(val(GP_Code)) as MGP from GP");
        const auto next = nextNumber(*g.gRs1, "MGP");
        g.gRs1->close();
        if (!next) {
            save.rollback();
            g.gRs2->close();
            return refuseNoFreeCode(*this, "GP");
        }
        g.gRs2->addNew();
        g.gRs2->set("GP_Code", std::to_string(*next));
    }
    g.gRs2->set("GP_Name", Trim(txGPName.text()));
    g.gRs2->set("District_Code", strDistCd[1]);
    g.gRs2->set("Block_Code", strBlockCd[1]);
    g.gRs2->update();
    g.gRs2->close();
    save.commit();
    FillGrid();
    g.ClearForm(*this);
}

void frmGP::grdGPDtls_Click() {
    const int r = grdGPDtls.row();
    txtGPCode.setText(grdGPDtls.textMatrix(r, 0));
    txGPName.setText(grdGPDtls.textMatrix(r, 1));
    cmbDistrict.setText(grdGPDtls.textMatrix(r, 2) + "=" + grdGPDtls.textMatrix(r, 4));
    cmbBlock.setText(grdGPDtls.textMatrix(r, 3) + "=" + grdGPDtls.textMatrix(r, 5));
}

}  // namespace velk::registers
