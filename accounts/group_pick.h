// What every group-account window does the same way: the group picker on the key S in its code
// box, and its tab order.
#pragma once

#include <initializer_list>

#include "core/window.h"

namespace velk::accounts {

// The key S (83, either case, whatever modifiers are held) opens the group picker modally;
// when it has closed, its code goes into `code` and, where the window shows it, its name into
// `name`. Other keys do nothing. Returns whether the picker was opened.
bool pickGroupOnS(Window& w, int KeyCode, ui::TextBox& code, ui::Label* name = nullptr);

// The tab order: these controls first, in this order; those that take no focus after them.
void setTabOrder(ui::Form& w, std::initializer_list<ui::Control*> order);

}  // namespace velk::accounts
