// Small text and failure helpers of the group register and the group picker.
#pragma once

#include <functional>
#include <string>

namespace velk {
struct Connect;
}

namespace velk::registers {

// The text without blanks at either end.
std::string trim(const std::string& s);

// ASCII letters in capitals; other bytes (names in other scripts) unchanged.
std::string upperCase(std::string s);

// The number a text begins with (sign, digits, one decimal point), 0 when it begins with none,
// as the total of the men's and women's boxes is read.
double val(const std::string& s);

// A text that is a number, blanks around it allowed; anything else (an empty text included)
// throws std::invalid_argument.
double strictNumber(const std::string& s);

// Runs a list cascade under its error trap: a list text without its code part ends it with
// "Select Value"; any other failure ends it without a message. Script mistakes of tests pass.
void trapSelectValue(Connect& g, const std::function<void()>& body);

}  // namespace velk::registers
