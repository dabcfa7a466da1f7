// The group status synopsis through the robot: the one row of thirteen totals, "All", the page
// heading, the messages and their times, the golden page model.
#include "reports/consolidated/frmrptGrpDtls.h"
#include "reports/cons_fixture.h"
#include "reports/deVELK.h"
#include "reports/layouts.h"

namespace velk::testing {
namespace {

using reports::frmrptGrpDtls;

// totgrp, totmem, totmmem, totfmmem, totscmem, totstmem, totobcmem, totbplmem, totphmem,
// totfmgrp, totmgrp, totmxgrp, totnew
using Totals = std::vector<std::string>;

// Drives the group status window and checks the one row it writes to tmpgrpstat, the heading built
// from the list texts and the rptGrpStat page. Print saves the row, shows "Printing" and starts a
// 50 ms timer, and the report opens when the bar completes. Tests of the figures can therefore
// read the table straight after the click, while tests of the page must first advance the clock.
// The "All" option changes the area to every group and disables the lists, which stay disabled
// until the window is loaded again.
class Synopsis : public ConsReportTest {
protected:
    frmrptGrpDtls& open() {
        h.open("frmrptGrpDtls");
        return h.window<frmrptGrpDtls>();
    }
    // Takes the columns as the table declares them, so the expected lists depend on that order. A
    // Null is turned into the text NULL, which keeps a total that was not written from passing for
    // "0".
    std::vector<Totals> table() {
        std::vector<Totals> out;
        for (const auto& r : h.query("select * from tmpgrpstat")) {
            Totals t;
            for (const auto& v : r) t.push_back(v.value_or("NULL"));
            out.push_back(t);
        }
        return out;
    }
    // The timer here ticks every 50 ms, so the 101 ticks to completion take 5050 ms.
    void printAndWait(frmrptGrpDtls& f) {
        h.robot().click(f.cmdPrint);
        h.robot().advance(101 * 50);
    }
};

// The seven groups of district 01 by their District_Code column, RUPA included. The members are 10
// + 8 + 11 + 7 + 9 + 4 = 49, with KALI's empty count adding nothing. The groups by type give 3 + 1
// + 2 = 6 and not 7, because KALI's type 4 is in none of the three. New are ASHA, MALA, LATA and
// NITA.
const Totals kDistrict01 = {"7", "49", "15", "34", "7", "4", "7", "16", "4", "3", "1", "2", "4"};
// The same figures with OTHER of district 02 added: one more women's group with 12 members, and
// new because March 2008 lies after the clock's month.
const Totals kEveryGroup = {"8", "61", "15", "46", "11", "8", "11", "20", "8", "4", "1", "2", "5"};

TEST_F(Synopsis, OpensAsASeparateWindowWithTheListsFirstAndNothingChosen) {
    auto& f = open();
    EXPECT_EQ(f.kind(), ui::FormKind::Separate);
    EXPECT_EQ(f.caption, "Group Details");
    EXPECT_EQ(f.borderStyle, ui::BorderStyle::FixedDialog);
    EXPECT_FALSE(f.minButton || f.maxButton || f.showInTaskbar);
    EXPECT_EQ(f.width, 4815);
    EXPECT_EQ(f.height, 3570);
    EXPECT_EQ(f.Timer1.interval, 50);
    EXPECT_FALSE(f.Timer1.enabled);
    EXPECT_FALSE(f.ProgressBar1.enabled);
    EXPECT_TRUE(f.frOthers.enabled);
    EXPECT_EQ(f.optAllDist.caption, "All");
    EXPECT_TRUE(f.optAllDist.visible);
    EXPECT_FALSE(f.optAllDist.value());
    EXPECT_FALSE(f.optSpecificDist.visible);
    EXPECT_FALSE(f.optSpecificDist.value());
    expectFreshLists(f);
    EXPECT_FALSE(h.window("mdiVELK").findMenu("mnuCons")->visible);
    // Opening through the menu item must return the window already loaded, so the address is
    // compared with that of the first one.
    h.app().dispatch(h.window("mdiVELK").findMenu("mnuDBGPwise")->Click);
    EXPECT_EQ(&h.window<frmrptGrpDtls>(), &f);
    // The tab walk comes last because it changes the window: passing optAllDist chooses it and so
    // disables the frame with the lists.
    EXPECT_EQ(tabStops(f, 6), (std::vector<std::string>{"cmbDistrict", "cmbBlock", "cmbGP",
                                                        "cmbVill", "optAllDist", "cmdPrint"}));
    EXPECT_TRUE(f.optAllDist.value());  // reached by Tab: chosen, as a click would
    EXPECT_FALSE(f.frOthers.enabled);
}

TEST_F(Synopsis, CascadesTakeTheBlockCodeAloneAndTheGPCodeAloneAndAppend) { expectCascades(open()); }

// Men's, women's, mixed and type-4 groups; new on the clock's month (six months new, seven not,
// a later month new, none without a formation date); empty counts as 0.
TEST_F(Synopsis, OneRowOfThirteenTotalsForTheChosenArea) {
    auto& f = open();
    struct Case {
        const char *district, *block, *gp, *vill;
        Totals totals;
    };
    // Each case is printed over the row of the one before, so a table holding exactly one expected
    // row also shows that the old row was replaced. An area without groups still writes a row,
    // with thirteen zeros and no Null.
    const Case cases[] = {
        {"Bankura=01", "", "", "", kDistrict01},
        // ASHA, JABA, LATA by their Block_Code column.
        {"Bankura=01", "Onda=01", "", "", {"3", "27", "8", "19", "4", "2", "6", "8", "2", "2", "1", "0", "2"}},
        // MALA and KALI, a group of type 4 whose counts are empty but for 2 BPL members.
        {"Bankura=01", "Bishnupur=02", "Bishnupur GP=4", "Mouza B=2",
         {"2", "11", "5", "6", "3", "2", "1", "7", "2", "0", "0", "1", "1"}},
        {"Bankura=01", "Onda=01", "Ramsagar=2", "", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"Purulia=02", "", "", "", {"1", "12", "0", "12", "4", "4", "4", "4", "4", "1", "0", "0", "1"}},
    };
    for (const Case& c : cases) {
        h.robot().retype(f.cmbVill, c.vill);
        h.robot().retype(f.cmbGP, c.gp);
        h.robot().retype(f.cmbBlock, c.block);
        h.robot().retype(f.cmbDistrict, c.district);
        h.robot().click(f.cmdPrint);
        EXPECT_EQ(table(), std::vector<Totals>{c.totals}) << c.district << "|" << c.block;
    }
    // A second Print with the same choice gives the same single row.
    h.robot().click(f.cmdPrint);
    EXPECT_EQ(table().size(), 1u);
}

// Months are counted with both ends included: August to January makes six and is new, August to
// February makes seven and is not. The day plays no part, so ASHA, formed on 31 August, drops out
// on 1 February.
TEST_F(Synopsis, TheNewGroupBoundaryFollowsTheClocksMonth) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    // On 01/02/2008 ASHA (August) is seven months old, LATA (September) six.
    h.setClock(regional::DateTime{2008, 2, 1, 9, 0, 0});
    h.robot().click(f.cmdPrint);
    EXPECT_EQ(table()[0][12], "3");  // MALA, LATA, NITA
    // The last minute of January gives the same answer as the middle of the month, so the boundary
    // lies at the change of month.
    h.setClock(regional::DateTime{2008, 1, 31, 23, 59, 0});
    h.robot().click(f.cmdPrint);
    EXPECT_EQ(table()[0][12], "4");  // ASHA too
    // The window keeps the figures as numbers beside the saved row, and both must agree.
    EXPECT_EQ(f.totals().totnew, 4);
}

// "All" affects the counting but not the heading. The totals include OTHER of district 02, while
// the page still names Bankura from the text left in the disabled list.
TEST_F(Synopsis, AllAfterADistrictCountsEveryGroupDisablesTheListsAndKeepsTheHeading) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.optAllDist);
    EXPECT_TRUE(f.optAllDist.value());
    EXPECT_FALSE(f.frOthers.enabled);
    EXPECT_FALSE(f.cmbBlock.usable());
    EXPECT_EQ(f.cmbDistrict.text(), "Bankura=01");
    EXPECT_EQ(f.cmbBlock.listCount(), 3);  // the district was left
    printAndWait(f);
    EXPECT_EQ(table(), std::vector<Totals>{kEveryGroup});
    EXPECT_EQ(texts(), (std::vector<std::string>{"Printing", "Showing Details"}));
    const report::Document* d = h.report("rptGrpStat");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->contains("Details of BANKURA District "));
    EXPECT_FALSE(f.frOthers.enabled);  // for the rest of the window's life
    // Loaded afresh, the lists are usable again and "All" is not chosen.
    h.robot().close(f);
    auto& again = open();
    EXPECT_TRUE(again.frOthers.enabled);
    EXPECT_FALSE(again.optAllDist.value());
}

