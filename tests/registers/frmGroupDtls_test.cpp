/*
 * Plays sessions in the frmGroupDtls window and checks its boxes, lists and messages together with
 * the GroupDtls rows that result. In New mode a save builds the group code from district, block
 * and serial; in Existing mode a code is picked, Find loads its row and a save updates that row.
 * Most tests change a few fields of a default GroupInput and pass it to saveNew, which enters it,
 * saves and returns the message shown. The lists depend on each other, so district, block, GP and
 * village have to be chosen in that order, and a change of mode back to New clears the window.
 */
#include "registers/frmGroupDtls.h"

#include <array>
#include <functional>

#include "group_fixture.h"

namespace velk::testing {
namespace {

using registers::frmGroupDtls;

class frmGroupDtlsTest : public GroupTest {};

TEST_F(frmGroupDtlsTest, OpensInNewModeWithTheWorkingDistrictAndEverySHPI) {
    auto& f = open();
    EXPECT_EQ(f.caption, "Group Details");
    EXPECT_EQ(f.width, 15000);
    EXPECT_EQ(f.height, 9000);
    EXPECT_TRUE(f.keyPreview);
    EXPECT_TRUE(f.optNew.value());
    EXPECT_FALSE(f.optExt.value());
    // In New mode the code box shows "0" and is disabled, because the real code is made only when
    // the group is saved. Find is disabled too, as there is no existing group to load.
    EXPECT_EQ(f.txtGrpCode.text(), "0");
    EXPECT_FALSE(f.txtGrpCode.enabled);
    EXPECT_FALSE(f.cmdFind.enabled);
    EXPECT_FALSE(f.txtDRDCID.enabled);
    EXPECT_EQ(f.cmbDist.items(), (std::vector<std::string>{"Bankura=01"}));
    EXPECT_EQ(f.cmbType.items(),
              (std::vector<std::string>{"Male Group=1", "Female Group=2", "Mixed Group=3"}));
    EXPECT_EQ(f.cmbFormed.items().at(1), "SHPI=002");
    EXPECT_EQ(f.cmbNGO.items(), (std::vector<std::string>{"Seva=01SHPI1", "Disha=02SHPI1"}));
    EXPECT_EQ(f.cmbBkVill.items(), (std::vector<std::string>{"Y", "N"}));
    EXPECT_EQ(f.SSTab1.items(), (std::vector<std::string>{"General Details"}));
    EXPECT_EQ(f.txtSansadNo.toolTip, "Sansad No shoul be Roman No");
    // Mandatory labels in red, the others in the normal colour; the total in blue.
    EXPECT_EQ(f.lblGrpName.foreColor, 0xFF0000u);
    // The colours are written as red, green, blue. In the blue, green, red order of a Windows
    // COLORREF these same values would swap red and blue.
    EXPECT_EQ(f.lblSavMem.foreColor, 0xFF0000u);
    EXPECT_EQ(f.lblBkVill.foreColor, 0xFF0000u);
    EXPECT_FALSE(f.lblGrpCode.foreColor.has_value());
    EXPECT_FALSE(f.lblNGO.foreColor.has_value());
    EXPECT_EQ(f.txtTotMem.foreColor, 0x0000FFu);
    // The total is locked because the window works it out from the men's and women's boxes.
    EXPECT_TRUE(f.txtTotMem.locked);
}

// The formation date opens at the clock's date; clearing the window for a new group keeps it.
TEST_F(frmGroupDtlsTest, TheFormationDateOpensAtTodaysDate) {
    // The clock stands at 21:40 but the expected value has no time, which shows that only the day
    // is taken from it.
    h.setClock(regional::DateTime{2026, 12, 26, 21, 40, 0});
    auto& f = open();
    EXPECT_EQ(f.dtpFormDt.value(), (regional::DateTime{2026, 12, 26}));
    h.robot().setDate(f.dtpFormDt, {2020, 5, 17});
    // New is already chosen at the start, so going to Existing and back is what makes a real
    // change of mode and clears the window.
    h.robot().click(f.optExt);
    h.robot().click(f.optNew);
    EXPECT_EQ(f.dtpFormDt.value(), (regional::DateTime{2020, 5, 17}));
}

TEST_F(frmGroupDtlsTest, MenuCommandShowsBothWarningsAndSetsAllModeWhenTheMenuExists) {
    // The main window's command is built with the core; until then the window opens directly.
    if (!h.app().isRegistered("mdiVELK")) GTEST_SKIP() << "main window not built yet";
    h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
    // Messages from the login are dropped here, so that the count of two below covers the menu
    // command alone.
    h.app().clearMessages();
    h.menu("mnuGrpDtls");
    ASSERT_EQ(h.messages().size(), 2u);
    EXPECT_EQ(h.messages()[0].text,
              "Red fields are mandatory, if there is no data related to mandatory fields then "
              "\r\n mention N/M for character values and 0 for numerical values");
    EXPECT_EQ(h.messages()[1].text,
              "Select the data from the list where list is available; Don't write any "
              "character or number  \r\n where list is available ");
    for (const auto& m : h.messages()) {
        EXPECT_EQ(m.title, "WARNING!!!");
        EXPECT_EQ(m.icon, vbCritical);
    }
    EXPECT_TRUE(h.isOpen("frmGroupDtls"));
    EXPECT_EQ(h.connect().strGrpPopMode, "All");
}

// Codes: district code, block code and the next serial of that district and block.
TEST_F(frmGroupDtlsTest, NewCodesNumberPerDistrictAndBlock) {
    // A code is the district code, the block code and an unpadded serial: 01, 01 and 1 give 01011,
    // and serial 10 gives 010110. As text 01019 sorts after 010110, so a text comparison would
    // offer serial 10 a second time; compared as numbers the next serial is 11.
    struct Case {
        const char* what;
        std::vector<std::array<const char*, 3>> existing;  // code, district, block
        std::string block;                                 // list text of the chosen block
        std::string code;
    } cases[] = {
        {"first group of the block", {}, "Onda=01", "01011"},
        {"after serial 9 comes 10", {{"01019", "01", "01"}, {"01012", "01", "01"}}, "Onda=01",
         "010110"},
        {"serials compare as numbers", {{"010110", "01", "01"}, {"01019", "01", "01"}},
         "Onda=01", "010111"},
        {"other blocks do not count", {{"01027", "01", "02"}, {"02015", "02", "01"}}, "Onda=01",
         "01011"},
        {"second block numbers on its own", {{"01011", "01", "01"}}, "Bishnupur=02", "01021"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.exec("delete from GroupDtls");
        for (const auto& e : c.existing) group(e[0], e[1], e[2]);
        auto& f = open();
        GroupInput in;
        in.block = c.block;
        // The default GP and village belong to block 01. Block 02 has its own lists, so the names
        // chosen from them must change along with the block.
        if (c.block == "Bishnupur=02") {
            in.gp = "Bishnupur GP=2";
            in.vill = "Mouza B=2";
        }
        EXPECT_EQ(saveNew(f, in), "The Details of groupID " + c.code + "  inserted Successfully");
        EXPECT_EQ(h.messages().back().title, "New Group Details");
        EXPECT_EQ(h.messages().back().icon, vbInformation);
        // The block code is the last two characters of the list text, so "Bishnupur=02" is
        // compared as 02.
        EXPECT_EQ(row(c.code)["Block_Code"], c.block.substr(c.block.size() - 2));
        EXPECT_EQ(groups(), c.existing.size() + 1);
    }
}

// A group moved to another block keeps its code; the serial its old block would give next
// is skipped, never overwritten.
TEST_F(frmGroupDtlsTest, GeneratedCodeInUseIsSkippedNotOverwritten) {
    group("01011", "01", "01", "FIRST");
    group("01012", "01", "02", "MOVED");  // registered in block 01, since moved to block 02
    auto& f = open();
    // The only group still in block 01 has serial 1, so 01012 is tried first. The moved group
    // holds that code, and the search goes on to 01013.
    EXPECT_EQ(saveNew(f), "The Details of groupID 01013  inserted Successfully");
    EXPECT_EQ(row("01012")["Group_Name"], "MOVED");
    EXPECT_EQ(row("01012")["Block_Code"], "02");
    EXPECT_EQ(row("01013")["Group_Name"], "ASHA");
    EXPECT_EQ(groups(), 3u);
}

TEST_F(frmGroupDtlsTest, SaveWritesEveryColumnAndClearsTheWindow) {
    auto& f = open();
    saveNew(f);
    auto r = row("01011");
    // The whole row is compared as a map, so a column that is missing, added or filled from the
    // wrong box fails the test. TotMem is 10 because the default input has 4 men and 6 women.
    const std::map<std::string, std::string> expected = {
        {"Group_Code", "01011"}, {"DRDC_ID", "D-BAN"},     {"Group_Name", "ASHA"},
        {"Address", "MAIN ROAD"}, {"FormDate", "17/05/2020"}, {"RegnNo", "R-7"},
        {"SansadNo", "XIV"},     {"District_Code", "01"},   {"Block_Code", "01"},
        {"GP_Code", "1"},        {"Village_Code", "1"},     {"Form_Code", "002"},
        {"Stat_Code", "3"},      {"MMem", "4"},             {"WMem", "6"},
        {"SCMem", "2"},          {"STMem", "2"},            {"OBCMem", "2"},
        {"DisMem", "1"},         {"BPLMem", "3"},           {"MinrMem", "1"},
        {"Illt", "2"},           {"Pry", "3"},              {"V2X", "3"},
        {"AbvX", "2"},           {"TotMem", "10"},          {"SavprMem", "50"},
        {"NGO_Code", "01SHPI1"}, {"LeaderName", "RINA"},    {"Cashier", "MINA"},
        {"PhNo", "98300"},       {"BkVill", "Y"},           {"ClusterName", "EAST"},
        {"SubClusterName", "E1"},
    };
    EXPECT_EQ(r, expected);
    // The row helper gives the date as day/month/year, so the stored form is read here directly.
    // It is text with the year first, which also sorts in date order.
    EXPECT_EQ(*h.query("select typeof(FormDate) from GroupDtls").at(0).at(0), "text");
    EXPECT_EQ(*h.query("select FormDate from GroupDtls").at(0).at(0), "2020-05-17");
    // Cleared, code box "0", still in New mode; the date stays.
    EXPECT_EQ(f.txtGrpName.text(), "");
    EXPECT_EQ(f.cmbDist.text(), "");
    EXPECT_EQ(f.txtTotMem.text(), "");
    EXPECT_EQ(f.txtDRDCID.text(), "");
    EXPECT_EQ(f.txtGrpCode.text(), "0");
    EXPECT_TRUE(f.optNew.value());
    EXPECT_EQ(f.cmbDist.items().size(), 1u);
    EXPECT_EQ(f.dtpFormDt.date(), (regional::DateTime{2020, 5, 17}));
}

TEST_F(frmGroupDtlsTest, EmptyOptionalListsTakeTheirStandInValues) {
    auto& f = open();
    GroupInput in;
    in.ngo = "";
    in.bkVill = "";
    // A text of blanks alone counts as empty and is stored as "0", the same as the subcluster that
    // is really empty. The registration number has no such substitute and stays an empty string.
    in.cluster = "   ";
    in.subCluster = "";
    in.regn = "";
    saveNew(f, in);
    auto r = row("01011");
    EXPECT_EQ(r["NGO_Code"], "0SHPI0");
    EXPECT_EQ(r["BkVill"], "N");
    EXPECT_EQ(r["ClusterName"], "0");
    EXPECT_EQ(r["SubClusterName"], "0");
    EXPECT_EQ(r["RegnNo"], "");
}

TEST_F(frmGroupDtlsTest, DRDCIdIsTheDistrictsDRDCCodeOrTheDistrictCode) {
    auto& f = open();
    h.robot().pick(f.cmbDist, "Bankura=01");
    h.robot().tab();
    EXPECT_EQ(f.txtDRDCID.text(), "D-BAN");
    EXPECT_EQ(f.cmbBlock.items(), (std::vector<std::string>{"Onda=01", "Bishnupur=02"}));
    // With the DRDC row gone, leaving the district list again must fall back to the district code
    // 01. The changed result also shows that the lookup runs on each leave and does not reuse the
    // first answer.
    h.exec("delete from DRDC");
    h.robot().focus(f.cmbDist);
    h.robot().tab();
    EXPECT_EQ(f.txtDRDCID.text(), "01");
}

TEST_F(frmGroupDtlsTest, CascadesRefillTheListBelowAndRefuseTextsWithoutCode) {
    auto& f = open();
    auto& r = h.robot();
    // Leaving each list fills the one below it, so the order of these picks matters: the block
    // list depends on the district, the GP list on the block and the village list on the GP.
    choose(f.cmbDist, "Bankura=01");
    choose(f.cmbBlock, "Onda=01");
    choose(f.cmbGP, "Onda GP=1");
    r.focus(f.cmbVill);
    EXPECT_EQ(f.cmbGP.items(), (std::vector<std::string>{"Onda GP=1"}));
    EXPECT_EQ(f.cmbVill.items(), (std::vector<std::string>{"Mouza A=1"}));
    // A block text without its code: the GP list is emptied and "Select Value" shown.
    h.app().clearMessages();
    // The text has no equals sign and so no code to look up. Emptying the GP list keeps entries of
    // the previous block from being chosen under a block that is not valid.
    r.retype(f.cmbBlock, "ONDA");
    r.tab();
    EXPECT_TRUE(f.cmbGP.items().empty());
    EXPECT_EQ(f.cmbGP.text(), "");
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Select Value");
    EXPECT_EQ(h.messages()[0].icon, vbCritical);
    EXPECT_EQ(h.messages()[0].title, "");
}

// The tests of the counts against the total, in their order; only the first refusal shows.
TEST_F(frmGroupDtlsTest, CountsThatExceedTheTotalAreRefused) {
    // Each case alters a valid default group whose total is 4 + 6 = 10. A sum equal to the total
    // is allowed: castes of 4 + 3 + 3 make 10 and are saved, while 4 + 4 + 3 make 11 and are
    // refused. Education works the same way, with 2 + 3 + 3 + 2 accepted and 3 + 3 + 3 + 2
    // refused.
    struct Case {
        const char* what;
        std::function<void(GroupInput&)> set;
        std::string message;  // "" = saved
    } cases[] = {
        {"castes equal to the total", [](GroupInput& g) { g.sc = "4"; g.st = "3"; g.obc = "3"; },
         ""},
        {"castes over the total", [](GroupInput& g) { g.sc = "4"; g.st = "4"; g.obc = "3"; },
         "Summation of SC+ST+OBC is more than total member"},
        {"minority, BPL, disabled each equal to the total",
         [](GroupInput& g) { g.minority = "10"; g.bpl = "10"; g.dis = "10"; }, ""},
        {"minority over", [](GroupInput& g) { g.minority = "11"; },
         "Minority member is more than Total member"},
        {"BPL over", [](GroupInput& g) { g.bpl = "11"; }, "BPL member is more than Total member"},
        {"disabled over", [](GroupInput& g) { g.dis = "11"; },
         "Disabled member is more than Total member"},
        {"education equal", [](GroupInput& g) { g.illt = "2"; g.pry = "3"; g.v2x = "3"; g.abvx = "2"; },
         ""},
        {"education over", [](GroupInput& g) { g.illt = "3"; g.pry = "3"; g.v2x = "3"; g.abvx = "2"; },
         "Member Educational Qualification is more than Total member"},
        {"castes and BPL over: only the caste message",
         [](GroupInput& g) { g.sc = "9"; g.bpl = "12"; },
         "Summation of SC+ST+OBC is more than total member"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.exec("delete from GroupDtls");
        auto& f = open();
        GroupInput in;
        c.set(in);
        const std::string shown = saveNew(f, in);
        if (c.message.empty()) {
            EXPECT_EQ(groups(), 1u);
            EXPECT_EQ(shown, "The Details of groupID 01011  inserted Successfully");
        } else {
            EXPECT_EQ(shown, c.message);
            EXPECT_EQ(h.messages().back().title, "Wrong Value");
            EXPECT_EQ(h.messages().back().icon, vbCritical);
            // A single message shows that the save stops at the first test that fails. In the last
            // case the castes come to 9 + 2 + 2 = 13 and BPL is 12, yet only the caste message
            // appears.
            EXPECT_EQ(h.messages().size(), 1u);
            EXPECT_EQ(groups(), 0u);
            EXPECT_EQ(f.txtGrpName.text(), "ASHA");  // the window keeps its contents
            EXPECT_EQ(f.txtGrpCode.text(), "0");
        }
        // A refused save leaves its entries in the window, so it is closed to give the next case a
        // fresh one.
        h.robot().close(f);
    }
}

// Every numeric box given letters, blanks, 20 digits or a negative: refused with the save's
// message and nothing written, or stored as typed.
TEST_F(frmGroupDtlsTest, BadNumbersAreRefusedWithoutWritingAnything) {
    using Box = std::string GroupInput::*;
    // Pointers to members let one loop spoil a single field of an otherwise valid group, so a
    // refusal can only come from the box named in the trace.
    const std::pair<const char*, Box> boxes[] = {
        {"M", &GroupInput::m},       {"W", &GroupInput::w},     {"SC", &GroupInput::sc},
        {"ST", &GroupInput::st},     {"OBC", &GroupInput::obc}, {"Dis", &GroupInput::dis},
        {"BPL", &GroupInput::bpl},   {"Min", &GroupInput::minority},
        {"Illt", &GroupInput::illt}, {"Pry", &GroupInput::pry}, {"V2X", &GroupInput::v2x},
        {"AbvX", &GroupInput::abvx}, {"Sav", &GroupInput::sav},
    };
    const char* bad[] = {"ABC", "", "12345678901234567890", "4X"};
    for (const auto& [label, box] : boxes) {
        for (const char* value : bad) {
            SCOPED_TRACE(std::string(label) + " = '" + value + "'");
            auto& f = open();
            GroupInput in;
            in.*box = value;
            // A text that is no number counts as 0 in the total. With "ABC" for the men the total
            // is 0 + 6 = 6, and the default education sum of 10 would be refused first with "Wrong
            // Value". Zero in the other counts lets the save reach the check of the number itself.
            if (box == &GroupInput::m || box == &GroupInput::w) {
                // The total follows the men's and women's boxes; keep it a number.
                in.sc = in.st = in.obc = in.dis = in.bpl = in.minority = "0";
                in.illt = in.pry = in.v2x = in.abvx = "0";
            }
            saveNew(f, in);
            // Twenty digits in a box tested against the total is refused by that test.
            const bool compared = box != &GroupInput::m && box != &GroupInput::w &&
                                  box != &GroupInput::sav;
            // The other bad values pass the comparison with the total and are refused later, with
            // the general message. The men's, women's and savings boxes are not compared with the
            // total, so twenty digits there get the general message as well.
            if (compared && std::string(value).size() == 20) {
                EXPECT_EQ(h.messages().back().title, "Wrong Value");
            } else {
                EXPECT_EQ(h.messages().back().text, "Enter or Select value Properly");
                EXPECT_EQ(h.messages().back().title, "Error");
            }
            EXPECT_EQ(h.messages().back().icon, vbCritical);
            EXPECT_EQ(groups(), 0u);
            EXPECT_EQ(f.txtGrpName.text(), "ASHA");
            h.robot().close(f);
        }
    }
}

TEST_F(frmGroupDtlsTest, NegativeCountsAreStoredAsTyped) {
    auto& f = open();
    GroupInput in;
    // The caste sum is then -2 + 2 + 2 = 2, well under the total, so the negative count passes.
    // The savings value also shows that a fraction is kept.
    in.sc = "-2";
    in.sav = "-5.5";
    saveNew(f, in);
    EXPECT_EQ(row("01011")["SCMem"], "-2");
    EXPECT_EQ(row("01011")["SavprMem"], "-5.5");

    // Every count box on its own.
    using Box = std::string GroupInput::*;
    const std::pair<Box, const char*> boxes[] = {
        {&GroupInput::m, "MMem"},          {&GroupInput::w, "WMem"},
        {&GroupInput::sc, "SCMem"},        {&GroupInput::st, "STMem"},
        {&GroupInput::obc, "OBCMem"},      {&GroupInput::dis, "DisMem"},
        {&GroupInput::bpl, "BPLMem"},      {&GroupInput::minority, "MinrMem"},
        {&GroupInput::illt, "Illt"},       {&GroupInput::pry, "Pry"},
        {&GroupInput::v2x, "V2X"},         {&GroupInput::abvx, "AbvX"},
        {&GroupInput::sav, "SavprMem"},
    };
    for (const auto& [box, column] : boxes) {
        SCOPED_TRACE(column);
        // Removing the previous row brings the next serial back to 1, so each round can expect the
        // code 01011. The window itself is reused, because a successful save has cleared it.
        h.exec("delete from GroupDtls");
        GroupInput one;
        one.*box = "-3";
        // With -3 men the total is -3 + 6 = 3, and with -3 women it is 4 - 3 = 1. The default
        // castes add up to 6 and would be refused against either total, so the categories are set
        // to zero.
        if (box == &GroupInput::m || box == &GroupInput::w)  // a smaller total: no categories
            one.sc = one.st = one.obc = one.dis = one.bpl = one.minority = one.illt = one.pry =
                one.v2x = one.abvx = "0";
        EXPECT_EQ(saveNew(f, one), "The Details of groupID 01011  inserted Successfully");
        EXPECT_EQ(row("01011")[column], "-3");
    }
}

TEST_F(frmGroupDtlsTest, ListTextsWithoutCodeEndTheSaveWithItsMessage) {
    using List = std::string GroupInput::*;
    for (List list : {&GroupInput::type, &GroupInput::formed, &GroupInput::dist,
                      &GroupInput::ngo}) {
        auto& f = open();
        GroupInput in;
        in.*list = "NOCODE";
        saveNew(f, in);
        // Only the last message is checked, because leaving a list with a bad text can show a
        // message of its own before the save shows this one.
        EXPECT_EQ(lastText(), "Enter or Select value Properly");
        EXPECT_EQ(groups(), 0u);
        h.robot().close(f);
    }
}

TEST_F(frmGroupDtlsTest, TypeRuleZeroesTheOtherSexAndTheTotalFollowsTheWomensBox) {
    auto& f = open();
    auto& r = h.robot();
    // The rule for the type acts when a count box is left, not when the type is picked. With a
    // female group, 5 men turn into 0 as the focus moves on.
    r.pick(f.cmbType, "Female Group=2");
    r.retype(f.txtMMem, "5");
    r.tab();
    EXPECT_EQ(f.txtMMem.text(), "0");
    r.pick(f.cmbType, "Male Group=1");
    r.retype(f.txtMMem, "7");
    r.retype(f.txtWMem, "5");
    r.tab();
    EXPECT_EQ(f.txtWMem.text(), "0");
    // The women's count is set to zero before the total is worked out: 7 + 0 gives 7. In the
    // opposite order the total would be 12 and would disagree with the boxes.
    EXPECT_EQ(f.txtTotMem.text(), "7");
    r.pick(f.cmbType, "Mixed Group=3");
    r.retype(f.txtMMem, "7");
    r.retype(f.txtWMem, "5");
    r.tab();
    EXPECT_EQ(f.txtTotMem.text(), "12");
    r.retype(f.txtMMem, "9");
    r.tab();
    EXPECT_EQ(f.txtTotMem.text(), "12");  // recomputed only when the women's box is left
    // No type chosen: neither rule applies; a text that is no number counts 0.
    r.retype(f.cmbType, "");
    r.retype(f.txtMMem, " 3 ");
    r.retype(f.txtWMem, "X");
    r.tab();
    // The box keeps its blanks as typed, while the total reads it as 3 and adds 0 for the X.
    EXPECT_EQ(f.txtMMem.text(), " 3 ");
    EXPECT_EQ(f.txtTotMem.text(), "3");
}

TEST_F(frmGroupDtlsTest, SansadNumberTakesOnlyRomanLettersAndWarnsWhenLong) {
    auto& f = open();
    auto& r = h.robot();
    // Small letters are turned into capitals as they are typed, so a lower-case Roman number is
    // accepted.
    r.type(f.txtSansadNo, "xiv");
    EXPECT_EQ(f.txtSansadNo.text(), "XIV");
    EXPECT_TRUE(h.messages().empty());
    // Digits, other letters, the space and Backspace are refused alike.
    for (int key : {int('4'), int('A'), int(' '), vbKeyBack}) {
        h.app().clearMessages();
        r.focus(f.txtSansadNo);
        r.press(key);
        // A refused key must leave the earlier text untouched. That includes Backspace, so the
        // text does not get shorter.
        EXPECT_EQ(f.txtSansadNo.text(), "XIV");
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, "Press ONLY ROMAN COMBINATION");
        EXPECT_EQ(h.messages()[0].title, "Sansad No");
        EXPECT_EQ(h.messages()[0].icon, vbExclamation);
    }
    h.app().clearMessages();
    // XVIII has five letters and brings the warning, while XXX with three does not, though it
    // stands for the larger number.
    r.retype(f.txtSansadNo, "XVIII");
    r.tab();
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Sansad No will be between I to XXX");
    EXPECT_EQ(f.activeControl(), &f.cmbDist);  // a warning only: the focus moves on
    EXPECT_EQ(f.txtSansadNo.text(), "XVIII");
    r.retype(f.txtSansadNo, "XXX");  // (leaving the empty district list says "Select Value")
    h.app().clearMessages();
    r.tab();
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(frmGroupDtlsTest, BackwardVillageWarnsButLetsTheFocusGo) {
    // An empty text and a wrong single letter share one wording, and the longer YES gets another.
    // Y and N are the only texts here that pass without a message.
    struct Case { std::string text, message; } cases[] = {
        {"", "Select the proper value"}, {"YES", "Select the Value"},
        {"Q", "Select the proper value"}, {"Y", ""}, {"N", ""},
    };
    auto& f = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        h.app().clearMessages();
        h.robot().retype(f.cmbBkVill, c.text);
        h.robot().tab();
        EXPECT_EQ(f.activeControl(), &f.cmdSave);
        if (c.message.empty()) {
            EXPECT_TRUE(h.messages().empty());
        } else {
            ASSERT_EQ(h.messages().size(), 1u);
            EXPECT_EQ(h.messages()[0].text, c.message);
            EXPECT_EQ(h.messages()[0].title, "Wrong Value");
        }
        // The warning does not correct the entry: the wrong text is still in the box after the
        // focus has gone to Save.
        EXPECT_EQ(f.cmbBkVill.text(), c.text);
    }
}

TEST_F(frmGroupDtlsTest, EnterMovesToTheNextField) {
    auto& f = open();
    auto& r = h.robot();
    struct Case { ui::Control* from; ui::Control* to; } cases[] = {
        {&f.dtpFormDt, &f.txtGrpName},  // skips the disabled code box and Find
        {&f.txtGrpName, &f.cmbType},     {&f.txtPhNo, &f.txtMMem},
        {&f.txtSavMem, &f.txtTotMem},    {&f.cmbNGO, &f.cmbBkVill},
    };
    for (const auto& c : cases) {
        // Each pair starts with its own focus call, so a wrong move in one does not upset the
        // next.
        r.focus(*c.from);
        r.enter();
        EXPECT_EQ(f.activeControl(), c.to) << c.from->name();
    }
    // Passing the multi-line address with Enter adds no line break to it.
    r.type(f.txtAddress, "MAIN ROAD");
    r.enter();
    EXPECT_EQ(f.activeControl(), &f.txtRegnNo);
    EXPECT_EQ(f.txtAddress.text(), "MAIN ROAD");
    // The second pass starts with text already in the box, where a line break let through by Enter
    // would show up as a change.
    r.focus(f.txtAddress);
    r.enter();
    EXPECT_EQ(f.txtAddress.text(), "MAIN ROAD");
    // The total and the backward-village list have no such rule.
    r.focus(f.txtTotMem);
    r.enter();
    EXPECT_EQ(f.activeControl(), &f.txtTotMem);
    r.focus(f.cmbBkVill);
    r.enter();
    EXPECT_EQ(f.activeControl(), &f.cmbBkVill);
}

TEST_F(frmGroupDtlsTest, ClusterListsOfferTheValuesInUse) {
    group("01015", "01", "01");
    // Only group 01015 exists at this point, so the update without a where clause touches that
    // group alone.
    h.exec("update GroupDtls set ClusterName='WEST', SubClusterName='W2'");
    group("01016", "01", "01");
    h.exec("update GroupDtls set ClusterName='EAST', SubClusterName=NULL where Group_Code='01016'");
    auto& f = open();
    // The typed X shows that entering the list again both refills it and empties its text.
    h.robot().retype(f.cmbCluster, "X");
    h.robot().focus(f.cmbSUbCluster);
    h.robot().focus(f.cmbCluster);
    // WEST was stored first but comes second, so the values are sorted by name.
    EXPECT_EQ(f.cmbCluster.items(), (std::vector<std::string>{"EAST", "WEST"}));
    EXPECT_EQ(f.cmbCluster.text(), "");
    // The NULL subcluster of the second group appears as an empty entry, ahead of W2.
    EXPECT_EQ(f.cmbSUbCluster.items(), (std::vector<std::string>{"", "W2"}));
}

// New, then Existing: S opens the picker, Find loads every field, Save updates the same row.
TEST_F(frmGroupDtlsTest, ExistingGroupIsPickedFoundAndUpdatedInPlace) {
    auto& f = open();
    saveNew(f);
    auto& r = h.robot();
    r.click(f.optExt);
    EXPECT_EQ(f.txtGrpCode.text(), "");
    EXPECT_TRUE(f.txtGrpCode.enabled);
    EXPECT_TRUE(f.txtGrpCode.locked);
    EXPECT_TRUE(f.cmdFind.enabled);
    // The handler has to be in place before the S key is pressed, because the picker is modal and
    // the key press does not return until it has closed. The handler picks row 1, the first group
    // below the headings.
    r.onModal("frmGroupPop", [&] {
        auto& pop = h.window<registers::frmGroupPop>();
        r.clickCell(pop.GrdGroup, 1, 0);
    });
    r.focus(f.txtGrpCode);
    r.press(vbKeyS);
    EXPECT_EQ(f.txtGrpCode.text(), "01011");
    EXPECT_EQ(f.txtGrpName.text(), "");  // the code only; Find loads the rest
    EXPECT_FALSE(h.isOpen("frmGroupPop"));
    // A date other than the saved one is set first, so the check after Find proves that the stored
    // date was loaded and not just left in place.
    r.setDate(f.dtpFormDt, {2001, 1, 1});
    r.click(f.cmdFind);
    const std::pair<ui::Control*, std::string> shown[] = {
        {&f.txtGrpName, "ASHA"},      {&f.txtDRDCID, "D-BAN"},     {&f.dtpFormDt, "17/05/2020"},
        {&f.txtAddress, "MAIN ROAD"}, {&f.txtRegnNo, "R-7"},       {&f.txtMMem, "4"},
        {&f.txtWMem, "6"},            {&f.txtSCMem, "2"},          {&f.txtSTMem, "2"},
        {&f.txtOBCMem, "2"},          {&f.txtDisMem, "1"},         {&f.txtBPLMem, "3"},
        {&f.txtMinority, "1"},        {&f.txtIllt, "2"},           {&f.txtPry, "3"},
        {&f.txtV2X, "3"},             {&f.txtAbvX, "2"},           {&f.txtTotMem, "10"},
        {&f.txtSansadNo, "XIV"},      {&f.txtPhNo, "98300"},       {&f.cmbCluster, "EAST"},
        {&f.cmbSUbCluster, "E1"},     {&f.txtSavMem, "50"},        {&f.txtLeaderName, "RINA"},
        {&f.txtCashier, "MINA"},      {&f.cmbBkVill, "Y"},         {&f.cmbDist, "Bankura=01"},
        {&f.cmbBlock, "Onda=01"},     {&f.cmbGP, "Onda GP=1"},     {&f.cmbVill, "Mouza A=1"},
        {&f.cmbFormed, "SHPI=002"},   {&f.cmbType, "Mixed Group=3"}, {&f.cmbNGO, "Seva=01SHPI1"},
        {&f.txtGrpCode, "01011"},
    };
    for (const auto& [control, text] : shown) EXPECT_EQ(control->text(), text) << control->name();

    // Change the name and a count, then save: the same row, the code unchanged.
    r.retype(f.txtGrpName, "asha new");
    // Pasted text keeps its small letters, while typed names become capitals. The apostrophe and
    // the semicolon also check that the update stores the text as data.
    paste(f.txtLeaderName, "O'Neil; drop");
    r.retype(f.txtSavMem, "75");
    h.app().clearMessages();
    save(f);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "The Details ofASHA NEW group Updated Successfully");
    EXPECT_EQ(h.messages()[0].title, "Existing Group Details");
    EXPECT_EQ(groups(), 1u);
    auto updated = row("01011");
    EXPECT_EQ(updated["Group_Name"], "ASHA NEW");
    EXPECT_EQ(updated["LeaderName"], "O'Neil; drop");
    EXPECT_EQ(updated["SavprMem"], "75");
    EXPECT_EQ(updated["FormDate"], "17/05/2020");
    // A save in Existing mode puts "0" in the code box and stays in that mode, so another group
    // has to be picked before the next save.
    EXPECT_EQ(f.txtGrpCode.text(), "0");
    EXPECT_TRUE(f.optExt.value());
    EXPECT_EQ(f.txtGrpName.text(), "");
}

// Existing mode edits groups that exist: an empty code, the "0" a save leaves, or a code of no
// group is refused, and no row is added under it.
TEST_F(frmGroupDtlsTest, ExistingModeNeverAddsARowForACodeOfNoGroup) {
    group("01011", "01", "01", "ONE");
    auto& f = open();
    // The window is filled with a complete group before the change of mode, so the refusals below
    // can only be due to the code and not to an empty field.
    fill(f, GroupInput{});
    auto& r = h.robot();
    r.click(f.optExt);
    EXPECT_EQ(f.txtGrpName.text(), "ASHA");  // New -> Existing keeps what was typed
    struct Case { std::string code, message; } cases[] = {
        {"", "Press S fot Select Group Code"},
        {"0", "No group has the Group Code 0"},
        {"0101999", "No group has the Group Code 0101999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        f.txtGrpCode.setText(c.code);  // as a previous pick or save left it
        h.app().clearMessages();
        save(f);
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, c.message);
        EXPECT_EQ(h.messages()[0].title, "Select Group Code");
        // Both the row count and the stored name are checked: the first shows that no group was
        // added, the second that ASHA was not written over the existing group.
        EXPECT_EQ(groups(), 1u);
        EXPECT_EQ(row("01011")["Group_Name"], "ONE");
        // Find reports the same and changes nothing.
        h.app().clearMessages();
        r.click(f.cmdFind);
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, c.message);
        EXPECT_EQ(f.txtGrpName.text(), "ASHA");
    }
    // Back to New mode: the window is cleared, the code box "0" and disabled, Find disabled;
    // the date stays.
    r.click(f.optNew);
    EXPECT_EQ(f.txtGrpName.text(), "");
    EXPECT_EQ(f.cmbDist.text(), "");
    EXPECT_EQ(f.cmbDist.items().size(), 1u);
    EXPECT_EQ(f.txtGrpCode.text(), "0");
    EXPECT_FALSE(f.txtGrpCode.enabled);
    EXPECT_FALSE(f.txtGrpCode.locked);
    EXPECT_FALSE(f.cmdFind.enabled);
    // The date is the one fill entered, which shows that clearing the window on the way back to
    // New mode skips this field.
    EXPECT_EQ(f.dtpFormDt.date(), GroupInput{}.formDate);
}

// Empty columns and codes whose master rows are missing: substitutes, empty boxes and list
// texts, today's date; never a failure.
TEST_F(frmGroupDtlsTest, FindOnAGroupWithEmptyColumnsShowsSubstitutes) {
    h.setClock({2024, 3, 9, 11, 0, 0});
    // Columns that are not named here are NULL. GP 99 and the code NOSUCH have no master rows, so
    // there is no name to build a list text from and those lists stay empty.
    h.exec("insert into GroupDtls (Group_Code, District_Code, Block_Code, GP_Code, Form_Code, "
           "NGO_Code) values ('01017', '01', '01', '99', '002', 'NOSUCH')");
    auto& f = open();
    h.robot().click(f.optExt);
    // The code is set directly in place of using the picker, since the box is locked against
    // typing in Existing mode.
    f.txtGrpCode.setText("01017");
    h.app().clearMessages();
    h.robot().click(f.cmdFind);
    EXPECT_TRUE(h.messages().empty());
    // The substitute depends on the field: NA for the names and the address, 00 for the DRDC id, 0
    // for the savings and N for the backward village. Counts, phone and registration fields do not
    // share one, and those listed here stay empty.
    const std::pair<ui::Control*, std::string> shown[] = {
        {&f.txtGrpName, "NA"},     {&f.txtDRDCID, "00"},     {&f.dtpFormDt, "09/03/2024"},
        {&f.txtAddress, "NA"},     {&f.txtRegnNo, ""},       {&f.txtMMem, ""},
        {&f.txtTotMem, ""},        {&f.txtSansadNo, ""},     {&f.cmbCluster, ""},
        {&f.txtSavMem, "0"},       {&f.txtLeaderName, "NA"}, {&f.txtCashier, "NA"},
        {&f.cmbBkVill, "N"},       {&f.cmbDist, "Bankura=01"}, {&f.cmbBlock, "Onda=01"},
        {&f.cmbGP, ""},            {&f.cmbVill, ""},         {&f.cmbType, ""},
        {&f.cmbFormed, "SHPI=002"}, {&f.cmbNGO, ""},
    };
    for (const auto& [control, text] : shown) EXPECT_EQ(control->text(), text) << control->name();
}

TEST_F(frmGroupDtlsTest, FindLeavesTheSHPIEmptyUnlessFormedByAnSHPI) {
    auto& f = open();
    GroupInput in;
    in.formed = "Bank=003";
    saveNew(f, in);
    // The code is stored even though the group was formed by a bank. Find goes by the form code,
    // so with 003 the list stays empty while the column still holds its value; the groups formed
    // under 002 show it.
    EXPECT_EQ(row("01011")["NGO_Code"], "01SHPI1");
    h.robot().click(f.optExt);
    f.txtGrpCode.setText("01011");
    h.robot().click(f.cmdFind);
    EXPECT_EQ(f.cmbFormed.text(), "Bank=003");
    EXPECT_EQ(f.cmbNGO.text(), "");
}

// 10,000 typed letters, quotes, semicolons and other scripts: stored as entered (typed
// letters in capitals, pasted text as it was).
TEST_F(frmGroupDtlsTest, LongQuotedAndNonAsciiTextsAreStoredAsEntered) {
    auto& f = open();
    GroupInput in;
    // Typed small letters are stored as capitals, hence the N expected below. The registration
    // text is in a script without capitals and comes back unchanged.
    in.name = std::string(10000, 'n');
    in.cashier = std::string(10000, 'C');
    in.address = "12 \"station\" rd; 'east' -- %";
    in.leader = "d'souza";
    // Quotes and SQL words in a field must reach the database as plain data. The table can still
    // be read afterwards and holds one row, so none of this text was run as a statement.
    in.phone = "'; drop table GroupDtls; --";
    in.regn = "মহিলা সমিতি";
    in.cluster = "o'hara";
    fill(f, in);
    paste(f.txtSansadNo, "XIV'; --");  // a paste bypasses the Roman-key rule
    save(f);
    EXPECT_EQ(lastText(), "The Details of groupID 01011  inserted Successfully");
    auto r = row("01011");
    EXPECT_EQ(r["Group_Name"], std::string(10000, 'N'));
    EXPECT_EQ(r["Cashier"], in.cashier);
    EXPECT_EQ(r["Address"], "12 \"STATION\" RD; 'EAST' -- %");
    EXPECT_EQ(r["LeaderName"], "D'SOUZA");
    EXPECT_EQ(r["PhNo"], "'; DROP TABLE GROUPDTLS; --");
    EXPECT_EQ(r["RegnNo"], "মহিলা সমিতি");
    EXPECT_EQ(r["ClusterName"], "O'HARA");
    EXPECT_EQ(r["SansadNo"], "XIV'; --");
    EXPECT_EQ(groups(), 1u);
    // And Find shows them back.
    h.robot().click(f.optExt);
    f.txtGrpCode.setText("01011");
    h.robot().click(f.cmdFind);
    EXPECT_EQ(f.txtLeaderName.text(), "D'SOUZA");
    EXPECT_EQ(f.txtRegnNo.text(), "মহিলা সমিতি");
    EXPECT_EQ(f.txtGrpName.text().size(), 10000u);
}

// Every text box and typed list text holding 10,000 characters with quotes in them, pasted:
// stored whole, nothing cut, no query broken.
TEST_F(frmGroupDtlsTest, TenThousandCharactersWithQuotesInEveryTextAreStoredWhole) {
    auto& f = open();
    fill(f, GroupInput{});
    const std::pair<ui::Control*, const char*> texts[] = {
        {&f.txtGrpName, "Group_Name"}, {&f.txtAddress, "Address"},   {&f.txtRegnNo, "RegnNo"},
        {&f.txtPhNo, "PhNo"},          {&f.txtLeaderName, "LeaderName"},
        {&f.txtCashier, "Cashier"},    {&f.txtSansadNo, "SansadNo"},
        {&f.cmbCluster, "ClusterName"}, {&f.cmbSUbCluster, "SubClusterName"},
    };
    std::map<std::string, std::string> typed;
    char letter = 'a';
    for (const auto& [control, column] : texts) {
        // The five leading characters, 9994 letters and the closing quote make exactly 10,000. The
        // letter changes with each field, so a text stored in the wrong column would be noticed.
        std::string text = "'\";--" + std::string(9994, letter++) + "'";
        typed[column] = text;
        // The focus comes before the text because the cluster lists refill and empty themselves
        // when they receive it; set the other way round, the text would be lost.
        h.robot().focus(*control);
        // The cast gives null for a control that is not a text box, and the other branch then
        // treats it as a combo box without checking. The table above may therefore hold only these
        // two kinds.
        if (auto* box = dynamic_cast<ui::TextBox*>(control))
            box->setText(text);
        else
            static_cast<ui::ComboBox*>(control)->setText(text);
    }
    h.app().clearMessages();
    save(f);
    EXPECT_EQ(lastText(), "The Details of groupID 01011  inserted Successfully");
    auto r = row("01011");
    for (const auto& [column, text] : typed) {
        EXPECT_EQ(r[column].size(), 10000u) << column;
        EXPECT_EQ(r[column], text) << column;
    }
    EXPECT_EQ(groups(), 1u);
}

// Tab and Enter walk the whole tab order, with the masters chosen on the way.
TEST_F(frmGroupDtlsTest, TabAndEnterFollowTheWholeTabOrder) {
    auto& f = open();
    auto& r = h.robot();
    // This is the expected order from the chosen mode button to Save. The code box and Find are
    // left out because both are disabled in New mode and the focus passes over them.
    const std::vector<ui::Control*> order = {
        &f.optNew,      &f.dtpFormDt,   &f.txtGrpName,  &f.cmbType,     &f.cmbFormed,   &f.txtSansadNo,
        &f.cmbDist,     &f.cmbBlock,    &f.cmbGP,       &f.cmbVill,     &f.txtAddress,  &f.txtRegnNo,
        &f.txtPhNo,     &f.txtMMem,     &f.txtWMem,     &f.txtSCMem,    &f.txtSTMem,    &f.txtOBCMem,
        &f.txtDisMem,   &f.txtBPLMem,   &f.txtMinority, &f.txtIllt,     &f.txtPry,      &f.txtV2X,
        &f.txtAbvX,     &f.txtSavMem,   &f.txtTotMem,   &f.txtLeaderName, &f.txtCashier, &f.cmbCluster,
        &f.cmbSUbCluster, &f.cmbNGO,    &f.cmbBkVill,   &f.cmdSave,
    };
    for (bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "Tab");
        r.focus(f.optNew);
        // The loop stops one short of the end, since each step looks at the control after the
        // current one and Save has none in this list.
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            ui::Control* c = order[i];
            ASSERT_EQ(f.activeControl(), c) << "step " << i;
            // District, block and GP are picked on the way, so each list has its entries by the
            // time the walk reaches it.
            if (c == &f.cmbDist) r.pick(f.cmbDist, "Bankura=01");
            if (c == &f.cmbBlock) r.pick(f.cmbBlock, "Onda=01");
            if (c == &f.cmbGP) r.pick(f.cmbGP, "Onda GP=1");
            // These three controls do not move on with Enter, so the Enter round uses Tab for them
            // to carry on.
            const bool hasRule = c != &f.optNew && c != &f.txtTotMem && c != &f.cmbBkVill;
            if (enter && hasRule) r.enter();
            else r.tab();
            EXPECT_EQ(f.activeControl(), order[i + 1]) << "after " << c->name() << " on " << (f.activeControl() ? f.activeControl()->name() : "nothing");
            // After a failed step the focus is put where it should have gone. Otherwise the
            // assertion at the top of the loop would end the test, and later steps would go
            // unchecked.
            if (f.activeControl() != order[i + 1]) r.focus(*order[i + 1]);
        }
    }
}

