/*
 * Books deposits, lendings and repayments on a group's savings account. Leaving the group box
 * fills the list of its accounts, and leaving the account box lists the movements of the chosen
 * one. cmdSave_Click checks the blanks and the amount, gathers the entries in a Movement and hands
 * it to book, which runs inside guardedSave, makes the checks that need the database and writes
 * both SavTran and SavApp. The account balance and the serial are therefore read and written in
 * one transaction.
 */
#include "accounts/savings/frmSavTran.h"

#include "accounts/savings/window_support.h"

#include "accounts/checks.h"
#include "registers/vbtext.h"

namespace velk::accounts {

using registers::Trim;

frmSavTran::frmSavTran(ui::Application& app) : Window(app, "frmSavTran") {
    fixedWindow(*this, "Capturing in Savings", 7740, 4350);
    left = 2340;
    top = 1935;

    Frame1.at(120, 0, 7455, 1680);
    optDep.in(Frame1).at(240, 240, 1215, 255);
    optWith.in(Frame1).at(1680, 240, 1215, 255);
    optRepay.in(Frame1).at(3120, 240, 1215, 255);
    Label1.in(Frame1).at(240, 645, 1095, 255);
    txtGrpCode.in(Frame1).at(1440, 600, 1575, 315);
    lblGrpName.in(Frame1).at(3120, 645, 3135, 255);
    lblGrpName.foreColor = 0x0000FF;
    Label2.in(Frame1).at(240, 1125, 1095, 255);
    cmbSavAcNo.in(Frame1).at(1440, 1080, 1575, 315);
    Label3.in(Frame1).at(3240, 1125, 495, 255);
    txtAmt.in(Frame1).at(3780, 1080, 1335, 315);
    Label4.in(Frame1).at(5280, 1125, 495, 255);
    dtpTranDt.in(Frame1).at(5820, 1080, 1455, 315);
    cmdSave.in(Frame1).at(6360, 180, 855, 675);
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    // The group code cannot be typed; it comes from the picker that pickGroupOnS handles, and the
    // account list is built from it when the box loses the focus.
    txtGrpCode.locked = true;
    txtGrpCode.toolTip = "Press S to select the group";
    Frame3.at(120, 1740, 7455, 2115);
    grdSavTranDtls.in(Frame3).at(120, 240, 7215, 1755);

    // The window opens on the group-code box, so no kind is selected until the user picks one.
    setTabOrder(*this, {&txtGrpCode, &cmbSavAcNo, &txtAmt, &dtpTranDt, &optDep, &optWith, &optRepay,
                     &cmdSave, &grdSavTranDtls});

    bind(Load, &frmSavTran::Form_Load);
    bind(txtGrpCode.KeyDown, &frmSavTran::txtGrpCode_KeyDown);
    bind(txtGrpCode.LostFocus, &frmSavTran::txtGrpCode_LostFocus);
    bind(cmbSavAcNo.LostFocus, &frmSavTran::cmbSavAcNo_LostFocus);
    bind(cmdSave.Click, &frmSavTran::cmdSave_Click);
}

void frmSavTran::Form_Load() {
    g.OpenConnection();
    dtpTranDt.setValue(app().now().dateOnly());
}

void frmSavTran::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    pickGroupOnS(*this, KeyCode, txtGrpCode, &lblGrpName);
}

void frmSavTran::txtGrpCode_LostFocus() {
    // The list is emptied first, so that accounts of a previously chosen group cannot be picked
    // for the new one.
    cmbSavAcNo.clear();
    g.gRs1 = g.gConnection->openRecordset(
        "Select SavAcNo from SavApp where Group_Code=? and Type='Sav'", {txtGrpCode.text()});
    for (; !g.gRs1->eof(); g.gRs1->moveNext()) cmbSavAcNo.addItem((*g.gRs1)["SavAcNo"].text());
    g.gRs1->close();
}

void frmSavTran::cmbSavAcNo_LostFocus() {
    // The serial breaks ties between movements of one day, so the running balances of that day
    // appear in the order they were booked. RAmt is shown as Dep and therefore holds repayments
    // too.
    g.gRs1 = g.gConnection->openRecordset(
        "Select TranDate, RAmt as Dep, PAmt as Lending, Bal, Remark from SavTran "
        "where Group_Code=? and SavAcNo=? order by TranDate, SlNo",
        {txtGrpCode.text(), Trim(cmbSavAcNo.text())});
    g.FillFlexGrid(*g.gRs1, grdSavTranDtls);
    g.gRs1->close();
}

