/*
 * Records project sanctions and loan repayments for one group, each from its own tab page. Leaving
 * the code box runs LoadGroup, which fills the account list and both grids and decides whether a
 * sanction may be saved. Each save first fills the other page's boxes with placeholders, then
 * validates, then writes inside one transaction and clears the form after the commit. The window
 * caption is also data: it filters the sanctions listed, is stored as their Activity, and decides
 * whether a sanction touches the fund and the loan.
 */
#include "accounts/project/frmProjTran.h"

#include "accounts/group_pick.h"
#include "accounts/checks.h"
#include "platform/db/transaction.h"
#include "registers/vbtext.h"

namespace velk::accounts {

using registers::Trim;

frmProjTran::frmProjTran(ui::Application& app)
    : Window(app, "frmProjTran", ui::FormKind::Separate) {
    // No caption of its own: the menu writes the kind of sanction before showing it.
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = maxButton = false;
    showInTaskbar = false;
    left = 2340;
    top = 1935;
    width = 7005;
    height = 8895;

    Frame5.at(120, 0, 6645, 1215);
    Label1.in(Frame5).at(240, 300, 1095, 255);
    txtGrpCode.in(Frame5).at(1380, 240, 1575, 330);
    // Locked against typing, so the code comes from the group pick in txtGrpCode_KeyDown.
    txtGrpCode.locked = true;
    lblGrpName.in(Frame5).at(3120, 285, 3375, 255);
    Label2.in(Frame5).at(240, 780, 1095, 255);
    cmbSavAcNo.in(Frame5).at(1380, 720, 2535, 315);
    SSTab1.at(120, 1320, 6645, 6975);

    Frame1.in(SSTab1, 0).at(120, 420, 6405, 1935);
    Label3.in(Frame1).at(240, 300, 1095, 255);
    dtpDt.in(Frame1).at(1380, 240, 1695, 330);
    Label4.in(Frame1).at(3300, 300, 915, 255);
    txtSancAmt.in(Frame1).at(4260, 240, 1455, 330);
    Label5.in(Frame1).at(240, 780, 1095, 255);
    txtBankLoan.in(Frame1).at(1380, 720, 1695, 330);
    Label6.in(Frame1).at(240, 1260, 1095, 255);
    txtDetails.in(Frame1).at(1380, 1200, 4335, 330);
    cmdSave.in(Frame1).at(5280, 600, 855, 540);
    Frame3.in(SSTab1, 0).at(120, 2460, 6405, 4335);
    grdTranProjDtls.in(Frame3).at(120, 240, 6165, 3975);

    Frame6.in(SSTab1, 1).at(120, 420, 6405, 1455);
    Label7.in(Frame6).at(240, 300, 1095, 255);
    txtPayAmt.in(Frame6).at(1380, 240, 1695, 330);
    Label8.in(Frame6).at(3300, 300, 915, 255);
    txtInt.in(Frame6).at(4260, 240, 1455, 330);
    Label9.in(Frame6).at(240, 780, 1095, 255);
    dtpPay.in(Frame6).at(1380, 720, 1695, 330);
    cmdPaySave.in(Frame6).at(4860, 720, 855, 540);
    Frame7.in(SSTab1, 1).at(120, 1980, 6405, 4815);
    grdRepay.in(Frame7).at(120, 240, 6165, 4455);

    for (ui::CommandButton* b : {&cmdSave, &cmdPaySave}) {
        b->picture = "save";
        b->toolTip = "Save";
    }
    // The controls of the page not in front take no focus, so Tab passes over them.
    int tab = 0;
    // The position in this list is the tab position, counted from 0, so txtGrpCode is first and
    // cmbSavAcNo last. Controls of both pages share the one sequence.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &txtGrpCode, &SSTab1, &grdTranProjDtls, &txtDetails, &dtpDt, &txtBankLoan,
             &txtSancAmt, &cmdSave, &grdRepay, &txtInt, &cmdPaySave, &txtPayAmt, &dtpPay,
             &cmbSavAcNo})
        c->tabIndex = tab++;
    // The window opens on the repayment page.
    SSTab1.setTab(1);

    bind(Load, &frmProjTran::Form_Load);
    bind(txtGrpCode.KeyDown, &frmProjTran::txtGrpCode_KeyDown);
    bind(txtGrpCode.LostFocus, &frmProjTran::txtGrpCode_LostFocus);
    bind(cmdSave.Click, &frmProjTran::cmdSave_Click);
    bind(cmdPaySave.Click, &frmProjTran::cmdPaySave_Click);
}

void frmProjTran::Form_Load() {
    // The connection comes first because LoadGroup and both saves use g.gConnection without
    // opening it.
    g.OpenConnection();
    const auto today = app().now().dateOnly();
    dtpDt.setValue(today);
    dtpPay.setValue(today);
}

