#include "registers/frmBank.h"

#include "registers/codes.h"
#include "registers/listfill.h"
#include "registers/vbtext.h"

namespace velk::registers {

namespace {
const char* const kGridSql =
    "SELECT Bank.Bank_Code, BankMaster.BankName, Bank.Branch, District.District_Name, "
    "Block.Block_Name, GP.GP_Name, Village.Village_Name, District.District_Code, "
    "Block.Block_Code, GP.GP_Code, Village.Village_Code, BankMaster.BankCode "
    "FROM ((((Bank INNER JOIN District ON Bank.District_Code = District.District_Code) "
    "INNER JOIN Block ON (Bank.District_Code = Block.District_Code) AND "
    "(Bank.Block_Code = Block.Block_Code)) "
    "INNER JOIN GP ON (Bank.District_Code = GP.District_Code) AND "
    "(Bank.Block_Code = GP.Block_Code) AND (Bank.GP_Code = GP.GP_Code)) "
    "INNER JOIN Village ON (Bank.District_Code = Village.District_Code) AND "
    "(Bank.Block_Code = Village.Block_Code) AND (Bank.GP_Code = Village.GP_Code) AND "
    "(Bank.Village_Code = Village.Village_Code)) "
    "INNER JOIN BankMaster ON Bank.BankCode = BankMaster.BankCode "
    "ORDER BY Bank.BankCode";

}  // namespace

frmBank::frmBank(ui::Application& app) : Window(app, "frmBank") {
    caption = "Bank Details";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = false;
    maxButton = false;
    showInTaskbar = false;
    width = 10665;
    height = 3945;

    // The bank on the left, its place on the right, the branches below; the tab order is
    // the definition order.
    Label1.at(120, 180, 1215, 255);
    lblBankCode.at(1440, 180, 3375, 255);
    lblBankCode.foreColor = 0xFF0000;
    Label2.at(120, 600, 1215, 255);
    cmbBankName.at(1440, 540, 3375, 315);
    Label3.at(120, 1020, 1215, 255);
    cmbBranch.at(1440, 960, 3375, 315);
    Label4.at(5160, 180, 1335, 255);
    cmbDistrict.at(6600, 120, 3855, 315);
    Label5.at(5160, 600, 1335, 255);
    cmbBlock.at(6600, 540, 3855, 315);
    Label6.at(5160, 1020, 1335, 255);
    cmbGP.at(6600, 960, 3855, 315);
    Label7.at(5160, 1440, 1335, 255);
    cmbVill.at(6600, 1380, 3855, 315);
    cmdSave.at(3720, 1380, 1095, 375);
    cmdSave.picture = "save";
    grdBankDtls.at(120, 1860, 10335, 1515);

    bind(Load, &frmBank::Form_Load);
    bind(cmbDistrict.LostFocus, &frmBank::cmbDistrict_LostFocus);
    bind(cmbBlock.LostFocus, &frmBank::cmbBlock_LostFocus);
    bind(cmbGP.LostFocus, &frmBank::cmbGP_LostFocus);
    bind(cmdSave.Click, &frmBank::cmdSave_Click);
}

void frmBank::Form_Load() {
    g.OpenConnection();
    FillGrid();
    FillCombos();
}

void frmBank::FillGrid() {
    g.gRs1 = g.gConnection->openRecordset(kGridSql);
    g.FillFlexGrid(*g.gRs1, grdBankDtls);
    g.gRs1->close();
}

void frmBank::FillCombos() {
    cmbDistrict.clear();
    cmbBankName.clear();
    cmbBranch.clear();
    fillDistrictList(g, cmbDistrict);
    g.gRs1 = g.gConnection->openRecordset(
        "Select BankName,BankCode from BankMaster order by BankCode");
    addCodedItems(cmbBankName, *g.gRs1, "BankName", "BankCode");
    g.gRs1 = g.gConnection->openRecordset("Select Distinct Branch from Bank order by Branch");
    for (; !g.gRs1->eof(); g.gRs1->moveNext()) cmbBranch.addItem((*g.gRs1)["Branch"].text());
    g.gRs1->close();
}

// The cascade: leaving a list refills the one below it, whether or not its text changed.
void frmBank::cmbDistrict_LostFocus() {
    runListHandler(g, [this] {
        strDist = cmbDistrict.text();
        fillBlockList(g, cmbBlock, strDist);
    });
}

void frmBank::cmbBlock_LostFocus() {
    runListHandler(g, [this] {
        strBlock = cmbBlock.text();
        cmbGP.clear();
        fillGPList(g, cmbGP, listPart(strBlock, 1), listPart(strDist, 1));
    });
}

void frmBank::cmbGP_LostFocus() {
    runListHandler(g, [this] {
        strGP = cmbGP.text();
        cmbVill.clear();
        g.gRs1 = g.gConnection->openRecordset(
            "Select * from Village where GP_Code=? and District_Code=? and Block_Code=?",
            {listPart(strGP, 1), listPart(strDist, 1), listPart(strBlock, 1)});
        addCodedItems(cmbVill, *g.gRs1, "Village_Name", "Village_Code");
        g.gRs1->close();
    });
}

void frmBank::cmdSave_Click() {
    if (g.CheckBlank(*this) == -1) return;

    strDist = cmbDistrict.text();
    strBlock = cmbBlock.text();
    strGP = cmbGP.text();
    strVill = cmbVill.text();
    strBank = cmbBankName.text();
    std::string dist, block, gp, vill, bank;
    try {
        dist = codeOf(strDist);
        block = codeOf(strBlock);
        gp = codeOf(strGP);
        vill = codeOf(strVill);
        bank = codeOf(strBank);
    } catch (const NoCodePart&) {
        // Every part of the branch code is needed and must read back as it was written: a
        // text without its code, with an empty one or with a name holding "=" is refused, as
        // the lists report a text without its code.
        g.ShowSelectValue(std::current_exception());
        return;
    }

    strBankCode = dist + block + gp + vill + bank;
    // Found and written under one write lock: another program saving the same branch code in
    // between would otherwise add a second row, which the key refuses.
    db::Transaction save(*g.gConnection);
    g.gRs2 = g.gConnection->openRecordset("Select * from Bank where Bank_Code=?", {strBankCode},
                                          db::Cursor::Static, db::Lock::Optimistic);
    if (g.gRs2->eof()) {
        g.gRs2->addNew();
        g.gRs2->set("Bank_Code", strBankCode);
        g.gRs2->set("BankCode", bank);
    } else if ((*g.gRs2)["District_Code"].text() != dist ||
               (*g.gRs2)["Block_Code"].text() != block || (*g.gRs2)["GP_Code"].text() != gp ||
               (*g.gRs2)["Village_Code"].text() != vill) {
        // The codes run together without separators, so another place (GP 1 with village 12,
        // GP 11 with village 2) can give the same text: its branch must not be overwritten.
        save.rollback();
        g.gRs2->close();
        msgBox("Bank Code " + strBankCode +
                   " already belongs to this bank's branch at another village; the branch is "
                   "not saved",
               vbCritical, "Bank Code");
        return;
    }
    lblBankCode.caption = strBankCode;
    g.gRs2->set("Branch", Trim(cmbBranch.text()));
    g.gRs2->set("District_Code", dist);
    g.gRs2->set("Block_Code", block);
    g.gRs2->set("GP_Code", gp);
    g.gRs2->set("Village_Code", vill);
    g.gRs2->update();
    g.gRs2->close();
    save.commit();

    FillGrid();
    FillCombos();
    msgBox("Check the BankCode", vbInformation, "Bank Code");
    g.ClearForm(*this);
}

}  // namespace velk::registers
