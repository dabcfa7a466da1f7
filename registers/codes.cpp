/*
 * Takes list texts apart into name and code, and works out new codes. nextNumber yields a serial
 * within kLastSerial or nothing; a serial can go to freeCode as the first to try, and
 * refuseNoFreeCode tells the user when none is left. codeOf builds on Split and hasCodePart, and
 * throws where the latter says no.
 */
#include "registers/codes.h"

#include <cmath>

#include "core/connect.h"
#include "platform/ui/form.h"
#include "registers/vbtext.h"

namespace velk::registers {

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    size_t start = 0;
    for (;;) {
        // Empty pieces are kept: "A=" gives "A" and "", and "A=B=C" gives three pieces, which
        // hasCodePart then refuses.
        const size_t at = text.find(sep, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

bool hasCodePart(const std::vector<std::string>& pieces) {
    return pieces.size() == 2 && !Trim(pieces[1]).empty();
}

std::string codeOf(const std::string& text, char sep) {
    std::vector<std::string> pieces = Split(text, sep);
    if (!hasCodePart(pieces)) throw NoCodePart();
    return pieces[1];
}

std::optional<long long> nextNumber(db::Recordset& rs, const char* column) {
    if (rs.eof() || rs[column].isNull()) return 1;
    const db::Value largest = rs[column];
    if (largest.type() == db::Type::Integer) {
        const long long n = std::get<long long>(largest.raw());
        // Tested before one is added, so the result never exceeds kLastSerial. A negative largest
        // code starts again at 1.
        if (n >= kLastSerial) return std::nullopt;
        return n < 0 ? 1 : n + 1;
    }
    // val() gives doubles: compared before any conversion, so that a huge or endless value
    // never reaches a whole number it does not fit.
    const double d = largest.toDouble();
    if (!(d < static_cast<double>(kLastSerial))) return std::nullopt;  // also NaN
    // A fraction is dropped first: 41.7 gives 42.
    return d < 0 ? 1 : static_cast<long long>(std::floor(d)) + 1;
}

std::optional<std::string> freeCode(const std::string& prefix, long long first,
                                    const std::function<bool(const std::string&)>& taken,
                                    int tries) {
    // With first 7 and tries 3, the serials 7, 8 and 9 are asked for.
    for (long long serial = first; serial < first + tries && serial <= kLastSerial; ++serial) {
        std::string code = prefix + std::to_string(serial);
        if (!taken(code)) return code;
    }
    return std::nullopt;
}

void refuseNoFreeCode(ui::Form& w, const std::string& what) {
    w.msgBox("No new " + what + " code can be given: the codes have reached their largest "
             "number; nothing was saved",
             ui::vb::vbCritical, "Code");
}

std::optional<std::string> twoCharacterRefusal(const std::string& what, const std::string& code) {
    size_t chars = 0;
    // Counts the bytes that do not continue a UTF-8 character: "é1" has three bytes but two
    // characters.
    for (unsigned char c : code) chars += (c & 0xC0) != 0x80;
    if (chars == 2) return std::nullopt;
    return "The " + what + " must have exactly two characters (\"" + code + "\" has " +
           std::to_string(chars) + "): group and SHPI codes are cut by position";
}

}  // namespace velk::registers
