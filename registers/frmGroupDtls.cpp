/*
 * Shows, checks and saves one group, a row of GroupDtls. The two option buttons choose the mode:
 * for a new group the save composes the code, for an existing one a code is picked and
 * cmdFind_Click fills the boxes from its row. The coded lists hold texts of the form "name=code",
 * and leaving the district, block or GP list refills the one below it, so they are worked from the
 * top down. The save converts every value first and then reads, checks and writes inside one
 * transaction. Query results sit in shared members of g that the next query replaces, so a row
 * needed longer is held by its own pointer.
 */
#include "registers/frmGroupDtls.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cmath>

#include "registers/codes.h"
#include "registers/group_support.h"
#include "registers/listfill.h"
#include "registers/vbtext.h"

namespace velk::registers {

namespace {

constexpr unsigned kRed = 0xFF0000, kBlue = 0x0000FF;

// The count columns hold whole numbers of the database's long range; a fraction ("2.5") or a
// number beyond it is a value the column refuses, not one to store as typed or rounded.
double countOf(const ui::TextBox& box) {
    const double v = strictNumber(box.text());
    // Both limits are exact as doubles: 2147483647 passes and 2147483648 throws. The exception
    // ends in the last handler of cmdSave_Click, which shows one general message.
    if (v < static_cast<double>(INT32_MIN) || v > static_cast<double>(INT32_MAX))
        throw std::out_of_range("count out of range");
    // 2.5 truncates to 2 and is refused; 3 equals its own truncation.
    if (std::trunc(v) != v) throw std::invalid_argument("a count is a whole number");
    return v;
}

// Savings per member: any amount a double keeps exactly to its last typed digit.
double amountOf(const ui::TextBox& box) {
    const double v = strictNumber(box.text());
    // The magnitude is tested, so large negative amounts are refused too. Unlike a count, a
    // fraction such as 12.5 passes.
    if (std::fabs(v) >= 1e15) throw std::out_of_range("amount out of range");
    return v;
}

}  // namespace

frmGroupDtls::frmGroupDtls(ui::Application& app) : Window(app, "frmGroupDtls") {
    caption = "Group Details";
    minButton = false;
    maxButton = false;
    width = 15000;
    height = 9000;

    // Top area.
    Frame1.at(120, 0, 14640, 1140);
    optNew.in(Frame1).at(240, 240, 1575, 315);
    optExt.in(Frame1).at(240, 660, 1575, 315);
    lblFormDt.in(Frame1).at(2040, 285, 1335, 255);
    dtpFormDt.in(Frame1).at(3420, 240, 1575, 330);
    lblGrpCode.in(Frame1).at(5280, 285, 1035, 255);
    txtGrpCode.in(Frame1).at(6360, 240, 1695, 330);
    cmdFind.in(Frame1).at(8160, 180, 555, 450);
    lblDRDCID.in(Frame1).at(9000, 285, 795, 255);
    txtDRDCID.in(Frame1).at(9840, 240, 1335, 330);
    lblGrpName.in(Frame1).at(2040, 705, 1335, 255);
    txtGrpName.in(Frame1).at(3420, 660, 7755, 330);
    cmdFind.picture = "Find";
    txtDRDCID.enabled = false;

    SSTab1.at(120, 1200, 14640, 7200);

    // Frame "Communication and Formation Details": labels left of their boxes.
    fraComm.in(SSTab1, 0).at(120, 420, 5655, 6600);
    // Pairs a label with its box so that one loop can place both. The members are references, so
    // the tables below move the window's own controls.
    struct Row { ui::Label& label; ui::Control& box; int height; };
    const Row comm[] = {
        {lblType, cmbType, 315},     {lblFormed, cmbFormed, 315}, {lblSansadNo, txtSansadNo, 315},
        {lblDist, cmbDist, 315},     {lblBlock, cmbBlock, 315},   {lblGP, cmbGP, 315},
        {lblVill, cmbVill, 315},     {lblAddress, txtAddress, 915},
        {lblRegnNo, txtRegnNo, 315}, {lblPhNo, txtPhNo, 315},
    };
    // The running top of the next row: a box 315 high moves it by 495, giving 360, 855, 1350 and
    // so on, while the address box, 915 high, moves it by 1095.
    int y = 360;
    for (const Row& r : comm) {
        r.label.in(fraComm).at(150, y + 45, 1620, 255);
        r.box.in(fraComm).at(1845, y, 3600, r.height);
        y += r.height + 180;
    }
    txtSansadNo.toolTip = "Sansad No shoul be Roman No";
    txtAddress.multiLine = true;
    cmbGP.sorted = true;

    // Frame "Member Details": the counts in two columns, the names below them.
    fraMember.in(SSTab1, 0).at(5895, 420, 5535, 6600);
    const Row counts[] = {
        {lblMMem, txtMMem, 315},         {lblWMem, txtWMem, 315},   {lblSCMem, txtSCMem, 315},
        {lblSTMem, txtSTMem, 315},       {lblOBCMem, txtOBCMem, 315},
        {lblDisMem, txtDisMem, 315},     {lblBPLMem, txtBPLMem, 315},
        {lblMinority, txtMinority, 315}, {lblIllt, txtIllt, 315},   {lblPry, txtPry, 315},
        {lblV2X, txtV2X, 315},           {lblAbvX, txtAbvX, 315},   {lblSavMem, txtSavMem, 315},
        {lblTotMem, txtTotMem, 315},
    };
    for (int i = 0; i < 14; ++i) {
        const int col = i / 7, line = i % 7;
        const int x = 150 + col * 2700, top = 360 + line * 480;
        counts[i].label.in(fraMember).at(x, top + 45, 1395, 255);
        counts[i].box.in(fraMember).at(x + 1440, top, 1020, 315);
        counts[i].label.foreColor = kRed;
        // Row knows its box only as a Control; the cast holds because each entry of counts is a
        // text box, and an entry of another kind would break it.
        static_cast<ui::TextBox&>(counts[i].box).alignment = vbCenter;
    }
    lblLeaderName.in(fraMember).at(150, 3825, 1275, 255);
    txtLeaderName.in(fraMember).at(1590, 3780, 3795, 315);
    lblCashier.in(fraMember).at(150, 4305, 1275, 255);
    txtCashier.in(fraMember).at(1590, 4260, 3795, 315);
    txtLeaderName.alignment = vbCenter;
    txtCashier.alignment = vbCenter;
    // The total is worked out when txtWMem is left, so it is not typed.
    txtTotMem.locked = true;
    txtTotMem.foreColor = kBlue;

    // Frame without caption: labels above their lists, the save button at the bottom.
    fraOther.in(SSTab1, 0).at(11550, 420, 2970, 6600);
    const Row other[] = {
        {lblCluster, cmbCluster, 315}, {lblSubCluster, cmbSUbCluster, 315},
        {lblNGO, cmbNGO, 315},         {lblBkVill, cmbBkVill, 315},
    };
    y = 360;
    for (const Row& r : other) {
        r.label.in(fraOther).at(150, y, 2670, 255);
        r.box.in(fraOther).at(150, y + 285, 2670, 315);
        y += 840;
    }
    cmdSave.in(fraOther).at(1005, 5400, 960, 780);
    cmdSave.picture = "Save";
    cmbBkVill.addItem("Y");
    cmbBkVill.addItem("N");

    // The labels of the fields the user must fill.
    for (ui::Label* l : {&lblFormDt, &lblGrpName, &lblType, &lblFormed, &lblSansadNo, &lblDist,
                         &lblBlock, &lblGP, &lblVill, &lblCluster, &lblSubCluster, &lblBkVill})
        l->foreColor = kRed;

    // Tab order, which Enter follows too; labels and frames take no focus.
    ui::Control* order[] = {
        &optNew,      &optExt,      &dtpFormDt,     &txtGrpCode,   &txtDRDCID,   &cmdFind,
        &txtGrpName,  &cmbType,     &cmbFormed,     &txtSansadNo,  &cmbDist,     &cmbBlock,
        &cmbGP,       &cmbVill,     &txtAddress,    &txtRegnNo,    &txtPhNo,     &txtMMem,
        &txtWMem,     &txtSCMem,    &txtSTMem,      &txtOBCMem,    &txtDisMem,   &txtBPLMem,
        &txtMinority, &txtIllt,     &txtPry,        &txtV2X,       &txtAbvX,     &txtSavMem,
        &txtTotMem,   &txtLeaderName, &txtCashier,  &cmbCluster,   &cmbSUbCluster, &cmbNGO,
        &cmbBkVill,   &cmdSave,
    };
    // Every other control comes after them, so none shares a place with one of the order (the
    // tab strip, at its definition place, came between the block and the GP lists); the strip
    // of the one page is no stop of Tab or Enter.
    int tab = 0;
    // The listed controls take 0 to 37 in this order; the loop after it carries the same counter
    // on from 38.
    for (ui::Control* c : order) c->tabIndex = tab++;
    for (ui::Control* c : controls())
        if (std::find(std::begin(order), std::end(order), c) == std::end(order)) c->tabIndex = tab++;
    SSTab1.tabStop = false;

    bind(Load, &frmGroupDtls::Form_Load);
    bind(KeyPress, &frmGroupDtls::Form_KeyPress);
    bind(optNew.Click, &frmGroupDtls::optNew_Click);
    bind(optExt.Click, &frmGroupDtls::optExt_Click);
    bind(txtGrpCode.KeyDown, &frmGroupDtls::txtGrpCode_KeyDown);
    bind(cmdFind.Click, &frmGroupDtls::cmdFind_Click);
    bind(cmbDist.LostFocus, &frmGroupDtls::cmbDist_LostFocus);
    bind(cmbBlock.LostFocus, &frmGroupDtls::cmbBlock_LostFocus);
    bind(cmbGP.LostFocus, &frmGroupDtls::cmbGP_LostFocus);
    bind(cmbCluster.GotFocus, &frmGroupDtls::cmbCluster_GotFocus);
    bind(cmbSUbCluster.GotFocus, &frmGroupDtls::cmbSUbCluster_GotFocus);
    bind(txtMMem.LostFocus, &frmGroupDtls::txtMMem_LostFocus);
    bind(txtWMem.LostFocus, &frmGroupDtls::txtWMem_LostFocus);
    bind(txtSansadNo.KeyPress, &frmGroupDtls::txtSansadNo_KeyPress);
    bind(txtSansadNo.Validate, &frmGroupDtls::txtSansadNo_Validate);
    bind(cmbBkVill.LostFocus, &frmGroupDtls::cmbBkVill_LostFocus);
    bind(cmdSave.Click, &frmGroupDtls::cmdSave_Click);
    // These controls share one handler for Enter. txtGrpCode is not among them, as its KeyDown
    // event already serves the S key.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &dtpFormDt,  &txtGrpName,  &cmbType,    &cmbFormed,     &txtSansadNo, &cmbDist,
             &cmbBlock,   &cmbGP,       &cmbVill,    &txtAddress,    &txtRegnNo,   &txtPhNo,
             &txtMMem,    &txtWMem,     &txtSCMem,   &txtSTMem,      &txtOBCMem,   &txtDisMem,
             &txtBPLMem,  &txtMinority, &txtIllt,    &txtPry,        &txtV2X,      &txtAbvX,
             &txtSavMem,  &txtLeaderName, &txtCashier, &cmbCluster,  &cmbSUbCluster, &cmbNGO})
        bind(c->KeyDown, &frmGroupDtls::EnterMovesOn);
}

