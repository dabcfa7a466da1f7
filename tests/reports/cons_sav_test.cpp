// The consolidated savings report through the robot: its lists, the work-table rows, the block
// totals, the messages and their times, the report type read again at completion, the golden
// page model.
#include "reports/consolidated/frmrptSav.h"
#include "reports/cons_fixture.h"
#include "reports/deVELK.h"
#include "reports/layouts.h"

namespace velk::testing {
namespace {

using reports::frmrptSav;

// Drives the savings window the way a user would and then reads back what it left behind: the rows
// of tmpGroupSav, the boxes shown and the rptDistrictwise page. A test picks an area and a type,
// clicks Print, which fills the table at once and starts the timer, and then moves the clock until
// the bar completes and the report opens. The lists, the district 01 login and the recording of
// boxes come from ConsReportTest. Time passes here through advance, so a check made before it sees
// the state while the bar is still running.
class SavingsReport : public ConsReportTest {
protected:
    frmrptSav& open() {
        h.open("frmrptSav");
        return h.window<frmrptSav>();
    }
    // Reading by rowid gives the rows in the order Print inserted them, so the tests pin the
    // sequence as well as the content. Null columns come back as empty optionals, distinct from
    // empty strings.
    std::vector<Row> rows() {
        return h.query("select Group_Code, Group_Name, SavAcNo, Bank_Name, Branch, SavBal, "
                       "District_Name, Block_Name from tmpGroupSav order by rowid");
    }
    // The dereference needs a non-null account number in each row, which holds for the SavApp rows
    // these tests insert.
    std::vector<std::string> accounts() {
        std::vector<std::string> out;
        for (const auto& r : h.query("select SavAcNo from tmpGroupSav order by rowid")) out.push_back(*r[0]);
        return out;
    }
    // The bar gains one per 80 ms tick. After 100 ticks it stands at 100, and the tick after that
    // completes the run, hence 101 * 80 = 8080 ms.
    void printAndWait(frmrptSav& f) {
        h.robot().click(f.cmdPrint);
        h.robot().advance(101 * 80);
    }
};

// Builds an expected row for comparison with rows(). A nullptr stands for a database Null and ""
// for an empty text, and the two do not compare equal, which is what the name look-up tests rely
// on.
Row row(std::initializer_list<const char*> v) {
    Row r;
    for (const char* s : v) r.push_back(s ? std::optional<std::string>(s) : std::nullopt);
    return r;
}

TEST_F(SavingsReport, OpensWithEmptyListsTheWorkingDistrictNoTypeAndTheBarOutOfView) {
    EXPECT_FALSE(h.app().find<frmrptSav>());
    auto& f = open();
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    EXPECT_EQ(f.caption, "Savings Report");
    EXPECT_EQ(f.borderStyle, ui::BorderStyle::FixedDialog);
    EXPECT_FALSE(f.minButton || f.maxButton || f.showInTaskbar);
    EXPECT_EQ(f.width, 4815);
    EXPECT_EQ(f.height, 3690);
    EXPECT_TRUE(f.frOthers.enabled);
    EXPECT_FALSE(f.Timer1.enabled);
    EXPECT_EQ(f.Timer1.interval, 80);
    EXPECT_FALSE(f.ProgressBar1.enabled);
    EXPECT_EQ(f.ProgressBar1.value(), 0);
    EXPECT_EQ(f.Frame2.caption, "Type of Report");
    EXPECT_EQ(f.optDistrict.caption, "Block Wise");
    EXPECT_EQ(f.optBankWise.caption, "Bank Wise");
    EXPECT_FALSE(f.optDistrict.value());
    EXPECT_FALSE(f.optBankWise.value());
    EXPECT_EQ(f.cmdPrint.caption, "");
    EXPECT_FALSE(f.cmdPrint.picture.empty());
    expectFreshLists(f);
    // Its menu item stays hidden; the item opens the one instance again unchanged.
    auto& mdi = h.window("mdiVELK");
    EXPECT_FALSE(mdi.findMenu("mnuCons")->visible);
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().focus(f.cmbBlock);
    // If this loaded a second window or reloaded the first, the block list would be empty again or
    // filled twice. The count of 3 below is what leaving the district once put there.
    h.app().dispatch(mdi.findMenu("mnuSavings")->Click);  // the hidden item's own handling
    EXPECT_EQ(&h.window<frmrptSav>(), &f);
    EXPECT_EQ(f.cmbBlock.listCount(), 3);
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(SavingsReport, TabGoesThroughTheListsTheOptionsThenPrint) {
    auto& f = open();
    // The walk starts at the district list, which has the focus after loading. The two options
    // take one stop between them, so optBankWise is not in the sequence.
    EXPECT_EQ(tabStops(f, 6), (std::vector<std::string>{"cmbDistrict", "cmbBlock", "cmbGP",
                                                        "cmbVill", "optDistrict", "cmdPrint"}));
    EXPECT_TRUE(f.optDistrict.value());  // an option reached by Tab is chosen
}

TEST_F(SavingsReport, CascadesAppendAndTakeTheBlockCodeAloneAndTheGPCodeAlone) {
    expectCascades(open());
}

// Seven of the ten accounts qualify: CC-1 and PF-1 are not of type SAV, and SB-31 belongs to
// district 02. Rows come out by group code and not by order of insertion, so LATA (0102003) stands
// before RUPA (0909001) although RUPA was inserted first.
TEST_F(SavingsReport, BlockWiseWritesOneRowPerSavingsAccountByThePositionsInTheGroupCode) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.optDistrict);
    h.robot().click(f.cmdPrint);
    // The group code's positions name the district and block; a look-up without a row gives an
    // empty name; the balance as read.
    const auto r = rows();
    // Stops the test here on a wrong count, since the lines below index up to r[6].
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0], row({"0101001", "ASHA", "SB-11", "STATE BANK", "Onda", "1000", "Bankura", "Onda"}));
    EXPECT_EQ(r[1], row({"0101002", "JABA", "SB-12", "UCO BANK", "Onda Bazar", "250.5", "Bankura", "Onda"}));
    EXPECT_EQ(r[2], row({"0102001", "MALA", "SB-21", "", "Bishnupur", "300", "Bankura", "Bishnupur"}));
    EXPECT_EQ(r[3], row({"0102001", "MALA", "SB-22", "", "Bishnupur", "200", "Bankura", "Bishnupur"}));
    // LATA's Block_Code column says 01, but positions 3 and 4 of 0102003 are 02, so the row is
    // named Bishnupur. The area filter goes by the column instead, as the narrowing test shows.
    EXPECT_EQ(r[4], row({"0102003", "LATA", "SB-51", "UCO BANK", "Onda Bazar", "50", "Bankura", "Bishnupur"}));
    EXPECT_EQ(r[5], row({"0103001", "NITA", "SB-61", "STATE BANK", "Onda", "25", "Bankura", "Onda"}));
    // RUPA is found because the District_Code column is 01, while the code 0909001 points at
    // district 09 and block 09, which have no rows, so both names are empty. The branch was Null
    // in SavApp and stays Null.
    EXPECT_EQ(r[6], row({"0909001", "RUPA", "SB-41", "STATE BANK", nullptr, "100", "", ""}));
    // A second Print gives the same rows, not twice as many.
    h.robot().click(f.cmdPrint);
    EXPECT_EQ(rows(), r);
}

