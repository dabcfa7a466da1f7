#include "core/frmProjSplash.h"

namespace velk {

frmProjSplash::frmProjSplash(ui::Application& app) : Window(app, "frmProjSplash", ui::FormKind::Separate) {
    caption = "";
    controlBox = false;
    minButton = maxButton = false;
    showInTaskbar = false;
    borderStyle = ui::BorderStyle::FixedDialog;
    startUpPosition = ui::StartUpPosition::CenterScreen;
    width = 7380;
    height = 4245;
    backColor = 0xC0E0FF;  // light blue

    Frame1.at(0, 0, 7380, 4245);
    imgLogo.at(360, 480, 1455, 1455).in(Frame1);
    lblCompanyProduct.at(2160, 600, 4800, 735).in(Frame1);
    lblCompanyProduct.font = {"Arial", 32, true};
    lblVersion.at(2160, 1440, 4800, 375).in(Frame1);
    lblVersion.font = {"Arial", 12, true};
    shpRectangle.at(240, 2280, 6900, 1575).in(Frame1);
    lblProductInfo.at(480, 2520, 6420, 615).in(Frame1);
    lblProductInfo.wordWrap = true;
    lblContact.at(480, 3240, 6420, 375).in(Frame1);

    bind(Load, &frmProjSplash::Form_Load);
    bind(Click, &frmProjSplash::Form_Click);
    bind(Frame1.Click, &frmProjSplash::Frame1_Click);
    // The rectangle is a drawn shape: a click on it reaches the frame beneath.
    bind(shpRectangle.Click, &frmProjSplash::Frame1_Click);
}

void frmProjSplash::Form_Load() {
    g.OpenConnection();
}

void frmProjSplash::Form_Click() {
    handOver();
}

void frmProjSplash::Frame1_Click() {
    handOver();
}

// The login is shown before the splash goes, so that the run always has a window.
void frmProjSplash::handOver() {
    app().form("frmLogin").show();
    unload();
}

}  // namespace velk