// The codes are the capital letters I, V and X. Small letters do not match, so the check depends
// on Form_KeyPress having raised them to capitals first.
bool frmGroupDtls::IsRomanKey(int KeyAscii) {
    return KeyAscii == 73 || KeyAscii == 86 || KeyAscii == 88;
}

void frmGroupDtls::Form_Load() {
    // Lets the window's own KeyPress handler run before that of the focused control, which the
    // raising to capitals depends on.
    keyPreview = true;
    height = 9000;
    width = 15000;
    // Has to come before LoadCombos, which queries through the connection.
    g.OpenConnection();
    LoadCombos();
    txtGrpCode.setText("0");
    // The formation date opens at today's date, the likeliest for a group entered new.
    dtpFormDt.setValue(app().now().dateOnly());
}

// Fills the lists that depend on no other choice; blocks, GPs and villages follow when the list
// above them is left. The district list offers the working district alone. Each query replaces
// g.gRs1, so a list has to be filled before the next query is opened.
void frmGroupDtls::LoadCombos() {
    g.gRs1 = g.gConnection->openRecordset("Select * from District where District_Code=?",
                                          {g.strDistCode});
    addCodedItems(cmbDist, *g.gRs1, "District_Name", "District_Code");
    g.gRs1 = g.gConnection->openRecordset("Select * from Status order by Stat_Code");
    addCodedItems(cmbType, *g.gRs1, "Description", "Stat_Code");
    g.gRs1 = g.gConnection->openRecordset("Select * from Formation order by Form_Code");
    addCodedItems(cmbFormed, *g.gRs1, "FOrmedBy", "Form_Code");
    g.gRs1 = g.gConnection->openRecordset("Select * from NGO order by NGO_Code");
    addCodedItems(cmbNGO, *g.gRs1, "NGO_Name", "NGO_Code");
}

