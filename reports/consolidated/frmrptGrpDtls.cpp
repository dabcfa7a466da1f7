#include "reports/consolidated/frmrptGrpDtls.h"

#include <cctype>

#include "platform/db/transaction.h"
#include "reports/deVELK.h"
#include "reports/layouts.h"

#ifndef VELK_PICTURES
#define VELK_PICTURES "reports/pictures"
#endif

namespace velk::reports {

namespace {

// A list's name in the heading: the part before the first "=", in capitals.
std::string nameOf(const std::string& text) {
    std::string name = text.substr(0, text.find('='));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// New: formed at most five calendar months before the current one (age 6 months or less, the
// days not counted), or in a later month. Without a formation date a group is not new.
bool isNew(const db::Value& formed, const regional::DateTime& today) {
    if (formed.isNull()) return false;
    const regional::DateTime f = formed.toDate();
    const int age = (today.year * 12 + today.month) - (f.year * 12 + f.month) + 1;
    return age <= 6;
}

}  // namespace

frmrptGrpDtls::frmrptGrpDtls(ui::Application& app)
    : Window(app, "frmrptGrpDtls", ui::FormKind::Separate) {
    caption = "Group Details";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = maxButton = false;
    showInTaskbar = false;
    left = 2340;
    top = 1935;
    width = 4815;
    height = 3675;

    const ui::Font bookman{"Bookman Old Style", 9};
    Frame1.at(120, 0, 4575, 3015);
    optAllDist.at(240, 180, 1215, 255).in(Frame1);
    optSpecificDist.at(1800, 180, 1215, 255).in(Frame1);
    optSpecificDist.visible = false;
    frOthers.at(120, 480, 4335, 1935).in(Frame1);
    area.place();
    optAllDist.font = optSpecificDist.font = bookman;
    cmdPrint.at(3480, 2460, 930, 480).in(Frame1);
    cmdPrint.picture = VELK_PICTURES "/cmdPrint.png";
    cmdPrint.toolTip = "Print";
    ProgressBar1.at(120, 3120, 4575, 495);
    Timer1.enabled = false;
    // The lists first, then the options, then Print: the window opens in the district list, so
    // no option is chosen just by being first.
    int order = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &cmbDistrict, &cmbBlock, &cmbGP, &cmbVill, &optAllDist, &optSpecificDist, &cmdPrint})
        c->tabIndex = order++;

    bind(Load, &frmrptGrpDtls::Form_Load);
    bind(cmbDistrict.LostFocus, &frmrptGrpDtls::cmbDistrict_LostFocus);
    bind(cmbBlock.LostFocus, &frmrptGrpDtls::cmbBlock_LostFocus);
    bind(cmbGP.LostFocus, &frmrptGrpDtls::cmbGP_LostFocus);
    bind(optAllDist.Click, &frmrptGrpDtls::optAllDist_Click);
    bind(cmdPrint.Click, &frmrptGrpDtls::cmdPrint_Click);
    bind(Timer1.Tick, &frmrptGrpDtls::Timer1_Timer);
}

void frmrptGrpDtls::Form_Load() {
    height = kIdleHeight;
    Timer1.enabled = false;
    ProgressBar1.enabled = false;
    ProgressBar1.setValue(0);
    g.OpenConnection();
    area.load(g);
}

void frmrptGrpDtls::cmbDistrict_LostFocus() { area.leave(g, cmbDistrict); }
void frmrptGrpDtls::cmbBlock_LostFocus() { area.leave(g, cmbBlock); }
void frmrptGrpDtls::cmbGP_LostFocus() { area.leave(g, cmbGP); }

// "Specific" is hidden, so once chosen "All" stays chosen and the lists stay disabled.
void frmrptGrpDtls::optAllDist_Click() { frOthers.enabled = false; }

