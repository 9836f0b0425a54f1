#include "model/FormatsNombres.h"

#include "model/ArrondiRapide.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

// x rounded to `chiffres` significant digits, as mantissa digits and a
// decimal exponent: x = d.ddd × 10^exposant. Rounding may carry into a new
// power of ten (9.999995 → 1.00000E+1), which printf already accounts for.
struct Decomposition {
    bool negatif = false;
    std::string chiffres; // without point, `chiffres` long
    int exposant = 0;
};

Decomposition decompose(double x, int chiffres)
{
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.*e", chiffres - 1, x);
    Decomposition d;
    const char* p = tampon;
    if (*p == '-') {
        d.negatif = true;
        ++p;
    }
    for (; *p != 'e' && *p != '\0'; ++p)
        if (*p != '.')
            d.chiffres += *p;
    if (*p == 'e')
        d.exposant = std::atoi(p + 1);
    return d;
}

std::string exposantTexte(int exposant, int chiffresExposant, bool signePlus)
{
    std::string texte = std::to_string(std::abs(exposant));
    if (int(texte.size()) < chiffresExposant)
        texte.insert(0, std::size_t(chiffresExposant) - texte.size(), '0');
    if (exposant < 0)
        return "-" + texte;
    return signePlus ? "+" + texte : texte;
}

void supprimeZerosFinaux(std::string& chiffres, std::size_t garder)
{
    while (chiffres.size() > garder && chiffres.back() == '0')
        chiffres.pop_back();
}

} // namespace

std::string texteGeneral(double x, int chiffres, int chiffresExposant, char separateur)
{
    if (x == 0.0 || !std::isfinite(x))
        return x == 0.0 ? "0" : (std::isnan(x) ? "NAN" : (x > 0 ? "INF" : "-INF"));
    Decomposition d = decompose(x, chiffres);
    std::string texte = d.negatif ? "-" : "";
    if (d.exposant >= -4 && d.exposant < chiffres) {
        // Plain decimals: the digits around the point, trailing zeros dropped.
        std::string entiers, decimales;
        if (d.exposant >= 0) {
            entiers = d.chiffres.substr(0, std::size_t(d.exposant) + 1);
            decimales = d.chiffres.substr(std::size_t(d.exposant) + 1);
        } else {
            entiers = "0";
            decimales = std::string(std::size_t(-d.exposant - 1), '0') + d.chiffres;
        }
        supprimeZerosFinaux(decimales, 0);
        texte += entiers;
        if (!decimales.empty())
            texte += separateur + decimales;
        return texte;
    }
    std::string mantisse = d.chiffres;
    supprimeZerosFinaux(mantisse, 1);
    texte += mantisse.substr(0, 1);
    if (mantisse.size() > 1)
        texte += separateur + mantisse.substr(1);
    return texte + "E" + exposantTexte(d.exposant, chiffresExposant, false);
}

std::string texteExposant(double x, int chiffres, int chiffresExposant, char separateur)
{
    if (!std::isfinite(x))
        return std::isnan(x) ? "NAN" : (x > 0 ? "INF" : "-INF");
    Decomposition d = decompose(x, chiffres);
    if (x == 0.0)
        d.exposant = 0;
    std::string texte = d.negatif ? "-" : "";
    texte += d.chiffres.substr(0, 1);
    if (d.chiffres.size() > 1)
        texte += separateur + d.chiffres.substr(1);
    return texte + "E" + exposantTexte(d.exposant, chiffresExposant, true);
}

