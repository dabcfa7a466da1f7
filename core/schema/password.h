// Stored forms of user passwords. New passwords are always stored hashed (Argon2id, salted, with
// its parameters in the stored text). Older databases may still hold the legacy form, a
// character-by-character transform of the password; it is read and compared, never written.
#pragma once

#include <string>

namespace velk::password {

// The hashed form of `plain`. minimumCost uses the hash function's smallest limits; it serves
// the test users only (the stored text names its own limits, so verify needs no switch).
// Throws std::runtime_error when the hash cannot be made (out of memory).
std::string hash(const std::string& plain, bool minimumCost = false);

// Whether `stored` is in the hashed form (it starts with the hash marker).
bool isHashed(const std::string& stored);

// Whether `typed` is the password of `stored`: by hash for the hashed form (exact text, case
// counts), otherwise by comparing the legacy transform of `typed` with `stored` without regard
// to letter case.
bool verify(const std::string& stored, const std::string& typed);

// The legacy transform: each character, taken by its code c in the Windows-1252 code page,
// becomes the character with code c - 1 when c is odd and c / 2 + 1 when c is even.
// Input and output are UTF-8; a character outside that code page counts as "?", as it did there.
std::string legacyTransform(const std::string& plain);

}  // namespace velk::password