void frmrptGrpDtls::cmdPrint_Click() {
    totals_ = {};
    heading_.clear();
    consolidated::AreaCondition chosen;
    if (!optAllDist.value()) {
        try {
            chosen = area.condition();
        } catch (const NoCodePart&) {
            msgBox("Select Value", vbCritical, "");
            return;
        }
        // No list chosen and not "All": there is nothing to count.
        if (chosen.where.empty()) {
            msgBox("Select Value", vbCritical, "");
            return;
        }
    }
    try {
        FillWorkTable(chosen);
    } catch (const db::Error& e) {
        msgBox(e.what(), vbCritical);
        return;
    }
    msgBox("Printing", vbOKOnly, "prjVELK");
    heading_ = Heading();
    try {
        discardDeVELK(app());
        deVELKOf(app()).comGrpStat();
    } catch (const db::Error& e) {
        msgBox(e.what(), vbCritical);
        return;
    }
    LayoutOf(app(), "rptGrpStat").setCaption("lblDtls", heading_);
    height = kPreparingHeight;
    Timer1.enabled = true;
    ProgressBar1.enabled = true;  // the bar goes on from where it stands
}

// The one row is written in one transaction with the emptying: a failure leaves the previous
// Print's row.
void frmrptGrpDtls::FillWorkTable(const consolidated::AreaCondition& chosen) {
    db::Transaction fill(*g.gConnection);
    struct CloseReads {
        Connect& g;
        ~CloseReads() {
            if (g.gRs1 && g.gRs1->isOpen()) g.gRs1->close();
        }
    } closeReads{g};
    db::Connection& con = *g.gConnection;
    con.execute("Delete from tmpgrpstat");
    g.gRs1 = con.openRecordset(
        "Select Stat_Code, FormDate, TotMem, MMem, WMem, SCMem, STMem, OBCMem, BPLMem, DisMem "
        "from GroupDtls" + (chosen.where.empty() ? std::string() : " where " + chosen.where),
        chosen.codes, db::Cursor::ForwardOnly);
    const regional::DateTime today = app().now();
    Totals& t = totals_;
    for (db::Recordset& grp = *g.gRs1; !grp.eof(); grp.moveNext()) {
        ++t.totgrp;
        // An empty count adds nothing.
        t.totmem += grp["TotMem"].toDouble();
        t.totmmem += grp["MMem"].toDouble();
        t.totfmmem += grp["WMem"].toDouble();
        t.totscmem += grp["SCMem"].toDouble();
        t.totstmem += grp["STMem"].toDouble();
        t.totobcmem += grp["OBCMem"].toDouble();
        t.totbplmem += grp["BPLMem"].toDouble();
        t.totphmem += grp["DisMem"].toDouble();
        const db::Value type = grp["Stat_Code"];
        if (!type.isNull()) {
            const double code = type.toDouble();
            if (code == 1) ++t.totmgrp;
            else if (code == 2) ++t.totfmgrp;
            else if (code == 3) ++t.totmxgrp;
        }
        if (isNew(grp["FormDate"], today)) ++t.totnew;
    }
    g.gRs1->close();
    con.execute(
        "insert into tmpgrpstat (totgrp, totmem, totmmem, totfmmem, totscmem, totstmem, "
        "totobcmem, totbplmem, totphmem, totfmgrp, totmgrp, totmxgrp, totnew) values "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {t.totgrp, t.totmem, t.totmmem, t.totfmmem, t.totscmem, t.totstmem, t.totobcmem,
         t.totbplmem, t.totphmem, t.totfmgrp, t.totmgrp, t.totmxgrp, t.totnew});
    fill.commit();
}

// Built from the list texts as they stand, whichever option is chosen; the pieces are joined
// with nothing between them.
std::string frmrptGrpDtls::Heading() const {
    std::string h;
    if (!cmbDistrict.text().empty()) h = "Details of " + nameOf(cmbDistrict.text()) + " District ";
    if (!cmbBlock.text().empty()) h += " of " + nameOf(cmbBlock.text()) + " Block ";
    if (!cmbGP.text().empty()) h += " of " + nameOf(cmbGP.text()) + " GP ";
    if (!cmbVill.text().empty()) h += " of " + nameOf(cmbVill.text()) + " village ";
    return h;
}

void frmrptGrpDtls::Timer1_Timer() {
    if (ProgressBar1.value() == 100) {
        // Stopped first: no further tick comes while the box is open.
        Timer1.enabled = false;
        msgBox("Showing Details", vbInformation, "Details");
        height = kIdleHeight;
        try {
            ShowLayout(app(), "rptGrpStat", /*maximised=*/true);
        } catch (const db::Error& e) {
            msgBox(e.what(), vbCritical);
        }
        ProgressBar1.setValue(0);
        return;
    }
    ProgressBar1.setValue(ProgressBar1.value() + 1);
}

}  // namespace velk::reports