// Checks first and writes last: each refusal returns before the insert. newBalance is set only
// once the checks have passed, so the caller may use it only after a successful save.
std::optional<Refusal> frmSavTran::book(const Movement& m, double& newBalance) {
    // The account whose opening date and balance count is the group's SAV account of the
    // chosen number.
    const auto account = findAccount(*g.gConnection, m.group, "Sav", m.number);
    if (!account)
        return Refusal{"There is no Account related to this number and Type of Account",
                       vbCritical, "Account"};
    g.gRs1 = g.gConnection->openRecordset(
        "Select Date from SavApp where Group_Code=? and SavAcNo=? and Type='Sav'",
        {m.group, m.number});
    const db::Value opened = (*g.gRs1)["Date"];
    g.gRs1->close();
    // A movement on the opening day itself is accepted; an account without an opening date skips
    // the check.
    if (opened.type() == db::Type::Date && m.date < opened.toDate().dateOnly())
        return Refusal{"Transaction Cannot be less than account opening date", vbCritical,
                       "Wrong Transaction Date"};

    // The group's movements of a kind, in any of its accounts and whatever their dates.
    auto movements = [&](const char* remark) {
        return g.gConnection->openRecordset(
            "Select TranDate from SavTran where Group_Code=? and Remark=?", {m.group, remark});
    };
    if (optWith.value()) {
        g.gRs1 = movements("Deposit");
        const long long deposits = g.gRs1->recordCount();
        // The date is copied while the recordset is still open, and only when there is a row to
        // read it from.
        const db::Value firstDate = deposits > 0 ? (*g.gRs1)["TranDate"] : db::Value();
        g.gRs1->close();
        if (deposits == 0)
            return Refusal{" Current amount balance is zero ", vbCritical, "Wrong Operation"};
        // Dates are compared only when the group has exactly one deposit, whose date is then the
        // one read above; with two or more this check does not apply.
        if (deposits == 1 && firstDate.type() == db::Type::Date &&
            m.date < firstDate.toDate().dateOnly())
            return Refusal{"Date of Lending must be greater than Date of Deposit", vbCritical,
                           "Wrong Date"};
        // Lending the whole balance is allowed: with 500 in the account, 500 passes and leaves 0,
        // while 501 is refused.
        if (m.amount > account->balance)
            return Refusal{"Amount going to lending is more than current balanace in the account",
                           vbCritical, "Wrong Amount"};
    } else if (optRepay.value()) {
        g.gRs1 = movements("Lending");
        const bool lent = !g.gRs1->eof();
        g.gRs1->close();
        if (!lent)
            return Refusal{" Any amoung have not lend to anybody please check", vbCritical,
                           "Wrong Operation"};
    }
    // Without this check a save with no kind selected would go on as a receipt, because the insert
    // below falls through to "Repay" when neither of the other two is set.
    if (!optDep.value() && !optWith.value() && !optRepay.value())
        return Refusal{"Select Type of Transaction", vbCritical, "Transaction Type"};
    if (m.amount == 0) return Refusal{"Enter Amount properly", vbCritical, "Wrong Amount"};

    // Serials run per group and account.
    g.gRs1 = g.gConnection->openRecordset(
        "Select max(SlNo) as MSl from SavTran where Group_Code=? and SavAcNo=?",
        {m.group, m.number});
    const db::Value last = (*g.gRs1)["MSl"];
    g.gRs1->close();
    // max gives Null when the account has no movement yet, so the first serial is 1; after a last
    // serial of 7 the next is 8.
    const long long serial = last.isNull() ? 1 : last.toInt() + 1;

    const bool lending = optWith.value();
    // Deposits and repayments both add. From a balance of 500, a lending of 200 leaves 300, and a
    // repayment of 50 then makes it 350.
    newBalance = lending ? account->balance - m.amount : account->balance + m.amount;
    // A receipt fills RAmt, a lending PAmt; the other stays empty.
    const db::Value amt(m.amount);
    g.gConnection->execute(
        "Insert into SavTran (Group_Code, SavAcNo, TranDate, RAmt, PAmt, Bal, SlNo, NoOfMem, "
        "Remark) values (?,?,?,?,?,?,?,0,?)",
        {m.group, m.number, regional::shortDate(m.date), lending ? db::Value() : amt,
         lending ? amt : db::Value(), newBalance, serial,
         optDep.value() ? "Deposit" : lending ? "Lending" : "Repay"});
    // The figure stored as Bal in the new row becomes the account's balance. Both writes share the
    // transaction, so the two cannot drift apart if one of them fails.
    g.gConnection->execute(
        "Update SavApp set AcBal=? where Group_Code=? and SavAcNo=? and Type='Sav'",
        {newBalance, m.group, m.number});
    return std::nullopt;
}

void frmSavTran::cmdSave_Click() {
    if (g.CheckBlank(*this) == -1) return;
    // Letters, a negative amount or one too large to keep every digit are refused before
    // anything is read: a negative lending would otherwise raise the balance.
    const auto amount = amountOrRefuse(*this, Trim(txtAmt.text()));
    if (!amount) return;
    // This only tells the user; the save goes on, and book is what refuses a zero amount.
    if (*amount == 0) msgBox("Amount Cannot Be Zore", vbCritical, "Invalide Operation");

    const Movement m{txtGrpCode.text(), Trim(cmbSavAcNo.text()), *amount,
                     dtpTranDt.date().dateOnly()};
    double newBalance = 0;
    // A refusal and a failure both leave the entries in place for correction; the balance message
    // and the clearing follow only a committed save.
    if (guardedSave(*this, [&] { return book(m, newBalance); }) != SaveOutcome::Saved) return;
    msgBox("Current Balance of " + m.group + " is " + regional::numberText(newBalance),
           vbInformation, "Current Balance");
    g.ClearForm(*this);
}

}  // namespace velk::accounts