// Every typed letter becomes a capital before the control sees it.
void frmGroupDtls::Form_KeyPress(int& KeyAscii) { UpperCaseKey(KeyAscii); }

// A new group has no code to look up, so both the code box and the search button are switched off.
void frmGroupDtls::optNew_Click() {
    cmdFind.enabled = false;
    txtGrpCode.locked = false;
    txtGrpCode.enabled = false;
    g.ClearForm(*this);
    // Set after ClearForm, as at the end of the save, so that the clearing cannot take it away.
    txtGrpCode.setText("0");
}

// Only the code box and the search button change here; the other boxes keep their contents until
// cmdFind_Click fills them.
void frmGroupDtls::optExt_Click() {
    txtGrpCode.setText("");
    txtGrpCode.enabled = true;
    // Locked but enabled: the box can take the focus, so the S key reaches txtGrpCode_KeyDown, yet
    // a code cannot be typed into it.
    txtGrpCode.locked = true;
    cmdFind.enabled = true;
}

void frmGroupDtls::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    if (!optExt.value() || KeyCode != vbKeyS) return;
    // The modal call returns once the window is closed, so the code can be read from
    // g.strSelGrpCode straight after it.
    app().form("frmGroupPop").showModal();
    txtGrpCode.setText(g.strSelGrpCode);
}

