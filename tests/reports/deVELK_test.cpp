// deVELK: every command runs on the schema; grouped commands group by their columns in any
// case; the bill layout over comBill; showing a layout whose result is gone runs it first.
#include <gtest/gtest.h>

#include <algorithm>

#include "reports/deVELK.h"
#include "reports/layouts.h"
#include "support/harness.h"

namespace velk::testing {
namespace {

// The tables start empty, so what is tested is that each command's text parses, names tables and
// columns the schema has, and leaves a result even when no row comes back.
TEST(deVELK, EveryCommandParsesAndRunsOnTheSchema) {
    Harness h;
    auto& env = reports::deVELKOf(h.app());
    // The count is fixed, so adding or dropping a command means changing it here too.
    ASSERT_EQ(env.commands().size(), 13u);
    for (const auto& name : env.commands()) {
        const auto shape = report::parseShape(env.text(name));
        // The check works both ways: a name ending in _Grouping must have a shape, and a plain
        // command must give an empty optional.
        EXPECT_EQ(name.ends_with("_Grouping"), shape.has_value()) << name;
        if (shape) {
            EXPECT_EQ(name, shape->child + "_Grouping");
        }
        EXPECT_NO_THROW(env.run(name)) << name;
        // This stops the test on a null result, because the next line dereferences it.
        ASSERT_NE(env.result(name), nullptr) << name;
        EXPECT_EQ(env.result(name)->size(), 0u) << name;
    }
    EXPECT_EQ(env.text("comBill"), "Select *  from rptPrinBill");
    EXPECT_EQ(std::string(reports::conVELK),
              "PROVIDER=MSDataShape;DATA PROVIDER=MICROSOFT.JET.OLEDB.4.0;Data Source=C:\\VELK\\db\\VELK.mdb;"
              "Persist Security Info=False;");
}

TEST(deVELK, GroupingColumnsWrittenInAnotherCaseStillGroupAndOrderedInnerQueriesKeepTheirOrder) {
    Harness h;
    h.exec("insert into tmpTrnDtls (Group_Name, GP_Name, Block_Name, SamsadNo, Mouza_Name, Trn_Area) values "
           "('ASHA','G','Onda','I','M','Tailoring'), ('MALA','G','Onda','I','M','Weaving'), "
           "('asha','g','ONDA','i','m','Poultry'), ('ASHA','G','Onda','II','M','Dairy')");
    h.exec("insert into tmpIndLoanRepay (Group_Name, GP_Name, Block_Name, MouzaName, Samsad, Paid) values "
           "('A','G','Onda',NULL,'I',5), ('A','G','Onda',NULL,'I',7), ('A','G','Hura',NULL,'I',1)");
    h.exec("insert into tmpIndProjDtls (Group_Name, MouzaName, Samsad, GP_Name, Block_Name, Date, Details) "
           "values ('A','M','I','G','B','2020-03-01','late'), ('A','M','I','G','B','2019-01-01','early')");
    auto& env = reports::deVELKOf(h.app());
    env.comIndTrn_Grouping();
    auto trn = env.result("comIndTrn_Grouping");
    ASSERT_EQ(trn->size(), 3u);  // ASHA/I (twice, case aside), MALA, ASHA/II
    // The group shows its first row's spelling, "I" and not the later "i". The lookup by
    // "samsadNo" also finds the column written SamsadNo.
    EXPECT_EQ(trn->value(0, "samsadNo").text(), "I");
    EXPECT_EQ(trn->children[0]->size(), 2u);
    // children[0] holds the detail rows of group 0 in reading order. Tailoring is at 0 and Poultry
    // at 1, although MALA's row was inserted between them.
    EXPECT_EQ(trn->children[0]->value(1, "Trn_Area").text(), "Poultry");
    EXPECT_EQ(trn->value(1, "Group_Name").text(), "MALA");
    env.comIndLoanRepay_Grouping();
    auto repay = env.result("comIndLoanRepay_Grouping");
    ASSERT_EQ(repay->size(), 2u);  // Nulls group together; 'Block_NAme' is Block_Name
    EXPECT_EQ(repay->value(0, "Block_Name").text(), "Onda");
    EXPECT_EQ(repay->children[0]->size(), 2u);
    env.comIndProj_Grouping();
    auto proj = env.result("comIndProj_Grouping");
    ASSERT_EQ(proj->size(), 1u);
    // "late" was inserted first, so finding "early" at 0 shows that grouping kept the inner
    // query's order by date.
    EXPECT_EQ(proj->children[0]->value(0, "Details").text(), "early");
}

TEST(rptBill, NameAndMemoOnEveryPageOneRowPerPaymentTheTotalOnceAfterTheLast) {
    Harness h;
    double total = 0;
    for (int i = 1; i <= 60; ++i) {
        // Quarters are exact in binary, so the total has no rounding error to upset the text
        // comparison: 1830 + 60 x 0.25 = 1845.25.
        h.exec("insert into rptPrinBill values (?, ?, 'Sahay Sangha')",
               {regional::DateTime{2008, 1, 1 + i % 28}, i + 0.25});
        total += i + 0.25;
    }
    auto& app = h.app();
    // Any result held from before is dropped first, so comBill reads the rows just inserted.
    reports::discardDeVELK(app);
    reports::deVELKOf(app).comBill();
    auto& bill = reports::LayoutOf(app, "rptBill");
    // Captions are set on the layout before it is shown, since the document is built from them
    // then.
    bill.section("section2").control("lblMemoNo").caption = "M-17";
    bill.setCaption("lblNGOName", "Sahay Sangha");
    reports::ShowLayout(app, "rptBill", /*maximised=*/false);
    const report::Document* d = h.report("rptBill");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "Bill");
    EXPECT_FALSE(d->landscape);
    EXPECT_EQ(h.window("rptBill").windowState, ui::WindowState::Normal);
    // 16838 - 2 x 1440 - 1440 of page header leaves room for 43 rows of 291 on a page.
    ASSERT_EQ(d->pageCount(), 2);
    // texts() counts pages from 0, while pageOf() below counts from 1.
    for (int p = 0; p < 2; ++p)
        for (const char* t : {"NGO Name", "Sahay Sangha", "Memo No", "M-17", "Date:", "Amount:"}) {
            auto texts = d->texts(p);
            EXPECT_EQ(std::count(texts.begin(), texts.end(), t), 1) << t << " on page " << p + 1;
        }
    // Row i carries the amount i + 0.25, so row 43 is the last on page 1 and row 44 opens page 2.
    EXPECT_EQ(d->pageOf("43.25"), 1);
    EXPECT_EQ(d->pageOf("44.25"), 2);
    EXPECT_EQ(d->count("Total"), 1);
    EXPECT_EQ(d->pageOf("Total"), 2);
    EXPECT_EQ(d->count(regional::numberText(total)), 1);
    // The day is 1 + i % 28, which is 2 for i = 1, 29 and 57.
    EXPECT_EQ(d->count("02/01/2008"), 3);
    EXPECT_EQ(d->count("Sahay Sangha"), 2);  // the NGO column is not printed
    EXPECT_EQ(d->texts(1).back(), regional::numberText(total));
}

TEST(ShowLayout, RunsTheCommandWhenTheEnvironmentHoldsNoResultAndReplacesAnOpenPreview) {
    Harness h;
    auto& app = h.app();
    reports::ShowLayout(app, "rptBill", false);
    // With no rows the total is still printed, as "0".
    EXPECT_EQ(h.report("rptBill")->count("Total"), 1);
    EXPECT_EQ(h.report("rptBill")->count("0"), 1);
    h.exec("insert into rptPrinBill values ('2008-01-02', 12.5, 'X')");
    // The first showing left an empty result in the environment. Discarding it makes the next
    // ShowLayout run the command again and find the new row.
    reports::discardDeVELK(app);
    EXPECT_EQ(h.report("rptBill")->count("0"), 1);  // the open preview keeps its rows
    reports::ShowLayout(app, "rptBill", false);
    EXPECT_EQ(h.report("rptBill")->count("12.5"), 2);  // the row and the total
    EXPECT_EQ(h.report("rptNone"), nullptr);
    EXPECT_THROW(reports::ShowLayout(app, "rptNone", false), std::out_of_range);
}

}  // namespace
}  // namespace velk::testing
