// Control arrays: members of one kind that share a name, told apart by their index
// ("cmbFld(0)", "cmbFld(1)", ...), with one handler per event that receives the index.
//
//     ui::ComboBox cmbFld[4]{{this, "cmbFld(0)"}, {this, "cmbFld(1)"}, ...};
//     ui::bindArray(this, cmbFld, &ui::Control::GotFocus, &frmX::cmbFld_GotFocus);  // (int Index)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/events.h"

namespace velk::ui {

// The name of member `index` of the array `name`: "cmbFld(0)".
inline std::string arrayName(std::string_view name, int index) {
    return std::string(name) + "(" + std::to_string(index) + ")";
}

template <class W, class C, std::size_t N, class B, class... A>
void bindArray(W* window, C (&members)[N], Event<A...> B::*event, void (W::*handler)(int, A...)) {
    for (std::size_t i = 0; i < N; ++i) {
        const int index = static_cast<int>(i);
        members[i].*event = [window, handler, index](A... args) {
            (window->*handler)(index, std::forward<A>(args)...);
        };
    }
}

}  // namespace velk::ui
