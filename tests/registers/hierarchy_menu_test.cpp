// The district, block, GP and village registers as a user reaches them: logged in, the working
// district chosen, each opened from its item of the Master menu; and who may save in them.
#include "registers/frmGP.h"
#include "registers/frmVillage.h"

#include "masters_support.h"

namespace velk::masters_test {
namespace {

TEST(HierarchyMenu, EachItemOpensItsWindowOnTheWorkingDistrict) {
    // The block window joins name and code with "-", the GP and village windows with "=". An empty
    // list text skips the check for the district window.
    struct Case {
        std::string item, window, caption, list;  // list: a control holding the district
    } cases[] = {
        {"mnuDistrict", "frmDistrict", "District Master", ""},
        {"mnuBlock", "frmBlock", "Block Master", "Bankura-01"},
        {"mnuGramPanchayat", "frmGP", "Gram Panchayat Master", "Bankura=01"},
        {"mnuVillage", "frmVillage", "Village Master", "Bankura=01"},
    };
    Harness h;
    // The places must exist before the login, since choosing the working district 01 is part of
    // it.
    h.exec("insert into District values ('01','Bankura'), ('02','Purulia')");
    h.exec("insert into Block values ('01','Chhatna','01')");
    h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
    for (const Case& k : cases) {
        h.menu(k.item);
        ASSERT_TRUE(h.isOpen(k.window)) << k.item;
        auto& f = h.window(k.window);
        EXPECT_EQ(f.caption, k.caption);
        EXPECT_EQ(f.control("cmdSave").property("Enabled"), "True");
        if (!k.list.empty()) {
            // Purulia is stored too, so a single entry proves that the list is limited to the
            // working district.
            EXPECT_EQ(f.control("cmbDistrict").items(), std::vector<std::string>{k.list});
        }
    }
}

// Saving districts, blocks and GPs is for the exact "Sadministrator" only, villages for every
// user; the grids still load a row into the boxes.
TEST(HierarchyDesignation, DecidesSaveInTheDistrictBlockAndGPWindowsOnly) {
    struct Case {
        std::string window, grid, codeBox, code;
    } windows[] = {{"frmDistrict", "grdDistMast", "txtDistCode", "01"},
                   {"frmBlock", "grdBlockDtls", "txtBlockCode", "01"},
                   {"frmGP", "grdGPDtls", "txtGPCode", "1"},
                   {"frmVillage", "grdVillDtls", "txtVillCode", "1"}};
    // The variants in other capitals check that the comparison is case-sensitive; the empty one
    // stands for a user without a designation.
    for (const std::string designation :
         {"Sadministrator", "Administrator", "User", "sadministrator", "SADMINISTRATOR", ""}) {
        // A new harness for each designation gives every round an empty database, so the fixed
        // codes inserted below cannot collide.
        Harness h;
        // Designation and district are set without a login, and before a window opens, because the
        // button state is checked right after opening.
        h.connect().strDesignation = designation;
        h.connect().strDistCode = "01";
        h.exec("insert into District values ('01','Bankura')");
        h.exec("insert into Block values ('01','Chhatna','01')");
        h.exec("insert into GP values ('1','Jhantipahari','01','01')");
        h.exec("insert into Village values ('1','Kenjakura','1','01','01')");
        for (const Case& k : windows) {
            auto& f = h.open(k.window);
            const bool mayEverSave = k.window == "frmVillage";
            EXPECT_EQ(f.control("cmdSave").property("Enabled"),
                      mayEverSave || designation == "Sadministrator" ? "True" : "False")
                << k.window << " " << designation;
            // Row 1 is the first data row. Its code must reach the box even where saving is
            // disabled, so such a user can still look at a record.
            h.robot().clickCell(static_cast<ui::Grid&>(f.control(k.grid)), 1, 0);
            EXPECT_EQ(f.control(k.codeBox).text(), k.code) << k.window << " " << designation;
        }
    }
}

TEST(HierarchyMenu, ASavedGPIsOfferedInTheVillageWindow) {
    Harness h;
    h.exec("insert into District values ('01','Bankura')");
    h.exec("insert into Block values ('01','Chhatna','01')");
    h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
    h.menu("mnuGramPanchayat");
    auto& gp = h.window<registers::frmGP>();
    h.robot().retype(gp.txGPName, "Jhantipahari");
    // Index 0 is enough because the list offers just the working district.
    h.robot().pick(gp.cmbDistrict, 0);
    // Moving the focus off the district list fills the block list, so it has to come before the
    // pick.
    h.robot().focus(gp.cmbBlock);
    h.robot().pick(gp.cmbBlock, "Chhatna=01");
    h.robot().click(gp.cmdSave);

    h.menu("mnuVillage");
    auto& v = h.window<registers::frmVillage>();
    h.robot().retype(v.txVillName, "Kenjakura");
    h.robot().pick(v.cmbDistrict, 0);
    h.robot().focus(v.cmbBlock);
    h.robot().pick(v.cmbBlock, "Chhatna=01");
    h.robot().focus(v.cmbGP);
    // The GP table was empty, so the GP saved above got code 1. It can be picked here only if the
    // village window reads the table after that save.
    h.robot().pick(v.cmbGP, "Jhantipahari=1");
    h.robot().click(v.cmdSave);
    // The row ties both windows together: the village takes its own first code 1 and, as GP_Code,
    // the 1 given by the GP window.
    EXPECT_EQ(h.query("select Village_Code, Village_Name, GP_Code, Block_Code, District_Code "
                      "from Village"),
              (std::vector<Row>{{"1", "Kenjakura", "1", "01", "01"}}));
    // Column 4 shows the GP name, which the grid has to look up through the stored code.
    EXPECT_EQ(v.grdVillDtls.textMatrix(1, 4), "Jhantipahari");
}

}  // namespace
}  // namespace velk::masters_test
