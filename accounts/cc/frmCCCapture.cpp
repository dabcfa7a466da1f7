/*
 * Moves money through a group's CC account: a release raises the account balance, a drawal lowers
 * it and raises the CC loan, and a repayment lowers the loan. Each save first checks the typed
 * text, then opens a transaction, reads the stored rows, tests them and writes the movement row
 * and the new balances together. A release or drawal holds the account row in rsAccount, which
 * openAccount must fill before beforeOpening reads it. A refusal inside the transaction rolls it
 * back before the message shows, so nothing is left half written.
 */
#include "accounts/cc/frmCCCapture.h"

#include "accounts/group_pick.h"
#include "accounts/cc/cc_common.h"
#include "accounts/checks.h"
#include "platform/db/transaction.h"
#include "registers/vbtext.h"

namespace velk::accounts {

using registers::Trim;

frmCCCapture::frmCCCapture(ui::Application& app)
    : Window(app, "frmCCCapture", ui::FormKind::Separate) {
    caption = "CC Capturing";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = maxButton = false;
    showInTaskbar = false;
    width = 7830;
    height = 7545;

    Frame1.at(120, 0, 7455, 1215);
    Label1.in(Frame1).at(240, 300, 1095, 255);
    txtGrpCode.in(Frame1).at(1380, 240, 1575, 330).tabIndex = 0;
    txtGrpCode.locked = true;
    lblGrpName.in(Frame1).at(3120, 285, 4155, 255);
    Label2.in(Frame1).at(240, 780, 1095, 255);
    cmbSavAcNo.in(Frame1).at(1380, 720, 2535, 315).tabIndex = 1;
    SSTab1.at(120, 1320, 7455, 5625).tabIndex = 2;

    // The three pages are laid out alike: a frame of boxes and a save button, a grid below.
    struct Page {
        // References, because the pages lay out the window's own controls; the order of the fields
        // must match the initialisers below, where a swapped pair of text boxes would compile
        // unnoticed.
        ui::Frame& boxes;
        ui::Label &l1, &l2, &l3;
        ui::DatePicker& date;
        ui::TextBox &first, &second;
        ui::CommandButton& save;
        ui::Frame& below;
        ui::Grid& grid;
    } pages[] = {
        {Frame2, Label3, Label4, Label5, dtpTranDt, txtDRDCSh, txtBankLoan, cmdSave, Frame3,
         grdCCEnhancementDtls},
        {Frame5, Label6, Label7, Label8, dtpDraw, txtDrawAmt, txtMem, cmdDraw, Frame4,
         grdSavTranDtls},
        {Frame6, Label9, Label10, Label11, dtpPay, txtPayAmt, txtInt, cmdPaySave, Frame7,
         grdRepay},
    };
    // Tab order continues from the three controls above, with five stops a page: 3 to 7, 8 to 12
    // and 13 to 17.
    int tab = 3;
    for (int p = 0; p < 3; ++p) {
        Page& pg = pages[p];
        // p is also the index of the tab, so the order of pages[] must match the captions given to
        // SSTab1.
        pg.boxes.in(SSTab1, p).at(120, 420, 7215, 1335);
        pg.l1.in(pg.boxes).at(240, 300, 855, 255);
        pg.date.in(pg.boxes).at(1140, 240, 1695, 330).tabIndex = tab++;
        pg.l2.in(pg.boxes).at(3060, 300, 855, 255);
        pg.first.in(pg.boxes).at(3960, 240, 1575, 330).tabIndex = tab++;
        pg.l3.in(pg.boxes).at(240, 780, 855, 255);
        pg.second.in(pg.boxes).at(1140, 720, 1695, 330).tabIndex = tab++;
        pg.save.in(pg.boxes).at(6000, 360, 855, 615).tabIndex = tab++;
        pg.save.picture = "save";
        pg.save.toolTip = "Save";
        pg.below.in(SSTab1, p).at(120, 1830, 7215, 3615);
        pg.grid.in(pg.below).at(120, 240, 6975, 3255).tabIndex = tab++;
    }
    // The window opens on the repayment page.
    SSTab1.setTab(2);

    bind(Load, &frmCCCapture::Form_Load);
    bind(txtGrpCode.KeyDown, &frmCCCapture::txtGrpCode_KeyDown);
    bind(txtGrpCode.LostFocus, &frmCCCapture::txtGrpCode_LostFocus);
    bind(cmdSave.Click, &frmCCCapture::cmdSave_Click);
    bind(cmdDraw.Click, &frmCCCapture::cmdDraw_Click);
    bind(cmdPaySave.Click, &frmCCCapture::cmdPaySave_Click);
}

void frmCCCapture::Form_Load() {
    g.OpenConnection();
    const auto today = app().now().dateOnly();
    for (ui::DatePicker* d : {&dtpTranDt, &dtpDraw, &dtpPay}) d->setValue(today);
}

void frmCCCapture::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    pickGroupOnS(*this, KeyCode, txtGrpCode, &lblGrpName);
}

