// The CC general information report through the robot: its window, the rows of tmpAccDtls,
// and its preview.
#include "reports/individual/frmrptIndCCGenInf.h"
#include "reports/ind_a_fixture.h"

namespace velk::testing {
namespace {

using reports::frmrptIndCCGenInf;

class CCGeneralInformationReport : public IndReportsA {
protected:
    frmrptIndCCGenInf& open() {
        return openReport<frmrptIndCCGenInf>("mnuCCGenInf", "frmrptIndCCGenInf");
    }
    std::vector<Row> rows() {
        return h.query("select Group_Name, Block_Name, GP_Name, MouzaName, Samsad, SavAcNo, Date, "
                       "Bank_Name, Branch from tmpAccDtls order by rowid");
    }
};

TEST_F(CCGeneralInformationReport, IsTheAboutMyAppWindow) {
    expectWindow(open(), "About MyApp", ui::FormKind::Separate, 4785);
}

TEST_F(CCGeneralInformationReport, WritesOneRowPerCCAccountWithTheBankOfItsLastThreeCharacters) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.cmdPrint);
    EXPECT_EQ(rows(), (std::vector<Row>{
        row({"ASHA", "Onda", "Onda GP", "Mouza A", "XIV", "CC-1", "2020-06-01", "STATE BANK OF INDIA", "Onda"}),
        // A bank code naming no bank: the row with an empty bank name.
        row({"JABA", "Onda", "Onda GP", nullptr, "XIV", "CC-2", "2020-06-03", "", "Nowhere"}),
        row({"RUPA", "", "", "", "XIV", "CC-5", "2021-08-01", "STATE BANK OF INDIA", "Far"}),
        row({"ASHA", "Onda", "Onda GP", "Mouza A", "XIV", "CC-3", "2020-09-01", "UCO BANK", "Ramsagar"}),
        // A code shorter than three characters is taken whole; Nulls stay Null.
        row({"ASHA", "Onda", "Onda GP", "Mouza A", "XIV", "CC-4", nullptr, "SHORT CODE BANK", nullptr}),
    }));  // MALA's savings accounts and ASHA's PF account are never listed

    // An account with no bank code at all is listed too.
    h.exec("update SavApp set Bank_Code = NULL where SavAcNo = 'CC-1'");
    choose(f.cmbBlock, "Onda=01");
    h.robot().click(f.cmdPrint);
    const auto onda = rows();
    ASSERT_EQ(onda.size(), 4u);
    EXPECT_EQ(onda[0][7], "");
}

TEST_F(CCGeneralInformationReport, PrintsOneHeadingForTheTwinsWithTheirThreeAccounts) {
    addFillerGroups(3);
    auto& f = open();
    const report::Document& d = printDistrict(f, "rptIndCCGenInf");
    EXPECT_EQ(d.caption, "DataReport1");
    EXPECT_FALSE(d.landscape);
    EXPECT_EQ(d.count("Gram Panchayat Name:"), 6);  // ASHA with TWIN, JABA, RUPA, FILL1 to FILL3
    EXPECT_EQ(d.count("STATE BANK OF INDIA"), 2);
    EXPECT_FALSE(d.contains("PF-1"));
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.pageOf("CC-F3"), 2);
    expectGolden(d, "ind_ccgen_rptIndCCGenInf.golden");
}

}  // namespace
}  // namespace velk::testing