// The key is used up by the move: the multi-line address box would otherwise take it as a line
// break before the focus left it.
void frmGroupDtls::EnterMovesOn(int& KeyCode, int /*Shift*/) {
    if (KeyCode != vbKeyReturn) return;
    sendKeys("{TAB}");
    KeyCode = 0;
}

// Serves both the search and the save. The save can arrive here with an empty code, and then the
// user is asked to pick one instead of being shown a message that names nothing.
void frmGroupDtls::showGroupMissing(const std::string& code) {
    if (code.empty())
        msgBox("Press S fot Select Group Code", vbCritical, "Select Group Code");
    else
        msgBox("No group has the Group Code " + code, vbCritical, "Select Group Code");
}

// Works in two passes: first the columns that go into the boxes as they are, then the codes, each
// turned into a list text through its master table.
void frmGroupDtls::cmdFind_Click() {
    if (txtGrpCode.text().empty()) {
        msgBox("Press S fot Select Group Code", vbCritical, "Select Group Code");
        return;
    }
    g.gRs3 = g.gConnection->openRecordset("Select * from GroupDtls where Group_Code=?",
                                          {txtGrpCode.text()});
    // Held as its own: the boxes' Change handlers and the look-ups below may open others.
    const std::shared_ptr<db::Recordset> group = g.gRs3;
    db::Recordset& rs = *group;
    // A code of no group (the "0" a save leaves) changes nothing.
    if (rs.eof()) {
        showGroupMissing(txtGrpCode.text());
        return;
    }
    // Only a null is replaced; an empty text in the column stays empty.
    auto orText = [&](const char* column, const std::string& instead) {
        const db::Value v = rs[column];
        return v.isNull() ? instead : v.text();
    };
    txtGrpName.setText(orText("Group_Name", "NA"));
    txtDRDCID.setText(orText("DRDC_ID", "00"));
    const db::Value formDate = rs["FormDate"];
    const auto today = app().now().dateOnly();
    // A null, a value of another type or a date outside the picker's range cannot be shown, so the
    // picker then takes today's date.
    if (formDate.type() == db::Type::Date && formDate.toDate() >= dtpFormDt.minDate &&
        formDate.toDate() <= dtpFormDt.maxDate)
        dtpFormDt.setValue(formDate.toDate().dateOnly());
    else
        dtpFormDt.setValue(today);
    txtAddress.setText(orText("Address", "NA"));
    txtRegnNo.setText(orText("RegnNo", ""));
    // Here a null shows as an empty box, not as a default such as "NA". Box and column names are
    // not always alike: txtMinority belongs to MinrMem.
    const std::pair<ui::TextBox*, const char*> plain[] = {
        {&txtMMem, "MMem"},   {&txtWMem, "WMem"},       {&txtSCMem, "SCMem"},
        {&txtSTMem, "STMem"}, {&txtOBCMem, "OBCMem"},   {&txtDisMem, "DisMem"},
        {&txtBPLMem, "BPLMem"}, {&txtMinority, "MinrMem"}, {&txtIllt, "Illt"},
        {&txtPry, "Pry"},     {&txtV2X, "V2X"},         {&txtAbvX, "AbvX"},
        {&txtTotMem, "TotMem"}, {&txtSansadNo, "SansadNo"}, {&txtPhNo, "PhNo"},
    };
    for (const auto& [box, column] : plain) box->setText(orText(column, ""));
    cmbCluster.setText(orText("ClusterName", ""));
    cmbSUbCluster.setText(orText("SubClusterName", ""));
    txtSavMem.setText(orText("SavprMem", "0"));
    txtLeaderName.setText(orText("LeaderName", "NA"));
    txtCashier.setText(orText("Cashier", "NA"));
    cmbBkVill.setText(orText("BkVill", "N"));

    // The list texts from the masters; a code whose master row is missing leaves the text
    // empty, so the save asks for it rather than writing a code nobody can read back.
    const db::Value dist = rs["District_Code"], block = rs["Block_Code"];
    const db::Value gp = rs["GP_Code"], vill = rs["Village_Code"], form = rs["Form_Code"];
    const db::Value stat = rs["Stat_Code"], ngo = rs["NGO_Code"];
    // Reads one master row by its key and sets the list text to, say, "North=04", the form that
    // listPart takes apart in the save. The two column names are passed in because they differ
    // from table to table.
    auto lookUp = [&](ui::ComboBox& list, const char* sql, const db::Params& params,
                      const char* name, const char* code) {
        g.gRs1 = g.gConnection->openRecordset(sql, params);
        list.setText(g.gRs1->eof() ? std::string()
                                   : (*g.gRs1)[name].text() + "=" + (*g.gRs1)[code].text());
    };
    lookUp(cmbDist, "Select * from District where District_Code=?", {dist}, "District_Name",
           "District_Code");
    // The district is part of the key here, as it is for the GP and the village below, so a block
    // code is matched within its own district.
    lookUp(cmbBlock, "Select * from Block where Block_Code=? and District_Code=?", {block, dist},
           "Block_Name", "Block_Code");
    lookUp(cmbGP, "Select * from GP where GP_Code=? and District_Code=? and Block_Code=?",
           {gp, dist, block}, "GP_Name", "GP_Code");
    lookUp(cmbVill,
           "Select * from Village where Village_Code=? and District_Code=? and Block_Code=?",
           {vill, dist, block}, "Village_Name", "Village_Code");
    lookUp(cmbFormed, "Select * from Formation where Form_Code=?", {form}, "FOrmedBy",
           "Form_Code");
    // The status code is matched as a number. A null is tested first and passed on as an empty
    // value, so it is not sent through the conversion.
    lookUp(cmbType, "Select * from Status where Stat_Code=?",
           {stat.isNull() ? db::Value() : db::Value(stat.toDouble())}, "Description",
           "Stat_Code");
    // Only the formation code "002" brings up an NGO. For the others the text is emptied, which
    // the save turns into "0SHPI0".
    if (form.text() == "002")
        lookUp(cmbNGO, "Select * from NGO where NGO_Code=?", {ngo}, "NGO_Name", "NGO_Code");
    else
        cmbNGO.setText("");
}