// The list is rebuilt for the group, and the grids follow the group alone, so choosing another
// account does not change them.
void frmCCCapture::txtGrpCode_LostFocus() {
    cmbSavAcNo.clear();
    g.gRs1 = g.gConnection->openRecordset(
        "Select SavAcNo from SavApp where Group_Code = ? and Type = 'CC'", {txtGrpCode.text()},
        db::Cursor::ForwardOnly);
    for (; !g.gRs1->eof(); g.gRs1->moveNext()) cmbSavAcNo.addItem((*g.gRs1)["SavAcNo"].text());
    g.gRs1->close();
    FillGrid();
}

// g.gRs1 serves the three queries in turn, so each grid is filled before the next query replaces
// the recordset.
void frmCCCapture::FillGrid() {
    const db::Params group{txtGrpCode.text()};
    g.gRs1 = g.gConnection->openRecordset(
        "Select Date, DRDCSh, BankLoan, Total from CCEnhancement where Group_Code = ? "
        "order by Date",
        group);
    g.FillFlexGrid(*g.gRs1, grdCCEnhancementDtls);
    g.gRs1 = g.gConnection->openRecordset(
        "Select TranDate, Amount from CCTran where Group_Code = ? order by TranDate, SlNo", group);
    g.FillFlexGrid(*g.gRs1, grdSavTranDtls);
    g.gRs1 = g.gConnection->openRecordset(
        "Select LoanAmt, BalAmt from LoanDetail where Group_Code = ? and Type = 'CCL'", group);
    g.FillFlexGrid(*g.gRs1, grdRepay);
    g.gRs1->close();
}

// The tests and the balance change act on the account chosen in the list, as stored.
std::shared_ptr<db::Recordset> frmCCCapture::openAccount(db::Transaction& tx) {
    const auto account = accountOrRefuse(*this, *g.gConnection, txtGrpCode.text(), "CC",
                                         Trim(cmbSavAcNo.text()), &tx);
    if (!account) return nullptr;
    // An updatable cursor, since the callers write the new AcBal through this same row; the number
    // used is the stored one, not the text of the list.
    return g.gConnection->openRecordset(
        "Select * from SavApp where Group_Code = ? and Type = 'CC' and SavAcNo = ?",
        {txtGrpCode.text(), account->number}, db::Cursor::Static, db::Lock::Optimistic);
}

// Needs rsAccount open on a row. Only the days are compared, so a movement on the opening day
// itself passes and one dated the day before is refused.
bool frmCCCapture::beforeOpening(const ui::DatePicker& when, db::Transaction& tx) {
    if (when.date().dateOnly() >= (*rsAccount)["Date"].toDate().dateOnly()) return false;
    refuseHeld(*this, tx, "Transaction Cannot be less than account opening date",
               "Wrong Transaction Date");
    return true;
}