// A registered row with an empty name gives Null; no row at all, an empty name.
TEST_F(SavingsReport, ANameFoundNullStaysNullAndANameNotFoundIsEmpty) {
    h.exec("update Block set Block_Name = NULL where District_Code = '01' and Block_Code = '02'");
    h.exec("update GroupDtls set Group_Name = NULL where Group_Code = '0102001'");
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    // With the name set to Null no list item reads Bishnupur=02, so choose types the text instead
    // of picking it. The code after the "=" is enough to select block 02.
    choose(f.cmbBlock, "Bishnupur=02");
    h.robot().click(f.optDistrict);
    h.robot().click(f.cmdPrint);
    EXPECT_EQ(rows(), (std::vector<Row>{
                          row({"0102001", nullptr, "SB-21", "", "Bishnupur", "300", "Bankura", nullptr}),
                          row({"0102001", nullptr, "SB-22", "", "Bishnupur", "200", "Bankura", nullptr})}));
}

// Bank Wise is chosen so that Print shows no box of its own between the cases. The clock is not
// moved, so the bar does not complete and each Print simply replaces the rows of the one before.
TEST_F(SavingsReport, TheListsNarrowTheGroupsAndNoListTakesTheWorkingDistrict) {
    auto& f = open();
    h.robot().click(f.optBankWise);
    struct Case {
        const char *district, *block, *gp, *vill;
        std::vector<std::string> accounts;
    };
    // The first case has no text in any list and falls back on district 01 from the login. Onda=01
    // brings in LATA's SB-51 by the Block_Code column and leaves out NITA's SB-61, whose block is
    // also named Onda but has code 03. Purulia=02 is not an item of the district list, yet its
    // code reaches district 02.
    const Case cases[] = {
        {"", "", "", "", {"SB-11", "SB-12", "SB-21", "SB-22", "SB-51", "SB-61", "SB-41"}},
        {"Bankura=01", "Onda=01", "", "", {"SB-11", "SB-12", "SB-51"}},
        {"Bankura=01", "Bishnupur=02", "Bishnupur GP=4", "Mouza B=2", {"SB-21", "SB-22"}},
        {"Bankura=01", "Onda=01", "Ramsagar=2", "", {}},
        // A typed text of the form name=code counts like a picked item.
        {"Purulia=02", "", "", "", {"SB-31"}},
    };
    // Setting the texts from the village up to the district moves the focus through the lists and
    // runs their LostFocus. That appends items but keeps the texts already typed, so the four
    // values are still in place when Print reads them.
    for (const Case& c : cases) {
        h.robot().retype(f.cmbVill, c.vill);
        h.robot().retype(f.cmbGP, c.gp);
        h.robot().retype(f.cmbBlock, c.block);
        h.robot().retype(f.cmbDistrict, c.district);
        h.robot().click(f.cmdPrint);
        EXPECT_EQ(accounts(), c.accounts) << c.district << "|" << c.block << "|" << c.gp << "|" << c.vill;
    }
}