void frmGroupDtls::cmbDist_LostFocus() {
    runListHandler(g, [&] {
        // Emptied before the refill, so a block of the district chosen earlier does not stay in
        // the box.
        cmbBlock.setText("");
        fillBlockList(g, cmbBlock, cmbDist.text());
        const std::string dist = listPart(cmbDist.text(), 1);
        g.gRs1 = g.gConnection->openRecordset("Select * from DRDC where District_Code=?",
                                              {dist});
        // A district without a row in DRDC uses its own code as the ID: with no row for "04", the
        // box shows "04".
        txtDRDCID.setText(g.gRs1->eof() ? dist : (*g.gRs1)["DRDC_Code"].text());
    });
}

void frmGroupDtls::cmbBlock_LostFocus() {
    runListHandler(g, [&] {
        // Cleared before the codes are read: listPart throws on a text without a code, and the
        // list is then empty instead of still offering the GPs of the former block.
        cmbGP.clear();
        cmbGP.setText("");
        const std::string dist = listPart(cmbDist.text(), 1);
        const std::string block = listPart(cmbBlock.text(), 1);
        g.gRs1 = g.gConnection->openRecordset(
            "Select * from GP where District_Code=? and Block_Code=? order by GP_Code",
            {dist, block});
        addCodedItems(cmbGP, *g.gRs1, "GP_Name", "GP_Code");
    });
}

