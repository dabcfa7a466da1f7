#include "backup/frmAdmin.h"

#include "backup/settings.h"

namespace velk::backup {

using namespace ui::vb;

frmAdmin::frmAdmin(ui::Application& app) : Form(app, "frmAdmin", ui::FormKind::Separate) {
    caption.clear();
    controlBox = false;
    minButton = maxButton = false;
    borderStyle = ui::BorderStyle::FixedToolWindow;
    showInTaskbar = false;
    startUpPosition = ui::StartUpPosition::CenterScreen;
    // The box fills a client area of 2775 x 420; the thin border (3 px a side) comes on top.
    width = 2775 + 2 * 45;
    height = 420 + 2 * 45;

    txtAdmin.at(0, 0, 2775, 405);
    txtAdmin.foreColor = 0xFF0000;
    txtAdmin.font = ui::Font{"Bookman Old Style", 9.75, true};
    txtAdmin.passwordChar.assign(1, '^');  // (a literal here trips a false -Wrestrict in GCC 12)

    bind(txtAdmin.KeyPress, &frmAdmin::txtAdmin_KeyPress);
}

void frmAdmin::txtAdmin_KeyPress(int& KeyAscii) {
    if (KeyAscii == vbKeyEscape) {  // the window has no close button: Esc is the way out
        KeyAscii = 0;
        unload();
        return;
    }
    if (KeyAscii != vbKeyReturn) return;
    KeyAscii = 0;
    if (!passwordMatches(app().service<Setup>().configFile, txtAdmin.text())) {
        msgBox("Wrong Password", vbCritical, "Wrong Value");
        txtAdmin.setText("");
        return;
    }
    // The backup window comes up before this one goes, so the run always has a window.
    app().form("frmBackUp").show();
    unload();
}

}  // namespace velk::backup