// S in either case, with any modifier held.
void frmProjTran::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    pickGroupOnS(*this, KeyCode, txtGrpCode, &lblGrpName);
}

// A failing step ends the loading without a message; what was loaded until then stays.
void frmProjTran::txtGrpCode_LostFocus() {
    // The ScriptError handler has to stand before the general one; an error matching both would
    // otherwise be silenced with the rest.
    try {
        LoadGroup();
    } catch (const ui::ScriptError&) {
        throw;
    } catch (const std::exception&) {
    }
}

// The order matters when a step fails: the account list is emptied first and the eligibility test
// comes last, so an exception on the way leaves cmdSave enabled or disabled as it was for the
// previous group.
void frmProjTran::LoadGroup() {
    const std::string code = txtGrpCode.text();
    cmbSavAcNo.clear();
    g.gRs1 = g.gConnection->openRecordset(
        "Select SavAcNo from SavApp where Group_Code = ? and Type = 'PF'", {code},
        db::Cursor::ForwardOnly);
    for (; !g.gRs1->eof(); g.gRs1->moveNext()) cmbSavAcNo.addItem((*g.gRs1)["SavAcNo"].text());

    // Lists just the sanctions of the kind named by the caption, the same text that cmdSave_Click
    // stores in Activity.
    g.gRs1 = g.gConnection->openRecordset(
        "Select Date, Details, Subsidy, BankLoan, Total from ProjTran "
        "where Group_Code = ? and Activity = ? order by Date",
        {code, caption});
    g.FillFlexGrid(*g.gRs1, grdTranProjDtls);
    g.gRs1 = g.gConnection->openRecordset(
        "Select LoanAmt, BalAmt from LoanDetail where Group_Code = ? and Type = 'PL'", {code});
    g.FillFlexGrid(*g.gRs1, grdRepay);

    // Eligibility needs a passed Grade-II achievement, Status "A"; a pending application does not
    // count.
    g.gRs1 = g.gConnection->openRecordset(
        "Select Group_Code from Achievements where Group_Code = ? and Gradation = 'Grade-II' "
        "and Status = 'A'",
        {Trim(code)}, db::Cursor::ForwardOnly);
    const bool eligible = !g.gRs1->eof();
    g.gRs1->close();
    if (!eligible) {
        msgBox("This Group is not Eligable for Project", vbCritical, "Not Eligable");
        // Only the sanction button is switched. Repayment stays available, so a group that is not
        // eligible can still pay off an existing loan.
        cmdSave.enabled = false;
    } else {
        cmdSave.enabled = true;
    }
}

// Sanction: the ProjTran row, the credit to the chosen project-fund account and the bank loan
// added to that account's project loan, all or nothing.
void frmProjTran::cmdSave_Click() {
    // The blank check covers the boxes of both pages, so the repayment boxes get a zero here; left
    // empty, they would block a sanction.
    txtPayAmt.setText("0");
    txtInt.setText("0");
    if (g.CheckBlank(*this) == -1) return;
    const auto subsidy = amountOrRefuse(*this, txtSancAmt.text());
    if (!subsidy) return;
    const auto bankLoan = amountOrRefuse(*this, txtBankLoan.text());
    if (!bankLoan) return;
    const std::string group = txtGrpCode.text();
    // The total is what the fund account receives: a subsidy of 3000 and a bank loan of 2000
    // credit 5000, while only the 2000 is added to the loan.
    const double total = *subsidy + *bankLoan;

    // Opened after the blank check and both amounts, so those refusals return before a transaction
    // exists.
    db::Transaction tx(*g.gConnection);
    // The condition matches no row: the recordset supplies the columns for addNew without reading
    // the table.
    g.gRs2 = g.gConnection->openRecordset("Select * from ProjTran where 1 = 0", {},
                                          db::Cursor::Static, db::Lock::Optimistic);
    g.gRs2->addNew();
    g.gRs2->set("Group_Code", group);
    g.gRs2->set("Details", Trim(txtDetails.text()));
    g.gRs2->set("Subsidy", *subsidy);
    g.gRs2->set("BankLoan", *bankLoan);
    g.gRs2->set("Total", total);
    g.gRs2->set("Activity", caption);
    g.gRs2->set("Date", dtpDt.date().dateOnly());

    // Under any other caption just the ProjTran row is written, and no account needs to be valid.
    if (caption == "Project") {
        // A bank loan is never recorded without its fund credit and loan row.
        const auto account =
            accountOrRefuse(*this, *g.gConnection, group, "PF", Trim(cmbSavAcNo.text()), &tx);
        if (!account) {
            // The new ProjTran row is still pending at this point and has to be dropped before
            // leaving.
            g.gRs2->cancelUpdate();
            return;
        }
        g.gRs1 = g.gConnection->openRecordset("Select * from PFTran where 1 = 0", {},
                                              db::Cursor::Static, db::Lock::Optimistic);
        g.gRs1->addNew();
        g.gRs1->set("Group_Code", group);
        g.gRs1->set("PFAcNo", account->number);
        // PFTran gets the date as short-date text, whereas ProjTran above gets a date value.
        g.gRs1->set("TranDate", regional::shortDate(dtpDt.date()));
        g.gRs1->set("Amount", total);

        // The project loan of the account: only a "PL" row, so a CC loan is never taken over.
        rsLoan = g.gConnection->openRecordset(
            "Select * from LoanDetail where Group_Code = ? and AccountNo = ? and Type = 'PL'",
            {Trim(group), account->number}, db::Cursor::Static, db::Lock::Optimistic);
        // The first sanction for an account creates its loan row; later ones add to the same row,
        // so an account keeps one running project loan.
        if (rsLoan->eof()) {
            rsLoan->addNew();
            rsLoan->set("Group_Code", group);
            rsLoan->set("AccountNo", account->number);
        }
        // Amount lent and balance rise by the same sum. With LoanAmt 5000, BalAmt 3000 and a new
        // bank loan of 2000, the row becomes 7000 and 5000, so what was already repaid stays
        // accounted for.
        rsLoan->set("LoanAmt", (*rsLoan)["LoanAmt"].toDouble() + *bankLoan);
        rsLoan->set("BalAmt", (*rsLoan)["BalAmt"].toDouble() + *bankLoan);
        rsLoan->set("Type", "PL");
        rsLoan->update();
        g.gRs1->update();
        rsLoan->close();
        g.gRs1->close();
    }
    // The sanction row is written last, once the fund credit and the loan have gone through; the
    // commit then covers all of them.
    g.gRs2->update();
    tx.commit();
    g.gRs2->close();
    // Clearing waits for the commit, so an exception before it leaves the form uncleared.
    g.ClearForm(*this);
}

