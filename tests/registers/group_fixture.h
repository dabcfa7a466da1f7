// A harness with the working district 01 and its masters (two blocks, a GP and a village in
// each, two SHPIs, a DRDC row), and helpers to fill the group register as a user would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "registers/frmGroupDtls.h"
#include "registers/frmGroupPop.h"
#include "support/cells.h"
#include "support/harness.h"

namespace velk::testing {

// What the user enters for one group; the defaults make a group the save accepts.
struct GroupInput {
    std::string name = "ASHA";
    std::string type = "Mixed Group=3";
    std::string formed = "SHPI=002";
    std::string sansad = "XIV";
    std::string dist = "Bankura=01", block = "Onda=01", gp = "Onda GP=1", vill = "Mouza A=1";
    std::string address = "MAIN ROAD", regn = "R-7", phone = "98300";
    std::string m = "4", w = "6", sc = "2", st = "2", obc = "2", dis = "1", bpl = "3",
                minority = "1", illt = "2", pry = "3", v2x = "3", abvx = "2", sav = "50";
    std::string leader = "RINA", cashier = "MINA", cluster = "EAST", subCluster = "E1";
    std::string ngo = "Seva=01SHPI1", bkVill = "Y";
    regional::DateTime formDate{2020, 5, 17};
};

class GroupTest : public ::testing::Test {
protected:
    Harness h;

    void SetUp() override {
        h.connect().strDistCode = "01";
        h.exec("insert into District (District_Code, District_Name) values "
               "('01','Bankura'), ('02','Purulia')");
        h.exec("insert into Block (Block_Code, Block_Name, District_Code) values "
               "('01','Onda','01'), ('02','Bishnupur','01'), ('01','Hura','02')");
        h.exec("insert into GP (GP_Code, GP_Name, District_Code, Block_Code) values "
               "('1','Onda GP','01','01'), ('2','Bishnupur GP','01','02')");
        h.exec("insert into Village (Village_Code, Village_Name, GP_Code, Block_Code, "
               "District_Code) values ('1','Mouza A','1','01','01'), "
               "('2','Mouza B','2','02','01')");
        h.exec("insert into NGO (NGO_Code, NGO_Name, District_Code, Block_Code) values "
               "('01SHPI1','Seva','01','01'), ('02SHPI1','Disha','02','01')");
        h.exec("insert into DRDC (DRDC_Code, District_Code) values ('D-BAN','01')");
    }

    registers::frmGroupDtls& open() {
        h.open("frmGroupDtls");
        return h.window<registers::frmGroupDtls>();
    }

    // Picks the item with this text, or types the text when no item has it (the list is
    // entered first, so that the cascade above it has filled it).
    void choose(ui::ComboBox& list, const std::string& text) {
        h.robot().focus(list);
        const auto items = list.items();
        if (!text.empty() && std::find(items.begin(), items.end(), text) != items.end())
            h.robot().pick(list, text);
        else
            h.robot().retype(list, text);
    }

    // Fills every field in tab order, as the user moves through the window.
    void fill(registers::frmGroupDtls& f, const GroupInput& in) {
        auto& r = h.robot();
        r.setDate(f.dtpFormDt, in.formDate);
        r.retype(f.txtGrpName, in.name);
        choose(f.cmbType, in.type);
        choose(f.cmbFormed, in.formed);
        r.retype(f.txtSansadNo, in.sansad);
        choose(f.cmbDist, in.dist);
        choose(f.cmbBlock, in.block);
        choose(f.cmbGP, in.gp);
        choose(f.cmbVill, in.vill);
        r.retype(f.txtAddress, in.address);
        r.retype(f.txtRegnNo, in.regn);
        r.retype(f.txtPhNo, in.phone);
        r.retype(f.txtMMem, in.m);
        r.retype(f.txtWMem, in.w);
        r.retype(f.txtSCMem, in.sc);  // leaving the women's box computes the total
        r.retype(f.txtSTMem, in.st);
        r.retype(f.txtOBCMem, in.obc);
        r.retype(f.txtDisMem, in.dis);
        r.retype(f.txtBPLMem, in.bpl);
        r.retype(f.txtMinority, in.minority);
        r.retype(f.txtIllt, in.illt);
        r.retype(f.txtPry, in.pry);
        r.retype(f.txtV2X, in.v2x);
        r.retype(f.txtAbvX, in.abvx);
        r.retype(f.txtSavMem, in.sav);
        r.retype(f.txtLeaderName, in.leader);
        r.retype(f.txtCashier, in.cashier);
        choose(f.cmbCluster, in.cluster);
        choose(f.cmbSUbCluster, in.subCluster);
        choose(f.cmbNGO, in.ngo);
        choose(f.cmbBkVill, in.bkVill);
    }

    // Focus, then put the text in at once, as a paste does (the robot types only the keys a
    // keyboard map knows; quotes and other scripts come in this way).
    void paste(ui::TextBox& box, const std::string& text) {
        h.robot().focus(box);
        box.setText(text);
    }

    void save(registers::frmGroupDtls& f) { h.robot().click(f.cmdSave); }

    // Saves a new group through the window; returns the confirmation text.
    std::string saveNew(registers::frmGroupDtls& f, const GroupInput& in = {}) {
        fill(f, in);
        h.app().clearMessages();
        save(f);
        return lastText();
    }

    // A group row arranged directly: code, district, block, name, SHPI.
    void group(const std::string& code, const std::string& dist, const std::string& block,
               const std::string& name = "G", const std::string& ngo = "0SHPI0",
               const std::string& formDate = "2020-01-01") {
        h.exec("insert into GroupDtls (Group_Code, District_Code, Block_Code, Group_Name, "
               "NGO_Code, FormDate) values (?,?,?,?,?,?)",
               {code, dist, block, name, ngo,
                formDate.empty() ? db::Value() : db::Value(formDate)});
    }

    // The row of a group, column name to text ("<null>" for NULL).
    std::map<std::string, std::string> row(const std::string& code) {
        std::map<std::string, std::string> out;
        auto conn = db::Connection::open(h.dbPath());
        auto rs = conn->openRecordset("select * from GroupDtls where Group_Code=?", {code});
        if (rs->eof()) return out;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const auto f = rs->field(i);
            out[f.name()] = f.isNull() ? "<null>" : f.text();
        }
        return out;
    }

    size_t groups() { return std::stoul(*h.query("select count(*) from GroupDtls").at(0).at(0)); }

    std::string lastText() const {
        return h.messages().empty() ? std::string() : h.messages().back().text;
    }

    static std::vector<std::vector<std::string>> cells(const ui::Control& grid) {
        return gridCells(grid);
    }
    // Column `col` of the data rows (between the heading row and the empty last row).
    static std::vector<std::string> column(const ui::Control& grid, int col) {
        std::vector<std::string> out;
        for (int r = 1; r + 1 < grid.rows(); ++r) out.push_back(grid.textMatrix(r, col));
        return out;
    }
};

}  // namespace velk::testing
