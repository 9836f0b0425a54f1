#pragma once
// What the fuzz targets do with a driver, as the program does: the settings
// of the panels (from a few bytes of the input), the preparation the Start
// button makes, the program's own read loop until the record is complete or
// the user gives up, and the checks that whatever the unit sent, the loop
// handed over no more than a block and stored only real numbers.
#include "app/acquisition/BoucleAcquisition.h"
#include "mesures/TMesures.h"
#include "model/TCentrale.h"
#include "platform/Bibliotheque.h"
#include "platform/HorlogeVirtuelle.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {

[[noreturn]] inline void faute(const std::string& quoi)
{
    std::fprintf(stderr, "FAUTE: %s\n", quoi.c_str());
    std::abort();
}

// The settings bytes at the start of an input.
inline constexpr size_t kOctetsReglages = 4;

struct TReglagesFuzz {
    uint8_t entrees = 1;      // bit i: input i active
    bool differentiel = false; // channel 0 differential (SP5)
    int32_t modeDecl = kDeclImmediat;
    int32_t sens = 0;
    double duree = 0.02;
    int64_t nbPoints = 1001;
    int32_t idxPretrig = 0;
    float seuil = 0;
};

inline TReglagesFuzz litReglages(const uint8_t* o)
{
    static const double durees[] = {1e-5, 2e-4, 0.005, 0.02, 0.1, 0.15, 0.5, 1.0, 2.0, 10.0};
    static const int64_t points[] = {11, 21, 101, 257, 1001, 2001};
    TReglagesFuzz r;
    r.entrees = uint8_t(o[0] & 0x0F) ? uint8_t(o[0] & 0x0F) : uint8_t(1);
    r.differentiel = (o[0] & 0x10) != 0;
    r.modeDecl = (o[0] >> 5) % 3;
    r.sens = o[0] >> 7;
    r.duree = durees[o[1] % 10];
    r.nbPoints = points[(o[1] / 10) % 6];
    r.idxPretrig = o[2] % 4;
    r.seuil = float(int8_t(o[3])) / 10.0f;
    return r;
}

// The panels' settings, in the order the window makes them: an input's box
// is ticked or unticked only when it changes.
inline void appliqueReglages(TCentrale& c, const TReglagesFuzz& r)
{
    for (int i = 0; i < c.nbEAU && i < 8 && std::size_t(i) < c.VoiesX.size(); ++i) {
        const bool voulue = (r.entrees & (1u << (i % 4))) != 0;
        if (voulue == c.VoiesX[std::size_t(i)].active)
            continue;
        if (voulue)
            c.activeVoieA(uint8_t(i), false);
        else
            c.desactiveVoieA(uint8_t(i), false);
    }
    if (c.ChxModeDiff == 1)
        c.setModeDiff(0, r.differentiel, false);
    c.setDurees(r.duree, r.nbPoints, false);
    c.modeRecuperation = c.tRemanence >= c.dureeTotale0X ? 1 : 0;
    const int32_t synchro = c.nbVoiesSignaux > 0 ? c.VoiesActivesSignaux[0] : 0;
    c.setVoieSynchro(synchro, false);
    c.setPretrig(r.idxPretrig, false);
    c.setModeDeclenchement(r.modeDecl, false);
    c.setSensDeclSeuil(r.sens, false);
    c.setSensDeclEchelon(r.sens, false);
    c.setSeuilDecl(r.seuil);
}

// The window's stand-in: the user gives up after this many passes of the
// loop (a trigger that never comes keeps the program waiting otherwise).
class THoteFuzz : public THoteAcquisition {
public:
    explicit THoteFuzz(TDrapeauxAcquisition& d) : drapeaux_(d) {}
    void afficheMessage(const std::string&) override {}
    void premieresDonnees() override {}
    void pointsRecus(const TPointsRecus&, int64_t) override {}
    void traiteMessages() override
    {
        if (++passages_ > 60)
            drapeaux_.stop = true;
    }
    void afficheAttenteDeclenchement() override {}
    void recommence() { passages_ = 0; }

private:
    TDrapeauxAcquisition& drapeaux_;
    int passages_ = 0;
};

// Every input converts its lowest, middle and highest code to a number,
// whatever calibration the library handed over, and the table a run fills
// for all codes holds what the single-code conversion gives (checked on the
// first input: the table is the same formula for each).
inline void verifieConversions(TCentrale& c)
{
    static float table[4096];
    if (c.nbEAU > 0)
        c.convertitCodes(0, table, 4096);
    for (int32_t i = 0; i < c.nbEAU; ++i)
        for (int32_t code : {0, 2048, 4095}) {
            const double u = c.Ux(i, code);
            if (!std::isfinite(u))
                faute("input " + std::to_string(i) + " converts code " + std::to_string(code) + " to no number");
            if (i == 0 && table[code] != float(u))
                faute("input 0 table and conversion differ at code " + std::to_string(code));
        }
}

