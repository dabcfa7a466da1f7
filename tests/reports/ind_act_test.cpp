// The activity report through the robot: its window, the rows of tmpActDtls, and its preview.
#include "reports/individual/frmrptIndAct.h"
#include "reports/ind_a_fixture.h"

namespace velk::testing {
namespace {

using reports::frmrptIndAct;

class ActivityReport : public IndReportsA {
protected:
    frmrptIndAct& open() { return openReport<frmrptIndAct>("mnuIndAct", "frmrptIndAct"); }
    std::vector<Row> rows() {
        return h.query("select Group_Name, Block_Name, GP_Name, MouzaName, SamsadNo, Act_Area, "
                       "Act_Name, Sector, Date, MemRecTrn, MemEngAct, MemYetTrn, TotMem "
                       "from tmpActDtls order by rowid");
    }
};

TEST_F(ActivityReport, IsASeparateWindowWithAnEmptyTitle) {
    expectWindow(open(), "", ui::FormKind::Separate, 4830);
}

TEST_F(ActivityReport, WritesOneRowPerActivityWithTheRegistersCurrentNames) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.cmdPrint);
    const char* a = "Animal Husbandry";
    EXPECT_EQ(rows(), (std::vector<Row>{
        row({"ASHA", "Onda", "Onda GP", "Mouza A", "XIV", a, "Dairy", "Primary Sector", "01/02/2021", "4", "5", "6", "10"}),
        row({"ASHA", "Onda", "Onda GP", "Mouza A", "XIV", "Service", "Tailoring", "Tertiary Sector", "02/02/2021", "1", "2", "3", "10"}),
        row({"ASHA", "Onda", "Onda GP", "Mouza A", "XIV", a, "Poultry", "Primary Sector", " ", nullptr, nullptr, nullptr, "10"}),
        // Null area and sector in the register: one blank each.
        row({"JABA", "Onda", "Onda GP", nullptr, "XIV", " ", "Weaving", " ", "05/02/2021", "1", "1", "1", "12"}),
        // An activity the register lacks: all three empty.
        row({"MALA", "Bishnupur", "Bishnupur GP", "Mouza B", "XIV", "", "", "", "06/02/2021", "3", "3", "3", "10"}),
        row({"RUPA", "", "", "", "XIV", a, "Dairy", "Primary Sector", "07/02/2021", "7", "7", "0", "6"}),
        row({"ASHA", "Onda", "Onda GP", "Mouza A", "XIV", a, "Poultry", "Primary Sector", "04/02/2021", "2", "2", "2", "10"}),
    }));

    // The register edited after the activities were recorded: the next Print shows the edit.
    h.exec("update ActivityMaster set Act_Area = 'Livestock', Act_Name = 'Milch Cattle' where Act_Code = 1");
    h.robot().click(f.cmdPrint);
    const auto again = rows();
    ASSERT_EQ(again.size(), 7u);
    EXPECT_EQ(again[0][5], "Livestock");
    EXPECT_EQ(again[0][6], "Milch Cattle");
}

TEST_F(ActivityReport, PrintsAHeadingPerGroupAndSectorTheTwinsSharingTheirs) {
    auto& f = open();
    const report::Document& d = printDistrict(f, "rptIndActDtls");
    EXPECT_EQ(d.caption, "DataReport1");
    EXPECT_TRUE(d.landscape);
    // ASHA with TWIN: Primary and Tertiary; JABA (empty sector), MALA (no sector), RUPA.
    EXPECT_EQ(d.count("Gram Panchayat Name:"), 5);
    EXPECT_EQ(d.count("Primary Sector"), 2);
    EXPECT_EQ(d.count("Tertiary Sector"), 1);
    EXPECT_EQ(d.count("Poultry"), 2);
    EXPECT_FALSE(d.contains("Old Dairy"));
    EXPECT_FALSE(d.contains("01/02/2021"));  // the date is carried, not printed
    ASSERT_EQ(d.pageCount(), 2);
    // JABA's row does not fit the first page: on the next it keeps its rule under its texts.
    ASSERT_EQ(d.pageOf("Weaving"), 2);
    int text = -1, rule = -1;
    for (const auto& it : d.pages[1].items) {
        if (it.text == "Weaving") text = it.top;
        if (it.control == "Line14" && rule < 0) rule = it.top;
    }
    EXPECT_EQ(rule - text, 576);
    expectGolden(d, "ind_act_rptIndActDtls.golden");
}

}  // namespace
}  // namespace velk::testing
