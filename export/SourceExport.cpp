#include "export/SourceExport.h"

#include "model/ArrondiRapide.h"
#include "model/UniteMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Rounding to the nearest integer, halves to even (the FPU's default mode).
int64_t arrondi(double x)
{
    return int64_t(std::nearbyint(x));
}

// 10^0 .. 10^27, exact in a long double's mantissa, built as the rounding
// of the measurements builds them.
constexpr int kPuissanceDixMax = 27;
struct PuissancesDix {
    long double p[kPuissanceDixMax + 1];
    PuissancesDix()
    {
        p[0] = 1.0L;
        for (int i = 1; i <= kPuissanceDixMax; ++i)
            p[i] = p[i - 1] * 10.0L;
    }
};
const PuissancesDix kPuissancesDix;

long double echelle(long double v, int e)
{
    return e >= 0 ? v / kPuissancesDix.p[e] : v * kPuissancesDix.p[-e];
}

// chiffresSignificatifs(t, chiffres) without its logarithm and its library
// rounding, which made the times most of a text file's cost: the same
// scaling by an exact power of ten and the same rounding give the very same
// value. Only where the leading digit is clear (the mantissa between 1.0001
// and 9.9999) does the exponent found here surely equal the logarithm's;
// elsewhere false, and the caller takes the general way.
bool arrondiRapide(long double& t, int chiffres)
{
    if constexpr (std::numeric_limits<long double>::digits < 64)
        return false;
    const long double a = std::fabs(t);
    if (chiffres < 1 || chiffres > 15 || !(a >= 1e-15L && a <= 1e15L))
        return false;
    int e = exposantDecimalApproche(double(a));
    long double m = echelle(a, e);
    if (m >= 10.0L) {
        ++e;
        m = echelle(a, e);
    }
    if (!(m >= 1.0001L && m <= 9.9999L))
        return false;
    const int decale = chiffres - 1 - e;
    if (decale > kPuissanceDixMax || -decale > kPuissanceDixMax)
        return false;
    // Halves to even, as nearbyint in the default rounding mode.
    const long double y = echelle(a, -decale);
    const long double r = echelle(entierLePlusProche(y), decale);
    t = t < 0 ? -r : r;
    return true;
}

} // namespace

TPlageExport plageExportJusquA(const TMesures& mesures, int64_t dernierIndex)
{
    TPlageExport plage;
    if (mesures.dtAX <= 0 || dernierIndex < 0)
        return plage;
    plage.k0 = std::max<int64_t>(arrondi(mesures.t0 / mesures.dtAX), 0);
    plage.k1 = std::min<int64_t>(arrondi(mesures.tFin / mesures.dtAX), dernierIndex);
    return plage;
}

TPlageExport plageExport(const TMesures& mesures, int64_t retenue)
{
    if (mesures.nbPtsAX <= 0 || mesures.dernierPointMesure() < 0)
        return TPlageExport {};
    TPlageExport plage = plageExportJusquA(mesures, mesures.dernierPointMesure());
    plage.k1 -= retenue;
    return plage;
}

double tempsExporte(const TMesures& mesures, int64_t k, int chiffres)
{
    long double t = (long double)k * mesures.dtAX - mesures.t0;
    // The point under "t = 0" is at 0, whatever the cursor's rounding left.
    if (std::fabs(double(t)) < mesures.dtAX / 2)
        return 0.0;
    if (!arrondiRapide(t, chiffres))
        chiffresSignificatifs(t, chiffres);
    return double(t);
}

bool intervalleVide(const TMesures& mesures)
{
    return mesures.dureeTotaleAX <= mesures.t0;
}
