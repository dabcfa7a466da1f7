// The group details report through the robot: its lists and cascades, Print's steps and
// messages, the work table, the preview after the progress timer, and the failures.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "support/golden.h"
#include "reports/deVELK.h"
#include "reports/individual/frmrptIndGrpDtls.h"
#include "reports/layouts.h"
#include "reports/report_fixture.h"

namespace velk::testing {
namespace {

using reports::frmrptIndGrpDtls;

// Drives the window as a user would: choosing in a list moves the focus, and leaving a list runs
// the step that fills the next one. The tests then read the work table tmpGroupDtls, the messages
// and the preview, which appears only when the simulated clock has run the progress timer.
class GroupDetails : public ReportTest {
protected:
    frmrptIndGrpDtls& open() { return openReport<frmrptIndGrpDtls>("mnuIndGrpDtls", "frmrptIndGrpDtls"); }
};

TEST_F(GroupDetails, OpensAsAnEmptyTitledChildWithTheWorkingDistrictOnlyAndReopensUnchanged) {
    auto& f = open();
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    EXPECT_EQ(f.caption, "");
    EXPECT_EQ(f.width, 4830);
    EXPECT_EQ(f.height, 3570);
    EXPECT_EQ(f.Label4.caption, "Village");
    EXPECT_TRUE(f.frOthers.enabled);
    EXPECT_FALSE(f.Timer1.enabled);
    EXPECT_EQ(f.Timer1.interval, 50);
    EXPECT_FALSE(f.ProgressBar1.enabled);
    EXPECT_EQ(f.ProgressBar1.value(), 0);
    EXPECT_FALSE(f.cmdPrint.picture.empty());
    EXPECT_EQ(f.cmdPrint.caption, "");
    EXPECT_EQ(f.find("dtpFrom"), nullptr);
    // Each entry is a name and a code joined by "=". District 02 is in the data, but only the
    // working district is offered.
    EXPECT_EQ(f.cmbDistrict.items(), std::vector<std::string>{"Bankura=01"});
    for (auto* l : {&f.cmbDistrict, &f.cmbBlock, &f.cmbGP, &f.cmbVill}) EXPECT_EQ(l->text(), "");
    for (auto* l : {&f.cmbBlock, &f.cmbGP, &f.cmbVill}) EXPECT_EQ(l->listCount(), 0);
    choose(f.cmbDistrict, "Bankura=01");
    // Moving the focus to the block list leaves the district, and that is what lists its two
    // blocks.
    h.robot().focus(f.cmbBlock);
    h.menu("mnuIndGrpDtls");
    // The same address means the menu brought back the open window. Had it loaded again, the
    // district would be listed twice and the choice lost.
    EXPECT_EQ(&h.window("frmrptIndGrpDtls"), &f);
    EXPECT_EQ(f.cmbDistrict.text(), "Bankura=01");
    EXPECT_EQ(f.cmbDistrict.listCount(), 1);
    EXPECT_EQ(f.cmbBlock.listCount(), 2);
}

TEST_F(GroupDetails, CascadesAppendWithoutEmptying) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    choose(f.cmbBlock, "Onda=01");     // leaving the district lists its blocks
    h.robot().focus(f.cmbDistrict);   // leaving the block lists its GPs
    h.robot().tab();                  // leaving the district again lists its blocks again
    EXPECT_EQ(f.cmbBlock.items(), (std::vector<std::string>{"Onda=01", "Bishnupur=02", "Onda=01", "Bishnupur=02"}));
    EXPECT_EQ(f.cmbBlock.text(), "Onda=01");
    EXPECT_EQ(f.cmbGP.items(), (std::vector<std::string>{"Onda GP=1", "Ramsagar=2"}));
    choose(f.cmbBlock, "Bishnupur=02");
    h.robot().focus(f.cmbGP);
    // The GPs of the second block are added after those of the first, which stay in the list
    // although their block is no longer chosen.
    EXPECT_EQ(f.cmbGP.items(), (std::vector<std::string>{"Onda GP=1", "Ramsagar=2", "Bishnupur GP=4"}));
    choose(f.cmbGP, "Bishnupur GP=4");
    h.robot().focus(f.cmbVill);
    EXPECT_EQ(f.cmbVill.items(), std::vector<std::string>{"Mouza B=2"});
    // Leaving a list splits its text at "=" into name and code, and the parts stay in the form's
    // fields.
    EXPECT_EQ(f.strDist, (std::vector<std::string>{"Bankura", "01"}));
    EXPECT_EQ(f.strGP, (std::vector<std::string>{"Bishnupur GP", "4"}));
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(GroupDetails, TextsWithoutCodeShowSelectValueOnLeavingAndOnPrint) {
    auto& f = open();
    h.robot().focus(f.cmbDistrict);
    h.robot().tab();  // an empty district list
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Select Value");
    EXPECT_EQ(h.messages()[0].icon, vbCritical);
    EXPECT_EQ(h.messages()[0].title, "");
    choose(f.cmbDistrict, "Bankura=01");  // leaves the empty block list Tab went to
    // The argument of texts() is how many earlier messages to skip, so texts(1) holds what came
    // after the first.
    EXPECT_EQ(texts(1), std::vector<std::string>{"Select Value"});
    choose(f.cmbBlock, "Onda=01");
    choose(f.cmbGP, "Onda GP");  // typed, no "="
    h.robot().tab();
    EXPECT_EQ(texts(2), std::vector<std::string>{"Select Value"});
    EXPECT_EQ(f.strGP, std::vector<std::string>{"Onda GP"});  // stored before the step failed
    EXPECT_EQ(f.cmbVill.listCount(), 0);

    // This row marks the work table: if it is still there after Print, the texts were checked
    // before the table was emptied.
    h.exec("insert into tmpGroupDtls (Group_Name) values ('EARLIER')");
    h.app().clearMessages();
    h.robot().click(f.cmdPrint);  // from cmbVill, which has no step of its own
    EXPECT_EQ(texts(), std::vector<std::string>{"Select Value"});
    EXPECT_EQ(h.query("select Group_Name from tmpGroupDtls").size(), 1u);
    EXPECT_FALSE(f.Timer1.enabled);
}

// Two offices print this report at once: the other program empties the shared work table and
// writes its own rows while "Printing" is on this screen. The report still shows this Print's
// groups only.
TEST_F(GroupDetails, AnotherProgramsPrintWhileTheBoxIsUpDoesNotChangeThisReport) {
    // Stands in for the second office. Its messageBox runs while Print waits for an answer, so the
    // other program's writes fall between the fill and the preview.
    struct OtherPrints : ui::HeadlessFrontend {
        std::shared_ptr<db::Connection> other;
        int messageBox(const ui::Message& m) override {
            if (m.text == "Printing" && other) {
                // This goes through a second connection to the same database file. SQLite allows
                // one writer at a time, so a write transaction still open in Print would lock it
                // out.
                other->execute("Delete from tmpGroupDtls");
                other->execute("insert into tmpGroupDtls (Group_Name) values ('OTHER')");
                // Dropping the connection also makes the interference happen only once, since the
                // condition above tests it.
                other.reset();
            }
            return HeadlessFrontend::messageBox(m);
        }
    };
    auto watch = std::make_unique<OtherPrints>();
    watch->other = db::Connection::open(h.dbPath());
    // The frontend is replaced before the window opens, so every message of this test passes
    // through it.
    h.app().setFrontend(std::move(watch));
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    printAndWait(f);
    const report::Document* d = h.report("rptIndGrpDtls");
    ASSERT_NE(d, nullptr);
    // The heading is printed once for each group, so counting it counts the groups in the report.
    EXPECT_EQ(d->count("Gram Panchayat Name:"), 4);
    for (const char* t : {"ASHA", "JABA", "MALA", "RUPA"}) EXPECT_TRUE(d->contains(t)) << t;
    EXPECT_FALSE(d->contains("OTHER"));
    EXPECT_EQ(texts(), (std::vector<std::string>{"Printing", "Showing Details"}));
}

TEST_F(GroupDetails, PrintFillsTheWorkTableThenPrintingThenAfter101TicksShowingDetailsAndThePreview) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.cmdPrint);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Printing");
    EXPECT_EQ(h.messages()[0].icon, 0);
    EXPECT_EQ(h.messages()[0].buttons, vbOKOnly);
    EXPECT_EQ(h.messages()[0].title, "prjVELK");
    // The window grows from 3570 to 4095 while the report is being prepared and shrinks back when
    // the timer is done.
    EXPECT_EQ(f.height, 4095);
    EXPECT_TRUE(f.Timer1.enabled);
    EXPECT_TRUE(f.ProgressBar1.enabled);

