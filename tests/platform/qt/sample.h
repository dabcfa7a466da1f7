// Sample windows for the Qt front end's tests and benchmark: one window with every control kind
// that logs each event it receives, a modal dialog, and an MDI frame with two children.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/qt/frontend.h"
#include "platform/ui/ui.h"

namespace velk::qtsample {

using namespace ui::vb;

// One QApplication for the whole test program, on the offscreen platform unless one is named.
inline QApplication& qtApp() {
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
    // static and not locals. The count of 1 leaves out the closing null.
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    // Has to come before the constructor below, which loads the platform plugin. A platform
    // already named in the environment is kept, for example to watch the windows on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own statics (QTest's input devices) go at exit in their own order.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Lets Qt's event loop run until `done` holds or `ms` milliseconds have passed.
template <class F>
bool waitFor(F done, int ms = 5000) {
    // The condition is tested before the first wait, so one that already holds returns without
    // running the event loop. Otherwise events run in slices of 5 ms, and a timeout may overrun by
    // about one slice.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QTest::qWait(5);
    // Asked once more after the loop, so a condition that came true in the last slice still
    // counts. It is therefore called repeatedly and should change nothing.
    return done();
}

// Whether the widget that takes a control's keys holds Qt's focus (an editable list's line
// edit, a date's field are children of the control's widget).
inline bool qtFocusIsOn(const ui::Control& c) {
    QWidget* w = qt::widgetOf(c);
    // Climbs from the focused widget through its parents until it meets the control's own widget.
    // With no focus the loop does not run and the answer is false; a match that is not visible
    // also counts as false.
    for (QWidget* f = QApplication::focusWidget(); f; f = f->parentWidget())
        if (f == w) return f->isVisible();
    return false;
}

// The run's event log (a service, so each Application has its own).
struct Log {
    explicit Log(ui::Application&) {}
    // Lines stand in the order the handlers ran, each starting with control and event, such as
    // "txtName.GotFocus", with any values after a space.
    std::vector<std::string> lines;
};

// Gives each control of the form handlers that append to the application's log. They replace
// handlers set earlier, so a form calls this first and then assigns its own. The handlers refer to
// the log's vector without copying it, so it must outlive them. Change and ItemCheck are not
// covered here.
inline void logAll(ui::Form& f) {
    auto& log = f.app().service<Log>().lines;
    for (ui::Control* c : f.controls()) {
        // Copied into each handler, since the loop variable is gone by the time an event arrives.
        const std::string n = c->name();
        c->GotFocus = [&log, n] { log.push_back(n + ".GotFocus"); };
        c->LostFocus = [&log, n] { log.push_back(n + ".LostFocus"); };
        // The flag is left as it came, so logging does not alter the outcome of the validation;
        // the key handlers likewise only read the key.
        c->Validate = [&log, n](bool&) { log.push_back(n + ".Validate"); };
        // Key 13 with shift state 0 on txtName gives "txtName.KeyDown 13,0".
        c->KeyDown = [&log, n](int& k, int s) { log.push_back(n + ".KeyDown " + std::to_string(k) + "," + std::to_string(s)); };
        c->KeyPress = [&log, n](int& k) { log.push_back(n + ".KeyPress " + std::to_string(k)); };
        c->KeyUp = [&log, n](int& k, int s) { log.push_back(n + ".KeyUp " + std::to_string(k) + "," + std::to_string(s)); };
        c->Click = [&log, n] { log.push_back(n + ".Click"); };
        c->DblClick = [&log, n] { log.push_back(n + ".DblClick"); };
    }
}

// A folder with two sub-folders for the sample's directory list.
inline std::string sampleFolder() {
    // The initialiser runs on the first call only. create_directories also makes the parent and
    // accepts folders that exist, so what an earlier run left behind does no harm.
    static const std::string dir = [] {
        const auto d = std::filesystem::temp_directory_path() / "velk-qt-sample-folders";
        for (const char* sub : {"Bankura", "Purulia"}) std::filesystem::create_directories(d / sub);
        return d.string();
    }();
    return dir;
}

// The dialog that frmSample opens from its OK button. Its text changes and its closing go to the
// same log, so they appear between that button's click and the answer to the question asked
// afterwards.
class frmNote : public ui::Form {
public:
    explicit frmNote(ui::Application& app) : Form(app, "frmNote", ui::FormKind::Separate) {
        caption = "Note";
        width = 3600;
        height = 1800;
        borderStyle = ui::BorderStyle::FixedDialog;
        startUpPosition = ui::StartUpPosition::CenterOwner;
        txtNote.at(120, 120, 3240, 315);
        cmdClose.at(2280, 720, 1080, 375);
        logAll(*this);
        auto& log = app.service<Log>().lines;
        txtNote.Change = [&log, this] { log.push_back("txtNote.Change " + txtNote.text()); };
        // Takes the place of the Click handler from logAll, so it must write the line itself; it
        // does so before unloading, ahead of anything the unloading logs.
        cmdClose.Click = [this, &log] {
            log.push_back("cmdClose.Click");
            unload();
        };
    }
    ui::TextBox txtNote{this, "txtNote"};
    ui::CommandButton cmdClose{this, "cmdClose", "Close"};
};

// The constructor places and fills the controls first, with no handlers attached, then calls
// logAll, then adds the handlers that need more than a log line. Moving a fill below the handlers
// could put lines into the log before a test has done anything.
class frmSample : public ui::Form {
public:
    explicit frmSample(ui::Application& app) : Form(app, "frmSample", ui::FormKind::Separate) {
        caption = "Sample of every control";
        width = 9600;
        height = 6600;
        borderStyle = ui::BorderStyle::FixedSingle;
        startUpPosition = ui::StartUpPosition::CenterScreen;
        lblName.at(120, 150, 1200, 255);
        lblName.foreColor = 0xFF0000;  // a mandatory field's red label
        txtName.at(1440, 120, 2400, 315);
        lblPassword.at(120, 540, 1200, 255);
        txtPassword.at(1440, 510, 2400, 315);
        txtPassword.passwordChar = "*";
        cmbKind.at(1440, 900, 2400, 315);
        for (const char* k : {"Alpha=01", "Beta=02", "Gamma=03"}) cmbKind.addItem(k);
        cmbList.at(1440, 1290, 2400, 315);
        for (const char* k : {"One", "Two", "Three"}) cmbList.addItem(k);
        chkActive.at(1440, 1680, 2400, 255);
        fraChoice.at(120, 2040, 3720, 840);
        // Both buttons belong to the frame and sit side by side in it: the first ends at 120 +
        // 1500 = 1620, before the second starts at 1800, which ends at 3300 within the frame's
        // 3720.
        optA.at(120, 300, 1500, 255).in(fraChoice);
        optB.at(1800, 300, 1500, 255).in(fraChoice);
        lstItems.at(4080, 120, 2280, 1080);
        for (const char* k : {"Rice", "Wheat", "Jute", "Potato"}) lstItems.addItem(k);
        tabs.at(4080, 1320, 5280, 1560);
        // This label and the text box below share one position because they lie on different
        // pages.
        lblPage0.at(240, 480, 2400, 255).in(tabs, 0);
        txtPage1.at(240, 480, 2400, 315).in(tabs, 1);
        dtpFrom.at(120, 3000, 1455, 315);
        txtLocked.at(1680, 3000, 2160, 315);
        txtLocked.setText("locked text");
        txtLocked.locked = true;
        txtDisabled.at(1680, 3360, 2160, 315);
        txtDisabled.setText("disabled");
        txtDisabled.enabled = false;
        grd.at(4080, 3000, 5280, 1440);
        grd.setCols(3);
        grd.setRows(4);
        // No fixed columns, so column 0 holds data like the others; row 0 carries the headings.
        grd.setFixedCols(0);
        // The cast keeps the sum a character: columns 0 to 2 become "Head A", "Head B" and "Head
        // C".
        for (int c = 0; c < 3; ++c) grd.setTextMatrix(0, c, std::string("Head ") + char('A' + c));
        // Each value names its own cell: row 2, column 1 holds "21", so a wrong row or column
        // shows at once.
        for (int r = 1; r < 4; ++r)
            for (int c = 0; c < 3; ++c) grd.setTextMatrix(r, c, std::to_string(r * 10 + c));
        grd.setColWidth(0, 1500);
        pgb.at(120, 4560, 3720, 255);
        pgb.setValue(40);
        cmdOK.at(6960, 4560, 1080, 375);
        cmdOK.isDefault = true;
        cmdCancel.at(8160, 4560, 1080, 375);
        cmdCancel.cancel = true;
        lblBig.at(120, 3480, 1440, 600);
        lblBig.font = ui::Font{"Bookman Old Style", 12, true};
        tmr.interval = 0;
        sbr.panels = {{ui::PanelStyle::Text, "Ready", 4000}, {ui::PanelStyle::Date, "", 1880}};
        drvDisk.at(120, 5040, 1800, 315);
        // A fixed list in place of the machine's own drives, set before one of them is selected.
        drvDisk.drives = {"c:", "d:"};
        drvDisk.setDrive("c:");
        dirFolders.at(2040, 5040, 2400, 720);
        dirFolders.setPath(sampleFolder());
        imgLogo.at(4560, 5040, 720, 720);

        // Must stay above the two Click assignments below, or it would replace them and the
        // buttons would only log.
        logAll(*this);
        auto& log = app.service<Log>().lines;
        txtName.Change = [&log, this] { log.push_back("txtName.Change " + txtName.text()); };
        txtPassword.Change = [&log, this] { log.push_back("txtPassword.Change " + txtPassword.text()); };
        cmbKind.Change = [&log, this] { log.push_back("cmbKind.Change " + cmbKind.text()); };
        lstItems.ItemCheck = [&log](int i) { log.push_back("lstItems.ItemCheck " + std::to_string(i)); };
        drvDisk.Change = [&log, this] { log.push_back("drvDisk.Change " + drvDisk.drive()); };
        dirFolders.Change = [&log, this] {
            // Only the last part of the path is logged, because the temporary folder differs
            // between machines: a path ending in "velk-qt-sample-folders/Purulia" gives "Purulia".
            log.push_back("dirFolders.Change " + std::filesystem::path(dirFolders.path()).filename().string());
        };
        dtpFrom.Change = [&log, this] { log.push_back("dtpFrom.Change " + dtpFrom.text()); };
        cmdOK.Click = [&log, this] {
            log.push_back("cmdOK.Click");
            // The constructor's parameter hides the member function of the same name, hence
            // this->. The question below is asked once showModal() has returned.
            this->app().form("frmNote").showModal();
            const int a = msgBox("Save the note?", vbYesNo + vbQuestion);
            log.push_back("answer " + std::to_string(a));
        };
        cmdCancel.Click = [&log, this] {
            log.push_back("cmdCancel.Click");
            msgBox("Nothing saved", vbInformation, std::string());
        };
    }
    // The controls are built in this order after the Form base and before the constructor's body,
    // so the body can place them and logAll finds them.
    ui::Label lblName{this, "lblName", "Name"};
    ui::TextBox txtName{this, "txtName"};
    ui::Label lblPassword{this, "lblPassword", "Password"};
    ui::TextBox txtPassword{this, "txtPassword"};
    ui::ComboBox cmbKind{this, "cmbKind"};
    // The drop-down-list style, beside cmbKind with the default one, so both kinds of combo box
    // are on the window.
    ui::ComboBox cmbList{this, "cmbList", ui::ComboStyle::DropdownList};
    ui::CheckBox chkActive{this, "chkActive", "Active"};
    ui::Frame fraChoice{this, "fraChoice", "Choice"};
    ui::OptionButton optA{this, "optA", "Option A"};
    ui::OptionButton optB{this, "optB", "Option B"};
    ui::ListBox lstItems{this, "lstItems", ui::ListStyle::Checkbox};
    ui::TabControl tabs{this, "tabs", {"First page", "Second page"}};
    ui::Label lblPage0{this, "lblPage0", "On the first page"};
    ui::TextBox txtPage1{this, "txtPage1", "on page two"};
    ui::DatePicker dtpFrom{this, "dtpFrom"};
    ui::TextBox txtLocked{this, "txtLocked"};
    ui::TextBox txtDisabled{this, "txtDisabled"};
    ui::Grid grd{this, "grd"};
    ui::ProgressBar pgb{this, "pgb"};
    ui::CommandButton cmdOK{this, "cmdOK", "OK"};
    ui::CommandButton cmdCancel{this, "cmdCancel", "Cancel"};
    ui::Label lblBig{this, "lblBig", "Bookman 12"};
    ui::Timer tmr{this, "tmr"};
    ui::StatusBar sbr{this, "sbr"};
    ui::DriveList drvDisk{this, "drvDisk"};
    ui::DirList dirFolders{this, "dirFolders"};
    ui::Picture imgLogo{this, "imgLogo"};
};

// The frame does not call logAll, so its menu clicks leave no lines in the log. Its menu opens the
// two children by their registered names.
class mdiSample : public ui::Form {
public:
    explicit mdiSample(ui::Application& app) : Form(app, "mdiSample", ui::FormKind::MdiFrame) {
        caption = "Tarvelon";
        width = 10845;
        height = 7155;
        StatusBar1.font = ui::Font{"Bookman Old Style", 9};
        StatusBar1.panels = {{ui::PanelStyle::Date, "", 1880},
                             {ui::PanelStyle::Time, "", 1880},
                             {ui::PanelStyle::Text, "", 5000},
                             {ui::PanelStyle::Caps, "", 1800},
                             {ui::PanelStyle::Num, "", 1880}};
        // One item is hidden and another stays visible but disabled, so the two states can be told
        // apart.
        mnuHidden.visible = false;
        mnuAdmin.enabled = false;
        // The child is looked up by name on each click, so the frame keeps no pointer that could
        // outlive it.
        mnuOne.Click = [this] { this->app().form("frmChildOne").show(); };
        mnuTwo.Click = [this] { this->app().form("frmChildTwo").show(); };
        mnuExit.Click = [this] { unload(); };
    }
    ui::StatusBar StatusBar1{this, "StatusBar1"};
    // Declared ahead of its items because they are given its address when they are built; members
    // are destroyed in reverse, so the items also go first.
    ui::MenuItem mnuMaster{this, "mnuMaster", "Master"};
    ui::MenuItem mnuOne{&mnuMaster, "mnuOne", "Child one"};
    ui::MenuItem mnuTwo{&mnuMaster, "mnuTwo", "Child two"};
    ui::MenuItem mnuHidden{&mnuMaster, "mnuHidden", "Hidden item"};
    ui::MenuItem mnuReports{this, "mnuReports", "Reports"};
    ui::MenuItem mnuSecret{this, "mnuSecret", "Secret"};
    ui::MenuItem mnuAdmin{this, "mnuAdmin", "User Administration"};
    ui::MenuItem mnuExit{this, "mnuExit", "Exit"};
};

class frmChildOne : public ui::Form {
public:
    explicit frmChildOne(ui::Application& app) : Form(app, "frmChildOne") {
        caption = "District";
        left = 240;
        top = 240;
        width = 5400;
        height = 3000;
        // Manual placement goes with the left and top set above, in place of the centring the
        // sample and note windows use.
        startUpPosition = ui::StartUpPosition::Manual;
        borderStyle = ui::BorderStyle::FixedSingle;
        maxButton = false;
        Label1.at(240, 300, 1440, 255);
        txtDistCode.at(1800, 270, 1215, 315);
        cmdSave.at(3960, 2040, 1080, 375);
    }
    ui::Label Label1{this, "Label1", "District Code"};
    ui::TextBox txtDistCode{this, "txtDistCode", "01"};
    ui::CommandButton cmdSave{this, "cmdSave", "Save"};
};

class frmChildTwo : public ui::Form {
public:
    explicit frmChildTwo(ui::Application& app) : Form(app, "frmChildTwo") {
        caption = "Block";
        // Overlaps the first child when both are open: that one spans 240 to 5640 across and 240
        // to 3240 down, and this one starts at 3000 and 1500.
        left = 3000;
        top = 1500;
        width = 6000;
        height = 3600;
        startUpPosition = ui::StartUpPosition::Manual;
        grdBlock.at(120, 120, 5520, 2400);
        grdBlock.setCols(2);
        // The heading row and two blocks; the last row index is 2.
        grdBlock.setRows(3);
        grdBlock.setFixedCols(0);
        grdBlock.setTextMatrix(0, 0, "Code");
        grdBlock.setTextMatrix(0, 1, "Name");
        grdBlock.setTextMatrix(1, 0, "01");
        grdBlock.setTextMatrix(1, 1, "Onda");
        grdBlock.setTextMatrix(2, 0, "02");
        grdBlock.setTextMatrix(2, 1, "Bishnupur");
        grdBlock.setColWidth(1, 3000);
        cmdClose.at(4560, 2700, 1080, 375);
        cmdClose.Click = [this] { unload(); };
    }
    ui::Grid grdBlock{this, "grdBlock"};
    ui::CommandButton cmdClose{this, "cmdClose", "Close"};
};

// Call it before asking the application for one of these windows. The names must match the strings
// in the handlers above, such as "frmNote" and "frmChildOne", which the compiler does not check.
inline void registerSamples(ui::Application& app) {
    app.title = "Tarvelon";
    app.registerWindow<frmSample>("frmSample");
    app.registerWindow<frmNote>("frmNote");
    app.registerWindow<mdiSample>("mdiSample");
    app.registerWindow<frmChildOne>("frmChildOne");
    app.registerWindow<frmChildTwo>("frmChildTwo");
}

}  // namespace velk::qtsample