// Repayment: an installment of the chosen account's project loan; the principal lowers its
// balance, the interest is recorded only.
void frmProjTran::cmdPaySave_Click() {
    // Placeholders for the sanction page, so that its empty boxes do not fail the blank check;
    // none of these three values is stored by a repayment.
    txtSancAmt.setText("0");
    txtBankLoan.setText("0");
    txtDetails.setText("NA");
    if (g.CheckBlank(*this) == -1) return;
    const auto principal = amountOrRefuse(*this, txtPayAmt.text());
    if (!principal) return;
    const auto interest = amountOrRefuse(*this, txtInt.text());
    if (!interest) return;
    const std::string group = txtGrpCode.text();

    db::Transaction tx(*g.gConnection);
    // The account is looked up inside the transaction, which is handed over so that a refusal can
    // deal with it.
    const auto account =
        accountOrRefuse(*this, *g.gConnection, group, "PF", Trim(cmbSavAcNo.text()), &tx);
    if (!account) return;
    g.gRs1 = g.gConnection->openRecordset(
        "Select BalAmt from LoanDetail where Group_Code = ? and AccountNo = ? and Type = 'PL'",
        {Trim(group), account->number}, db::Cursor::Static, db::Lock::Optimistic);
    // A missing row, a null balance and a balance of zero or less all count as no loan. The eof
    // test must come first, since there is no field to read without a row.
    if (g.gRs1->eof() || (*g.gRs1)["BalAmt"].isNull() || (*g.gRs1)["BalAmt"].toDouble() <= 0) {
        g.gRs1->close();
        refuseHeld(*this, tx, "There is no Loan to repay for this account", "Loan");
        return;
    }
    // With a balance of 5000, a principal of 1200 leaves 3800 and one of 5000 leaves 0, both
    // accepted; 5001 gives -1 and is refused. Interest plays no part in the sum.
    dblBal = (*g.gRs1)["BalAmt"].toDouble() - *principal;
    if (dblBal < 0) {
        g.gRs1->close();
        refuseHeld(*this, tx, "Enter the Amount Properly", "Wrong Amount");
        return;
    }
    // The installment and the lowered balance belong to the same transaction, so LoanTran and
    // LoanDetail cannot drift apart through a failure between the two writes.
    g.gConnection->execute(
        "Insert into LoanTran (Group_Code, AccountNo, TranDate, Prin, Intr, TranType, Type) "
        "values (?, ?, ?, ?, ?, 'Installment', 'PL')",
        {group, account->number, regional::shortDate(dtpPay.date()), *principal, *interest});
    g.gRs1->set("BalAmt", dblBal);
    g.gRs1->update();
    tx.commit();
    g.gRs1->close();
    g.ClearForm(*this);
}

}  // namespace velk::accounts
