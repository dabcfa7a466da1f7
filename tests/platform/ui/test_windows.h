// Small windows for the model's tests: every event of every control is written to a log.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace velk::ui::test {

using Log = std::vector<std::string>;

// Logs every focus, key and click event of every control of `f` as "name.Event".
inline void logAll(Form& f, Log& log) {
    for (Control* c : f.controls()) {
        const std::string n = c->name();
        c->GotFocus = [&log, n] { log.push_back(n + ".GotFocus"); };
        c->LostFocus = [&log, n] { log.push_back(n + ".LostFocus"); };
        c->Validate = [&log, n](bool&) { log.push_back(n + ".Validate"); };
        c->Click = [&log, n] { log.push_back(n + ".Click"); };
    }
}

class frmTest : public Form {
public:
    explicit frmTest(Application& app) : Form(app, "frmTest", FormKind::Separate) {
        caption = "Test";
        txtP0.in(SSTab1, 0);
        txtP1.in(SSTab1, 1);
        txtD.in(Frame1);
        txtE.in(Frame2);
        Frame2.enabled = false;
        txtB.enabled = false;
        txtC.visible = false;
        cmdOK.isDefault = true;
        cmdCancel.cancel = true;
        Load = [this] { ++loads; };
        logAll(*this, log);
        txtA.Change = [this] { log.push_back("txtA.Change"); };
        txtA.KeyDown = [this](int& k, int) { log.push_back("txtA.KeyDown " + std::to_string(k)); };
        txtA.KeyPress = [this](int& k) { log.push_back("txtA.KeyPress " + std::to_string(k)); };
        txtA.KeyUp = [this](int& k, int) { log.push_back("txtA.KeyUp " + std::to_string(k)); };
    }
    Label lblA{this, "lblA", "A"};
    OptionButton optNew{this, "optNew", "New"};
    OptionButton optExt{this, "optExt", "Existing"};
    TextBox txtA{this, "txtA"};
    TextBox txtB{this, "txtB"};
    TextBox txtC{this, "txtC"};
    Frame Frame1{this, "Frame1", "One"};
    TextBox txtD{this, "txtD"};
    Frame Frame2{this, "Frame2", "Two"};
    TextBox txtE{this, "txtE"};
    TabControl SSTab1{this, "SSTab1", {"First", "Second"}};
    TextBox txtP0{this, "txtP0"};
    TextBox txtP1{this, "txtP1"};
    ComboBox cmbList{this, "cmbList"};
    CommandButton cmdOK{this, "cmdOK", "OK"};
    CommandButton cmdCancel{this, "cmdCancel", "Cancel"};
    Timer Timer1{this, "Timer1", 50};

    Log log;
    int loads = 0;
};

// A modal dialog with a box and an OK button that closes it.
class frmDialog : public Form {
public:
    explicit frmDialog(Application& app) : Form(app, "frmDialog", FormKind::Separate) {
        cmdOK.Click = [this] { answer = txtValue.text(); unload(); };
    }
    TextBox txtValue{this, "txtValue"};
    CommandButton cmdOK{this, "cmdOK", "OK"};
    std::string answer;
};

// A fresh application with frmTest shown (focus on its first control).
struct Opened {
    Application app;
    Robot robot{app};
    frmTest& w = open(app);
    static frmTest& open(Application& a) {
        a.title = "Tarvelon";
        a.registerWindow<frmTest>("frmTest");
        auto& f = a.form<frmTest>();
        f.show();
        return f;
    }
};

}  // namespace velk::ui::test
