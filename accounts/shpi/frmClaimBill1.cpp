/*
 * Enters claim bills for the groups of an SHPI and shows the lines of existing ones. For a new
 * bill the user chooses the SHPI, collects lines of group and amount in the grid and saves them as
 * BillDetails rows with one Bill row holding the total. For an existing bill a memo number is
 * picked and Find loads its lines. The grid holds the lines until the save, lineCounter_ follows
 * its last row while lines are added, and strNGOCd_ keeps the parts of the chosen SHPI text from
 * the moment its box loses the focus.
 */
#include "accounts/shpi/frmClaimBill1.h"

#include <cstdio>

#include "accounts/checks.h"
#include "accounts/shpi/frmMemo.h"
#include "registers/group_support.h"
#include "registers/vbtext.h"

namespace velk::accounts {

using registers::Trim;
using registers::val;

namespace {

constexpr int vbKeyD = 'D';  // key code 68

// A text split at "=" as the list texts are: "Seva=01SHPI1" gives both parts, a text without
// "=" one part, the empty text none.
std::vector<std::string> splitAtEquals(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    // Each "=" ends a part, so "A=B=C" gives three parts and "Seva=" gives "Seva" and an empty
    // one, which shpiCode has to rule out.
    for (size_t at; (at = text.find('=', start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The memo number's date part, made from the date itself: yyyymmdd.
std::string datePart(const regional::DateTime& d) {
    char buf[16];
    // The zero padding matters beyond looks: 5 March 2024 becomes 20240305, always eight
    // characters for a four-digit year, and NextMemoNo finds the serial by skipping exactly eight.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
    return buf;
}

}  // namespace

frmClaimBill1::frmClaimBill1(ui::Application& app) : Window(app, "frmClaimBill1") {
    fixedWindow(*this, "Claim Bill", 9750, 6780);

    Frame1.at(120, 0, 9495, 1695);
    optNew.in(Frame1).at(240, 300, 1455, 255);
    optExt.in(Frame1).at(1800, 300, 1455, 255);
    Label1.in(Frame1).at(240, 780, 735, 255);
    dtpBillDt.in(Frame1).at(1080, 735, 1575, 315);
    Label2.in(Frame1).at(2880, 780, 855, 255);
    txtMemoNo.in(Frame1).at(3840, 735, 1815, 315);
    // The number is never typed: it is either issued by NextMemoNo or picked from the existing
    // memos.
    txtMemoNo.locked = true;
    txtMemoNo.toolTip = "Press S to select the memo (Existing Bill)";
    cmdFind.in(Frame1).at(7200, 180, 855, 675);
    cmdFind.picture = "Find";
    cmdFind.toolTip = "Find";
    cmdSave.in(Frame1).at(8280, 180, 855, 675);
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    Label3.in(Frame1).at(240, 1260, 735, 255);
    cmbNGO.in(Frame1).at(1080, 1215, 4575, 315);

    Frame2.at(120, 1755, 9495, 4035);
    Label4.in(Frame2).at(240, 345, 1095, 255);
    txtGrpCode.in(Frame2).at(1440, 300, 1815, 315);
    txtGrpCode.locked = true;
    txtGrpCode.toolTip = "Press S to select the group";
    Label5.in(Frame2).at(3480, 345, 735, 255);
    txtAmount.in(Frame2).at(4320, 300, 1575, 315);
    cmdAdd.in(Frame2).at(6120, 180, 855, 555);
    cmdAdd.picture = "add";
    cmdAdd.toolTip = "Add";
    grdBillDtls.in(Frame2).at(240, 855, 9015, 3015);

    Label6.at(5640, 5940, 855, 255);
    txttot.at(6600, 5895, 2055, 315);
    txttot.locked = true;

    setTabOrder(*this, {&optNew, &optExt, &dtpBillDt, &txtMemoNo, &cmbNGO, &cmdFind, &cmdSave,
                        &txtGrpCode, &txtAmount, &cmdAdd, &grdBillDtls, &txttot});

    bind(Load, &frmClaimBill1::Form_Load);
    bind(optNew.Click, &frmClaimBill1::optNew_Click);
    bind(optExt.Click, &frmClaimBill1::optExt_Click);
    bind(cmbNGO.LostFocus, &frmClaimBill1::cmbNGO_LostFocus);
    bind(txtGrpCode.KeyDown, &frmClaimBill1::txtGrpCode_KeyDown);
    bind(cmdAdd.Click, &frmClaimBill1::cmdAdd_Click);
    bind(grdBillDtls.KeyDown, &frmClaimBill1::grdBillDtls_KeyDown);
    bind(txtMemoNo.KeyDown, &frmClaimBill1::txtMemoNo_KeyDown);
    bind(cmdFind.Click, &frmClaimBill1::cmdFind_Click);
    bind(cmdSave.Click, &frmClaimBill1::cmdSave_Click);
}

void frmClaimBill1::Form_Load() {
    g.OpenConnection();
    g.gRs1 = g.gConnection->openRecordset("Select NGO_Name,NGO_Code from NGO order by NGO_Code");
    for (; !g.gRs1->eof(); g.gRs1->moveNext())
        cmbNGO.addItem((*g.gRs1)["NGO_Name"].text() + "=" + (*g.gRs1)["NGO_Code"].text());
    g.gRs1->close();
    dtpBillDt.setValue(app().now().dateOnly());
    emptyGrid();
    grdBillDtls.setColWidth(0, 2400);
    grdBillDtls.setColWidth(1, 1800);
    // The counter is the index of the last grid row, which is 1 here: row 0 holds the headings and
    // row 1 is the blank line.
    lineCounter_ = 1;
    optNew.setValue(true);
}

// Brings the grid back to the headings and one blank line. Two rows is the smallest size the other
// methods work with: cmdAdd_Click fills the blank line first, and the D key does not go below it.
void frmClaimBill1::emptyGrid() {
    grdBillDtls.clear();
    grdBillDtls.setFixedCols(0);
    grdBillDtls.setCols(2);
    grdBillDtls.setRows(2);
    grdBillDtls.setFixedRows(1);
    grdBillDtls.setTextMatrix(0, 0, "Group_Code");
    grdBillDtls.setTextMatrix(0, 1, "Amount");
}

void frmClaimBill1::optNew_Click() {
    // Save and Find exclude each other: a new bill can only be saved and an existing one only be
    // looked up.
    cmdSave.enabled = true;
    cmdFind.enabled = false;
    txtMemoNo.setText("");
}

void frmClaimBill1::optExt_Click() {
    cmdSave.enabled = false;
    cmdFind.enabled = true;
}

// Only leaving the box refreshes the stored parts; shpiCode and, through it, the group picker and
// the save work from them and not from the box.
void frmClaimBill1::cmbNGO_LostFocus() { strNGOCd_ = splitAtEquals(cmbNGO.text()); }

std::optional<std::string> frmClaimBill1::shpiCode() const {
    // A code needs a second, non-empty part, so a name typed without "=" and an empty box both
    // give none.
    if (strNGOCd_.size() < 2 || strNGOCd_[1].empty()) return std::nullopt;
    return strNGOCd_[1];
}

void frmClaimBill1::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode != vbKeyS) return;
    // Bill mode lists the groups of the bill's SHPI; without one there is nothing to list.
    if (!shpiCode()) {
        msgBox("Select Value", vbCritical, "");
        return;
    }
    // The mode has to be set before the picker is opened by the call below.
    g.strGrpPopMode = "Bill";
    pickGroupOnS(*this, KeyCode, txtGrpCode, nullptr);
}

// Takes the group and amount into the grid. With the current row still blank in a two-row grid,
// the line goes there; with it filled, a row is appended. The second line, for example, makes the
// grid three rows, raises the counter from 1 to 2 and goes into row 2. The amount is not checked
// until the save.
void frmClaimBill1::cmdAdd_Click() {
    const int current = grdBillDtls.row();
    const bool currentFilled = current >= 0 && current < grdBillDtls.rows() &&
                               !grdBillDtls.textMatrix(current, 0).empty();
    int target = -1;
    if (currentFilled && grdBillDtls.rows() >= 2) {
        grdBillDtls.setRows(grdBillDtls.rows() + 1);
        ++lineCounter_;
        target = lineCounter_;
        // A counter left behind the grid by a Find (which does not move it) would point past
        // the end: the line then goes into the new last row.
        if (target >= grdBillDtls.rows()) target = grdBillDtls.rows() - 1;
    } else if (grdBillDtls.rows() == 2) {
        target = current;
    }
    // Keeps the headings from being overwritten, and skips the write when no target was found and
    // it is still -1.
    if (target >= grdBillDtls.fixedRows()) {
        grdBillDtls.setTextMatrix(target, 0, txtGrpCode.text());
        grdBillDtls.setTextMatrix(target, 1, Trim(txtAmount.text()));
    }
    CalcTotal();
    txtGrpCode.setText("");
    txtAmount.setText("");
}

void frmClaimBill1::grdBillDtls_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyD) {
        if (grdBillDtls.rows() == 2) return;
        // The last line is removed whichever row is selected.
        grdBillDtls.removeItem(grdBillDtls.rows() - 1);
        CalcTotal();
    }
    // Brings the counter back in step with the grid: after a removal that leaves three rows it is
    // 2, and the next line is appended as row 3.
    lineCounter_ = grdBillDtls.rows() - 1;
}

void frmClaimBill1::CalcTotal() {
    double total = 0;
    // Row 0 holds the headings and is left out of the sum.
    for (int r = 1; r < grdBillDtls.rows(); ++r) total += val(grdBillDtls.textMatrix(r, 1));
    txttot.setText(regional::numberText(total));
}

void frmClaimBill1::txtMemoNo_KeyDown(int& KeyCode, int /*Shift*/) {
    if (!optExt.value()) return;
    // The picker leaves its choice in g.strSelMemoNo, which is read only when pickMemoOnS reports
    // a pick.
    if (pickMemoOnS(*this, KeyCode)) txtMemoNo.setText(g.strSelMemoNo);
}

void frmClaimBill1::cmdFind_Click() {
    // The join returns lines only for a memo that also has its Bill row.
    g.gRs3 = g.gConnection->openRecordset(
        "Select BillDetails.Group_Code, BillDetails.Amount from BillDetails inner join Bill "
        "on BillDetails.MemoNo = Bill.MemoNo where BillDetails.MemoNo=?",
        {txtMemoNo.text()});
    g.FillFlexGrid(*g.gRs3, grdBillDtls);
    g.gRs3->close();
    CalcTotal();
}

// Issues the next number for the bill's date and puts it into strMemoNo and the memo box. It must
// run inside the save's transaction, since the number is taken only once the Bill row is stored.
void frmClaimBill1::NextMemoNo() {
    const regional::DateTime date = dtpBillDt.date().dateOnly();
    g.gRs3 = g.gConnection->openRecordset("Select MemoNo from Bill where Date=?", {date});
    long long largest = 0;
    for (; !g.gRs3->eof(); g.gRs3->moveNext()) {
        const std::string memo = (*g.gRs3)["MemoNo"].text();
        // From "2024030512" the text after the eighth character is "12", so the next serial is 13.
        // A number without anything after the date counts as 0.
        const double serial = memo.size() > 8 ? val(memo.substr(8)) : 0;
        // Serials are compared as numbers, because as texts "9" would rank above "10" and the same
        // serial would be issued again.
        if (serial > static_cast<double>(largest)) largest = static_cast<long long>(serial);
    }
    g.gRs3->close();
    serial_ = largest + 1;
    strMemoNo = datePart(date) + std::to_string(serial_);
    txtMemoNo.setText(strMemoNo);
}

void frmClaimBill1::cmdSave_Click() {
    if (txttot.text().empty()) {
        msgBox("Enter Value", vbCritical, "Bank Value");
        return;
    }
    if (cmbNGO.text().empty()) {
        msgBox("Select Value", vbCritical, "Blank VAlue");
        return;
    }
    if (optNew.value()) {
        const auto shpi = shpiCode();
        if (!shpi) {
            msgBox("Select Value", vbCritical, "");
            return;
        }
        // The lines as stored: a row without group and amount (the one a Find leaves) is no
        // line; an amount that is not a number cannot be stored and refuses the whole bill.
        struct Line {
            std::string group;
            double amount;
        };
        std::vector<Line> lines;
        for (int r = 1; r < grdBillDtls.rows(); ++r) {
            const std::string group = grdBillDtls.textMatrix(r, 0);
            const std::string amount = grdBillDtls.textMatrix(r, 1);
            if (group.empty() && amount.empty()) continue;
            // Amounts are checked before the transaction starts, so a refused one ends the save
            // with nothing written and the lines still in the grid.
            const auto a = amountOrRefuse(*this, Trim(amount));
            if (!a) return;
            lines.push_back({group, *a});
        }
        const auto total = amountOrRefuse(*this, Trim(txttot.text()));
        if (!total) return;

        // NextMemoNo changes the box while the save is still undecided; the old text is put back
        // if the save does not go through, so no unissued number stays on view.
        const std::string before = txtMemoNo.text();
        // The serial is read under the write lock, so two programs never issue one memo number,
        // and no line stays behind a bill that failed.
        const auto outcome = guardedSave(*this, [&]() -> std::optional<Refusal> {
            NextMemoNo();
            for (const auto& line : lines)
                g.gConnection->execute(
                    "Insert into BillDetails (MemoNo, Group_Code, Amount) values (?,?,?)",
                    {txtMemoNo.text(), line.group, line.amount});
            // The date comes from the same picker that NextMemoNo used, so the next search by date
            // finds this number. The due amount starts equal to the claim.
            g.gConnection->execute(
                "Insert into Bill (MemoNo, Date, NGO_Code, ClaimAmount, DueAmount) "
                "values (?,?,?,?,?)",
                {txtMemoNo.text(), dtpBillDt.date().dateOnly(), *shpi, *total, *total});
            return std::nullopt;
        });
        if (outcome != SaveOutcome::Saved) {
            txtMemoNo.setText(before);
            return;
        }
        msgBox("New Memo No " + strMemoNo + " have inserted successfully", vbInformation,
               "New Bill");
    }
    g.ClearForm(*this);
    // The grid is rebuilt and the counter reset together, so the next bill starts again at row 1.
    emptyGrid();
    lineCounter_ = 1;
}

}  // namespace velk::accounts