    // The rows exactly as written: N/M villages, NA accounts, empty names for what is missing.
    const auto rows = h.query(
        "select Group_Name, FormDate, Block_Name, GP_Name, Village_Name, BkVill, SansadNo, MMem, "
        "WMem, TotMem, SavAcNo, SavAcDt, SavprMem, ClusterName, SubClusterName from tmpGroupDtls "
        "order by rowid");
    // A null pointer stands for a database Null, which is not the same as "": a missing account
    // has the number "NA" but a Null date.
    auto row = [](std::initializer_list<const char*> v) {
        Row r;
        for (const char* s : v) r.push_back(s ? std::optional<std::string>(s) : std::nullopt);
        return r;
    };
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], row({"ASHA", "2020-05-17", "Onda", "Onda GP", "Mouza A", "Y", "XIV", "4", "6",
                            "10", "SB-11", "2020-06-02", "50", "EAST", "0"}));
    // JABA's village row has no name and RUPA has no village row at all; both are written as N/M.
    // RUPA's missing block and GP become empty texts instead.
    EXPECT_EQ(rows[1], row({"JABA", "2019-01-02", "Onda", "Onda GP", "N/M", "Y", "XIV", "0", "12",
                            "12", "NA", nullptr, "50", "EAST", "0"}));
    EXPECT_EQ(rows[2][10], "SB-21");  // the first of its two savings accounts
    EXPECT_EQ(rows[3], row({"RUPA", "2021-07-08", "", "", "N/M", "Y", "XIV", "3", "3", "6", "NA",
                            nullptr, "50", "EAST", "0"}));

    // The timer ticks every 50 ms and each tick moves the bar by one, so after 5000 ms it is full
    // but nothing is shown yet. The next tick, number 101, ends the wait.
    h.robot().advance(100 * 50);
    EXPECT_EQ(f.ProgressBar1.value(), 100);
    EXPECT_EQ(h.report("rptIndGrpDtls"), nullptr);
    EXPECT_EQ(h.messages().size(), 1u);
    h.robot().advance(50);
    ASSERT_EQ(h.messages().size(), 2u);
    EXPECT_EQ(h.messages()[1].text, "Showing Details");
    EXPECT_EQ(h.messages()[1].icon, vbInformation);
    EXPECT_EQ(h.messages()[1].title, "Details");
    EXPECT_EQ(f.height, 3570);
    EXPECT_FALSE(f.Timer1.enabled);
    EXPECT_EQ(f.ProgressBar1.value(), 0);
    const report::Document* d = h.report("rptIndGrpDtls");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "DataReport1");
    EXPECT_EQ(h.window("rptIndGrpDtls").windowState, ui::WindowState::Maximized);
    EXPECT_EQ(h.window("rptIndGrpDtls").kind(), ui::FormKind::Separate);
    EXPECT_EQ(d->count("Gram Panchayat Name:"), 4);
    // Dates are stored as 2020-06-02 and printed day first, as 02/06/2020. N/M and NA reach the
    // page as they were written.
    for (const char* t : {"ASHA", "JABA", "MALA", "RUPA", "N/M", "NA", "SB-11", "02/06/2020", "17/05/2020"})
        EXPECT_TRUE(d->contains(t)) << t;
    EXPECT_FALSE(d->contains("OTHER"));
    // Time for 200 more ticks: a timer left running would pass 101 again and show a second report.
    h.robot().advance(10000);
    EXPECT_EQ(h.messages().size(), 2u);  // one report per Print
}