// Without "All" this text would be refused for having no "=". With it Print goes on, and the
// heading takes the whole text in capitals.
TEST_F(Synopsis, AllSkipsTheListCheck) {
    auto& f = open();
    h.robot().retype(f.cmbDistrict, "bankura");  // no "="; the name is the whole text
    h.robot().click(f.optAllDist);
    h.app().clearMessages();  // leaving the list showed "Select Value"
    h.robot().click(f.cmdPrint);
    EXPECT_EQ(texts(), std::vector<std::string>{"Printing"});
    EXPECT_EQ(table(), std::vector<Totals>{kEveryGroup});
    EXPECT_EQ(f.heading(), "Details of BANKURA District ");
}

TEST_F(Synopsis, WithoutAllATextWithoutCodeOrNoTextAtAllIsRefusedAndNothingChanges) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    printAndWait(f);
    ASSERT_EQ(table(), std::vector<Totals>{kDistrict01});
    // Closed so that the last check, which expects no report, can tell whether a refused Print
    // opened one.
    h.robot().close(h.window("rptGrpStat"));
    // An empty district with the other lists empty is refused as well, unlike in the savings
    // window, where it stands for the working district.
    for (const char* district : {"", "Bankura"}) {
        h.robot().retype(f.cmbDistrict, district);
        h.robot().focus(f.cmbVill);  // leaving the district says "Select Value" too; the village nothing
        h.app().clearMessages();
        h.robot().click(f.cmdPrint);
        EXPECT_EQ(texts(), std::vector<std::string>{"Select Value"}) << district;
        EXPECT_EQ(h.messages()[0].icon, vbCritical);
        EXPECT_EQ(h.messages()[0].title, "");
        EXPECT_EQ(table(), std::vector<Totals>{kDistrict01});
    }
    h.robot().advance(20000);
    EXPECT_EQ(h.report("rptGrpStat"), nullptr);
}

