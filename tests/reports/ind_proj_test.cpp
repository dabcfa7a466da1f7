// The project loan details report through the robot: a row per project started in the period
// (both days counted), "NA" for a Null name, headings in the order of their first project.
#include <algorithm>

#include "reports/individual/frmrptIndLoanDtls.h"
#include "reports/ind_b_fixture.h"

namespace velk::testing {
namespace {

using reports::frmrptIndLoanDtls;

class ProjDetailsReport : public IndReportBTest {
protected:
    // The base SetUp has to run first, as it adds the second ASHA, 0101003, whose project is
    // inserted here. 'Before' and 'After' lie one day outside kFirst to kLast, and the project at
    // 12:00 on the last day shows that a time of day doesn't push it out. Goatery's total is 350
    // while its parts add up to 300, so a recomputed total would show.
    void SetUp() override {
        IndReportBTest::SetUp();
        h.exec("insert into ProjTran (Group_Code, Details, Subsidy, BankLoan, Total, Activity, Date) values "
               "('0101001','Goatery',100,200,350,'A1','2008-08-08'), "
               "('0101001',NULL,NULL,NULL,NULL,'A2','2008-04-01'), "
               "('0101001','',1,2,3,'A3','2009-03-31 12:00:00'), "
               "('0101001','Before',1,1,1,'A1','2008-03-31'), ('0101001','After',1,1,1,'A1','2009-04-01'), "
               "('0101003','Poultry',5,6,11,'A1','2008-05-05'), "
               "('0101002','Dairy',10,20,30,'A9','2008-12-12'), "
               "('0102001','Old',1,1,1,'A1','2007-05-05'), "
               "('0103001','Fishery',7,8,15,NULL,'2008-04-15')");
    }
    frmrptIndLoanDtls& open() {
        return openReport<frmrptIndLoanDtls>("mnuIndProjLoanDtls", "frmrptIndLoanDtls");
    }
};

TEST_F(ProjDetailsReport, OpensAsAnEmptyTitledWindowWithViilageAndTheTwoPickersAtTheirDesignDay) {
    expectOpened(open(), "", 4815, "Viilage", true);
}

TEST_F(ProjDetailsReport, ARowPerProjectInThePeriodNAOnlyForANullNameAndNullAmountsAsZero) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    // Without this the pickers stay at 14/12/2007, a day on which no project starts, and no row
    // would be found.
    setPeriod(f, kFirst, kLast);
    printAndWait(f);
    // The rows come group by group, the second ASHA last, and within a group in the order
    // inserted, not by date: 2008-08-08 stands before 2008-04-01. Sorting shows only in the
    // preview checked below.
    EXPECT_EQ(rows("tmpIndProjDtls",
                   "Group_Name, Block_Name, GP_Name, MouzaName, Samsad, Date, Details, BankLoan, "
                   "Subsidy, Total"),
              (std::vector<std::string>{
                  "ASHA|Onda|Onda GP|Mouza A|XIV|2008-08-08|Goatery|200|100|350",  // Total as stored
                  "ASHA|Onda|Onda GP|Mouza A|XIV|2008-04-01|NA|0|0|0",
                  "ASHA|Onda|Onda GP|Mouza A|XIV|2009-03-31 12:00:00||2|1|3",  // empty stays empty
                  "JABA|Onda|Onda GP|(null)|XIV|2008-12-12|Dairy|20|10|30",
                  // MALA's only project is older; RUPA's place is not registered
                  "RUPA||||XIV|2008-04-15|Fishery|8|7|15",
                  "ASHA|Onda|Onda GP|Mouza A|XIV|2008-05-05|Poultry|6|5|11",
              }));
    const report::Document* d = h.report("rptIndProjDtls");
    // Fatal, since the lines after it dereference the pointer.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "");
    EXPECT_FALSE(d->landscape);
    EXPECT_TRUE(d->contains("Details of CC Utilization from 01/04/2008 To 31/03/2009"));
    // Headings in the order of their first project, one over both ASHA, whose projects come by
    // date; each block printed Date | Details | Subsidy | Bank Loan | Total.
    EXPECT_EQ(d->count("Gram Panchayat Name:"), 3);
    const auto t = d->texts(0);
    // Gives the index of the first text equal to s, so a smaller index means printed earlier. A
    // text that is absent gives the size of the list.
    auto at = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) - t.begin(); };
    // The first projects in the period are ASHA's on 01/04, RUPA's on 15/04 and JABA's on 12/12.
    EXPECT_LT(at("ASHA"), at("RUPA"));
    EXPECT_LT(at("RUPA"), at("JABA"));
    // 05/05/2008 belongs to the second ASHA and falls between dates of the first, so the two
    // groups' projects are merged by date under their heading.
    const std::vector<std::string> order{"01/04/2008", "05/05/2008", "08/08/2008", "31/03/2009 12:00:00"};
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i];
    const auto block = at("08/08/2008");
    // The print puts Subsidy before Bank Loan, the reverse of the table query above, hence 100
    // before 200.
    EXPECT_EQ(std::vector<std::string>(t.begin() + block, t.begin() + block + 5),
              (std::vector<std::string>{"08/08/2008", "Goatery", "100", "200", "350"}));
    // One only: the project with an empty name isn't printed as NA.
    EXPECT_EQ(d->count("NA"), 1);
}