TEST_F(GroupDetails, ChoicesNarrowTheGroupsAndAnEmptyChoiceGivesAPreviewWithoutDetail) {
    auto& f = open();
    // Reads the work table in the order Print wrote it. Each name is dereferenced, so a Null
    // Group_Name is not allowed here.
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& r : h.query("select Group_Name from tmpGroupDtls order by rowid")) out.push_back(*r[0]);
        return out;
    };
    choose(f.cmbDistrict, "Bankura=01");
    choose(f.cmbBlock, "Onda=01");
    h.robot().click(f.cmdPrint);
    // RUPA belongs to the district but has no block, so choosing a block leaves it out as well as
    // MALA.
    EXPECT_EQ(names(), (std::vector<std::string>{"ASHA", "JABA"}));
    choose(f.cmbGP, "Onda GP=1");
    choose(f.cmbVill, "Mouza A=1");
    h.robot().click(f.cmdPrint);
    EXPECT_EQ(names(), std::vector<std::string>{"ASHA"});
    // No time has passed since the first Print, so 101 ticks end the wait that Print began. The
    // preview shows the one group of the latest fill.
    h.robot().advance(101 * 50);
    EXPECT_EQ(h.report("rptIndGrpDtls")->count("Gram Panchayat Name:"), 1);

    // Ramsagar has no village and no group.
    h.robot().retype(f.cmbVill, "");
    choose(f.cmbGP, "Ramsagar=2");
    h.app().clearMessages();
    printAndWait(f);
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(texts(), (std::vector<std::string>{"Printing", "Showing Details"}));
    const report::Document* d = h.report("rptIndGrpDtls");
    ASSERT_EQ(d->pageCount(), 1);
    // A result with no rows still gives a document of one page, with no text on it.
    EXPECT_TRUE(d->texts(0).empty());
}

