// Text helpers the register windows share.
#pragma once

#include <string>
#include <string_view>

namespace velk::registers {

// Blanks removed at both ends (spaces only, as the boxes' texts were trimmed; tabs and line
// breaks stay).
inline std::string Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

// The KeyPress rule of the upper-case boxes: a typed a..z becomes its capital.
inline void UpperCaseKey(int& KeyAscii) {
    if (KeyAscii >= 97 && KeyAscii <= 122) KeyAscii = KeyAscii - 32;
}

}  // namespace velk::registers
