// Number and letter-case helpers of the group register.
#pragma once

#include <string>

namespace velk::registers {

// ASCII letters in capitals; other bytes (names in other scripts) unchanged.
std::string upperCase(std::string s);

// The number a text begins with (sign, digits, one decimal point), 0 when it begins with none,
// as the total of the men's and women's boxes is read.
double val(const std::string& s);

// A text that is a number, blanks around it allowed; anything else (an empty text included)
// throws std::invalid_argument.
double strictNumber(const std::string& s);

}  // namespace velk::registers
