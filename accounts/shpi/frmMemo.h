// The memo picker: a modal dialog listing the bills on which something is still due; a click
// on a bill leaves its memo number and due amount in strSelMemoNo and dblSelMemoAmt.
#pragma once

#include "core/window.h"

namespace velk::accounts {

class frmMemo : public Window {
public:
    explicit frmMemo(ui::Application& app);

    ui::Frame Frame1{this, "Frame1"};
    ui::Grid GrdMemo{this, "GrdMemo"};

private:
    void Form_Load();
    void GrdMemo_Click();
};

// What both openers do on the key S in their locked memo box: the picker, shown modally.
// Returns whether the key was S (the picker then has closed).
bool pickMemoOnS(Window& opener, int KeyCode);

}  // namespace velk::accounts
