/*
 * Copies the picker's choice from the shared g fields once the modal window has closed, and
 * numbers a window's controls for tabbing in two passes.
 */
#include "accounts/group_pick.h"

namespace velk::accounts {

bool pickGroupOnS(Window& w, int KeyCode, ui::TextBox& code, ui::Label* name) {
    if (KeyCode != vbKeyS) return false;
    w.app().form("frmGroupPop").showModal();
    code.setText(w.g.strSelGrpCode);
    if (name) name->caption = w.g.strSelGrpName;
    return true;
}

void setTabOrder(ui::Form& w, std::initializer_list<ui::Control*> order) {
    int tab = 0;
    for (ui::Control* c : order) c->tabIndex = tab++;
    // Numbering carries on from the list: after four listed controls (0 to 3), the first one here
    // gets 4.
    for (ui::Control* c : w.controls())
        if (!c->takesFocus()) c->tabIndex = tab++;
}

}  // namespace velk::accounts
