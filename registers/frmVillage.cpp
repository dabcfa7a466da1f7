#include "registers/frmVillage.h"

#include "registers/codes.h"
#include "registers/listfill.h"
#include "registers/vbtext.h"

namespace velk::registers {

frmVillage::frmVillage(ui::Application& app) : Window(app, "frmVillage") {
    caption = "Village Master";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = maxButton = false;
    width = 10665;
    height = 2985;

    // The code box only carries the code of the village loaded from the grid.
    Label1.at(240, 180, 1215, 255).visible = false;
    txtVillCode.at(1560, 120, 1575, 315).visible = false;
    Label2.at(240, 300, 1215, 255);
    txVillName.at(1560, 240, 3495, 315);
    Label3.at(240, 720, 1215, 255);
    cmbDistrict.at(1560, 660, 3495, 315);
    Label4.at(240, 1140, 1215, 255);
    cmbBlock.at(1560, 1080, 3495, 315);
    Label5.at(240, 1560, 1215, 255);
    cmbGP.at(1560, 1500, 3495, 315);
    cmdSave.at(2280, 1920, 855, 495);
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    grdVillDtls.at(5280, 120, 5220, 2340);
    // Tab order follows the layout, top to bottom.
    txtVillCode.tabIndex = 0;
    txVillName.tabIndex = 1;
    cmbDistrict.tabIndex = 2;
    cmbBlock.tabIndex = 3;
    cmbGP.tabIndex = 4;
    cmdSave.tabIndex = 5;
    grdVillDtls.tabIndex = 6;

    bind(Load, &frmVillage::Form_Load);
    bind(cmbDistrict.LostFocus, &frmVillage::cmbDistrict_LostFocus);
    bind(cmbBlock.LostFocus, &frmVillage::cmbBlock_LostFocus);
    bind(cmdSave.Click, &frmVillage::cmdSave_Click);
    bind(grdVillDtls.Click, &frmVillage::grdVillDtls_Click);
}

void frmVillage::Form_Load() {
    g.OpenConnection();
    FillGrid();
    FillDistrictCombo();
}

void frmVillage::FillGrid() {
    g.gRs1 = g.gConnection->openRecordset(
        std::string("SELECT Village.Village_Code, Village.Village_Name, District.District_Name, "
                    "Block.Block_Name, GP.GP_Name, GP.District_Code, Block.Block_Code, "
                    "GP.GP_Code ") +
        "FROM ((Block INNER JOIN District ON Block.District_Code = District.District_Code) "
        "INNER JOIN GP ON (Block.Block_Code = GP.Block_Code) AND (District.District_Code = "
        "GP.District_Code)) INNER JOIN Village ON (GP.GP_Code = Village.GP_Code) AND "
        "(Block.Block_Code = Village.Block_Code) AND (District.District_Code = "
        "Village.District_Code) " +
        "ORDER BY Village.Village_Code");
    g.FillFlexGrid(*g.gRs1, grdVillDtls);
    g.gRs1->close();
}

void frmVillage::FillDistrictCombo() { fillDistrictList(g, cmbDistrict); }

void frmVillage::cmbDistrict_LostFocus() {
    if (cmbDistrict.text().empty()) {
        msgBox("Select District");
        return;
    }
    strDistCd = Split(cmbDistrict.text(), '=');
    try {
        fillBlockList(g, cmbBlock, cmbDistrict.text());
    } catch (const NoCodePart&) {
        // A typed text without its code part names no district.
        msgBox("Select District", vbCritical, "Wrong Value");
    }
}

void frmVillage::cmbBlock_LostFocus() {
    runListHandler(
        [this] {
            strBlockCd = Split(cmbBlock.text(), '=');
            // Before the district list has been left there is no district code either.
            if (strBlockCd.size() < 2 || strDistCd.size() < 2) throw NoCodePart();
            fillGPList(g, cmbGP, strBlockCd[1], strDistCd[1]);
        },
        [this] { msgBox("Select District", vbCritical, "Wrong Value"); });
}

void frmVillage::cmdSave_Click() {
    if (txtVillCode.text().empty()) txtVillCode.setText("0");
    if (g.CheckBlank(*this) == -1) return;
    strDistCd = Split(cmbDistrict.text(), '=');
    strBlockCd = Split(cmbBlock.text(), '=');
    strGPCd = Split(cmbGP.text(), '=');
    // Typed list texts pass the blank check; without a code part each there is no district,
    // block or GP to save the village under.
    if (!hasCodePart(strDistCd) || !hasCodePart(strBlockCd) || !hasCodePart(strGPCd)) {
        g.ShowSelectValue(std::make_exception_ptr(NoCodePart()));
        return;
    }
    // Village names are listed as name "=" code elsewhere; one holding "=" could not be picked.
    if (txVillName.text().find('=') != std::string::npos) {
        msgBox("A village name may not contain \"=\"", vbCritical, "Wrong Value");
        return;
    }

    // The next serial is read and the row written under one write lock, so that no other
    // program gives a village the same code in between.
    db::Transaction save(*g.gConnection);
    g.gRs1 = g.gConnection->openRecordset("Select max(val(Village_Code)) as MVill from Village");
    const auto next = nextNumber(*g.gRs1, "MVill");
    g.gRs2 = g.gConnection->openRecordset("Select * from Village where Village_Code = ?",
                                          {Trim(txtVillCode.text())}, db::Cursor::Static,
                                          db::Lock::Optimistic);
    if (g.gRs2->eof()) {
        if (!next) {
            save.rollback();
            g.gRs2->close();
            g.gRs1->close();
            return refuseNoFreeCode(*this, "village");
        }
        g.gRs2->addNew();
        g.gRs2->set("Village_Code", std::to_string(*next));
    }
    g.gRs2->set("Village_Name", Trim(txVillName.text()));
    g.gRs2->set("GP_Code", strGPCd[1]);
    g.gRs2->set("Block_Code", strBlockCd[1]);
    g.gRs2->set("District_Code", strDistCd[1]);
    g.gRs2->update();
    g.gRs2->close();
    g.gRs1->close();
    save.commit();
    FillGrid();
    g.ClearForm(*this);
    txtVillCode.setText("0");
}

void frmVillage::grdVillDtls_Click() {
    const int r = grdVillDtls.row();
    txtVillCode.setText(grdVillDtls.textMatrix(r, 0));
    txVillName.setText(grdVillDtls.textMatrix(r, 1));
    cmbDistrict.setText(grdVillDtls.textMatrix(r, 2) + "=" + grdVillDtls.textMatrix(r, 5));
    cmbBlock.setText(grdVillDtls.textMatrix(r, 3) + "=" + grdVillDtls.textMatrix(r, 6));
    cmbGP.setText(grdVillDtls.textMatrix(r, 4) + "=" + grdVillDtls.textMatrix(r, 7));
}

}  // namespace velk::registers