TEST_F(SavingsReport, MessagesAndTimesOnTheClockThenTheReportWithItsBlockTotals) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.optDistrict);
    reports::deVELKOf(h.app()).comGrpStat();  // an environment of an earlier run
    // While the box is open: the environment discarded, the command not yet run, the rows saved.
    bool discardedAtBox = false;
    size_t rowsAtBox = 0;
    // The hook runs inside the box, the one moment at which the saved rows and the discarded
    // environment can be seen before the report command runs.
    clocked->onBox = [&](const ui::Message&) {
        discardedAtBox = !reports::hasDeVELK(h.app());
        rowsAtBox = h.query("select * from tmpGroupSav").size();
    };
    const long long t0 = h.app().millis();
    h.robot().click(f.cmdPrint);
    // Removed before the clock moves, because the "Showing Details" box would otherwise run the
    // hook again and overwrite the two values taken at the first box.
    clocked->onBox = nullptr;
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Block wise Savings Details");
    EXPECT_EQ(h.messages()[0].icon, vbInformation);
    EXPECT_EQ(h.messages()[0].title, "");
    EXPECT_TRUE(discardedAtBox);
    EXPECT_EQ(rowsAtBox, 7u);
    ASSERT_TRUE(reports::hasDeVELK(h.app()));
    EXPECT_TRUE(reports::deVELKOf(h.app()).result("comDistrict_Grouping"));
    // The earlier run's comGrpStat result is gone, which shows that Print works with a new
    // environment and does not add its command to the old one.
    EXPECT_FALSE(reports::deVELKOf(h.app()).result("comGrpStat"));
    EXPECT_EQ(f.height, 4340);
    EXPECT_TRUE(f.Timer1.enabled);
    EXPECT_TRUE(f.ProgressBar1.enabled);
    // One hundred ticks of 80 ms bring the bar to 100 without completing it. The report appears on
    // the next tick, so the second box is stamped t0 + 8080.
    h.robot().advance(8000);
    EXPECT_EQ(f.ProgressBar1.value(), 100);
    EXPECT_EQ(h.report("rptDistrictwise"), nullptr);
    h.robot().advance(80);
    ASSERT_EQ(clocked->shown.size(), 2u);
    EXPECT_EQ(clocked->shown[0], (std::pair<std::string, long long>{"Block wise Savings Details", t0}));
    EXPECT_EQ(clocked->shown[1], (std::pair<std::string, long long>{"Showing Details", t0 + 8080}));
    EXPECT_EQ(h.messages()[1].icon, vbInformation);
    EXPECT_EQ(h.messages()[1].title, "Details");
    EXPECT_FALSE(f.Timer1.enabled);
    EXPECT_EQ(f.ProgressBar1.value(), 0);
    EXPECT_EQ(f.height, 4340);  // never set back
    EXPECT_FALSE(reports::hasDeVELK(h.app()));  // discarded again after the show

    const report::Document* d = h.report("rptDistrictwise");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "District Wise");
    EXPECT_EQ(h.window("rptDistrictwise").windowState, ui::WindowState::Maximized);
    // Totals are grouped by block name, so the two blocks named Onda share one box: 1000 + 250.5
    // from code 01 and 25 from code 03 make 1275.5. Bishnupur is 300 + 200 + 50, LATA's 50
    // included by the group code. RUPA's 100 has no block name, and the three sums add up to
    // 1925.5.
    EXPECT_EQ(d->texts(0), (std::vector<std::string>{
                               "Savings Details of Bankura District",
                               "Block Name:", "Onda", "Savings Balance (Rs.)", "1275.5",
                               "Block Name:", "Bishnupur", "Savings Balance (Rs.)", "550",
                               "Block Name:", "Savings Balance (Rs.)", "100",  // no block's name
                               "Total", "1925.5"}));
    h.robot().advance(20000);
    EXPECT_EQ(h.messages().size(), 2u);  // one completion per Print
}

