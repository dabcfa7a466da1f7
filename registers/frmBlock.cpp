/*
 * Lists the blocks with their districts in a grid and adds or updates one row of the Block table
 * per save. Loading opens the connection, then fills the district list and the grid; a click on a
 * grid row copies it back into the boxes for editing. The save refuses bad values before it opens
 * its transaction, so those refusals leave nothing to roll back. The recordsets live in the shared
 * g object and are replaced by each query.
 */
#include "registers/frmBlock.h"

#include "registers/codes.h"
#include "registers/listfill.h"
#include "registers/vbtext.h"

namespace velk::registers {

frmBlock::frmBlock(ui::Application& app) : Window(app, "frmBlock") {
    caption = "Block Master";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = maxButton = false;
    width = 5475;
    height = 6120;

    Label1.at(240, 360, 1215, 255);
    txtBlockCode.at(1560, 300, 1575, 315).tabIndex = 0;
    Label2.at(240, 840, 1215, 255);
    txtBlockName.at(1560, 780, 3495, 315).tabIndex = 1;
    Label3.at(240, 1320, 1215, 255);
    cmbDistrict.at(1560, 1260, 3495, 315).tabIndex = 2;
    cmdSave.at(2310, 1800, 855, 615).tabIndex = 3;
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    grdBlockDtls.at(120, 2640, 5115, 2940).tabIndex = 4;

    bind(Load, &frmBlock::Form_Load);
    bind(cmdSave.Click, &frmBlock::cmdSave_Click);
    bind(grdBlockDtls.Click, &frmBlock::grdBlockDtls_Click);
}

void frmBlock::Form_Load() {
    g.OpenConnection();
    // The separator has to be the one cmdSave_Click splits at and grdBlockDtls_Click joins with.
    fillDistrictList(g, cmbDistrict, '-');
    FillGrid();
    // Users of another designation can still browse the blocks.
    if (g.strDesignation != "Sadministrator") cmdSave.enabled = false;
}

// The inner join leaves out a block whose district has no row in District.
void frmBlock::FillGrid() {
    grdBlockDtls.clear();
    g.gRs1 = g.gConnection->openRecordset(
        std::string("SELECT Block.Block_Code, Block.Block_Name, District.District_Name, "
                    "Block.District_Code ") +
        "FROM Block INNER JOIN District ON Block.District_Code = District.District_Code order "
        "by Block.Block_Code");
    g.FillFlexGrid(*g.gRs1, grdBlockDtls);
    g.gRs1->close();
}

void frmBlock::cmdSave_Click() {
    // "North-04" gives "North" and "04"; element 1 is the code written below.
    strDistCd = Split(cmbDistrict.text(), '-');
    const std::string code = Trim(txtBlockCode.text());
    // The block is found by its code, so a save without one would make a row nobody can find
    // again.
    if (code.empty()) {
        msgBox("Enter Block Code", vbCritical, "Blank Value");
        return;
    }
    // Block lists elsewhere join name and code with "=" and take the code after it.
    if (code.find('=') != std::string::npos || txtBlockName.text().find('=') != std::string::npos) {
        msgBox("A block code or name may not contain \"=\"", vbCritical, "Wrong Value");
        return;
    }
    // The district is the code after the one "-" of the list text: a district name or code
    // holding "-" would put part of it in the code's place.
    if (strDistCd.size() > 2) {
        msgBox("A district whose name or code contains \"-\" cannot take blocks", vbCritical,
               "Wrong Value");
        return;
    }
    // Stands before the transaction because the write reads element 1, which a typed text without
    // a code does not have.
    if (!hasCodePart(strDistCd)) {
        g.ShowSelectValue(std::make_exception_ptr(NoCodePart()));
        return;
    }

    if (const auto refusal = twoCharacterRefusal("Block Code", code)) {
        msgBox(*refusal, vbCritical, "Wrong Value");
        return;
    }

    db::Transaction save(*g.gConnection);
    g.gRs2 = g.gConnection->openRecordset("Select * from Block where Block_Code = ?", {code},
                                          db::Cursor::Static, db::Lock::Optimistic);
    // When the code exists, the found row stays current and the sets below change its name and
    // district instead of adding a row.
    if (g.gRs2->eof()) {
        g.gRs2->addNew();
        g.gRs2->set("Block_Code", code);
    }
    g.gRs2->set("Block_Name", Trim(txtBlockName.text()));
    g.gRs2->set("District_Code", strDistCd[1]);
    g.gRs2->update();
    g.gRs2->close();
    save.commit();
    FillGrid();
    g.ClearForm(*this);
}

void frmBlock::grdBlockDtls_Click() {
    const int r = grdBlockDtls.row();
    txtBlockCode.setText(grdBlockDtls.textMatrix(r, 0));
    txtBlockName.setText(grdBlockDtls.textMatrix(r, 1));
    cmbDistrict.setText(Trim(grdBlockDtls.textMatrix(r, 2)) + "-" + grdBlockDtls.textMatrix(r, 3));
}

}  // namespace velk::registers