TEST_F(GroupDetails, NoChoiceAtAllTakesEveryGroupOfTheWorkingDistrictATypedNameAndCodeCountsAsPicked) {
    auto& f = open();
    h.robot().click(f.cmdPrint);
    // An empty text sets no limit, unlike a text without "=", which stops Print. The group of
    // district 02 is still left out, hence 4.
    EXPECT_EQ(h.query("select * from tmpGroupDtls").size(), 4u);
    // Only the code after "=" selects: no block is named "anything", yet 02 finds Bishnupur's
    // group, MALA.
    h.robot().type(f.cmbBlock, "anything=02");
    h.robot().click(f.cmdPrint);
    const auto rows = h.query("select Group_Name from tmpGroupDtls");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "MALA");
}

TEST_F(GroupDetails, ASecondPrintShowsItsOwnRowsWhileAnOpenPreviewKeepsItsOwnUntilReplaced) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    printAndWait(f);
    ASSERT_EQ(h.report("rptIndGrpDtls")->count("Gram Panchayat Name:"), 4);
    choose(f.cmbBlock, "Bishnupur=02");
    h.robot().click(f.cmdPrint);  // the environment is discarded and the command rerun
    EXPECT_EQ(h.query("select * from tmpGroupDtls").size(), 1u);
    // The work table already holds the new row, but the preview on screen is not touched until the
    // timer ends.
    EXPECT_EQ(h.report("rptIndGrpDtls")->count("Gram Panchayat Name:"), 4);
    // Another report's run discards the environment too; the open preview keeps its rows.
    h.exec("insert into rptPrinBill values ('2008-01-02', 5, 'Sahay')");
    reports::discardDeVELK(h.app());
    reports::deVELKOf(h.app()).comBill();
    reports::ShowLayout(h.app(), "rptBill", false);
    EXPECT_EQ(h.report("rptIndGrpDtls")->count("Gram Panchayat Name:"), 4);
    h.robot().advance(101 * 50);
    const report::Document* d = h.report("rptIndGrpDtls");
    EXPECT_EQ(d->count("Gram Panchayat Name:"), 1);
    EXPECT_TRUE(d->contains("MALA"));
    // The bill was opened in between, so the new preview must also have come to the front.
    EXPECT_EQ(&h.window("rptIndGrpDtls"), h.app().activeForm());
}

