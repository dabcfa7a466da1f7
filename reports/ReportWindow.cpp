#include "reports/ReportWindow.h"

#include <variant>

#include "platform/db/transaction.h"
#include "registers/codes.h"
#include "registers/listfill.h"
#include "reports/deVELK.h"
#include "reports/layouts.h"

#ifndef VELK_PICTURES
#define VELK_PICTURES "reports/pictures"
#endif

namespace velk::reports {

using registers::addCodedItems;
using registers::runListHandler;
using registers::Split;

namespace {

bool hasCode(const std::vector<std::string>& split) { return split.size() >= 2; }

}  // namespace

ReportWindow::ReportWindow(ui::Application& app, const ReportWindowDesign& design)
    : Window(app, design.name, design.kind), design_(design) {
    caption = design.caption;
    borderStyle = ui::BorderStyle::FixedSingle;
    minButton = maxButton = false;
    showInTaskbar = false;
    width = design.width;
    height = kIdleHeight;

    const ui::Font bookman{"Bookman Old Style", 9};
    Frame1.at(120, 0, 4575, 3015);
    frOthers.at(120, 360, 4335, 1935).in(Frame1);
    frOthers.enabled = false;  // Load enables it
    Label1.at(120, 240, 735, 255).in(frOthers);
    cmbDistrict.at(960, 240, 3255, 315).in(frOthers);
    cmbDistrict.tag = "District";
    Label2.at(120, 720, 735, 255).in(frOthers);
    cmbBlock.at(960, 650, 3255, 315).in(frOthers);
    cmbBlock.tag = "Block";
    Label3.at(120, 1080, 735, 255).in(frOthers);
    cmbGP.at(960, 1050, 3255, 315).in(frOthers);
    cmbGP.tag = "GP";
    Label4.caption = design.label4;
    Label4.at(120, 1440, 735, 255).in(frOthers);
    cmbVill.at(960, 1440, 3255, 315).in(frOthers);
    cmbVill.tag = "Village";
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1, &cmbDistrict, &Label2, &cmbBlock,
                                                            &Label3, &cmbGP, &Label4, &cmbVill})
        c->font = bookman;
    cmdPrint.at(3480, 2400, 930, 480).in(Frame1);
    cmdPrint.picture = VELK_PICTURES "/cmdPrint.png";
    cmdPrint.toolTip = "Print";
    if (design.datePickers) {
        dtpFrom = std::make_unique<ui::DatePicker>(this, "dtpFrom");
        dtpTo = std::make_unique<ui::DatePicker>(this, "dtpTo");
        dtpFrom->at(120, 2400, 1455, 375).in(Frame1);
        dtpTo->at(1800, 2400, 1455, 375).in(Frame1);
        // Before the button in tab order, as they stand on the window.
        const int at = cmdPrint.tabIndex;
        dtpFrom->tabIndex = at;
        dtpTo->tabIndex = at + 1;
        cmdPrint.tabIndex = at + 2;
    }
    ProgressBar1.at(120, 3120, 4575, 495);
    Timer1.enabled = false;

    bind(Load, &ReportWindow::Form_Load);
    bind(cmbDistrict.LostFocus, &ReportWindow::cmbDistrict_LostFocus);
    bind(cmbBlock.LostFocus, &ReportWindow::cmbBlock_LostFocus);
    bind(cmbGP.LostFocus, &ReportWindow::cmbGP_LostFocus);
    bind(cmdPrint.Click, &ReportWindow::cmdPrint_Click);
    bind(Timer1.Tick, &ReportWindow::Timer1_Timer);
}

void ReportWindow::Form_Load() {
    height = kIdleHeight;
    Timer1.enabled = false;
    ProgressBar1.enabled = false;
    ProgressBar1.setValue(0);
    g.OpenConnection();
    frOthers.enabled = true;
    for (ui::ComboBox* c : {&cmbDistrict, &cmbBlock, &cmbGP, &cmbVill}) c->setText("");
    g.gRs1 = g.gConnection->openRecordset("Select * from District where District_Code = ?",
                                          {g.strDistCode});
    addCodedItems(cmbDistrict, *g.gRs1, "District_Name", "District_Code");
}