// Release: into the limit and the account's balance.
void frmCCCapture::cmdSave_Click() {
    // The blank check covers the boxes of all three pages, so those of the other two get 0 to pass
    // it; whatever was typed there is lost.
    for (ui::TextBox* t : {&txtDrawAmt, &txtMem, &txtPayAmt, &txtInt}) t->setText("0");
    if (g.CheckBlank(*this) == -1) return;
    const auto drdc = amountOrRefuse(*this, txtDRDCSh.text());
    if (!drdc) return;
    const auto bank = amountOrRefuse(*this, txtBankLoan.text());
    if (!bank) return;

    db::Transaction tx(*g.gConnection);
    rsAccount = openAccount(tx);
    if (!rsAccount) return;
    if (beforeOpening(dtpTranDt, tx)) return;
    const std::string acNo = (*rsAccount)["SavAcNo"].text();
    // The drawal limit is summed from Total, so it must hold both parts: 2000 and 8000 add 10000
    // to the limit and to AcBal.
    g.gConnection->execute(
        "Insert into CCEnhancement (Date, Group_Code, AccountNo, DRDCSh, BankLoan, Total) "
        "values (?, ?, ?, ?, ?, ?)",
        {dtpTranDt.date().dateOnly(), txtGrpCode.text(), acNo, *drdc, *bank, *drdc + *bank});
    rsAccount->set("AcBal", (*rsAccount)["AcBal"].toDouble() + *drdc + *bank);
    rsAccount->update();
    tx.commit();
    rsAccount->close();

    msgBox("Record Inserted Successfully", vbInformation, "New Record");
    g.ClearForm(*this);
}

// Drawal: within the group's limit and the account's balance; it raises the CC loan.
void frmCCCapture::cmdDraw_Click() {
    for (ui::TextBox* t : {&txtDRDCSh, &txtBankLoan, &txtPayAmt, &txtInt}) t->setText("0");
    if (g.CheckBlank(*this) == -1) return;
    const auto amount = amountOrRefuse(*this, txtDrawAmt.text());
    if (!amount) return;
    const auto members = countOrRefuse(*this, txtMem.text());
    if (!members) return;

    // The limit, the amount drawn and the balance are read after the transaction starts, so that
    // two drawals at once do not both use up the same remainder.
    db::Transaction tx(*g.gConnection);
    const std::string group = txtGrpCode.text();
    // With no release the limit is 0, so nothing can be drawn.
    g.gRs1 = g.gConnection->openRecordset(
        "Select sum(Total) as CCLimit from CCEnhancement where Group_Code = ?", {group},
        db::Cursor::ForwardOnly);
    const double limit = (*g.gRs1)["CCLimit"].toDouble();
    g.gRs1->close();
    const auto exceeded = [&] {
        refuseHeld(*this, tx, "Drawn Amount Can't be greater then CC Limit Amount",
                   "Amount Exceeded");
    };
    if (limit < *amount) return exceeded();
    // The limit and the sum drawn belong to the group, not the account. With a limit of 10000 and
    // 7000 drawn, 3000 passes because 10000 is not below 10000, while 3001 is refused.
    const double drawn = ccDrawnSoFar(*g.gConnection, group);
    const double drawnWithThis = drawn + *amount;
    if (limit < drawnWithThis) return exceeded();

    rsAccount = openAccount(tx);
    if (!rsAccount) return;
    if (beforeOpening(dtpDraw, tx)) return;
    // The balance is a separate test, since the limit is the group's while AcBal is one account's;
    // the value is kept for the subtraction at the end.
    const double balance = (*rsAccount)["AcBal"].toDouble();
    if (balance < *amount) {
        refuseHeld(*this, tx, "Amount going to withdraw is more than current balance",
                   "Wrong Value");
        return;
    }
    const std::string acNo = (*rsAccount)["SavAcNo"].text();

    // The condition 1 = 0 matches no row, so this opens an empty recordset whose only use is to
    // add one.
    g.gRs2 = g.gConnection->openRecordset("Select * from CCTran where 1 = 0", {},
                                          db::Cursor::Static, db::Lock::Optimistic);
    g.gRs2->addNew();
    g.gRs2->set("Group_Code", group);
    g.gRs2->set("CCAcNo", acNo);
    g.gRs2->set("TranDate", regional::shortDate(dtpDraw.date()));
    g.gRs2->set("Amount", *amount);
    g.gRs2->set("SlNo", nextCCTranSlNo(*g.gConnection, group, acNo));
    g.gRs2->set("NoOfMem", *members);
    g.gRs2->update();
    g.gRs2->close();

    // The CC loan of the account: only a "CCL" row, so a project loan is never taken over.
    g.gRs3 = g.gConnection->openRecordset(
        "Select * from LoanDetail where Group_Code = ? and AccountNo = ? and Type = 'CCL'",
        {group, acNo}, db::Cursor::Static, db::Lock::Optimistic);
    // The first drawal of an account creates its loan row at 0, so the additions below work for
    // both cases: a new loan of 3000 gives 0 + 3000, a further 1000 gives 4000.
    if (g.gRs3->eof()) {
        g.gRs3->addNew();
        g.gRs3->set("Group_Code", group);
        g.gRs3->set("AccountNo", acNo);
        g.gRs3->set("LoanAmt", 0);
        g.gRs3->set("BalAmt", 0);
    }
    g.gRs3->set("LoanAmt", (*g.gRs3)["LoanAmt"].toDouble() + *amount);
    g.gRs3->set("BalAmt", (*g.gRs3)["BalAmt"].toDouble() + *amount);
    g.gRs3->set("Type", "CCL");
    g.gRs3->update();
    g.gRs3->close();

    // The same amount leaves the account and enters the loan, so the CCTran row, the loan and
    // AcBal must be committed together.
    rsAccount->set("AcBal", balance - *amount);
    rsAccount->update();
    tx.commit();
    rsAccount->close();

    msgBox("Record Inserted Successfully", vbInformation, "New Record");
    g.ClearForm(*this);
}

