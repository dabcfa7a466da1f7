#include "core/frmDataSync.h"

namespace velk {

frmDataSync::frmDataSync(ui::Application& app) : Window(app, "frmDataSync", ui::FormKind::MdiChild) {
    caption = "Data Syncronization";
    borderStyle = ui::BorderStyle::FixedSingle;
    minButton = maxButton = false;
    width = 4500;
    height = 2550;

    // The buttons come first in tab order: an option button that took the focus on opening
    // would choose its direction, and both buttons are enabled when the window opens.
    Frame1.at(120, 60, 4155, 1935);
    cmdUpl.at(480, 960, 1335, 735).in(Frame1);
    cmdUpl.picture = "upload";
    cmdUpl.toolTip = "Click for Upload Data";
    cmdDnld.at(2340, 960, 1335, 735).in(Frame1);
    cmdDnld.picture = "download";
    cmdDnld.toolTip = "Click for download data";
    optUpl.at(480, 360, 1335, 315).in(Frame1);
    optDwnld.at(2340, 360, 1335, 315).in(Frame1);
    ProgressBar1.at(120, 2700, 4155, 255);  // below the visible area

    bind(optUpl.Click, &frmDataSync::optUpl_Click);
    bind(optDwnld.Click, &frmDataSync::optDwnld_Click);
}

void frmDataSync::optUpl_Click() {
    cmdDnld.enabled = false;
    cmdUpl.enabled = true;
}

void frmDataSync::optDwnld_Click() {
    cmdUpl.enabled = false;
    cmdDnld.enabled = true;
}

}  // namespace velk