// The first Print leaves seven rows in the table, so the two refused Prints after it can be shown
// to have left them alone.
TEST_F(SavingsReport, TheListCheckComesBeforeTheTypeCheckAndNeitherChangesAnything) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.optBankWise);
    h.robot().click(f.cmdPrint);
    h.robot().advance(101 * 80);
    ASSERT_EQ(accounts().size(), 7u);
    // A click cannot take back a chosen option. Closing and loading the window again is what
    // brings back the state in which neither type is selected.
    h.robot().close(f);
    auto& again = open();
    h.robot().retype(again.cmbBlock, "Onda");
    h.robot().focus(again.cmbVill);  // the lists left say "Select Value"; the village list nothing
    h.app().clearMessages();
    h.robot().click(again.cmdPrint);
    // Both checks would refuse here, since the block has no "=" and no type is chosen. A single
    // box shows that the list check ends the Print before the type is looked at.
    EXPECT_EQ(texts(), std::vector<std::string>{"Select Value"});
    h.robot().retype(again.cmbBlock, "Onda=01");
    h.robot().click(again.cmdPrint);
    ASSERT_EQ(h.messages().size(), 2u);
    EXPECT_EQ(h.messages()[1].text, "Select Type of report");
    EXPECT_EQ(h.messages()[1].icon, vbExclamation);
    EXPECT_EQ(h.messages()[1].title, "Type of Report");
    EXPECT_EQ(accounts().size(), 7u);  // the earlier Print's rows
    EXPECT_FALSE(again.Timer1.enabled);
    EXPECT_EQ(again.height, 3690);
}

