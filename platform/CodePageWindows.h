#pragma once
// Texts in a Windows code page ("850", "1252", ...) and in UTF-8, the
// program's own encoding, each turned into the other.
#include <string>

namespace plateforme {

// `octets` written in the code page, as UTF-8. An unknown code page leaves
// the bytes as they are; a byte the code page does not define becomes "?".
std::string depuisCodePageWindows(const std::string& octets, const std::string& codePage);

// UTF-8 `texte` in the code page; a character it cannot write becomes "?".
std::string versCodePageWindows(const std::string& texte, const std::string& codePage);

} // namespace plateforme