// Each filled list adds its own piece, made of the name before the "=" in capitals. The pieces
// carry a space at both ends, hence the double spaces where two meet, and "ONDA GP GP" comes from
// a name that already ends in GP. A block or GP without a district passes the list check and gives
// a heading without "Details".
TEST_F(Synopsis, TheHeadingIsBuiltFromTheListTextsAsTheyStand) {
    auto& f = open();
    struct Case {
        const char *district, *block, *gp, *vill, *heading;
    };
    const Case cases[] = {
        {"Bankura=01", "", "", "", "Details of BANKURA District "},
        {"Bankura=01", "Onda=01", "", "", "Details of BANKURA District  of ONDA Block "},
        {"Bankura=01", "Onda=01", "Onda GP=1", "Mouza A=1",
         "Details of BANKURA District  of ONDA Block  of ONDA GP GP  of MOUZA A village "},
        {"", "Onda=01", "", "", " of ONDA Block "},
        {"", "", "Onda GP=1", "", " of ONDA GP GP "},
    };
    for (const Case& c : cases) {
        h.robot().retype(f.cmbVill, c.vill);
        h.robot().retype(f.cmbGP, c.gp);
        h.robot().retype(f.cmbBlock, c.block);
        h.robot().retype(f.cmbDistrict, c.district);
        printAndWait(f);
        // The same text is checked in three places: in the window, in the label of the report
        // layout and as the first item on the page.
        EXPECT_EQ(f.heading(), c.heading);
        EXPECT_EQ(reports::LayoutOf(h.app(), "rptGrpStat").section("Section2").control("lblDtls").caption,
                  c.heading);
        const report::Document* d = h.report("rptGrpStat");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->texts(0).front(), c.heading);
    }
}

// "All" needs no list text, so the heading can be empty. The page then begins with the first
// column caption, and 61 members show that every group was counted.
TEST_F(Synopsis, AllStraightAfterOpeningGivesAnEmptyHeading) {
    auto& f = open();
    h.robot().click(f.optAllDist);
    printAndWait(f);
    EXPECT_EQ(f.heading(), "");
    const report::Document* d = h.report("rptGrpStat");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->texts(0).front(), "Tot Grp");  // no heading item
    EXPECT_TRUE(d->contains("61"));
}

