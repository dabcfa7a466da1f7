// The training report through the robot: its window, the rows of tmpTrnDtls, and its preview.
#include "reports/individual/frmrptIndTrn.h"
#include "reports/ind_a_fixture.h"

namespace velk::testing {
namespace {

using reports::frmrptIndTrn;

class TrainingReport : public IndReportsA {
protected:
    frmrptIndTrn& open() { return openReport<frmrptIndTrn>("mnuIndTraining", "frmrptIndTrn"); }
    std::vector<Row> rows() {
        return h.query("select Group_Name, Block_Name, GP_Name, Mouza_Name, SamsadNo, Trn_Area, "
                       "MemRecTrn, MemNeedTrn, MemYetTrn, TotMem from tmpTrnDtls order by rowid");
    }
};

TEST_F(TrainingReport, IsTheTrainingDetailsChildOfTheMainWindow) {
    expectWindow(open(), "Training Details", ui::FormKind::MdiChild, 4845);
}

TEST_F(TrainingReport, WritesOneRowPerTrainingWithTheMastersAreaOrOneBlank) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.cmdPrint);
    EXPECT_EQ(rows(), (std::vector<Row>{
        row({"ASHA", "Onda", "Onda GP", "Mouza A", "XIV", "Group Formation and Management", "6", "10", "4", "10"}),
        row({"ASHA", "Onda", "Onda GP", "Mouza A", "XIV", " ", "2", "3", "1", "10"}),  // Null area
        row({"ASHA", "Onda", "Onda GP", "Mouza A", "XIV", " ", "1", "2", "1", "10"}),  // no master row
        row({"JABA", "Onda", "Onda GP", nullptr, "XIV", "Skill Development", nullptr, nullptr, nullptr, "12"}),
        row({"MALA", "Bishnupur", "Bishnupur GP", "Mouza B", "XIV", "Entrepreneurship Development", "9", "10", "1", "10"}),
        row({"MALA", "Bishnupur", "Bishnupur GP", "Mouza B", "XIV", "Entrepreneurship Development", "9", "10", "1", "10"}),
        row({"RUPA", "", "", "", "XIV", "Marketing", "3", "6", "3", "6"}),
        row({"ASHA", "Onda", "Onda GP", "Mouza A", "XIV", "Book Keeping and Accounts", "5", "8", "3", "10"}),
    }));

    // A second Print replaces every row; a group without trainings writes none.
    h.exec("delete from TrnDetails where Group_Code = '0102001'");
    choose(f.cmbBlock, "Bishnupur=02");
    h.robot().click(f.cmdPrint);
    EXPECT_TRUE(rows().empty());
}

TEST_F(TrainingReport, PrintsOneBoxForTheTwinsWithTheirTrainingsInReceivedYetNeedsOrder) {
    auto& f = open();
    const report::Document& d = printDistrict(f, "rptIndTrn");
    EXPECT_EQ(d.caption, "Training Details");
    EXPECT_EQ(h.window("rptIndTrn").windowState, ui::WindowState::Maximized);
    EXPECT_FALSE(d.landscape);
    EXPECT_EQ(d.count("Gram Panchayat Name:"), 4);  // ASHA with TWIN, JABA, MALA, RUPA
    EXPECT_EQ(d.count("Remarks"), 4);               // the heading only; its column prints nothing
    EXPECT_EQ(d.count("Book Keeping and Accounts"), 1);
    EXPECT_EQ(d.count("Entrepreneurship Development"), 2);
    // ASHA's first training: received 6, yet 4, needs 10, left to right.
    const auto& items = d.pages[0].items;
    auto at = [&](const std::string& control) {
        for (const auto& it : items)
            if (it.control == control) return it;
        return report::Item{};
    };
    EXPECT_EQ(at("txtMemRecTrn").text, "6");
    EXPECT_EQ(at("txtMemYetTrn").text, "4");
    EXPECT_EQ(at("txtMemNeedTrn").text, "10");
    EXPECT_LT(at("txtMemRecTrn").left, at("txtMemYetTrn").left);
    EXPECT_LT(at("txtMemYetTrn").left, at("txtMemNeedTrn").left);
    EXPECT_EQ(at("txtGP_Name").font, (report::Font{}));  // the heading's place in the report font
    EXPECT_TRUE(at("txtMemRecTrn").centre);
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.pageOf("Marketing"), 2);  // RUPA's box does not fit the first page
    expectGolden(d, "ind_trn_rptIndTrn.golden");
}

}  // namespace
}  // namespace velk::testing