// The direct measurement, which must read a number on every active input.
inline void mesureDirecte(TCentrale& c)
{
    c.MesureDirecte();
    for (int32_t i = 0; i < c.nbVoiesSignaux; ++i)
        if (!std::isfinite(c.VoiesX[std::size_t(c.VoiesActivesSignaux[std::size_t(i)])].mesDirR))
            faute("the direct measurement gave no number");
}

// The loop stored only real numbers. (Left out of the coverage counters: a
// comparison per point, none the fuzzer could steer.)
inline void verifieCourbes(const TMesures& mesures)
{
    for (std::size_t i = 0; i < mesures.tv2().size(); ++i)
        for (std::size_t k = 0; k < mesures.tv2()[i].size(); ++k)
            if (!std::isfinite(mesures.tv2()[i][k]))
                faute("curve " + std::to_string(i) + " point " + std::to_string(k) + " is not a number");
}

// What outlives the inputs of a run: the measurements and the read loop,
// which keep their buffers from one input to the next instead of allocating
// them again (fresh pages each time, behind the sanitizers' quarantine). The
// driver is made anew for each input, in the same place so that the loop's
// reference to it holds: reusing the object through its Create would save
// nothing measurable and leave its buffers from one input to the next, which
// libFuzzer's leak check (more allocations than releases in an input) takes
// for leaks and answers by running the input again, until it gives up
// checking. Nothing an input does outlives it: the driver goes with it, the
// curves are released at its end, the start of a run resets the loop and
// the flags, and the block buffer holds only what the driver wrote in it
// during this run.
template <class TPilote>
class TBanc {
public:
    // A first driver, released at once, gives the loop its place.
    explicit TBanc(const char* chemin)
        : chemin_(chemin), pilote_(std::in_place, chemin_, 1), boucle_(*pilote_, base_, mesures_, drapeaux_, mode_, hote_)
    {
        pilote_->free(true);
        pilote_.reset();
    }

    // The driver of a new input, made as the program makes it, where the
    // loop expects it.
    TPilote& pilote()
    {
        pilote_.emplace(chemin_, 1);
        return *pilote_;
    }

    // One run as the Start button makes it, then the checks.
    void acquisition()
    {
        TCentrale& c = *pilote_;
        drapeaux_ = TDrapeauxAcquisition {};
        hote_.recommence();
        base_ = c.baseDeTemps();
        mesures_.PrepareTV2(std::max(c.nbVoiesSignaux, 0), std::max<int64_t>(base_.nbPts, 0), false);
        c.Reset();
        c.NbPtsFifo = tailleBlocFifo(c, base_);
        c.prepareTousPRX(true);
        c.TailleTransfertFifo(c.NbPtsFifo);
        c.ViderFifo();
        boucle_.acquisitionSimple(0);
        c.getNbPtsPretrig();
        verifieCourbes(mesures_);
        ecritEmpreinte();
    }

    // The input's end: its driver and its curves are released.
    void termine()
    {
        pilote_.reset();
        mesures_.PrepareTV2(0, 0, false);
    }

private:
    // With GALVORA_FUZZ_EMPREINTE set, a digest of what the input gave (the
    // curves and the time base) goes to the error output: scripts/fuzzer.sh
    // --independance compares it between a replay of the whole corpus in one
    // process and each input replayed alone.
    void ecritEmpreinte() const
    {
        static const bool demandee = std::getenv("GALVORA_FUZZ_EMPREINTE") != nullptr;
        if (!demandee)
            return;
        uint64_t h = 1469598103934665603ull;
        auto ajoute = [&h](const void* p, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i) {
                h ^= static_cast<const uint8_t*>(p)[i];
                h *= 1099511628211ull;
            }
        };
        for (const std::vector<float>& courbe : mesures_.tv2())
            ajoute(courbe.data(), courbe.size() * sizeof(float));
        const TCentrale& c = *pilote_;
        ajoute(&c.nbPts0X, sizeof c.nbPts0X);
        ajoute(&c.dt0X, sizeof c.dt0X);
        ajoute(c.numeroSerie.data(), c.numeroSerie.size());
        std::fprintf(stderr, "EMPREINTE %016llx\n", static_cast<unsigned long long>(h));
    }

    std::string chemin_;
    std::optional<TPilote> pilote_;
    TMesures mesures_;
    TBaseDeTemps base_; // what the unit grants as the run starts
    TDrapeauxAcquisition drapeaux_;
    const TModeGeneral mode_ = TModeGeneral::acquisitionEnCours;
    THoteFuzz hote_ {drapeaux_};
    TBoucleAcquisition boucle_;
};

// A library of the fuzz build, loaded once for the whole run so that the
// drivers' own loading and unloading only count references.
inline plateforme::HandleBibliotheque bibliotheque(const char* chemin)
{
    plateforme::HandleBibliotheque h = plateforme::chargeBibliotheque(chemin);
    if (!h)
        faute(std::string("cannot load ") + chemin + ": " + plateforme::derniereErreurBibliotheque());
    return h;
}

// Each input starts a little before the millisecond counter wraps, so that
// every wait also meets the wrap.
inline void remetHorloge()
{
    plateforme::fixeTempsVirtuel((uint64_t(1) << 32) * 1'000'000 - 3'000'000'000ull);
}

} // namespace fuzz
