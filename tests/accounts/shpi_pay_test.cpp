// SHPI Payment: payments lowering a bill's due amount to 0, the Validate warning, the grids,
// the refusals and the one transaction of a payment; the bill print with its work table, its
// messages in order and its page model over two pages.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/golden.h"
#include "reports/deVELK.h"
#include "reports/layouts.h"
#include "shpi_fixture.h"

namespace velk::testing {
namespace {

using accounts::frmNGOPay;

class PaymentTest : public ShpiTest {
protected:
    void SetUp() override {
        ShpiTest::SetUp();
        bill("202406011", "2024-06-01", "01SHPI1", 1000, 1000);
        bill("202406012", "2024-06-01", "01SHPI2", 900, 900);
    }
    std::string due(const std::string& memo) {
        const auto r = rows("select DueAmount from Bill where MemoNo=?", {memo});
        return r.empty() ? "(none)" : r[0];
    }
    std::vector<std::string> payments() {
        return rows("select * from RecBill order by rowid");
    }
    // The memo numbers the picker offers now.
    std::vector<std::string> offered(frmNGOPay& f) {
        std::vector<std::string> out;
        for (const auto& line : pickMemo(f.txtMemoNo, ""))
            if (!line.empty() && line[0] != "MemoNo" && !line[0].empty()) out.push_back(line[0]);
        return out;
    }
};

TEST_F(PaymentTest, OpensAsDesignedWithEveryPaymentInTheGrid) {
    h.exec("insert into RecBill values ('202406012','2024-06-03',100), "
           "('202406011','2024-06-05',50), ('202406011','2024-06-02',20)");
    auto& f = openPay();
    EXPECT_EQ(f.caption, "SHPI Payment");
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    EXPECT_FALSE(f.minButton || f.maxButton || f.showInTaskbar);
    EXPECT_EQ((std::pair{f.width, f.height}), (std::pair{6645, 6360}));
    EXPECT_EQ((std::vector<std::string>{f.Label1.caption, f.Label2.caption, f.Label3.caption,
                                        f.Label4.caption, f.Frame1.caption}),
              (std::vector<std::string>{"Memo No", "Due Amount", "Pay Date", "Pay Amount",
                                        "Payment Details"}));
    EXPECT_TRUE(f.txtMemoNo.locked);
    EXPECT_FALSE(f.txtDueAmt.locked);
    EXPECT_EQ(f.dtpPayDt.value(), (regional::DateTime{2024, 6, 15}));
    EXPECT_EQ(cells(f.grdPayDtls), (Grid{{"MemoNo", "RecDate", "Amount", "DueAmount"},
                                         {"202406011", "02/06/2024", "20", "1000"},
                                         {"202406011", "05/06/2024", "50", "1000"},
                                         {"202406012", "03/06/2024", "100", "900"},
                                         {"", "", "", ""}}));
    // Leaving the memo box shows that memo's payments only.
    pickMemo(f.txtMemoNo, "202406011");
    EXPECT_EQ(f.txtDueAmt.text(), "1000");
    h.robot().tab();
    EXPECT_EQ(cells(f.grdPayDtls), (Grid{{"MemoNo", "RecDate", "Amount"},
                                         {"202406011", "02/06/2024", "20"},
                                         {"202406011", "05/06/2024", "50"},
                                         {"", "", ""}}));
}

// Due 1000: 500 leaves 500; the boxes stay, so 1500 is refused against the box; the memo
// picked again brings 500, which clears the bill, and the picker no longer offers it.
TEST_F(PaymentTest, PaymentsLowerTheDueToZeroAndTheBillLeavesThePicker) {
    auto& f = openPay();
    EXPECT_EQ(pay(f, "202406011", "500", {2024, 6, 10}), std::vector<std::string>{});
    EXPECT_EQ(due("202406011"), "500");
    EXPECT_EQ(payments(), (std::vector<std::string>{"202406011|2024-06-10|500"}));
    EXPECT_EQ(f.txtMemoNo.text(), "202406011");
    EXPECT_EQ(f.txtDueAmt.text(), "1000");  // still what was due before
    EXPECT_EQ(f.txtPayAmt.text(), "500");
    EXPECT_EQ(cells(f.grdPayDtls), (Grid{{"MemoNo", "RecDate", "Amount", "DueAmount"},
                                         {"202406011", "10/06/2024", "500", "500"},
                                         {"", "", "", ""}}));
    // Leaving the box warns, then Save refuses.
    EXPECT_EQ(pay(f, "", "1500"), std::vector<std::string>(2, "Pay Amount is more than due amount"));
    expectLast("Pay Amount is more than due amount", vbCritical, "Due Amount Payment");
    EXPECT_EQ(pay(f, "202406011", "500"),
              std::vector<std::string>{"The Amount of 202406011has cleared"});
    expectLast("The Amount of 202406011has cleared", vbInformation, "Payment");
    EXPECT_EQ(due("202406011"), "0");
    EXPECT_EQ(offered(f), std::vector<std::string>{"202406012"});
    // Due 900: 1000 is refused, 900 accepted.
    EXPECT_EQ(pay(f, "202406012", "1000").back(), "Pay Amount is more than due amount");
    EXPECT_EQ(h.messages().size(), 2u);
    EXPECT_EQ(due("202406012"), "900");
    EXPECT_EQ(pay(f, "202406012", " 900 ").back(), "The Amount of 202406012has cleared");
    EXPECT_EQ(offered(f), std::vector<std::string>{});
    EXPECT_EQ(payments().size(), 3u);
}

// 0.3 paid as 0.1 and 0.2 clears the bill: the due is kept to the paisa.
TEST_F(PaymentTest, TenthsAddUpToAClearedBill) {
    bill("202406021", "2024-06-02", "01SHPI1", 0.3, 0.3);
    auto& f = openPay();
    pay(f, "202406021", "0.1");
    EXPECT_EQ(due("202406021"), "0.2");
    EXPECT_EQ(pay(f, "202406021", "0.2"),
              std::vector<std::string>{"The Amount of 202406021has cleared"});
    EXPECT_EQ(due("202406021"), "0");
    EXPECT_EQ(offered(f), (std::vector<std::string>{"202406011", "202406012"}));
}

// Leaving the pay box with too much only warns: the focus goes on.
TEST_F(PaymentTest, TheValidateWarningLetsTheFocusLeave) {
    auto& f = openPay();
    pickMemo(f.txtMemoNo, "202406012");
    h.app().clearMessages();
    h.robot().retype(f.txtPayAmt, "950");
    h.robot().tab();
    expectLast("Pay Amount is more than due amount", vbCritical, "Due Amount Payment");
    EXPECT_EQ(f.activeControl(), &f.cmdSave);
    h.app().clearMessages();
    h.robot().retype(f.txtPayAmt, "900");
    h.robot().tab();
    EXPECT_TRUE(h.messages().empty());
}

// Each refusal writes nothing: neither the payment nor a lowered due.
TEST_F(PaymentTest, Refusals) {
    struct Case {
        const char* what;
        std::string memo, dueBox, amount;
        std::string text, title;
    } cases[] = {
        {"no memo", "", "", "5", "Enter Value", "Bank Value"},
        {"no pay amount", "202406011", "1000", "", "Enter Value", "Bank Value"},
        {"due box emptied", "202406011", "", "5", "Enter Value", "Bank Value"},
        {"letters", "202406011", "1000", "abc", "Enter Amount properly", "Wrong Amount"},
        {"negative", "202406011", "1000", "-5", "Enter Amount properly", "Wrong Amount"},
        {"above the due box", "202406011", "100", "150", "Pay Amount is more than due amount",
         "Due Amount Payment"},
        {"due box raised by hand above the bill's due", "202406012", "5000", "901",
         "Pay Amount is more than due amount", "Due Amount Payment"},
        {"bill gone", "202406099", "1000", "5", "Select Memo No ", "Select Value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = openPay();
        if (c.memo == "202406099") {
            bill(c.memo, "2024-06-03", "01SHPI1", 1000, 1000);
            pickMemo(f.txtMemoNo, c.memo);
            h.exec("delete from Bill where MemoNo=?", {c.memo});
        } else if (!c.memo.empty()) {
            pickMemo(f.txtMemoNo, c.memo);
        }
        h.robot().focus(f.txtDueAmt);
        f.txtDueAmt.setText(c.dueBox);  // typed over, or deleted
        h.robot().retype(f.txtPayAmt, c.amount);
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
        expectLast(c.text, vbCritical, c.title);
        EXPECT_EQ(payments().size(), 0u);
        EXPECT_EQ(due("202406011"), "1000");
        EXPECT_EQ(due("202406012"), "900");
        h.robot().close(f);
    }
}

// A payment whose row cannot be written leaves the due amount as it was.
TEST_F(PaymentTest, APaymentAndItsDueStandOrFallTogether) {
    auto& f = openPay();
    failOn("insert", "RecBill");
    pay(f, "202406011", "400");
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(last().text.rfind("Nothing was saved: ", 0), 0u) << last().text;
    EXPECT_EQ(due("202406011"), "1000");
    EXPECT_EQ(payments().size(), 0u);
}

class BillPrintTest : public PaymentTest {
protected:
    // Print for the memo picked and the pay date; the messages it showed.
    std::vector<std::string> print(frmNGOPay& f, const std::string& memo,
                                   const regional::DateTime& date) {
        pickMemo(f.txtMemoNo, memo);
        h.robot().setDate(f.dtpPayDt, date);
        h.app().clearMessages();
        h.robot().click(f.cmdPrint);
        return texts();
    }
};

// Two payments of the memo on the pay date are printed, one of another date and one of
// another memo are not; the report opens not maximised with the memo and the SHPI's name.
TEST_F(BillPrintTest, PrintsTheMemosPaymentsOfThePayDate) {
    h.exec("insert into RecBill values ('202406011','2024-06-10',100), "
           "('202406011','2024-06-11',7), ('202406011','2024-06-10',250.5), "
           "('202406012','2024-06-10',9)");
    h.exec("insert into rptPrinBill values ('2001-01-01', 1, 'old')");
    auto& f = openPay();
    EXPECT_EQ(print(f, "202406011", {2024, 6, 10}), std::vector<std::string>{"Printing Bill"});
    expectLast("Printing Bill", vbInformation, "");
    EXPECT_EQ(rows("select * from rptPrinBill order by rowid"),
              (std::vector<std::string>{"2024-06-10|100|Seva", "2024-06-10|250.5|Seva"}));
    const report::Document* d = h.report("rptBill");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "Bill");
    EXPECT_EQ(h.window("rptBill").windowState, ui::WindowState::Normal);
    EXPECT_EQ(d->pageCount(), 1);
    EXPECT_EQ(d->texts(0), (std::vector<std::string>{"NGO Name", "Seva", "Memo No", "202406011",
                                                     "Date:", "Amount:", "10/06/2024", "100",
                                                     "10/06/2024", "250.5", "Total", "350.5"}));
    // Then the boxes are emptied; the printed work table stays until the next print.
    EXPECT_EQ(f.txtMemoNo.text(), "");
    EXPECT_EQ(f.txtDueAmt.text(), "");
    EXPECT_EQ(f.txtPayAmt.text(), "");
    // No database transaction is left open: another program can write at once.
    h.exec("insert into RecBill values ('202406012','2024-06-12',1)");
}

// No payment of the memo on the pay date: the work table has been emptied, and no bill shows.
TEST_F(BillPrintTest, WithoutAPaymentOnThePayDateNoBillShows) {
    h.exec("insert into RecBill values ('202406011','2024-06-10',100)");
    h.exec("insert into rptPrinBill values ('2001-01-01', 1, 'old')");
    auto& f = openPay();
    EXPECT_EQ(print(f, "202406011", {2024, 6, 11}), std::vector<std::string>{"Select Memo No "});
    expectLast("Select Memo No ", vbCritical, "Select Value");
    EXPECT_EQ(h.query("select * from rptPrinBill").size(), 0u);
    EXPECT_EQ(h.report("rptBill"), nullptr);
    EXPECT_EQ(f.txtMemoNo.text(), "202406011");  // nothing is emptied
    // A second print of another memo and date replaces the open preview's rows.
    print(f, "202406011", {2024, 6, 10});
    h.exec("insert into RecBill values ('202406012','2024-06-14',33)");
    print(f, "202406012", {2024, 6, 14});
    EXPECT_EQ(h.report("rptBill")->texts(0)[3], "202406012");
    EXPECT_EQ(h.report("rptBill")->texts(0)[1], "Sahay Sangha");
    EXPECT_EQ(h.report("rptBill")->count("33"), 2);
}

// Fifty payments on one date fill two pages: the page model as its golden text.
TEST_F(BillPrintTest, PageModelOverTwoPagesMatchesItsGoldenText) {
    for (int i = 1; i <= 50; ++i)
        h.exec("insert into RecBill values ('202406011', '2024-06-10', ?)", {i * 10 + 0.5});
    auto& f = openPay();
    EXPECT_EQ(print(f, "202406011", {2024, 6, 10}), std::vector<std::string>{"Printing Bill"});
    const report::Document* d = h.report("rptBill");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pageCount(), 2);
    EXPECT_EQ(d->pageOf("Total"), 2);
    EXPECT_EQ(d->count("202406011"), 2);
    expectGoldenText(d->toText(), "tests/accounts/rptBill.golden");
}

}  // namespace
}  // namespace velk::testing