// Back into the mode buttons with Shift+Tab (New mode) or Tab round the window (Existing mode):
// the focus lands on the button already chosen, and what the user typed stays.
TEST_F(frmGroupDtlsTest, TabBackIntoTheChosenModeKeepsWhatWasTyped) {
    auto& f = open();
    auto& r = h.robot();
    r.type(f.txtGrpName, "asha sangha");
    // Two steps back are needed, from the name to the date and from there to the mode buttons.
    r.shiftTab();
    r.shiftTab();
    ASSERT_EQ(f.activeControl(), &f.optNew);
    EXPECT_TRUE(f.optNew.value());
    EXPECT_EQ(f.txtGrpName.text(), "ASHA SANGHA") << "New mode chosen again emptied the window";
    EXPECT_EQ(f.txtGrpCode.text(), "0");

    r.click(f.optExt);
    // The letter is added to the name already there, which gives ASHA SANGHAX. It also shows that
    // going from New to Existing did not empty the box.
    r.type(f.txtGrpName, "x");
    r.focus(f.cmdSave);
    r.tab();  // round the window into the group
    ASSERT_EQ(f.activeControl(), &f.optExt);
    EXPECT_EQ(f.txtGrpName.text(), "ASHA SANGHAX");
    EXPECT_TRUE(f.cmdFind.enabled);

    r.click(f.optNew);  // a real change of mode still empties the window
    EXPECT_EQ(f.txtGrpName.text(), "");
    EXPECT_EQ(f.txtGrpCode.text(), "0");
}

}  // namespace
}  // namespace velk::testing
