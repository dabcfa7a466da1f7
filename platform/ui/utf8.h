// Texts are kept in UTF-8; keys arrive one character (code point) at a time. These helpers let
// typing, the caret and the length limits work in whole characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velk::ui::utf8 {

// A code point that can stand in a text (no surrogate halves, nothing past U+10FFFF).
inline bool valid(long cp) { return cp >= 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF); }

inline std::string encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Reads the character at s[i] and moves i past it. False (i unmoved) for a byte that starts no
// well-formed character: overlong forms, surrogates and truncated sequences included.
inline bool decode(std::string_view s, std::size_t& i, char32_t& cp) {
    if (i >= s.size()) return false;
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t n;
    char32_t v;
    if (lead < 0x80) { cp = lead; ++i; return true; }
    if (lead >= 0xC2 && lead <= 0xDF) { n = 1; v = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { n = 2; v = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { n = 3; v = lead & 0x07; }
    else return false;
    if (s.size() - i <= n) return false;
    for (std::size_t k = 1; k <= n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        v = (v << 6) | (b & 0x3F);
    }
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (v < least[n] || !valid(static_cast<long>(v))) return false;
    cp = v;
    i += n + 1;
    return true;
}

inline bool continuation(std::string_view s, std::size_t pos) {
    return pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80;
}

// The start of the character before byte position pos (pos itself at 0).
inline int previous(std::string_view s, int pos) {
    if (pos <= 0) return 0;
    std::size_t p = static_cast<std::size_t>(pos) - 1;
    while (p > 0 && continuation(s, p) && static_cast<std::size_t>(pos) - p < 4) --p;
    return static_cast<int>(p);
}

// The end of the character at byte position pos (pos itself at the end).
inline int next(std::string_view s, int pos) {
    if (pos >= static_cast<int>(s.size())) return static_cast<int>(s.size());
    std::size_t p = static_cast<std::size_t>(pos) + 1;
    while (continuation(s, p) && p - static_cast<std::size_t>(pos) < 4) ++p;
    return static_cast<int>(p);
}

// Characters in a text; a stray byte counts as one.
inline int count(std::string_view s) {
    int n = 0;
    for (int p = 0; p < static_cast<int>(s.size()); p = next(s, p)) ++n;
    return n;
}

}  // namespace velk::ui::utf8
