#include "registers/codes.h"

#include "core/connect.h"
#include "registers/vbtext.h"

namespace velk::registers {

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    size_t start = 0;
    for (;;) {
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

long long nextNumber(db::Recordset& rs, const char* column) {
    if (rs.eof() || rs[column].isNull()) return 1;
    return rs[column].toInt() + 1;
}

}  // namespace velk::registers