// Unlike Block Wise, this type shows no box at Print and opens no report at the end. The filled
// table, the taller window and the completed bar are all it leaves.
TEST_F(SavingsReport, BankWiseFillsTheTableRunsTheBarAndShowsNoReport) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.optBankWise);
    h.robot().click(f.cmdPrint);
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(accounts().size(), 7u);
    EXPECT_EQ(f.height, 4340);
    h.robot().advance(101 * 80);
    EXPECT_EQ(texts(), std::vector<std::string>{"Showing Details"});
    EXPECT_EQ(h.report("rptDistrictwise"), nullptr);
    EXPECT_FALSE(reports::hasDeVELK(h.app()) &&
                 reports::deVELKOf(h.app()).result("comBank_Grouping"));
    EXPECT_EQ(f.ProgressBar1.value(), 0);
    EXPECT_EQ(f.height, 4340);
}

// The type is read again when the bar completes.
TEST_F(SavingsReport, SwitchingTypeWhileTheBarRunsDecidesWhatIsShown) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.optBankWise);
    h.robot().click(f.cmdPrint);
    h.robot().advance(50 * 80);
    h.robot().click(f.optDistrict);  // Bank Wise to Block Wise: the report over the current rows
    h.robot().advance(51 * 80);
    EXPECT_EQ(texts(), std::vector<std::string>{"Showing Details"});
    const report::Document* d = h.report("rptDistrictwise");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->contains("1925.5"));
    EXPECT_TRUE(d->contains("Savings Details of Bankura District"));
    // Closed so that the next look at rptDistrictwise can find only a report opened by the next
    // completion.
    h.robot().close(h.window("rptDistrictwise"));

    // Block Wise, then a Bank Wise Print of another area while the bar runs, then Block Wise
    // again: the report shows the rows of the last Print, not the first one's result.
    h.robot().click(f.optDistrict);
    h.robot().click(f.cmdPrint);
    h.robot().advance(10 * 80);
    h.robot().click(f.optBankWise);
    choose(f.cmbBlock, "Bishnupur=02");
    h.robot().click(f.cmdPrint);
    h.robot().click(f.optDistrict);
    // The second Print left the bar at 10, so 91 more ticks complete it. The 500 is MALA's 300 +
    // 200; LATA's 50 is missing because the filter goes by the Block_Code column, which is 01
    // there.
    h.robot().advance(91 * 80);
    EXPECT_EQ(h.report("rptDistrictwise")->texts(0),
              (std::vector<std::string>{"Savings Details of Bankura District", "Block Name:",
                                        "Bishnupur", "Savings Balance (Rs.)", "500", "Total",
                                        "500"}));
    h.robot().close(h.window("rptDistrictwise"));
    // Widens the area back to the whole district. Leaving a list without a code can show "Select
    // Value", so the messages are cleared before the last part counts its own.
    h.robot().retype(f.cmbBlock, "");
    h.robot().focus(f.cmbVill);
    h.app().clearMessages();

    // Block Wise to Bank Wise: nothing is shown.
    h.robot().click(f.cmdPrint);
    h.robot().advance(10 * 80);
    h.robot().click(f.optBankWise);
    h.robot().advance(91 * 80);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Block wise Savings Details", "Showing Details"}));
    EXPECT_EQ(h.report("rptDistrictwise"), nullptr);
}

// Two Prints share one run of the bar: it stays at 40 through the second, and 61 more ticks
// complete it once, with two Print boxes but one "Showing Details". The report holds the second
// area.
TEST_F(SavingsReport, PrintWhileTheBarRunsRefillsAndGoesOnClosingStopsTheTimer) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.optDistrict);
    h.robot().click(f.cmdPrint);
    h.robot().advance(40 * 80);
    choose(f.cmbBlock, "Bishnupur=02");
    h.robot().click(f.cmdPrint);
    EXPECT_EQ(accounts(), (std::vector<std::string>{"SB-21", "SB-22"}));
    EXPECT_EQ(f.ProgressBar1.value(), 40);
    h.robot().advance(61 * 80);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Block wise Savings Details",
                                                 "Block wise Savings Details", "Showing Details"}));
    EXPECT_EQ(h.report("rptDistrictwise")->texts(0),
              (std::vector<std::string>{"Savings Details of Bankura District", "Block Name:",
                                        "Bishnupur", "Savings Balance (Rs.)", "500", "Total",
                                        "500"}));
    h.robot().click(f.cmdPrint);
    h.robot().advance(20 * 80);
    h.robot().close(f);
    h.robot().advance(20000);
    // Counting from the fourth message, there is only the box of the third Print. Closing the
    // window after 20 ticks means that the run does not complete.
    EXPECT_EQ(texts(3), std::vector<std::string>{"Block wise Savings Details"});
    EXPECT_FALSE(h.isOpen("frmrptSav"));
}

