// Reading measurement files and journals back: any bytes. A reader never
// crashes nor allocates without bound; what it accepts is consistent (one
// record per curve, curves within the time base, a finite positive
// interval); what it refuses has a reason; a journal read again up to its
// last complete record gives the same measurements.
#include "export/LectureMesures.h"
#include "mesures/LectureJournal.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void faute(const char* quoi)
{
    std::fprintf(stderr, "lecture des mesures: %s\n", quoi);
    std::abort();
}

void verifie(const TMesuresLues& lu)
{
    if (!lu.valide) {
        if (lu.erreur.empty())
            faute("a refusal without a reason");
        return;
    }
    if (lu.voies.size() != lu.courbes.size() || lu.courbes.empty())
        faute("curves and records differ in number");
    if (!(lu.base.dt >= 0) || !std::isfinite(lu.base.dt) || lu.base.nbPts <= 0)
        faute("an impossible time base");
    for (const auto& u : lu.courbes)
        if (int64_t(u.size()) > lu.base.nbPts)
            faute("a curve longer than the time base");
}

void verifie(std::string_view octets)
{
    const TJournalLu lu = litJournal(octets);
    if (lu.octetsValides > octets.size())
        faute("a journal read past its end");
    if (!lu.valide)
        return;
    if (lu.voies.size() != lu.courbes.size())
        faute("journal: curves and records differ in number");
    const TJournalLu relu = litJournal(octets.substr(0, lu.octetsValides));
    if (relu.courbes != lu.courbes || relu.nbPointsRecus != lu.nbPointsRecus || relu.complet != lu.complet)
        faute("journal: its valid part reads otherwise alone");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    if (taille == 0 || taille > (1u << 20))
        return -1;
    // The first byte chooses the reader.
    const std::string_view octets(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
    switch (donnees[0] % 4) {
    case 0:
        verifie(litRegressi(octets));
        break;
    case 1:
        verifie(litTexte(octets));
        break;
    case 2:
        verifie(litMesures(octets));
        break;
    default:
        verifie(octets);
        break;
    }
    return 0;
}