// The cascades append: a list is never emptied, so leaving its parent twice lists its items twice.
void ReportWindow::cmbDistrict_LostFocus() {
    runListHandler(g, [this] {
        strDist = Split(cmbDistrict.text(), '=');
        if (!hasCode(strDist)) throw NoCodePart();
        g.gRs1 = g.gConnection->openRecordset("Select * from Block where District_Code = ?",
                                              {strDist[1]});
        addCodedItems(cmbBlock, *g.gRs1, "Block_Name", "Block_Code");
    });
}

void ReportWindow::cmbBlock_LostFocus() {
    runListHandler(g, [this] {
        strBlock = Split(cmbBlock.text(), '=');
        if (!hasCode(strBlock) || !hasCode(strDist)) throw NoCodePart();
        g.gRs1 = g.gConnection->openRecordset(
            "Select * from GP where Block_Code = ? and District_Code = ? order by GP_Code",
            {strBlock[1], strDist[1]});
        addCodedItems(cmbGP, *g.gRs1, "GP_Name", "GP_Code");
    });
}

void ReportWindow::cmbGP_LostFocus() {
    runListHandler(g, [this] {
        strGP = Split(cmbGP.text(), '=');
        if (!hasCode(strGP) || !hasCode(strDist) || !hasCode(strBlock)) throw NoCodePart();
        g.gRs1 = g.gConnection->openRecordset(
            "Select * from Village where District_Code = ? and Block_Code = ? and GP_Code = ?",
            {strDist[1], strBlock[1], strGP[1]});
        addCodedItems(cmbVill, *g.gRs1, "Village_Name", "Village_Code");
    });
}

void ReportWindow::cmdPrint_Click() {
    // A typed text without its code part names nothing to report on.
    std::string where;
    db::Params codes;
    for (ui::ComboBox* list : {&cmbDistrict, &cmbBlock, &cmbGP, &cmbVill}) {
        const std::string text = list->text();
        if (text.empty()) continue;
        const auto parts = Split(text, '=');
        if (!hasCode(parts)) {
            msgBox("Select Value", vbCritical, "");
            return;
        }
        where += (where.empty() ? " where " : " and ") + list->tag + "_Code = ?";
        codes.push_back(parts[1]);
    }
    // No list chosen: every group of the working district.
    if (where.empty()) {
        where = " where District_Code = ?";
        codes.push_back(g.strDistCode);
    }
    try {
        FillWorkTable(where, codes);
        const long long filled = g.gConnection->othersVersion();
        msgBox("Printing", vbOKOnly, "prjVELK");
        // Another program's Print of this report, while the box was up, has put its own rows
        // into the shared work table: ours are written again before the report reads them.
        if (g.gConnection->othersVersion() != filled) FillWorkTable(where, codes);
    } catch (const db::Error& e) {
        msgBox(e.what(), vbCritical);
        return;
    }
    try {
        discardDeVELK(app());
        deVELKOf(app()).run(design_.command);
        OwnStep();
    } catch (const std::exception& e) {
        msgBox(e.what(), vbCritical);
        return;
    }
    height = kPreparingHeight;
    Timer1.enabled = true;
    ProgressBar1.enabled = true;
}

