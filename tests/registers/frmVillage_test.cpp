/*
 * Drives the village window through a robot and checks the outcome in its controls, its messages
 * and the Village table. The fixture stores two districts with their blocks and GPs, and its
 * helpers enter a village in the order the window needs: name, district, block, GP, save. Each
 * list depends on the one before it, since leaving the district list fills the blocks and leaving
 * the block list fills the GPs. List texts have the form name=code, and the part after "=" is what
 * gets stored. The hidden code box carries the state between steps: a loaded row puts its code
 * there, while "0" makes the next save add a village.
 */
#include "registers/frmVillage.h"

#include "masters_support.h"

namespace velk::masters_test {
namespace {

using registers::frmVillage;

class frmVillageTest : public MasterTest {
protected:
    void SetUp() override {
        // The base class sets the working district 01, which decides what the district list
        // offers.
        MasterTest::SetUp();
        h.exec("insert into District values ('01','Bankura'), ('02','Purulia')");
        h.exec("insert into Block values ('02','Onda','01'), ('01','Chhatna','01'), "
               "('03','Hura','02')");
        // The columns are code, name, district, block, whereas Village rows end with GP, block,
        // district. GP 2 is stored before GP 1, so the lists can be seen to sort by themselves.
        h.exec("insert into GP values ('2','Saltora','01','02'), ('1','Nakaijuri','01','02'), "
               "('3','Jhantipahari','01','01'), ('4','Lakhanpur','02','03')");
    }
    frmVillage& open() {
        h.open("frmVillage");
        return h.window<frmVillage>();
    }
    // Through the cascades: the district, then the block (fills the GPs), then the GP.
    void choose(frmVillage& f, const std::string& block, const std::string& gp) {
        // This overload hides the two-argument choose of the base class. Each focus call leaves
        // the list just picked from, which fills the next one; without it the following pick would
        // find no item.
        h.robot().pick(f.cmbDistrict, "Bankura=01");
        h.robot().focus(f.cmbBlock);
        h.robot().pick(f.cmbBlock, block);
        h.robot().focus(f.cmbGP);
        h.robot().pick(f.cmbGP, gp);
    }
    void save(frmVillage& f, const std::string& name, const std::string& block = "Onda=02",
              const std::string& gp = "Saltora=2") {
        h.robot().retype(f.txVillName, name);
        choose(f, block, gp);
        h.robot().click(f.cmdSave);
    }
    std::vector<std::string> village(const std::string& code) {
        // The result reads name, GP, block, district, and is empty when no village has the code.
        return values("select Village_Name, GP_Code, Block_Code, District_Code from Village "
                      "where Village_Code = ?",
                      {code});
    }
};

TEST_F(frmVillageTest, OpensWithTheHiddenCodeBoxTheWorkingDistrictAndEveryVillage) {
    h.exec("insert into Village values ('1','Kusumkanali','2','02','01'), "
           "('2','Bararkuli','4','03','02')");
    auto& f = open();
    EXPECT_EQ(f.caption, "Village Master");
    EXPECT_EQ(f.width, 10665);
    EXPECT_EQ(f.height, 2985);
    EXPECT_FALSE(f.txtVillCode.visible);
    EXPECT_FALSE(f.Label1.visible);
    EXPECT_EQ(f.txtVillCode.text(), "");
    EXPECT_GE(f.grdVillDtls.left, f.width / 2 - 600);  // the grid takes the right half
    // Only the working district can be chosen, although the grid below also shows a village of
    // Purulia.
    EXPECT_EQ(f.cmbDistrict.items(), std::vector<std::string>{"Bankura=01"});
    EXPECT_EQ(f.activeControl(), &f.txVillName);
    EXPECT_EQ(cells(f.grdVillDtls),
              (std::vector<std::vector<std::string>>{
                  {"Village_Code", "Village_Name", "District_Name", "Block_Name", "GP_Name",
                   "District_Code", "Block_Code", "GP_Code"},
                  {"1", "Kusumkanali", "Bankura", "Onda", "Saltora", "01", "02", "2"},
                  {"2", "Bararkuli", "Purulia", "Hura", "Lakhanpur", "02", "03", "4"},
                  {"", "", "", "", "", "", "", ""}}));
}

TEST_F(frmVillageTest, TheGridIsOrderedByTheCodeAsText) {
    h.exec("insert into Village values ('2','B','2','02','01'), ('10','C','2','02','01'), "
           "('1','A','2','02','01'), ('11','D','2','02','01')");
    auto& f = open();
    // Codes are compared as text, so "10" and "11" come before "2". The heading and the closing
    // empty row are not part of the column.
    EXPECT_EQ(column(f.grdVillDtls, 0), (std::vector<std::string>{"1", "10", "11", "2"}));
}

TEST_F(frmVillageTest, CascadesFillBlocksThenTheGPsOfTheBlockLastLeft) {
    auto& f = open();
    for (int i = 0; i < 3; ++i) {  // each leave rebuilds the list: every block once
        h.robot().pick(f.cmbDistrict, "Bankura=01");
        h.robot().focus(f.txVillName);
    }
    h.robot().focus(f.cmbBlock);
    EXPECT_EQ(f.cmbBlock.listCount(), 2);
    h.robot().pick(f.cmbBlock, "Onda=02");
    h.robot().focus(f.cmbGP);
    EXPECT_EQ(f.cmbGP.items(), (std::vector<std::string>{"Nakaijuri=1", "Saltora=2"}));
    // Picking another block must replace the GPs of Onda, not add to them.
    h.robot().pick(f.cmbBlock, "Chhatna=01");
    h.robot().focus(f.cmbGP);
    EXPECT_EQ(f.cmbGP.items(), std::vector<std::string>{"Jhantipahari=3"});
    // Passing through the block list without a change rebuilds the same GPs, with no duplicate
    // entry.
    h.robot().focus(f.cmbBlock);
    h.robot().focus(f.cmbGP);
    EXPECT_EQ(f.cmbGP.items(), std::vector<std::string>{"Jhantipahari=3"});
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(frmVillageTest, CascadeRefusalsHaveTheirMessages) {
    struct Case {
        std::string district;  // typed into the district list, which is then left
        std::string block;     // typed into the block list, which is then left ("" to skip)
        std::string message, title;
        int icon;
    } cases[] = {
        {"", "", "Select District", "<app>", 0},
        {"Bankura", "", "Select District", "Wrong Value", vbCritical},
        {"Bankura=01", "Onda", "Select District", "Wrong Value", vbCritical},
        {"Bankura=01", "Onda=", "", "", 0},  // a code that matches no GP: an empty list
    };
    for (const Case& k : cases) {
        // The window is opened anew and unloaded for each case, so no list filled by an earlier
        // case can hide a refusal.
        auto& f = open();
        h.app().clearMessages();
        h.robot().retype(f.cmbDistrict, k.district);
        h.robot().focus(f.cmbBlock);
        // The first two cases stop at the district list, so that leaving the block list cannot add
        // a second message.
        if (!k.block.empty()) {
            h.robot().retype(f.cmbBlock, k.block);
            h.robot().focus(f.cmbGP);
        }
        if (k.message.empty()) {
            EXPECT_TRUE(h.messages().empty());
            EXPECT_TRUE(f.cmbGP.items().empty());
        } else {
            // "<app>" stands for the application title, which is read from the running
            // application.
            expectOneMessage(k.message, k.title == "<app>" ? h.app().title : k.title, k.icon,
                             k.district + "|" + k.block);
        }
        f.unload();
    }
}

TEST_F(frmVillageTest, LeavingTheBlockListBeforeTheDistrictListIsRefused) {
    auto& f = open();
    // The block text is well formed here, so the refusal comes from the missing district alone.
    h.robot().retype(f.cmbBlock, "Onda=02");
    h.robot().focus(f.cmbGP);
    EXPECT_EQ(last().text, "Select District");
    EXPECT_EQ(h.messages().back().title, "Wrong Value");
    EXPECT_TRUE(f.cmbGP.items().empty());
}

TEST_F(frmVillageTest, NewVillagesTakeTheNextSerialFoundNumerically) {
    // Codes are text but the largest is sought as a number. With 9 and 10 stored, a text
    // comparison would pick "9" and give 10 again; the numeric one gives 11.
    struct Case {
        std::string existing;
        std::vector<std::string> next;
    } cases[] = {
        {"", {"1", "2"}},
        {"('1'),('2'),('3'),('4'),('5'),('6'),('7'),('8'),('9')", {"10", "11"}},
        {"('9'),('10')", {"11", "12"}},
    };
    for (const Case& k : cases) {
        h.exec("delete from Village");
        // Only the code is filled in, so the search for the next serial has to work with rows
        // whose other columns are NULL.
        if (!k.existing.empty()) h.exec("insert into Village (Village_Code) values " + k.existing);
        auto& f = open();
        for (const std::string& code : k.next) {
            // The name is typed with blanks around it and must be stored without them.
            save(f, "  V " + code + " ");
            EXPECT_EQ(village(code), (std::vector<std::string>{"V " + code, "2", "02", "01"}));
            // The code box is back at "0", which lets the second save of the case add a village
            // instead of changing the first.
            EXPECT_EQ(f.txtVillCode.text(), "0");
            EXPECT_EQ(f.txVillName.text(), "");
            EXPECT_EQ(f.cmbGP.text(), "");
        }
        f.unload();
    }
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(frmVillageTest, AVillageMovedToAnotherGPKeepsItsCode) {
    h.exec("insert into Village values ('7','Kusumkanali','2','02','01')");
    auto& f = open();
    // Row 1 is the first data row. Loading it puts 7 in the hidden box, and that code makes the
    // later save update the row, so the count stays at 1.
    h.robot().clickCell(f.grdVillDtls, 1, 1);
    EXPECT_EQ(f.txtVillCode.text(), "7");
    EXPECT_EQ(f.txVillName.text(), "Kusumkanali");
    EXPECT_EQ(f.cmbDistrict.text(), "Bankura=01");
    EXPECT_EQ(f.cmbBlock.text(), "Onda=02");
    EXPECT_EQ(f.cmbGP.text(), "Saltora=2");
    choose(f, "Chhatna=01", "Jhantipahari=3");
    h.robot().click(f.cmdSave);
    EXPECT_EQ(count("Village"), 1);
    EXPECT_EQ(village("7"), (std::vector<std::string>{"Kusumkanali", "3", "01", "01"}));
    EXPECT_EQ(column(f.grdVillDtls, 4), std::vector<std::string>{"Jhantipahari"});
}

TEST_F(frmVillageTest, TheBlankCheckVisitsGPNameDistrictThenBlock) {
    // Each of the first four cases fills one more field, so the message shows which check comes
    // first: with all blank it is the GP, then the name. The next three have a list text without
    // "=", hence no code to take. The last is refused because "=" separates name and code in the
    // lists.
    struct Case {
        std::string gp, name, district, block, message, title;
    } cases[] = {
        {"", "", "", "", "Select Value", "Blank VAlue"},
        {"Saltora=2", "", "", "", "Enter Value", "Bank Value"},
        {"Saltora=2", "Kenjakura", "", "", "Select Value", "Blank VAlue"},
        {"Saltora=2", "Kenjakura", "Bankura=01", "", "Select Value", "Blank VAlue"},
        {"Saltora", "Kenjakura", "Bankura=01", "Onda=02", "Select Value", ""},
        {"Saltora=2", "Kenjakura", "Bankura", "Onda=02", "Select Value", ""},
        {"Saltora=2", "Kenjakura", "Bankura=01", "Onda", "Select Value", ""},
        {"Saltora=2", "Kenj=akura", "Bankura=01", "Onda=02", "A village name may not contain \"=\"",
         "Wrong Value"},
    };
    auto& f = open();
    for (const Case& k : cases) {
        h.app().clearMessages();
        // The texts are set directly, so combinations the cascade would not produce, such as a GP
        // without a district, reach the save.
        f.cmbGP.setText(k.gp);
        f.txVillName.setText(k.name);
        f.cmbDistrict.setText(k.district);
        f.cmbBlock.setText(k.block);
        // Blanking the box shows that the save itself writes "0", even when it then refuses.
        f.txtVillCode.setText("");
        h.robot().click(f.cmdSave);
        expectOneMessage(k.message, k.title, vbCritical, k.gp + "|" + k.name);
        EXPECT_EQ(f.txtVillCode.text(), "0");
    }
    EXPECT_EQ(count("Village"), 0);
}

TEST_F(frmVillageTest, OddNamesAreStoredAsTyped) {
    auto& f = open();
    int code = 0;
    for (const std::string& text : badTexts()) {
        h.robot().retype(f.txVillName, text);
        f.cmbDistrict.setText("Bankura=01");
        f.cmbBlock.setText("Onda=02");
        // The name part matches no stored GP, yet the save must take code 2 from behind the "=".
        // This works for each text because none of them contains that separator.
        h.robot().retype(f.cmbGP, text + "=2");  // an odd name part in the list too
        h.robot().click(f.cmdSave);
        // The table starts empty and each save adds one row, so the codes run 1, 2, 3 in step with
        // the counter.
        EXPECT_EQ(village(std::to_string(++code)),
                  (std::vector<std::string>{text, "2", "02", "01"}));
    }
    EXPECT_TRUE(h.messages().empty());
}

}  // namespace
}  // namespace velk::masters_test
