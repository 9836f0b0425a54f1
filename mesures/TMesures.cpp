/*
 * Holds the acquired curves with their records and counts each change. Every change ends in
 * modifie or modifieCourbes, which draw a number from one sequence shared by all instances, and
 * versionCourbes_ moves only when the curves change. A run goes through PrepareTV2 (arrays zeroed,
 * journal told first), then block writes through a TEcritureMesures, which merges the written
 * ranges and reports them once when it is destroyed, then finAcquisition (records, units, names).
 * Names go through nommage, which letters several runs of the same input.
 */
#include "mesures/TMesures.h"

#include <algorithm>
#include <atomic>

namespace {
// Shared by every TMesures: each increment gives a number never issued before, even across
// instances or threads.
std::atomic<uint64_t> derniereVersion {0};
} // namespace

void TMesures::modifie()
{
    // Pre-increment: the first change gets 1, so 0 means never changed.
    version_ = ++derniereVersion;
}

void TMesures::modifieCourbes()
{
    modifie();
    // Both counts take the same number; a cursor change, through modifie alone, moves only
    // version_.
    versionCourbes_ = version_;
}

void TMesures::PrepareTV2(int32_t nbSignaux, int64_t nbPts, bool ajouter, bool modeDoubleTrame)
{
    // Without ajouter the run starts at index 0 and overwrites the earlier curves. Example: 2 kept
    // curves, ajouter and 3 signals reset curves 2..4 only, and resizing to 5 drops any arrays
    // past them.
    if (!ajouter)
        nbVoiesMesurees_ = 0;
    const std::size_t premiere = std::size_t(std::max(nbVoiesMesurees_, 0));
    const std::size_t total = premiere + std::size_t(std::max(nbSignaux, 0));
    // In double-frame mode each array holds two frames: nbPts = 1000 gives 2000 zeros.
    const std::size_t points = std::size_t(std::max<int64_t>(nbPts, 0)) * (modeDoubleTrame ? 2 : 1);
    // Told before the arrays change: what it still has to keep of them is
    // read from them first.
    if (journal_)
        journal_->prepare(int32_t(premiere), int32_t(total - premiere), int64_t(points));
    tv2_.resize(total);
    voiesMesurees_.resize(total);
    for (std::size_t c = premiere; c < total; ++c) {
        tv2_[c].assign(points, 0.0f);
        voiesMesurees_[c] = TVoieMesuree {};
    }
    modifieCourbes();
}

void TMesures::gardeCourbes(int32_t n)
{
    // Clamped to the arrays present; the arrays themselves are neither resized nor cleared.
    nbVoiesMesurees_ = std::clamp<int32_t>(n, 0, int32_t(tv2_.size()));
    modifieCourbes();
}

void TMesures::changeCouleur(int32_t c, TColor couleur)
{
    if (c < 0 || std::size_t(c) >= voiesMesurees_.size())
        return;
    voiesMesurees_[std::size_t(c)].clVM = couleur;
    modifieCourbes();
}

void TMesures::suitBaseDeTemps(const TBaseDeTemps& base)
{
    dtAX = base.dt;
    nbPtsAX = base.nbPts;
    nbPtsAffAX = base.nbPtsAff;
    dureeTotaleAX = base.duree;
    modifieCourbes();
}

int32_t TMesures::finAcquisition(const TBaseDeTemps& base, const std::vector<TDescriptionCourbe>& courbes,
                                 bool ajouter)
{
    suitBaseDeTemps(base);
    // The run's curves follow the kept ones; the loop stops at the end of the records, so
    // descriptions beyond the prepared arrays are ignored and total counts only the records
    // filled.
    const std::size_t premiere = std::size_t(std::max(nbVoiesMesurees_, 0));
    std::size_t total = premiere;
    for (std::size_t i = 0; i < courbes.size() && premiere + i < voiesMesurees_.size(); ++i) {
        const TDescriptionCourbe& d = courbes[i];
        TVoieMesuree& vm = voiesMesurees_[premiere + i];
        vm.sEnteteVM = d.sEnteteVM;
        vm.ModeDiffVM = d.ModeDiffVM;
        vm.capCommRegvoie1VM = d.capCommRegvoie1VM;
        vm.capCommRegvoie2VM = d.capCommRegvoie2VM;
        vm.calVM = d.calVM;
        vm.clVM = d.clVM;
        // The unit comes from the extremes the block writes updated through
        // TEcritureMesures::voie.
        const TUniteCourbe unite = uniteDeCourbe(vm.max, vm.min);
        vm.multVM = unite.multVM;
        vm.sUniteVM = unite.sUniteVM;
        total = premiere + i + 1;
    }

    // Letters tell apart the runs of the same input.
    if (!ajouter)
        nommage.vide();
    // Every curve's name is passed, not just the run's, because nomme may rename earlier ones; all
    // of them are written back below.
    std::vector<std::string> noms;
    noms.reserve(voiesMesurees_.size());
    for (const TVoieMesuree& vm : voiesMesurees_)
        noms.push_back(vm.sEnteteVM);
    for (std::size_t indice = premiere; indice < total; ++indice)
        nommage.nomme(noms, int32_t(indice));
    for (std::size_t k = 0; k < noms.size(); ++k)
        voiesMesurees_[k].sEnteteVM = noms[k];
    nbVoiesMesurees_ = int32_t(total);
    modifieCourbes();
    return nbVoiesMesurees_;
}

