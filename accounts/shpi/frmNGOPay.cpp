/*
 * Records payments against a claim bill and prints those of one day. The memo number and due
 * amount come from the picker through g; saving checks the amount against the due box and again
 * against the Bill row, then lowers DueAmount and adds a RecBill row in one guarded save. Printing
 * refills the work table rptPrinBill in a guarded save of its own, and the report is built from it
 * afterwards. The grid shows the payments of all bills after loading and saving, and those of one
 * memo once the memo box loses the focus.
 */
#include "accounts/shpi/frmNGOPay.h"

#include <cmath>

#include "accounts/checks.h"
#include "accounts/savings/window_support.h"
#include "accounts/shpi/frmMemo.h"
#include "registers/group_support.h"
#include "registers/vbtext.h"
#include "reports/deVELK.h"
#include "reports/layouts.h"

namespace velk::accounts {

using registers::Trim;
using registers::val;

namespace {

// Amounts are kept to the paisa, so that payments of 0.1 and 0.2 clear a bill of 0.3.
double toPaisa(double v) {
    // Worked through: 0.3 - 0.1 gives 0.19999999999999998 in binary, which is kept as 0.2; a
    // following payment of 0.2 then leaves exactly 0, and the picker's DueAmount<>0 filter drops
    // the bill.
    const double r = std::round(v * 100) / 100;
    return r == 0 ? 0 : r;  // no -0
}

}  // namespace

frmNGOPay::frmNGOPay(ui::Application& app) : Window(app, "frmNGOPay") {
    fixedWindow(*this, "SHPI Payment", 6645, 6360);

    Label1.at(240, 300, 1215, 255);
    txtMemoNo.at(1560, 255, 1935, 315);
    // Locked, so the number comes from the picker; the key handler below still sees S.
    txtMemoNo.locked = true;
    txtMemoNo.toolTip = "Press S to select the memo";
    Label2.at(240, 780, 1215, 255);
    txtDueAmt.at(1560, 735, 1935, 315);
    Label3.at(240, 1260, 1215, 255);
    dtpPayDt.at(1560, 1215, 1935, 315);
    Label4.at(240, 1740, 1215, 255);
    txtPayAmt.at(1560, 1695, 1935, 315);
    cmdSave.at(4080, 255, 855, 675);
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    cmdPrint.at(5160, 255, 855, 675);
    cmdPrint.picture = "print";
    cmdPrint.toolTip = "Print";
    Frame1.at(120, 2280, 6255, 3495);
    grdPayDtls.in(Frame1).at(120, 240, 6015, 3135);

    setTabOrder(*this, {&txtMemoNo, &txtDueAmt, &dtpPayDt, &txtPayAmt, &cmdSave, &cmdPrint,
                        &grdPayDtls});

    bind(Load, &frmNGOPay::Form_Load);
    bind(txtMemoNo.KeyDown, &frmNGOPay::txtMemoNo_KeyDown);
    bind(txtMemoNo.LostFocus, &frmNGOPay::txtMemoNo_LostFocus);
    bind(txtPayAmt.Validate, &frmNGOPay::txtPayAmt_Validate);
    bind(cmdSave.Click, &frmNGOPay::cmdSave_Click);
    bind(cmdPrint.Click, &frmNGOPay::cmdPrint_Click);
}

void frmNGOPay::Form_Load() {
    g.OpenConnection();
    dtpPayDt.setValue(app().now().dateOnly());
    FillGrid();
}

void frmNGOPay::FillGrid() {
    // The inner join leaves out bills without a payment, and a bill paid in several parts appears
    // once per payment, with its present due amount repeated.
    g.gRs1 = g.gConnection->openRecordset(
        "Select Bill.MemoNo, RecBill.RecDate, RecBill.Amount, Bill.DueAmount from Bill "
        "inner join RecBill on Bill.MemoNo = RecBill.MemoNo "
        "order by Bill.MemoNo, RecBill.RecDate");
    g.FillFlexGrid(*g.gRs1, grdPayDtls);
    g.gRs1->close();
}

void frmNGOPay::txtMemoNo_KeyDown(int& KeyCode, int /*Shift*/) {
    if (!pickMemoOnS(*this, KeyCode)) return;
    // The picker is modal, so g already holds its result here.
    txtMemoNo.setText(g.strSelMemoNo);
    txtDueAmt.setText(regional::numberText(g.dblSelMemoAmt));
}

void frmNGOPay::txtMemoNo_LostFocus() {
    g.gRs1 = g.gConnection->openRecordset(
        "Select * from RecBill where MemoNo=? order by RecDate", {txtMemoNo.text()});
    g.FillFlexGrid(*g.gRs1, grdPayDtls);
    g.gRs1->close();
}

bool frmNGOPay::payTooLarge() const {
    return val(Trim(txtPayAmt.text())) > val(txtDueAmt.text());
}

void frmNGOPay::txtPayAmt_Validate(bool& /*Cancel*/) {
    // Only a warning: the focus leaves the box all the same.
    if (payTooLarge())
        msgBox("Pay Amount is more than due amount", vbCritical, "Due Amount Payment");
}

void frmNGOPay::cmdSave_Click() {
    if (g.CheckBlank(*this) == -1) return;
    // An early refusal on what the window shows, before any transaction is opened; the check
    // against the stored bill follows inside the save.
    if (payTooLarge()) {
        msgBox("Pay Amount is more than due amount", vbCritical, "Due Amount Payment");
        return;
    }
    const auto pay = amountOrRefuse(*this, Trim(txtPayAmt.text()));
    if (!pay) return;

    const std::string memo = txtMemoNo.text();
    // The time of day is dropped because cmdPrint_Click finds payments by comparing RecDate for
    // equality with a bare date.
    const regional::DateTime payDate = dtpPayDt.date().dateOnly();
    double newDue = 0;
    // The payment and the lowered due amount stand or fall together, and the due amount is
    // read under the write lock, so two payments never both start from one old due amount.
    const auto outcome = guardedSave(*this, [&]() -> std::optional<Refusal> {
        g.gRs1 = g.gConnection->openRecordset("Select * from Bill where MemoNo=?", {memo});
        if (g.gRs1->eof()) {
            // The shared recordset is closed on this path too, before the refusal ends the save.
            g.gRs1->close();
            return Refusal{"Select Memo No ", vbCritical, "Select Value"};
        }
        const db::Value stored = (*g.gRs1)["DueAmount"];
        g.gRs1->close();
        // A bill with a null DueAmount counts as having nothing due, so a payment of 1 against it
        // is refused below.
        const double due = stored.isNull() ? 0 : stored.toDouble();
        // The box may have been changed by hand or be out of date; the bill row is what holds.
        if (*pay > due + 1e-9 * std::max(1.0, std::fabs(due)))
            return Refusal{"Pay Amount is more than due amount", vbCritical,
                           "Due Amount Payment"};
        // The tolerance above lets a payment exceed the due amount by a rounding error: with 100
        // due it is 0.0000001, so 100.00000005 passes, and the tiny negative remainder is rounded
        // to 0 here.
        newDue = toPaisa(due - *pay);
        g.gConnection->execute("Update Bill set DueAmount=? where MemoNo=?", {newDue, memo});
        g.gConnection->execute("Insert into RecBill (MemoNo, RecDate, Amount) values (?,?,?)",
                               {memo, payDate, *pay});
        return std::nullopt;
    });
    if (outcome != SaveOutcome::Saved) return;
    // The member changes only after the save has succeeded; a refused or failed save leaves the
    // earlier value.
    dblNewDue_ = newDue;
    // Comparing with 0 exactly is sound because toPaisa has already rounded the remainder.
    if (dblNewDue_ == 0)
        msgBox("The Amount of " + memo + "has cleared", vbInformation, "Payment");
    FillGrid();
}

void frmNGOPay::cmdPrint_Click() {
    const std::string memo = txtMemoNo.text();
    std::string shpiName;
    bool any = false;
    // The work table is refilled and committed before the report's own connection reads it.
    const auto outcome = guardedSave(*this, [&]() -> std::optional<Refusal> {
        // Rows of an earlier print must go first, or they would appear in this bill as well.
        g.gConnection->execute("Delete from rptPrinBill");
        g.gRs1 = g.gConnection->openRecordset(
            "Select NGO.NGO_Name, RecBill.Amount, RecBill.RecDate, RecBill.MemoNo "
            "from RecBill inner join Bill on RecBill.MemoNo = Bill.MemoNo "
            "inner join NGO on Bill.NGO_Code = NGO.NGO_Code "
            "where RecBill.MemoNo=? and RecBill.RecDate=?",
            {memo, dtpPayDt.date().dateOnly()});
        for (; !g.gRs1->eof(); g.gRs1->moveNext()) {
            // The rows share one memo number, so the SHPI name of the first serves for the report
            // heading.
            if (!any) shpiName = (*g.gRs1)["NGO_Name"].text();
            any = true;
            g.gConnection->execute("Insert into rptPrinBill (Date, Amount, NGO) values (?,?,?)",
                                   {(*g.gRs1)["RecDate"], (*g.gRs1)["Amount"],
                                    (*g.gRs1)["NGO_Name"]});
        }
        g.gRs1->close();
        // With no payment the emptied work table stands too.
        return std::nullopt;
    });
    if (outcome != SaveOutcome::Saved) return;
    // The flag, not the name, decides whether there is something to print, since a payment's SHPI
    // name could be blank.
    if (!any) {
        msgBox("Select Memo No ", vbCritical, "Select Value");
        return;
    }
    msgBox("Printing Bill", vbInformation, "");
    try {
        reports::discardDeVELK(app());
        reports::deVELKOf(app()).comBill();
        auto& bill = reports::LayoutOf(app(), "rptBill");
        // The captions are set before the layout is shown, from values gathered during the refill.
        bill.section("Section2").control("lblMemoNo").caption = memo;
        bill.section("Section2").control("lblNGOName").caption = shpiName;
        reports::ShowLayout(app(), "rptBill", /*maximised=*/false);
    } catch (const db::Error& e) {
        msgBox(e.what(), vbCritical, "Bill");
        return;
    }
    // Reached only when the report came up; after an error the boxes keep their contents for
    // another try.
    g.ClearForm(*this);
}

}  // namespace velk::accounts
