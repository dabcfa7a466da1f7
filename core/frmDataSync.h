// Data synchronisation, behind a hidden menu item: the choice of direction enables its button;
// neither button does anything yet.
#pragma once

#include "core/window.h"

namespace velk {

class frmDataSync : public Window {
public:
    explicit frmDataSync(ui::Application& app);

    ui::Frame Frame1{this, "Frame1"};
    ui::CommandButton cmdUpl{this, "cmdUpl"};
    ui::CommandButton cmdDnld{this, "cmdDnld"};
    ui::OptionButton optUpl{this, "optUpl", "Upload"};
    ui::OptionButton optDwnld{this, "optDwnld", "Download"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::Timer Timer1{this, "Timer1"};

private:
    void optUpl_Click();
    void optDwnld_Click();
};

}  // namespace velk
