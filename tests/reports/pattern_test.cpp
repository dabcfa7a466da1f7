// What the pattern gives a report window with date pickers, built here as a report would be.
#include "reports/report_fixture.h"

namespace velk::testing {
namespace {

// A report window with no logic of its own beyond one override. What the test sees of pickers,
// group order and the progress run therefore comes from ReportWindow.
class frmTestPeriod : public reports::ReportWindow {
public:
    explicit frmTestPeriod(ui::Application& app)
        : ReportWindow(app, {"frmTestPeriod", "About MyApp", ui::FormKind::Separate, 4800, "Mouza", true,
                             "tmpGroupDtls", "comIndGrp", "rptIndGrpDtls"}) {}
    std::vector<std::string> seen;

private:
    // ReportWindow calls this once for each group after Print. nameOr puts "-" where a place has
    // no name: JABA's village is registered with a Null name, so only that part turns into "-",
    // while RUPA's GP and village are both unregistered.
    void AddGroupRows(db::Recordset& grp, const GroupPlace& place) override {
        seen.push_back(grp["Group_Name"].text() + "/" + nameOr(place.gp, "-").text() + "/" +
                       nameOr(place.village, "-").text());
        // The picker is read while the rows are written, so the date must be set before Print is
        // clicked.
        AddRow({{"Group_Name", grp["Group_Name"]}, {"FormDate", dtpFrom->date()}});
    }
};

TEST_F(ReportTest, APeriodWindowOnThePatternHasItsPickersAtTheDesignDateAndItsOwnRows) {
    h.app().registerWindow<frmTestPeriod>("frmTestPeriod");
    auto& f = static_cast<frmTestPeriod&>(h.open("frmTestPeriod"));
    EXPECT_EQ(f.kind(), ui::FormKind::Separate);
    EXPECT_EQ(f.caption, "About MyApp");
    EXPECT_EQ(f.Label4.caption, "Mouza");
    ASSERT_TRUE(f.dtpFrom && f.dtpTo);
    EXPECT_EQ(f.dtpFrom->text(), "14/12/2007");
    EXPECT_EQ(f.dtpTo->text(), "14/12/2007");
    EXPECT_EQ(f.dtpTo->left, 1800);
    EXPECT_EQ(f.dtpFrom->container(), &f.Frame1);
    h.robot().setDate(*f.dtpFrom, regional::DateTime{2008, 4, 1});
    h.robot().click(f.cmdPrint);
    EXPECT_EQ(f.seen, (std::vector<std::string>{"ASHA/Onda GP/Mouza A", "JABA/Onda GP/-",
                                                "MALA/Bishnupur GP/Mouza B", "RUPA/-/-"}));
    // The rows are already in the table at the click; only the preview waits for the 101 timer
    // ticks below.
    const auto rows = h.query("select Group_Name, FormDate from tmpGroupDtls order by rowid");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][1], "2008-04-01");
    h.robot().advance(101 * 50);
    EXPECT_NE(h.report("rptIndGrpDtls"), nullptr);
}

}  // namespace
}  // namespace velk::testing