TEST_F(ProjDetailsReport, OnlyThePeriodsDaysAndASecondPrintShowsOnlyItsOwnPeriod) {
    struct Case {
        regional::DateTime from, to;
        std::vector<std::string> details;
        const char* heading;
    };
    // Each of the first three periods is a single day with one ASHA project. {""} expects one row
    // whose name is empty, while {} expects no row at all, as From lies after To.
    const Case cases[] = {
        {{2008, 4, 1}, {2008, 4, 1}, {"NA"}, "Details of CC Utilization from 01/04/2008 To 01/04/2008"},
        {{2009, 3, 31}, {2009, 3, 31}, {""}, "Details of CC Utilization from 31/03/2009 To 31/03/2009"},
        {{2008, 3, 31}, {2008, 3, 31}, {"Before"}, "Details of CC Utilization from 31/03/2008 To 31/03/2008"},
        {{2009, 3, 31}, {2008, 4, 1}, {}, "Details of CC Utilization from 31/03/2009 To 01/04/2008"},
    };
    // One window serves all the cases, so each print meets the rows left by the one before; a
    // leftover "NA" would break the second case.
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    for (const auto& c : cases) {
        setPeriod(f, c.from, c.to);
        printAndWait(f);
        EXPECT_EQ(rows("tmpIndProjDtls", "Details"), c.details) << c.heading;
        const report::Document* d = h.report("rptIndProjDtls");
        EXPECT_TRUE(d->contains(c.heading)) << c.heading;
        EXPECT_EQ(d->count("Gram Panchayat Name:"), c.details.empty() ? 0 : 1) << c.heading;
    }
}

// Two pages: ASHA's ten more projects push RUPA's and JABA's headings to the second one.
TEST_F(ProjDetailsReport, PageModelMatchesItsGoldenText) {
    // Days 10 to 19 have two digits, so the dates need no zero padding. All ten fall in the
    // period, and the long names make their lines wrap.
    for (int day = 10; day < 20; ++day)
        h.exec("insert into ProjTran (Group_Code, Details, Subsidy, BankLoan, Total, Activity, Date) "
               "values ('0101001', ?, 1000, 2000, 3000, 'A1', ?)",
               {"Project of a name too long to stand on one line " + std::to_string(day),
                "2008-04-" + std::to_string(day)});
    auto& f = open();
    // No district is chosen in this test, and the print still covers the groups of every place
    // with a project in the period.
    setPeriod(f, kFirst, kLast);
    printAndWait(f);
    const report::Document* d = h.report("rptIndProjDtls");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pageCount(), 2);
    expectGolden(*d, "ind_proj.golden");
}

}  // namespace
}  // namespace velk::testing
