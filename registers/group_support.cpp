/*
 * Capitals for ASCII letters and two ways to read a number: val takes what it can from the start
 * of a text and falls back to 0, while strictNumber takes the whole text or throws.
 */
#include "registers/group_support.h"

#include <cctype>
#include <stdexcept>

#include "platform/regional/regional.h"

namespace velk::registers {

std::string upperCase(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

double val(const std::string& s) {
    size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    std::string number;
    if (s[i] == '+' || s[i] == '-') number += s[i++];
    bool point = false, digits = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            // The first character that does not fit ends the number, a second point included: "
            // -12.5.3" is collected as "-12.5".
            break;
        }
    }
    // A sign or a point without a digit counts as no number.
    if (!digits) return 0;
    const auto v = regional::parseNumber(number);
    return v ? *v : 0;
}

double strictNumber(const std::string& s) {
    const auto v = regional::parseNumber(s);
    if (!v) throw std::invalid_argument("Type mismatch");
    return *v;
}

}  // namespace velk::registers