void frmGroupDtls::cmbGP_LostFocus() {
    runListHandler(g, [&] {
        // Cleared first for the same reason as the GP list: if one of the three codes below is
        // lacking, no villages of the former GP remain on offer.
        cmbVill.clear();
        cmbVill.setText("");
        const std::string dist = listPart(cmbDist.text(), 1);
        const std::string block = listPart(cmbBlock.text(), 1);
        const std::string gp = listPart(cmbGP.text(), 1);
        g.gRs1 = g.gConnection->openRecordset(
            "Select * from Village where District_Code=? and Block_Code=? and GP_Code=?",
            {dist, block, gp});
        addCodedItems(cmbVill, *g.gRs1, "Village_Name", "Village_Code");
    });
}

// Runs each time one of the cluster lists gets the focus, so names saved since the last time are
// offered too. The value is read by position, so the query has to select the wanted column first.
// The items are plain names without "=" and a code.
void frmGroupDtls::refillDistinct(ui::ComboBox& list, const std::string& sql) {
    list.clear();
    list.setText("");
    g.gRs1 = g.gConnection->openRecordset(sql);
    while (!g.gRs1->eof()) {
        list.addItem((*g.gRs1)[0].text());
        g.gRs1->moveNext();
    }
}

void frmGroupDtls::cmbCluster_GotFocus() {
    refillDistinct(cmbCluster, "Select Distinct ClusterName from GroupDtls order by ClusterName");
}

void frmGroupDtls::cmbSUbCluster_GotFocus() {
    refillDistinct(cmbSUbCluster,
                   "Select Distinct SubClusterName from GroupDtls order by SubClusterName");
}

// The type's code; none while the type list holds no name-and-code text, and then neither
// type rule applies.
std::string frmGroupDtls::typeCode() const {
    try {
        // The member boxes can be left before a type is chosen, and listPart throws then; the
        // handler below turns that into an empty code.
        return listPart(cmbType.text(), 1);
    } catch (const NoCodePart&) {
        return {};
    }
}

// With type "2" this count is 0 whatever was typed.
void frmGroupDtls::txtMMem_LostFocus() {
    if (typeCode() == "2") txtMMem.setText("0");
}

void frmGroupDtls::txtWMem_LostFocus() {
    if (typeCode() == "1") txtWMem.setText("0");
    // Added up after the type rule, so a count just set to 0 is not included: with type "1", 5 and
    // 7 give a total of 5.
    txtTotMem.setText(
        regional::numberText(val(Trim(txtMMem.text())) + val(Trim(txtWMem.text()))));
}

void frmGroupDtls::txtSansadNo_KeyPress(int& KeyAscii) {
    if (!IsRomanKey(KeyAscii)) {
        msgBox("Press ONLY ROMAN COMBINATION", vbExclamation, "Sansad No");
        // A key code of 0 drops the key, so the character does not reach the box.
        KeyAscii = 0;
    }
}

void frmGroupDtls::txtSansadNo_Validate(bool& /*Cancel*/) {
    if (txtSansadNo.text().size() > 4)
        msgBox("Sansad No will be between I to XXX", vbExclamation, "Sansad No");
}

// Only warns; the text stays as it is. An empty text gets the second message, since it is not too
// long but is neither Y nor N.
void frmGroupDtls::cmbBkVill_LostFocus() {
    const std::string text = cmbBkVill.text();
    if (Trim(text).size() > 1)
        msgBox("Select the Value", vbCritical, "Wrong Value");
    else if (text != "Y" && text != "N")
        msgBox("Select the proper value", vbCritical, "Wrong Value");
}

