/*
 * Turns a journal's bytes back into the measurements they describe. litJournal checks the header,
 * then walks the records, checking each one's length and CRC before passing its payload to the
 * reader for its type; the first record must be a description, and any record refused stops the
 * walk there. A preparation sizes the run's curves after the kept ones, blocks copy samples into
 * them and raise nbPointsRecus, and a fin record sets the final lengths. A run cut short is then
 * trimmed. journalMarque looks only at the last 9 bytes.
 */
#include "mesures/LectureJournal.h"

#include <algorithm>
#include <cstring>

using journal::TLecteur;
using journal::TTypeEnregistrement;

namespace {

// More curves than any unit has inputs, kept or acquired: not ours.
constexpr uint32_t kMaxCourbes = 4096;

// Room for `longueur` samples when the journal's remaining size allows it:
// a hostile length must not make the reader allocate without bound.
bool longueurPlausible(int64_t longueur, std::size_t tailleJournal)
{
    // The bound is the larger of the journal's size and 1 << 20: a 100-byte journal still allows 1
    // 048 576 samples. Negative lengths are refused.
    return longueur >= 0 && uint64_t(longueur) <= std::max<uint64_t>(tailleJournal, 1u << 20);
}

// Beyond the description's curve records, a default one is named from its index, e.g. "u3" for i =
// 3.
TVoieMesuree voieDeRun(const TDescriptionRun& d, std::size_t i)
{
    if (i < d.courbes.size())
        return d.courbes[i];
    TVoieMesuree vm;
    vm.sEnteteVM = "u" + std::to_string(i);
    return vm;
}

bool litDescription(TLecteur& l, TJournalLu& j, std::size_t taille)
{
    TDescriptionRun& d = j.description;
    d.date = l.texte();
    d.nomCentrale = l.texte();
    d.numeroSerie = l.texte();
    d.permanent = l.u8() != 0;
    d.ajouter = l.u8() != 0;
    d.base.dt = l.f64();
    d.base.nbPts = l.i64();
    d.base.nbPtsAff = l.i64();
    d.base.duree = l.f64();
    d.modeDecl = l.i32();
    d.seuil = l.f64();
    d.montant = l.u8() != 0;
    d.voieSynchro = l.i32();
    d.idxPretrig = l.i32();
    // Each count is bounded before its loop, and the loops stop at the first failed read, which
    // the final return reports.
    const uint32_t nbVoies = l.u32();
    if (nbVoies > kMaxCourbes)
        return false;
    for (uint32_t i = 0; i < nbVoies && !l.echec(); ++i)
        d.voies.push_back(l.i32());
    const uint32_t nbCourbes = l.u32();
    if (nbCourbes > kMaxCourbes)
        return false;
    for (uint32_t i = 0; i < nbCourbes && !l.echec(); ++i)
        d.courbes.push_back(journal::litVoie(l));
    const uint32_t gardees = l.u32();
    if (gardees > kMaxCourbes)
        return false;
    for (uint32_t c = 0; c < gardees && !l.echec(); ++c) {
        j.voies.push_back(journal::litVoie(l));
        const int64_t n = l.i64();
        // With n at most 2^31, n × 4 cannot wrap, and checking it against the bytes left means
        // l.octets below cannot fail and no vector outgrows the data present.
        if (!longueurPlausible(n, taille) || uint64_t(n) * sizeof(float) > l.reste())
            return false;
        const char* p = l.octets(std::size_t(n) * sizeof(float));
        std::vector<float> u(static_cast<std::size_t>(n));
        if (p && n > 0)
            std::memcpy(u.data(), p, std::size_t(n) * sizeof(float));
        j.courbes.push_back(std::move(u));
    }
    j.base = d.base;
    return !l.echec();
}

bool litPreparation(TLecteur& l, TJournalLu& j, std::size_t taille)
{
    const int32_t premiere = l.i32();
    const int32_t nbSignaux = l.i32();
    const int64_t longueur = l.i64();
    // Two non-negative int32 values cannot wrap when summed as uint32, so the kMaxCourbes test is
    // exact. Resizing keeps the kept curves below `premiere` untouched.
    if (l.echec() || premiere < 0 || nbSignaux < 0 || uint32_t(premiere) + uint32_t(nbSignaux) > kMaxCourbes ||
        !longueurPlausible(longueur, taille))
        return false;
    const std::size_t total = std::size_t(premiere) + std::size_t(nbSignaux);
    j.courbes.resize(total);
    j.voies.resize(total);
    for (std::size_t c = std::size_t(premiere); c < total; ++c) {
        j.courbes[c].assign(std::size_t(longueur), 0.0f);
        j.voies[c] = voieDeRun(j.description, c - std::size_t(premiere));
    }
    // Each preparation starts the run's delivered count afresh.
    j.nbPointsRecus = 0;
    return true;
}

bool litBloc(TLecteur& l, TJournalLu& j)
{
    const uint32_t c0 = l.u32();
    const uint32_t nc = l.u32();
    const int64_t premier = l.i64();
    const uint32_t n = l.u32();
    // The payload must be exactly nc curves of n floats. With nc ≤ 4096, the product stays under
    // 2^46, and each octets call below is then sure to succeed.
    if (l.echec() || premier < 0 || nc > kMaxCourbes || uint64_t(nc) * n * sizeof(float) != l.reste())
        return false;
    for (uint32_t k = 0; k < nc; ++k) {
        const char* p = l.octets(std::size_t(n) * sizeof(float));
        const std::size_t c = std::size_t(c0) + k;
        // A block reaching past the prepared curves is clipped, not refused: with a curve of 1000
        // samples, premier 990 and n 20, only 10 are copied.
        if (c >= j.courbes.size())
            continue;
        std::vector<float>& u = j.courbes[c];
        if (uint64_t(premier) >= u.size())
            continue;
        const std::size_t nb = std::min<std::size_t>(n, u.size() - std::size_t(premier));
        std::memcpy(u.data() + premier, p, nb * sizeof(float));
    }
    // nbPointsRecus is the furthest index + 1 any block reached, whatever the order of the blocks.
    j.nbPointsRecus = std::max<int64_t>(j.nbPointsRecus, premier + int64_t(n));
    return true;
}

bool litFin(TLecteur& l, TJournalLu& j, std::size_t taille)
{
    TBaseDeTemps base;
    base.dt = l.f64();
    base.nbPts = l.i64();
    base.nbPtsAff = l.i64();
    base.duree = l.f64();
    const uint32_t n = l.u32();
    if (l.echec() || n > kMaxCourbes)
        return false;
    std::vector<TVoieMesuree> voies;
    std::vector<int64_t> longueurs;
    // Every length is read and checked before `j` changes, so a refused fin record leaves the
    // earlier state whole.
    for (uint32_t c = 0; c < n && !l.echec(); ++c) {
        voies.push_back(journal::litVoie(l));
        longueurs.push_back(l.i64());
        if (!longueurPlausible(longueurs.back(), taille))
            return false;
    }
    if (l.echec())
        return false;
    j.courbes.resize(n);
    for (uint32_t c = 0; c < n; ++c)
        j.courbes[c].resize(std::size_t(longueurs[c]), 0.0f);
    j.voies = std::move(voies);
    j.base = base;
    j.complet = true;
    return true;
}

} // namespace