// Ramsagar has no groups, so the table ends up empty. The report still opens, with its heading and
// a total of 0 but no block box.
TEST_F(SavingsReport, AnAreaWithoutSavingsGivesAnEmptyReport) {
    auto& f = open();
    h.robot().click(f.optDistrict);
    choose(f.cmbDistrict, "Bankura=01");
    choose(f.cmbBlock, "Onda=01");
    choose(f.cmbGP, "Ramsagar=2");
    h.robot().click(f.cmdPrint);
    h.robot().advance(101 * 80);
    EXPECT_TRUE(accounts().empty());
    EXPECT_EQ(h.report("rptDistrictwise")->texts(0),
              (std::vector<std::string>{"Savings Details of Bankura District", "Total", "0"}));
}

// The first bar runs to its end before the trigger is set, so a running timer afterwards could
// only come from the failing Print.
TEST_F(SavingsReport, AFailingFillKeepsThePreviousRowsSaysWhyAndRunsNoBar) {
    auto& f = open();
    h.robot().click(f.optDistrict);
    h.robot().click(f.cmdPrint);
    h.robot().advance(101 * 80);
    // SB-22 is the fourth account in the order of filling, so the abort comes after three rows
    // have gone in. Finding seven rows afterwards shows that the emptying and the partial fill
    // were both undone.
    h.exec("create trigger refuse before insert on tmpGroupSav when new.SavAcNo = 'SB-22' "
           "begin select raise(abort, 'the disk is full'); end");
    h.app().clearMessages();
    h.robot().click(f.cmdPrint);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_NE(h.messages()[0].text.find("the disk is full"), std::string::npos);
    EXPECT_EQ(h.messages()[0].icon, vbCritical);
    EXPECT_EQ(accounts().size(), 7u);
    EXPECT_FALSE(f.Timer1.enabled);
    h.robot().advance(20000);
    EXPECT_EQ(h.messages().size(), 1u);
}

// Two pages: 21 block boxes fill the first page and go on on the second, each account adding
// its empty band.
TEST_F(SavingsReport, PageModelMatchesItsGoldenText) {
    // Adds blocks 11 to 19 and 21 to 29, each with one group and one account of 10, 20 and so on
    // up to 180. The codes have two digits so that positions 3 and 4 of the group code name the
    // block. With Onda, Bishnupur and the nameless box that makes 21.
    for (int i = 0; i < 18; ++i) {
        const std::string b = (i < 9 ? "1" : "2") + std::to_string(i < 9 ? i + 1 : i - 8);
        h.exec("insert into Block (District_Code, Block_Code, Block_Name) values ('01', ?, ?)",
               {b, "Block " + b});
        h.exec("insert into GroupDtls (Group_Code, Group_Name, District_Code, Block_Code) values (?, ?, '01', ?)",
               {"01" + b + "001", "G" + b, b});
        h.exec("insert into SavApp (Group_Code, SavAcNo, Type, AcBal, Bank_Code) values (?, ?, 'SAV', ?, '001')",
               {"01" + b + "001", "S" + b, 10 * (i + 1)});
    }
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.optDistrict);
    h.robot().click(f.cmdPrint);
    h.robot().advance(101 * 80);
    const report::Document* d = h.report("rptDistrictwise");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->landscape);
    ASSERT_EQ(d->pageCount(), 2);
    EXPECT_EQ(d->count("Savings Details of Bankura District"), 2);  // the heading on every page
    EXPECT_EQ(d->pageOf("Total"), 2);
    expectGolden(d->toText(), "cons_sav_rptDistrictwise.golden");
}

}  // namespace
}  // namespace velk::testing