// The checks, the conversions and the writing share one try block. A value that cannot be
// converted therefore leaves through the handlers at the end, and a refused save keeps the boxes
// filled for correction.
void frmGroupDtls::cmdSave_Click() {
    // Read once, so the code, the write and the closing message all follow the same mode.
    const bool isNew = optNew.value();
    std::string code;
    try {
        // Sums, then the tests against the total, each box converted as its test comes.
        const double caste =
            strictNumber(txtSCMem.text()) + strictNumber(txtSTMem.text()) +
            strictNumber(txtOBCMem.text());
        const double education = strictNumber(txtIllt.text()) + strictNumber(txtPry.text()) +
                                 strictNumber(txtV2X.text()) + strictNumber(txtAbvX.text());
        const double total = strictNumber(txtTotMem.text());
        // Returns nothing, so that "return refuse(...)" can show the message and leave the save in
        // one statement.
        auto refuse = [&](const char* text) { msgBox(text, vbCritical, "Wrong Value"); };
        // An equal sum is accepted: with a total of 10, 4 + 3 + 3 passes and 4 + 4 + 3 is refused.
        // Members counted under none of the three need no entry.
        if (caste > total) return refuse("Summation of SC+ST+OBC is more than total member");
        // This count and the two after it are each compared alone, so together they may exceed the
        // total: with 10 members, 6, 7 and 2 are accepted.
        if (strictNumber(Trim(txtMinority.text())) > total)
            return refuse("Minority member is more than Total member");
        if (strictNumber(Trim(txtBPLMem.text())) > total)
            return refuse("BPL member is more than Total member");
        if (strictNumber(Trim(txtDisMem.text())) > total)
            return refuse("Disabled member is more than Total member");
        // The four levels are added together before the comparison: 3 + 4 + 2 + 2 makes 11 and is
        // refused for a total of 10, while a sum below the total passes.
        if (education > total)
            return refuse("Member Educational Qualification is more than Total member");

        // For each of these six lists a text without a code throws here, before the transaction is
        // opened.
        const std::string dist = listPart(cmbDist.text(), 1);
        const std::string block = listPart(cmbBlock.text(), 1);
        const std::string gp = listPart(cmbGP.text(), 1);
        const std::string vill = listPart(cmbVill.text(), 1);
        const std::string type = listPart(cmbType.text(), 1);
        const std::string formed = listPart(cmbFormed.text(), 1);
        // The NGO alone may be left empty and is then stored under this fixed code; a text that is
        // filled in must carry a code like the others.
        const std::string ngo = cmbNGO.text().empty() ? "0SHPI0" : listPart(cmbNGO.text(), 1);

        // Every value is converted before the row is touched, so a refusal writes nothing.
        const double counts[] = {countOf(txtMMem),     countOf(txtWMem),   countOf(txtSCMem),
                                 countOf(txtSTMem),    countOf(txtOBCMem), countOf(txtDisMem),
                                 countOf(txtBPLMem),   countOf(txtMinority), countOf(txtIllt),
                                 countOf(txtPry),      countOf(txtV2X),    countOf(txtAbvX),
                                 countOf(txtTotMem)};
        const double savings = amountOf(txtSavMem);

        // The group code is cut by position: two characters of district, two of block.
        if (isNew) {
            // District "05" and block "12" give the prefix "0512", and the serial is read from the
            // fifth character on, so a part of another length would shift the cut. An existing
            // group keeps its code and skips the check.
            for (const auto& [what, part] : {std::pair{"District Code", dist},
                                             std::pair{"Block Code", block}}) {
                if (const auto refusal = twoCharacterRefusal(what, part)) {
                    msgBox(*refusal, vbCritical, "Wrong Value");
                    return;
                }
            }
        }

        // The serial is read, checked and the row written under one write lock, so that no
        // other program gives a group the same code in between.
        db::Transaction save(*g.gConnection);
        if (isNew) {
            // Emptied at the start, so a save refused below leaves no code in the box.
            txtGrpCode.setText("");
            // mid counts from 1, so position 5 is the first character after the prefix: "051237"
            // gives 37. The maximum is taken over numbers, where 10 is above 9; as texts "9" would
            // come last.
            g.gRs1 = g.gConnection->openRecordset(
                "Select max(val(Trim(mid(Group_Code,5)))) as MaxSerial from GroupDtls "
                "where District_Code=? and Block_Code=?",
                {dist, block});
            // May hold no number; free then stays empty as well, and both cases end in the one
            // refusal below.
            const auto serial = nextNumber(*g.gRs1, "MaxSerial");
            // A group moved to another block keeps its code, so the next serial of its former
            // block may be taken: the first code no group holds.
            const auto free = serial ? freeCode(dist + block, *serial, [&](const std::string& c) {
                // True while a row already holds the code. The recordset is a temporary, so g.gRs1
                // and g.gRs2 are left alone.
                return !g.gConnection
                            ->openRecordset("Select Group_Code from GroupDtls where Group_Code=?",
                                            {c})
                            ->eof();
            })
                                     : std::nullopt;
            if (!free) {
                // Rolled back before the message, so the write lock is not held while the user
                // reads it.
                save.rollback();
                return refuseNoFreeCode(*this, "group");
            }
            code = *free;
            // No row is expected under the free code. The query is still needed, as it supplies
            // the updatable recordset that takes the new row and lets both modes continue with
            // g.gRs2.
            g.gRs2 = g.gConnection->openRecordset("Select * from GroupDtls where Group_Code=?",
                                                  {code}, db::Cursor::Static,
                                                  db::Lock::Optimistic);
            txtGrpCode.setText(code);
        } else {
            code = Trim(txtGrpCode.text());
            g.gRs2 = g.gConnection->openRecordset("Select * from GroupDtls where Group_Code=?",
                                                  {code}, db::Cursor::Static,
                                                  db::Lock::Optimistic);
            // Existing mode edits a group that exists; it never adds one under "" or "0".
            if (g.gRs2->eof()) {
                save.rollback();
                return showGroupMissing(code);
            }
        }

        // Held as its own: a handler run by the writes below may open another gRs2.
        const std::shared_ptr<db::Recordset> row = g.gRs2;
        db::Recordset& rs = *row;
        // Reached without a row only for a new group, since the existing mode has already returned
        // in that case.
        if (rs.eof()) {
            rs.addNew();
            rs.set("Group_Code", code);
        }
        try {
            rs.set("DRDC_ID", Trim(txtDRDCID.text()));
            rs.set("Group_Name", Trim(txtGrpName.text()));
            rs.set("Address", Trim(txtAddress.text()));
            rs.set("FormDate", regional::shortDate(dtpFormDt.date()));
            rs.set("RegnNo", Trim(txtRegnNo.text()));
            rs.set("SansadNo", Trim(txtSansadNo.text()));
            rs.set("District_Code", dist);
            rs.set("Block_Code", block);
            rs.set("GP_Code", gp);
            rs.set("Village_Code", vill);
            rs.set("Form_Code", formed);
            rs.set("Stat_Code", type);
            const char* countColumns[] = {"MMem",   "WMem",    "SCMem", "STMem", "OBCMem",
                                          "DisMem", "BPLMem",  "MinrMem", "Illt", "Pry",
                                          "V2X",    "AbvX",    "TotMem"};
            // The two arrays are matched by position, 13 entries each with the total last. A count
            // added to one alone, or in another place, would put values into the wrong columns.
            for (int i = 0; i < 13; ++i) rs.set(countColumns[i], counts[i]);
            rs.set("SavprMem", savings);
            rs.set("NGO_Code", ngo);
            rs.set("LeaderName", Trim(txtLeaderName.text()));
            rs.set("Cashier", Trim(txtCashier.text()));
            rs.set("PhNo", Trim(txtPhNo.text()));
            // An empty choice is stored as "N", the same text cmdFind_Click shows for a null.
            rs.set("BkVill", cmbBkVill.text().empty() ? std::string("N") : cmbBkVill.text());
            const std::string cluster = Trim(cmbCluster.text());
            const std::string subCluster = Trim(cmbSUbCluster.text());
            // An empty name is stored as "0", so "0" also turns up among the distinct names the
            // cluster lists offer.
            rs.set("ClusterName", cluster.empty() ? std::string("0") : cluster);
            rs.set("SubClusterName", subCluster.empty() ? std::string("0") : subCluster);
            rs.update();
        } catch (...) {
            // Drops the half-filled row before the error goes on to the outer handlers, which
            // choose the message.
            rs.cancelUpdate();
            throw;
        }
        // Last step of the try block, so a failure in the writing above skips it.
        save.commit();
    } catch (const ui::ScriptError&) {
        // Handlers are tried from top to bottom, so this one stands ahead of the general one and
        // lets the error pass to the caller without a message here.
        throw;
    } catch (const db::KeyError& e) {
        // A code another row holds (written past this window's lock): refused by the key.
        msgBox(e.what(), vbCritical, "Error");
        return;
    } catch (const std::exception&) {
        // Also takes the exceptions thrown by countOf and amountOf. The message does not say which
        // box was at fault, and the boxes keep their contents.
        msgBox("Enter or Select value Properly", vbCritical, "Error");
        return;
    }

    // The messages quote the code or the name, so they have to come before ClearForm.
    if (isNew)
        msgBox("The Details of groupID " + txtGrpCode.text() + "  inserted Successfully",
               vbInformation, "New Group Details");
    else
        msgBox("The Details of" + upperCase(txtGrpName.text()) + " group Updated Successfully",
               vbInformation, "Existing Group Details");
    g.ClearForm(*this);
    // With "0" in the box, another save in existing mode cannot reach the row just written.
    txtGrpCode.setText("0");
}

}  // namespace velk::registers
