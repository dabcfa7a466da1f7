#include "registers/frmGroupPop.h"

#include "registers/HasNGOCode.h"
#include "registers/listfill.h"
#include "registers/vbtext.h"

namespace velk::registers {

frmGroupPop::frmGroupPop(ui::Application& app)
    : Window(app, "frmGroupPop", ui::FormKind::Separate) {
    caption = "Group Details";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = false;
    maxButton = false;
    showInTaskbar = false;
    width = 7125;
    height = 7590;
    startUpPosition = ui::StartUpPosition::CenterOwner;

    Frame1.at(120, 0, 6765, 855);
    lblFlcokNo.in(Frame1).at(240, 375, 1215, 255);
    txtGroupName.in(Frame1).at(1500, 315, 5040, 330);
    Frame3.at(120, 915, 6765, 6090);
    GrdGroup.in(Frame3).at(120, 240, 6525, 5730);

    bind(Load, &frmGroupPop::Form_Load);
    bind(txtGroupName.Change, &frmGroupPop::txtGroupName_Change);
    bind(GrdGroup.Click, &frmGroupPop::GrdGroup_Click);
    bind(GrdGroup.KeyDown, &frmGroupPop::GrdGroup_KeyDown);
}

std::optional<std::string> frmGroupPop::billShpiCode() const {
    const auto* bill = dynamic_cast<const HasNGOCode*>(app().find("frmClaimBill1"));
    if (!bill) return std::nullopt;
    const auto parts = bill->strNGOCd();
    if (parts.size() < 2 || parts[1].empty()) return std::nullopt;
    return parts[1];
}

// The register may hold tens of thousands of groups, and the picker shows a screenful of
// them: the list's rows are fixed when it opens, their cells read as they are shown or picked.
void frmGroupPop::Form_Load() {
    g.OpenConnection();
    if (g.strGrpPopMode == "Bill") {
        // A bill lists the groups of its SHPI only; with none chosen there is nothing to list.
        const auto shpi = billShpiCode();
        if (!shpi)
            msgBox("Select the SHPI on the bill before picking a group", vbExclamation,
                   "Group Details");
        g.strGrpPopMode = "";
        FillFlexGridOnDemand(g, g.gRs1,
                             "Select * from GroupDtls where NGO_Code=? order by Group_Code",
                             {shpi ? db::Value(*shpi) : db::Value()}, GrdGroup);
    } else {
        g.strGrpPopMode = "";
        FillFlexGridOnDemand(g, g.gRs1, "Select * from GroupDtls order by Group_Code", {},
                             GrdGroup);
    }
    // Room for what the user picks by: code, DRDC ID, name and formation date.
    const int widths[] = {1035, 900, 2550, 1110};
    for (int c = 0; c < 4 && c < GrdGroup.cols(); ++c) GrdGroup.setColWidth(c, widths[c]);
}

namespace {
// The typed text as a LIKE pattern that matches it literally: "%" and "_" are characters of a
// name, not wildcards (each put after a backslash, as a backslash itself is).
std::string literalPattern(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 1);
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}
}  // namespace

void frmGroupPop::txtGroupName_Change() {
    FillFlexGridOnDemand(
        g, g.gRs3,
        "Select * from GroupDtls where Group_Name like ? escape '\\' order by Group_Code",
        {literalPattern(Trim(txtGroupName.text())) + "%"}, GrdGroup);
}

void frmGroupPop::GrdGroup_Click() { Pick(); }

void frmGroupPop::GrdGroup_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyReturn) Pick();
}

void frmGroupPop::Pick() {
    g.strSelGrpCode = "";
    g.strSelGrpName = "";
    const int row = GrdGroup.row();
    // The heading row, the empty row after the last group and a grid without groups pick
    // nothing.
    if (row < GrdGroup.fixedRows() || row >= GrdGroup.rows() || GrdGroup.cols() < 4) return;
    if (GrdGroup.textMatrix(row, 0).empty()) return;
    g.strSelGrpCode = GrdGroup.textMatrix(row, 0);
    g.strSelGrpName = GrdGroup.textMatrix(row, 2);
    // A group without a formation date is picked too; it gives the zero date ("no date").
    const auto formed = regional::parseDateText(GrdGroup.textMatrix(row, 3));
    g.dtSelGrpDate = formed ? *formed : regional::DateTime::zero();
    unload();
}

}  // namespace velk::registers