namespace {

using u128 = unsigned __int128;

// 5^0 .. 5^27: the powers that keep a double's 53-bit mantissa times the
// power within 128 bits.
constexpr int kPuissanceCinqMax = 27;
constexpr u128 puissanceCinq(int n)
{
    u128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 5;
    return p;
}

// q / d rounded to the nearest integer, an exact half to the even one (as
// the C library rounds an exact binary value).
uint64_t divisionArrondie(u128 q, u128 d)
{
    const u128 entier = q / d;
    const u128 reste = q - entier * d;
    const bool auDessus = 2 * reste > d || (2 * reste == d && (entier & 1) != 0);
    return uint64_t(entier + (auDessus ? 1 : 0));
}

// q / 2^k rounded the same way, 0 < k < 128.
uint64_t decalageArrondi(u128 q, int k)
{
    const u128 entier = q >> k;
    const u128 reste = q & ((u128(1) << k) - 1);
    const u128 moitie = u128(1) << (k - 1);
    const bool auDessus = reste > moitie || (reste == moitie && (entier & 1) != 0);
    return uint64_t(entier + (auDessus ? 1 : 0));
}

// m × 2^q × 10^s rounded, exactly; false when the numbers leave 128 bits.
bool echelleExacte(uint64_t m, int q, int s, uint64_t& resultat)
{
    if (s > kPuissanceCinqMax || -s > kPuissanceCinqMax)
        return false;
    if (s >= 0) {
        // m × 5^s × 2^(q + s)
        const u128 a = u128(m) * puissanceCinq(s);
        const int b = q + s;
        if (b >= 0) {
            if (b > 40)
                return false;
            resultat = uint64_t(a << b);
        } else {
            if (-b > 100)
                return false;
            resultat = decalageArrondi(a, -b);
        }
        return true;
    }
    // m × 2^(q - t) / 5^t with t = -s
    const int t = -s;
    const int b = q - t;
    if (b >= 0) {
        if (b > 60)
            return false;
        resultat = divisionArrondie(u128(m) << b, puissanceCinq(t));
    } else {
        if (-b > 60)
            return false;
        resultat = divisionArrondie(u128(m), puissanceCinq(t) << -b);
    }
    return true;
}

// The six significant digits and the decimal exponent of |x|, from exact
// integer arithmetic: |x| ≈ chiffres × 10^(exposant - 5). False outside the
// magnitudes where 128 bits suffice (the caller then takes the slow way).
bool chiffresExacts(double x, uint64_t& chiffres, int& exposant)
{
    const double a = std::fabs(x);
    if (!(a >= 1e-20 && a <= 1e30))
        return false;
    uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    // a = m × 2^q with 2^52 <= m < 2^53 (no subnormal in this range).
    const uint64_t m = (bits & 0xFFFFFFFFFFFFFull) | (1ull << 52);
    const int q = int((bits >> 52) & 0x7FF) - 1075;
    exposant = exposantDecimalApproche(a);
    // The estimate may be one too low, and rounding may carry into the next
    // power of ten (999999.7 gives 1E006): the exponent is the one whose six
    // rounded digits lie in 100000 .. 999999.
    for (int essai = 0; essai < 3; ++essai) {
        if (!echelleExacte(m, q, 5 - exposant, chiffres))
            return false;
        if (chiffres < 100000)
            --exposant;
        else if (chiffres >= 1000000)
            ++exposant;
        else
            return true;
    }
    return false;
}

// 10^0 .. 10^22, exact in a double.
constexpr int kPuissanceDixDoubleMax = 22;
constexpr double kPuissancesDix[kPuissanceDixDoubleMax + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The six digits and the exponent as chiffresExacts gives them, from one
// correctly rounded product or quotient by an exact power of ten: its error
// on the scaled value (below 1e6 × 2^-53, about 1e-10) cannot change the
// rounding, except near a half of the sixth digit and near the carry into
// the next power of ten, where this gives up and the exact way decides.
bool chiffresRapides(double x, uint64_t& chiffres, int& exposant)
{
    const double a = std::fabs(x);
    if (!(a >= 1e-15 && a <= 1e20))
        return false;
    exposant = exposantDecimalApproche(a);
    double y = 0;
    for (int essai = 0; essai < 2; ++essai) {
        const int s = 5 - exposant;
        if (s > kPuissanceDixDoubleMax || -s > kPuissanceDixDoubleMax)
            return false;
        y = s >= 0 ? a * kPuissancesDix[s] : a / kPuissancesDix[-s];
        if (y < 999999.4)
            break;
        ++exposant;
    }
    if (!(y >= 100000.001 && y < 999999.4))
        return false;
    // A half to the even one, as the exact way rounds.
    const double entier = entierLePlusProche(y);
    const double ecart = y - entier;
    if (std::fabs(std::fabs(ecart) - 0.5) < 1e-6)
        return false;
    chiffres = uint64_t(int64_t(entier));
    return true;
}

// The six digits as the bytes of one integer, the first digit in the lowest
// byte (the order of memory): three pairs from a table, three independent
// divisions instead of a chain of six.
uint64_t octetsChiffres(uint32_t six)
{
    static constexpr auto kPaires = [] {
        std::array<uint16_t, 100> t {};
        for (int i = 0; i < 100; ++i)
            t[std::size_t(i)] = uint16_t(('0' + i / 10) | (('0' + i % 10) << 8));
        return t;
    }();
    return uint64_t(kPaires[six / 10000]) | uint64_t(kPaires[six / 100 % 100]) << 16
        | uint64_t(kPaires[six % 100]) << 32;
}

void stocke8(char* p, uint64_t octets)
{
    std::memcpy(p, &octets, 8);
}

// The text is written with stores of fixed sizes only, straight where it
// goes (within kLongueurMaxG6 bytes): copies of a variable length became
// calls of the C library's, and a text put together in a local buffer then
// copied out was read back before its stores had landed.
char* ecritG6Chiffres(char* p, bool negatif, uint64_t chiffres, int exposant)
{
    static_assert(std::endian::native == std::endian::little);
    const uint64_t c = octetsChiffres(uint32_t(chiffres));
    // Digits kept, trailing zeros dropped: the highest byte that is not '0'
    // (the first digit never is).
    const uint64_t nonZeros = c ^ 0x303030303030ull;
    const int n = (71 - std::countl_zero(nonZeros)) / 8;

    p[0] = '-';
    char* const q = p + (negatif ? 1 : 0);
    int longueur = 0;
    if (exposant >= 0 && exposant < 6) {
        // d..d[.d..d]: the point after exposant + 1 digits, the rest moved by one.
        const int avant = 8 * (exposant + 1);
        const uint64_t entiers = c & ((uint64_t(1) << avant) - 1);
        stocke8(q, entiers | uint64_t('.') << avant | (c >> avant) << (avant + 8));
        longueur = n > exposant + 1 ? n + 1 : exposant + 1;
    } else if (exposant >= -4 && exposant < 0) {
        // 0.[0..0]d..d
        std::memcpy(q, "0.000000", 8);
        stocke8(q + 1 - exposant, c);
        longueur = 1 - exposant + n;
    } else {
        // d[.d..d]E[-]eee
        stocke8(q, (c & 0xFF) | uint64_t('.') << 8 | (c >> 8) << 16);
        const int mantisse = n > 1 ? n + 1 : 1;
        const int e = std::abs(exposant);
        const char trois[3] = {char('0' + e / 100), char('0' + e / 10 % 10), char('0' + e % 10)};
        char* x = q + mantisse;
        x[0] = 'E';
        x[1] = '-';
        x += exposant < 0 ? 2 : 1;
        std::memcpy(x, trois, 3);
        longueur = int(x + 3 - q);
    }
    return q + longueur;
}

} // namespace

namespace {

// 0, NaN, infinities, and the magnitudes the quick way leaves: out of the
// line of the data loop, which then keeps its registers.
[[gnu::noinline]] char* ecritG6Lent(char* debut, double x)
{
    // Zero, frequent in records (and -0 as well), without a string.
    if (x == 0.0) {
        *debut = '0';
        return debut + 1;
    }
    if (!std::isfinite(x)) {
        const std::string texte = texteG6(x);
        return std::copy(texte.begin(), texte.end(), debut);
    }
    // Exact integer arithmetic gives the digits several times faster than
    // the general conversion below.
    uint64_t chiffres = 0;
    int exposant = 0;
    if (chiffresExacts(x, chiffres, exposant))
        return ecritG6Chiffres(debut, x < 0, chiffres, exposant);
    // The C library's "%.6g" makes the same choice between plain decimals
    // and a mantissa, with the same digits; only its exponent is written
    // differently ("e-05", "e+06" against "E-005", "E006").
    char tampon[32];
    const std::to_chars_result r = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::general, 6);
    const char* e = std::find(tampon, r.ptr, 'e');
    char* fin = std::copy(static_cast<const char*>(tampon), e, debut);
    if (e == r.ptr)
        return fin;
    *fin++ = 'E';
    const char* exposantTexte = e + 1;
    if (*exposantTexte == '-')
        *fin++ = '-';
    if (*exposantTexte == '-' || *exposantTexte == '+')
        ++exposantTexte;
    for (std::ptrdiff_t n = r.ptr - exposantTexte; n < 3; ++n)
        *fin++ = '0';
    return std::copy(exposantTexte, static_cast<const char*>(r.ptr), fin);
}

} // namespace

char* ecritG6(char* debut, double x)
{
    uint64_t chiffres = 0;
    int exposant = 0;
    if (chiffresRapides(x, chiffres, exposant)) [[likely]]
        return ecritG6Chiffres(debut, x < 0, chiffres, exposant);
    return ecritG6Lent(debut, x);
}

double valeurLueG6(double x)
{
    char texte[kLongueurMaxG6];
    const char* fin = ecritG6(texte, x);
    double v = 0;
    std::from_chars(texte, fin, v);
    return v;
}