// The work table is emptied and refilled in one transaction: a failure anywhere leaves the
// previous Print's rows.
void ReportWindow::FillWorkTable(const std::string& where, const db::Params& codes) {
    db::Transaction fill(*g.gConnection);
    // Whatever way the fill ends, no read stays open on the file (it would keep others from
    // writing).
    struct CloseReads {
        Connect& g;
        ~CloseReads() {
            for (auto* rs : {&g.gRs1})
                if (*rs && (*rs)->isOpen()) (*rs)->close();
        }
    } closeReads{g};
    insertSql_.clear();
    g.gConnection->execute(std::string("Delete from ") + design_.workTable);
    g.gRs1 = g.gConnection->openRecordset("Select * from GroupDtls" + where, codes,
                                          db::Cursor::ForwardOnly);
    // The district's blocks, GPs and villages, read once for the whole Print: each group's
    // look-up is then the row of its codes, as the database would match them.
    const auto blocks = lookUp("Select District_Code, Block_Code, Block_Name from Block", 2);
    const auto gps = lookUp("Select District_Code, Block_Code, GP_Code, GP_Name from GP", 3);
    const auto villages = lookUp(
        "Select District_Code, Block_Code, GP_Code, Village_Code, Village_Name from Village", 4);
    BeginFill();
    for (; !g.gRs1->eof(); g.gRs1->moveNext()) {
        db::Recordset& grp = *g.gRs1;
        const db::Value codes[] = {grp["District_Code"], grp["Block_Code"], grp["GP_Code"],
                                   grp["Village_Code"]};
        GroupPlace place;
        place.block = lookUpRow(blocks, codes, 2);
        place.gp = lookUpRow(gps, codes, 3);
        place.village = lookUpRow(villages, codes, 4);
        AddGroupRows(grp, place);
    }
    g.gRs1->close();
    fill.commit();
}

// Rows of a look-up table by their first `n` columns (codes compared as the database compares
// text: letters without regard to case), the first row of each key kept, with its last column.
ReportWindow::LookUp ReportWindow::lookUp(const char* sql, int n, const db::Params& params) {
    LookUp table;
    auto rs = g.gConnection->openRecordset(sql, params, db::Cursor::ForwardOnly);
    for (; !rs->eof(); rs->moveNext()) {
        std::string key;
        bool null = false;
        for (int i = 0; i < n; ++i) {
            const db::Value v = (*rs)[i];
            null = null || v.isNull();
            appendKey(key, v);
        }
        if (!null) table.try_emplace(std::move(key), (*rs)[n]);
    }
    rs->close();
    return table;
}

std::optional<db::Value> ReportWindow::lookUpRow(const LookUp& table, const db::Value* codes, int n) {
    // Made in one buffer: a Print looks up several codes for every group and row.
    thread_local std::string key;
    key.clear();
    for (int i = 0; i < n; ++i) {
        if (codes[i].isNull()) return std::nullopt;  // Null equals nothing in a look-up
        appendKey(key, codes[i]);
    }
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

void ReportWindow::appendKey(std::string& key, const db::Value& v) {
    const size_t at = key.size();
    if (const auto* text = std::get_if<std::string>(&v.raw())) key += *text;
    else key += v.text();
    for (size_t i = at; i < key.size(); ++i)
        if (key[i] >= 'A' && key[i] <= 'Z') key[i] = static_cast<char>(key[i] - 'A' + 'a');
    key += '\x1f';
}

void ReportWindow::AddRow(const std::vector<std::pair<const char*, db::Value>>& columns) {
    if (insertSql_.empty()) {
        std::string names, marks;
        for (const auto& [name, value] : columns) {
            names += (names.empty() ? "" : ", ") + std::string(name);
            marks += marks.empty() ? "?" : ", ?";
        }
        insertSql_ = std::string("insert into ") + design_.workTable + " (" + names + ") values (" +
                     marks + ")";
    }
    // One buffer for every row of the Print: a value of the same kind reuses its room.
    rowValues_.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) rowValues_[i] = columns[i].second;
    g.gConnection->execute(insertSql_, rowValues_);
}

db::Value ReportWindow::nameOr(const std::optional<db::Value>& name, const char* missing) {
    if (!name || name->isNull()) return missing;
    return *name;
}

void ReportWindow::Timer1_Timer() {
    if (ProgressBar1.value() != 100) {
        ProgressBar1.setValue(ProgressBar1.value() + 1);
        return;
    }
    // Stopped first: no further tick comes while the box is open.
    Timer1.enabled = false;
    msgBox("Showing Details", vbInformation, "Details");
    height = kIdleHeight;
    ShowLayout(app(), design_.layout, /*maximised=*/true);
    ProgressBar1.setValue(0);
}

}  // namespace velk::reports
