#include "platform/CodePageWindows.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace plateforme {

namespace {

bool nomValide(const std::string& codePage)
{
    return !codePage.empty() && codePage.size() <= 5 &&
           std::all_of(codePage.begin(), codePage.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The C library's converter from one encoding to the other; what it cannot
// convert becomes "?", one input character at a time. Without a converter
// for the pair the text is left as it is.
std::string convertit(const std::string& texte, const std::string& vers, const std::string& depuis)
{
    iconv_t cd = ::iconv_open(vers.c_str(), depuis.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return texte;
    const bool depuisUtf8 = depuis == "UTF-8";
    std::string resultat;
    std::string entree = texte;
    char* in = entree.data();
    size_t resteEntree = entree.size();
    char tampon[256];
    while (resteEntree > 0) {
        char* out = tampon;
        size_t resteSortie = sizeof tampon;
        const size_t n = ::iconv(cd, &in, &resteEntree, &out, &resteSortie);
        resultat.append(tampon, size_t(out - tampon));
        if (n != size_t(-1) || errno == E2BIG)
            continue;
        // A byte or a character the other side has no place for: "?", then
        // the next input byte (a UTF-8 character's continuation bytes are
        // skipped with it).
        resultat += '?';
        ++in;
        --resteEntree;
        while (depuisUtf8 && resteEntree > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) {
            ++in;
            --resteEntree;
        }
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    ::iconv_close(cd);
    return resultat;
}

} // namespace

std::string depuisCodePageWindows(const std::string& octets, const std::string& codePage)
{
    if (!nomValide(codePage))
        return octets;
    return convertit(octets, "UTF-8", "CP" + codePage);
}

std::string versCodePageWindows(const std::string& texte, const std::string& codePage)
{
    if (!nomValide(codePage))
        return texte;
    return convertit(texte, "CP" + codePage, "UTF-8");
}

} // namespace plateforme