TEST_F(Synopsis, MessagesAndTimesOnTheClockThenTheReport) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    std::vector<Totals> atBox;  // the row is saved before the box shows
    // Captures the table while "Printing" is open. The hook is removed after the click so that the
    // second box does not read the table again.
    clocked->onBox = [&](const ui::Message&) { atBox = table(); };
    const long long t0 = h.app().millis();
    h.robot().click(f.cmdPrint);
    clocked->onBox = nullptr;
    EXPECT_EQ(atBox, std::vector<Totals>{kDistrict01});
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Printing");
    EXPECT_EQ(h.messages()[0].icon, 0);
    EXPECT_EQ(h.messages()[0].buttons, vbOKOnly);
    EXPECT_EQ(h.messages()[0].title, "prjVELK");
    // The report command has already run when Print returns, although the page opens 5050 ms
    // later.
    EXPECT_TRUE(reports::deVELKOf(h.app()).result("comGrpStat"));
    EXPECT_EQ(f.height, 4095);
    EXPECT_TRUE(f.Timer1.enabled);
    EXPECT_TRUE(f.ProgressBar1.enabled);
    h.robot().advance(5000);
    EXPECT_EQ(f.ProgressBar1.value(), 100);
    EXPECT_EQ(h.report("rptGrpStat"), nullptr);
    h.robot().advance(50);
    ASSERT_EQ(clocked->shown.size(), 2u);
    EXPECT_EQ(clocked->shown[0], (std::pair<std::string, long long>{"Printing", t0}));
    EXPECT_EQ(clocked->shown[1], (std::pair<std::string, long long>{"Showing Details", t0 + 5050}));
    EXPECT_EQ(h.messages()[1].icon, vbInformation);
    EXPECT_EQ(h.messages()[1].title, "Details");
    // Completion puts the window back to the height it had on opening, whereas the savings window
    // keeps its taller one.
    EXPECT_EQ(f.height, 3570);
    EXPECT_FALSE(f.Timer1.enabled);
    EXPECT_EQ(f.ProgressBar1.value(), 0);
    const report::Document* d = h.report("rptGrpStat");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "Details of Group Status");
    EXPECT_TRUE(d->landscape);
    EXPECT_EQ(h.window("rptGrpStat").windowState, ui::WindowState::Maximized);
    // The headings above their figures, in the column order.
    std::vector<std::string> want = {"Details of BANKURA District "};
    for (const char* c : {"Tot Grp", "Tot Mem", "Male mem", "Fem Mem", "SC Mem", "ST Mem", "OBC Mem",
                          "BPL Mem", "PH Mem", "FM Grp", "M Grp", "MX Grp", "New Grp"})
        want.push_back(c);
    for (const auto& v : kDistrict01) want.push_back(v);
    EXPECT_EQ(d->texts(0), want);
    h.robot().advance(20000);
    EXPECT_EQ(h.messages().size(), 2u);
}

// The bar keeps its 30 ticks through the second Print, and 71 more complete the run once. Row and
// heading both belong to the second choice. After the third Print the window is closed at ten
// ticks, so no further "Showing Details" follows.
TEST_F(Synopsis, PrintWhileTheBarRunsGoesOnAndClosingStopsTheTimer) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.cmdPrint);
    h.robot().advance(30 * 50);
    choose(f.cmbBlock, "Onda=01");
    h.robot().click(f.cmdPrint);
    EXPECT_EQ(f.ProgressBar1.value(), 30);
    EXPECT_EQ(table()[0][0], "3");
    h.robot().advance(71 * 50);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Printing", "Printing", "Showing Details"}));
    EXPECT_TRUE(h.report("rptGrpStat")->contains("Details of BANKURA District  of ONDA Block "));
    h.robot().click(f.cmdPrint);
    h.robot().advance(10 * 50);
    h.robot().close(f);
    h.robot().advance(20000);
    EXPECT_EQ(texts(3), std::vector<std::string>{"Printing"});
}

// The trigger is set after a first good Print, so there is a row to lose. Finding the totals of
// the whole district afterwards, and not those of Onda, shows that the failed write left the
// earlier row in place.
TEST_F(Synopsis, AFailingWriteKeepsThePreviousRowAndSaysWhy) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.cmdPrint);
    h.exec("create trigger refuse before insert on tmpgrpstat begin select raise(abort, 'the disk is full'); end");
    choose(f.cmbBlock, "Onda=01");
    h.app().clearMessages();
    h.robot().click(f.cmdPrint);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_NE(h.messages()[0].text.find("the disk is full"), std::string::npos);
    EXPECT_EQ(table(), std::vector<Totals>{kDistrict01});
}

// One row of totals fits on one page. The golden text is taken with district and block both
// chosen, so that it covers a heading of two pieces.
TEST_F(Synopsis, PageModelMatchesItsGoldenText) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    choose(f.cmbBlock, "Onda=01");
    printAndWait(f);
    const report::Document* d = h.report("rptGrpStat");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pageCount(), 1);
    expectGolden(d->toText(), "cons_stat_rptGrpStat.golden");
}

}  // namespace
}  // namespace velk::testing