TEST_F(GroupDetails, AFailingFillKeepsThePreviousRowsSaysWhyAndShowsNoReport) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    choose(f.cmbBlock, "Onda=01");
    printAndWait(f);
    ASSERT_EQ(h.query("select * from tmpGroupDtls").size(), 2u);
    // The trigger refuses MALA alone. The fill writes ASHA and JABA before it, so it breaks off
    // part way and not at its first row.
    h.exec("create trigger refuse before insert on tmpGroupDtls when new.Group_Name = 'MALA' "
           "begin select raise(abort, 'the disk is full'); end");
    // Without a block the whole district is taken, which brings MALA into the fill.
    h.robot().retype(f.cmbBlock, "");
    // Leaving the emptied block list brings up "Select Value". Doing it before the messages are
    // cleared keeps it out of the count below.
    h.robot().focus(f.cmbDistrict);
    h.app().clearMessages();
    h.robot().click(f.cmdPrint);
    ASSERT_EQ(h.messages().size(), 1u);
    // The database's own reason must be somewhere in the message; the words around it are left
    // open.
    EXPECT_NE(h.messages()[0].text.find("the disk is full"), std::string::npos) << h.messages()[0].text;
    EXPECT_EQ(h.messages()[0].icon, vbCritical);
    const auto rows = h.query("select Group_Name from tmpGroupDtls order by rowid");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "ASHA");
    // The fill comes before the wait, so when it fails the timer is not started and the window
    // keeps its height.
    EXPECT_FALSE(f.Timer1.enabled);
    EXPECT_EQ(f.height, 3570);
    h.robot().advance(10000);
    EXPECT_EQ(h.messages().size(), 1u);
    // Still usable: once the cause is gone, Print goes through.
    h.exec("drop trigger refuse");
    printAndWait(f);
    EXPECT_EQ(h.query("select * from tmpGroupDtls").size(), 4u);
    EXPECT_EQ(h.report("rptIndGrpDtls")->count("Gram Panchayat Name:"), 4);
}

TEST_F(GroupDetails, PrintWhilePreparingRefillsAndTheBarGoesOnClosingStopsTheTimer) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.cmdPrint);
    h.robot().advance(40 * 50);
    EXPECT_EQ(f.ProgressBar1.value(), 40);
    choose(f.cmbBlock, "Onda=01");
    h.robot().click(f.cmdPrint);
    EXPECT_EQ(h.query("select * from tmpGroupDtls").size(), 2u);
    // A second Print replaces the rows but does not restart the wait: the 40 ticks already counted
    // stay, and 61 more make 101.
    EXPECT_EQ(f.ProgressBar1.value(), 40);
    h.robot().advance(61 * 50);
    // Two Prints within one wait give two "Printing" messages but a single report.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Printing", "Printing", "Showing Details"}));
    EXPECT_EQ(h.report("rptIndGrpDtls")->count("Gram Panchayat Name:"), 2);
    h.robot().close(h.window("rptIndGrpDtls"));
    EXPECT_EQ(h.report("rptIndGrpDtls"), nullptr);

    h.robot().click(f.cmdPrint);
    h.robot().advance(20 * 50);
    h.robot().close(f);
    EXPECT_FALSE(h.isOpen("frmrptIndGrpDtls"));
    // 20 ticks had passed, so 81 more would have shown the report. 200 go by after the close and
    // nothing appears.
    h.robot().advance(10000);
    EXPECT_EQ(h.report("rptIndGrpDtls"), nullptr);
    EXPECT_EQ(texts(3), std::vector<std::string>{"Printing"});
    // Opened afresh, it loads again.
    auto& again = open();
    // A new window starts with empty lists; the blocks come only after its district has been
    // chosen and left.
    EXPECT_EQ(again.cmbBlock.listCount(), 0);
    EXPECT_EQ(again.height, 3570);
}

// Three groups over two pages: two sections of 3510 twips fit a landscape page, the third
// starts the next one.
TEST_F(GroupDetails, PageModelMatchesItsGoldenText) {
    auto& f = open();
    // Removes RUPA and the group of district 02, leaving ASHA, JABA and MALA, so that the third
    // section has to move to page 2.
    h.exec("delete from GroupDtls where Group_Code in ('0103001', '0201001')");
    printAndWait(f);
    const report::Document* d = h.report("rptIndGrpDtls");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->landscape);
    ASSERT_EQ(d->pageCount(), 2);
    EXPECT_EQ(d->pageOf("MALA"), 2);
    // The text form of the whole document is compared, so a change to the layout, the page breaks
    // or the sample groups also needs a new golden file.
    expectGoldenText(d->toText(), "tests/reports/rptIndGrpDtls.golden");
}

}  // namespace
}  // namespace velk::testing