TJournalLu litJournal(std::string_view octets)
{
    TJournalLu j;
    if (octets.size() < journal::kEntete.size() || octets.substr(0, journal::kEntete.size()) != journal::kEntete)
        return j;
    std::size_t i = journal::kEntete.size();
    bool description = false;
    // 9 bytes frame each record: type, 4-byte length, 4-byte CRC. Comparing the length with the
    // bytes left minus 9 keeps the CRC read inside the buffer.
    while (octets.size() - i >= 9) {
        const char* p = octets.data() + i;
        TLecteur entete(p + 1, 4);
        const uint32_t taille = entete.u32();
        if (taille > journal::kTailleMaxEnregistrement || taille > octets.size() - i - 9)
            break;
        TLecteur crc(p + 5 + taille, 4);
        // The CRC covers the type, the length and the payload: 5 + taille bytes.
        if (journal::crc32(p, 5 + std::size_t(taille)) != crc.u32())
            break;
        TLecteur l(p + 5, taille);
        const auto type = TTypeEnregistrement(p[0]);
        bool lu = false;
        if (!description) {
            // The description comes first, once.
            lu = type == TTypeEnregistrement::description && litDescription(l, j, octets.size());
            description = lu;
        } else {
            switch (type) {
            case TTypeEnregistrement::preparation:
                lu = litPreparation(l, j, octets.size());
                break;
            case TTypeEnregistrement::bloc:
                lu = litBloc(l, j);
                break;
            case TTypeEnregistrement::fin:
                lu = litFin(l, j, octets.size());
                break;
            case TTypeEnregistrement::enregistre:
                lu = j.enregistre = true;
                break;
            case TTypeEnregistrement::ecarte:
                lu = j.ecarte = true;
                break;
            default:
                break;
            }
        }
        if (!lu)
            break;
        // octetsValides advances only past records that were accepted.
        i += 9 + taille;
        j.octetsValides = i;
    }
    j.valide = description;
    // The kept curves are those beyond the description's own count: 5 curves with 3 described
    // gives 2.
    const std::size_t premiere = j.courbes.size() - std::min(j.courbes.size(), j.description.courbes.size());
    if (j.valide && !j.complet && j.nbPointsRecus == 0) {
        // Cut short before its first second reached the file: nothing of
        // the run, only the curves it kept (which no other journal holds).
        j.courbes.resize(premiere);
        j.voies.resize(std::min(j.voies.size(), premiere));
    } else if (j.valide && !j.complet && !j.description.permanent) {
        // A single run cut short: its curves as far as they came, as Stop
        // would have left them.
        const int64_t n = j.nbPointsRecus;
        for (std::size_t c = premiere; c < j.courbes.size(); ++c)
            if (int64_t(j.courbes[c].size()) > n)
                j.courbes[c].resize(std::size_t(n));
        j.base.nbPts = n;
        j.base.nbPtsAff = n;
        // With n at least 1 here, since the first branch took n = 0: 1001 points every 1 ms give 1
        // s.
        j.base.duree = double(n - 1) * j.base.dt;
    }
    return j;
}

bool journalMarque(std::string_view fin)
{
    if (fin.size() < 9)
        return false;
    const std::string_view m = fin.substr(fin.size() - 9);
    const auto type = TTypeEnregistrement(m[0]);
    if (type != TTypeEnregistrement::enregistre && type != TTypeEnregistrement::ecarte)
        return false;
    TLecteur l(m.data() + 1, 8);
    // The last 9 bytes must form a whole mark record with an empty payload: an 'S' or 'A' type, a
    // zero length and the CRC of those first 5 bytes.
    return l.u32() == 0 && l.u32() == journal::crc32(m.data(), 5);
}
