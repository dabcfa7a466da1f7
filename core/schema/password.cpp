/*
 * Makes and checks stored password texts in two forms. The marker at the start of the stored text
 * decides the path in verify: marked text goes to libsodium, anything else to the byte transform.
 * On that second path both sides become Windows-1252 bytes, the typed text is transformed, and the
 * two are compared with case folded. legacyTransform runs the same steps but turns the resulting
 * bytes back into UTF-8. Both libsodium paths call initSodium first.
 */
#include "core/schema/password.h"

#include <sodium.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace velk::password {
namespace {

constexpr std::string_view kMarker = "$argon2id$";

// The static local runs sodium_init once, even with concurrent first calls; a failure is
// remembered, so later calls throw too.
void initSodium() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("The password library could not be initialised.");
}

// Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves undefined stand for the
// control characters of the same number, as Windows maps them.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t fromAnsi(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char32_t(b);
}

// U+20AC is found at index 0 and gives 0x80; U+0080 is neither in the direct ranges nor in the
// table, so it gives nullopt.
std::optional<unsigned char> toAnsi(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Code points of a UTF-8 text; a malformed sequence gives U+FFFD for its first byte.
std::u32string decode(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // Checked before the loop so that a sequence cut off by the end of the text is never read
        // past it.
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c >> 6) == 2;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok && len > 1) {
            // Smallest code point for each length; C0 80 decodes to 0, below 0x80, and is refused
            // as overlong.
            static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
            ok = cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding resumes at the very next byte: a lone E2 82
            // gives two U+FFFD.
            ++i;
        } else {
            out.push_back(cp);
            i += len;
        }
    }
    return out;
}

// Three bytes suffice because fromAnsi yields nothing above U+2122.
void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The typed text as the code page's bytes; what the code page cannot hold becomes "?".
std::string ansiBytes(std::string_view utf8) {
    std::string out;
    for (char32_t cp : decode(utf8)) out += static_cast<char>(toAnsi(cp).value_or('?'));
    return out;
}

std::string transformBytes(const std::string& ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (char ch : ansi) {
        const unsigned c = static_cast<unsigned char>(ch);
        // "b" (98) gives 50 and "3" (51) also gives 50, so the result cannot be turned back;
        // verify transforms the typed text instead.
        out += static_cast<char>(c % 2 ? c - 1 : c / 2 + 1);
    }
    return out;
}

// Upper and lower case letters of the code page fold to the lower case one.
unsigned char foldCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 0x10;
    if (c == 0x9F) return 0xFF;
    // 0xD7 is the multiplication sign, not a letter, and 0xDF stays out because adding 0x20 would
    // make it 0xFF.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    return c;
}

bool equalNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldCase(static_cast<unsigned char>(a[i])) != foldCase(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string hash(const std::string& plain, bool minimumCost) {
    initSodium();
    const auto ops = minimumCost ? crypto_pwhash_argon2id_OPSLIMIT_MIN
                                 : crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE;
    const auto mem = minimumCost ? crypto_pwhash_argon2id_MEMLIMIT_MIN
                                 : crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, plain.data(), plain.size(), ops, mem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("The password could not be stored (out of memory).");
    // The buffer is zero-terminated by libsodium, so the string ends at the terminator.
    return out;
}

bool isHashed(const std::string& stored) {
    // A text shorter than the marker compares unequal and does not throw.
    return stored.compare(0, kMarker.size(), kMarker) == 0;
}

bool verify(const std::string& stored, const std::string& typed) {
    if (isHashed(stored)) {
        // c_str() would end at an embedded zero, leaving the rest of the stored text unchecked.
        if (stored.size() >= crypto_pwhash_STRBYTES || stored.find('\0') != std::string::npos)
            return false;
        initSodium();
        return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
    }
    // A stored character the code page cannot hold matches no transformed character.
    std::string storedAnsi;
    for (char32_t cp : decode(stored)) {
        const auto b = toAnsi(cp);
        // This also refuses malformed UTF-8, since U+FFFD is not in the code page.
        if (!b) return false;
        storedAnsi += static_cast<char>(*b);
    }
    return equalNoCase(transformBytes(ansiBytes(typed)), storedAnsi);
}

std::string legacyTransform(const std::string& plain) {
    std::string out;
    for (char ch : transformBytes(ansiBytes(plain))) encode(fromAnsi(static_cast<unsigned char>(ch)), out);
    return out;
}

}  // namespace velk::password