// Repayment of the CC loan: the principal lowers its balance; the interest is recorded only.
void frmCCCapture::cmdPaySave_Click() {
    // Zeros for the release and drawal boxes; the repayment boxes must be filled by the user, with
    // a 0 for interest when there is none.
    for (ui::TextBox* t : {&txtDRDCSh, &txtBankLoan, &txtDrawAmt, &txtMem}) t->setText("0");
    if (g.CheckBlank(*this) == -1) return;
    const auto principal = amountOrRefuse(*this, txtPayAmt.text());
    if (!principal) return;
    const auto interest = amountOrRefuse(*this, txtInt.text());
    if (!interest) return;

    db::Transaction tx(*g.gConnection);
    const std::string group = txtGrpCode.text();
    const auto account =
        accountOrRefuse(*this, *g.gConnection, group, "CC", Trim(cmbSavAcNo.text()), &tx);
    if (!account) return;
    g.gRs1 = g.gConnection->openRecordset(
        "Select BalAmt from LoanDetail where Group_Code = ? and AccountNo = ? and Type = 'CCL'",
        {group, account->number}, db::Cursor::Static, db::Lock::Optimistic);
    // A missing loan row, a null balance and a balance already at 0 all get the same refusal.
    if (g.gRs1->eof() || (*g.gRs1)["BalAmt"].isNull() || (*g.gRs1)["BalAmt"].toDouble() <= 0) {
        g.gRs1->close();
        refuseHeld(*this, tx, "There is no Loan to repay for this account", "Loan");
        return;
    }
    // With 5000 owed, a principal of 5000 gives 0 and passes, while 5001 gives -1 and is refused,
    // so a repayment cannot take the loan below 0.
    const double newBalance = (*g.gRs1)["BalAmt"].toDouble() - *principal;
    if (newBalance < 0) {
        g.gRs1->close();
        refuseHeld(*this, tx, "Enter the Amount Properly", "Wrong Amount");
        return;
    }
    g.gConnection->execute(
        "Insert into LoanTran (Group_Code, AccountNo, TranDate, Prin, Intr, TranType, Type) "
        "values (?, ?, ?, ?, ?, 'Installment', 'CCL')",
        {group, account->number, regional::shortDate(dtpPay.date()), *principal, *interest});
    g.gRs1->set("BalAmt", newBalance);
    g.gRs1->update();
    tx.commit();
    g.gRs1->close();

    msgBox("Record Inserted Successfully", vbInformation, "New Record");
}

}  // namespace velk::accounts