std::vector<std::string> TMesures::nomsDuRun(const std::vector<TDescriptionCourbe>& courbes, bool ajouter) const
{
    // Works on a copy of the naming lists, so this const method changes nothing; the same steps as
    // finAcquisition, without touching the records.
    TNommageSeries nommageRun = nommage;
    if (!ajouter)
        nommageRun.vide();
    std::vector<std::string> noms;
    // Without ajouter premiere is 0 and only the run's names are listed.
    const std::size_t premiere = ajouter ? std::size_t(std::max(nbVoiesMesurees_, 0)) : 0;
    for (std::size_t k = 0; k < premiere && k < voiesMesurees_.size(); ++k)
        noms.push_back(voiesMesurees_[k].sEnteteVM);
    for (const TDescriptionCourbe& d : courbes)
        noms.push_back(d.sEnteteVM);
    for (std::size_t indice = premiere; indice < noms.size(); ++indice)
        nommageRun.nomme(noms, int32_t(indice));
    return noms;
}

void TMesures::supprimeSerie(int32_t i)
{
    if (i < 0 || i >= nbVoiesMesurees_)
        return;
    tv2_.erase(tv2_.begin() + i);
    voiesMesurees_.erase(voiesMesurees_.begin() + i);
    --nbVoiesMesurees_;
    // The resize also drops arrays past the measured curves, such as those prepared for a run.
    tv2_.resize(std::size_t(nbVoiesMesurees_));
    voiesMesurees_.resize(std::size_t(nbVoiesMesurees_));
    MAJEntetesVM();
    if (nbVoiesMesurees_ == 0)
        nbPtsAX = 0;
    modifieCourbes();
}

void TMesures::MAJEntetesVM()
{
    std::vector<std::string> noms;
    const std::size_t n = std::min(std::size_t(std::max(nbVoiesMesurees_, 0)), voiesMesurees_.size());
    noms.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        noms.push_back(voiesMesurees_[k].sEnteteVM);
    nommage.renomme(noms);
    for (std::size_t k = 0; k < n; ++k)
        voiesMesurees_[k].sEnteteVM = noms[k];
    modifieCourbes();
}

// Only modifie: the cursors are not curves, so versionCourbes is unchanged.
void TMesures::curseursAuxBornes(double dureeTotale0X)
{
    t0 = 0;
    tFin = dureeTotale0X;
    modifie();
}

void TMesures::videPourNouvelleExperience(double dureeTotale0X)
{
    nbVoiesMesurees_ = 0;
    nommage.vide();
    curseursAuxBornes(dureeTotale0X);
    modifieCourbes();
}

int64_t TMesures::nbEchantillons(int32_t c) const
{
    if (c < 0 || std::size_t(c) >= tv2_.size())
        return 0;
    // Bounded by nbPtsAffAX, which leaves out a threshold run's extra sample. Example: 1001
    // samples with nbPtsAffAX = 1000 give 1000, a 500-sample curve gives 500, and nbPtsAffAX = 0
    // gives 0.
    return std::max<int64_t>(0, std::min<int64_t>(int64_t(tv2_[std::size_t(c)].size()), dernierPointMesure() + 1));
}

const float* TMesures::echantillon(int32_t c, int64_t k) const
{
    if (k < 0 || k >= nbEchantillons(c))
        return nullptr;
    return &tv2_[std::size_t(c)][std::size_t(k)];
}

void TMesures::restaure(const TBaseDeTemps& base, std::vector<TVoieMesuree> voies,
                        std::vector<std::vector<float>> courbes)
{
    // One record per curve: missing records take default values and extra ones are dropped.
    voies.resize(courbes.size());
    for (std::size_t c = 0; c < courbes.size(); ++c) {
        TVoieMesuree& vm = voies[c];
        // Extremes come from the samples, starting from -120/+120, which an empty curve keeps.
        vm.max = -120;
        vm.min = 120;
        for (const float u : courbes[c]) {
            vm.max = std::max(vm.max, u);
            vm.min = std::min(vm.min, u);
        }
        const TUniteCourbe unite = uniteDeCourbe(vm.max, vm.min);
        vm.multVM = unite.multVM;
        vm.sUniteVM = unite.sUniteVM;
    }
    tv2_ = std::move(courbes);
    voiesMesurees_ = std::move(voies);
    nbVoiesMesurees_ = int32_t(tv2_.size());
    std::vector<std::string> noms;
    noms.reserve(voiesMesurees_.size());
    for (const TVoieMesuree& vm : voiesMesurees_)
        noms.push_back(vm.sEnteteVM);
    nommage.reprend(noms);
    suitBaseDeTemps(base);
    curseursAuxBornes(base.duree);
    modifieCourbes();
}

void TEcritureMesures::ecrits(std::size_t c0, std::size_t c1, int64_t premier, int64_t dernier)
{
    if (dernier < premier || c1 < c0)
        return;
    // Initially dernier_ = -1 < premier_ = 0, so the first range is taken whole; later ones widen
    // it to a box covering all. Example: (0, 1, 0, 99) then (2, 2, 100, 199) give curves 0..2 and
    // samples 0..199.
    if (dernier_ < premier_) {
        c0_ = c0;
        c1_ = c1;
        premier_ = premier;
        dernier_ = dernier;
        return;
    }
    c0_ = std::min(c0_, c0);
    c1_ = std::max(c1_, c1);
    premier_ = std::min(premier_, premier);
    dernier_ = std::max(dernier_, dernier);
}

TEcritureMesures::~TEcritureMesures()
{
    // The journal is told once only when something was recorded, but one curve change is counted
    // in every case.
    if (mesures_.journal_ && dernier_ >= premier_)
        mesures_.journal_->ecrit(mesures_, c0_, c1_, premier_, dernier_);
    mesures_.modifieCourbes();
}
