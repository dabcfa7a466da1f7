// The password window BackUp starts with: one box, no title bar; Enter checks the typed text
// against the administrator password setting, Esc ends the program.
#pragma once

#include "platform/ui/ui.h"

namespace velk::backup {

class frmAdmin : public ui::Form {
public:
    explicit frmAdmin(ui::Application& app);

    ui::TextBox txtAdmin{this, "txtAdmin"};

private:
    void txtAdmin_KeyPress(int& KeyAscii);
};

}  // namespace velk::backup
