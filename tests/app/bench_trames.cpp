// Fast frames of the permanent mode on the simulated SP5: how many frames a
// second the loop achieves beside what the unit itself allows (the frame's
// duration plus its programming), and where the host's time goes in each
// frame: programming the unit, reading its blocks (the in-process simulator
// makes their words then), converting and storing the blocks, drawing the
// points off screen, and showing the finished frame.
//
// The frame loop and the screen are the program's own; only the window
// around them is left out (its message processing, but for the spectrum
// view's work in the case that shows it, and the widget's repaint after each
// frame are not counted). Built into bench_acquisition.
#include "app/acquisition/BoucleTrames.h"
#include "BancAcquisition.h"
#include "display/CadenceDessin.h"
#include "display/DessinSpectre.h"
#include "mesures/JournalAcquisition.h"
#include "mesures/SpectresCourbes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

using THorloge = std::chrono::steady_clock;

double secondesDepuis(THorloge::time_point t0)
{
    return std::chrono::duration<double>(THorloge::now() - t0).count();
}

// The simulated SP5 with a stopwatch on its FIFO reads: the simulator
// computes a block's words when it hands it over.
class TSP5Chronometre : public TSP5 {
public:
    using TSP5::TSP5;
    double lecture = 0; // seconds in LireFifo
    int32_t LireFifo(TPtrFifoSP5 bloc) override
    {
        const auto t0 = THorloge::now();
        const int32_t n = TSP5::LireFifo(bloc);
        lecture += secondesDepuis(t0);
        return n;
    }
};

// The session's and the screen's parts of the frame loop, on a screen
// without a window: what the window's screen does, with a stopwatch on each
// part.
class THoteBanc : public THoteTrames, public TEcranTrames {
public:
    THoteBanc(TCentrale& centrale, TEcran& ecran, TModeGeneral& mode) : centrale_(centrale), ecran_(ecran), mode_(mode)
    {
    }

    TBoucleTrames* boucle = nullptr;
    int tramesVoulues = 10;
    // What the window does besides after each frame shown, and while the
    // loop waits for the unit's blocks (its ticks): the spectrum.
    std::function<void()> apresTrame;
    std::function<void()> pendantAttente;

    // Totals over the frames timed (every frame but the first).
    int trames = 0;
    double programmation = 0; // from the frame's preparation to its start, screen excluded
    double dessin = 0;        // the screen prepared, the picture made ready, points drawn off screen
    double montre = 0;        // the finished frame shown
    double periode = 0;       // from each frame's start to the next one's
    double entre = 0;         // from a frame shown to the next one's start
    double lecture = 0;       // the unit's blocks read (the simulator's work)
    int64_t echantillons = 0;
    int64_t restaures = 0;    // pixels the frames' pictures got back from the empty screen
    std::vector<double> periodes; // each frame's, for the median

    void afficheMessage(const std::string&) override {}
    void premieresDonnees() override {}
    void pointsRecus(const TPointsRecus& recus, int64_t ptFront) override
    {
        const auto t0 = THorloge::now();
        ecran_.progres().ptFront = ptFront;
        for (int i = 0; i < centrale_.nbVoiesSignaux; ++i)
            ecran_.dessinePointsAcquis(i, recus.premier, recus.dernier);
        if (compte_)
            dessin += secondesDepuis(t0);
        // Stop during the last frame: it is completed and shown first.
        if (numero_ == tramesVoulues && !arrete_) {
            arrete_ = true;
            boucle->arrete();
        }
    }
    void traiteMessages() override
    {
        if (pendantAttente)
            pendantAttente();
    }
    void afficheAttenteDeclenchement() override {}

    bool modePermanent() const override { return true; }
    bool tramesRapides() const override { return centrale_.dureeTotale0X <= centrale_.tRemanence; }
    bool optionEffaceTrame() const override { return false; }
    int32_t indexPretrig() const override
    {
        // The first thing the loop asks before programming a frame.
        debutPreparation_ = THorloge::now();
        return 0;
    }
    bool pretrigActif() const override { return false; }
    bool ajouterCoche() const override { return false; }
    void appliqueChangement() override {}
    void setModepermanent(bool) override {}
    void setModeGeneral(TModeGeneral mode) override { mode_ = mode; }
    void debutModePermanent() override { mode_ = TModeGeneral::permanentEnCours; }
    void SortieNormaleMP() override { mode_ = TModeGeneral::permanentArrete; }
    void trameProgrammee() override {}
    void Quitter() override {}

    void setModeDessinVM() override { ecran_.geometrie.setModeDessinVM(); }
    void prepareEcranMode() override { ecran_.preparePourAcquisition(); }
    void dessineEcranN(bool avecCourbes) override
    {
        ecran_.progres().ptFront = 0;
        ecran_.dessineEcranN(avecCourbes);
    }
    void prepareFondTrames() override { ecran_.prepareFondTrames(); }
    void prepareEcranTrame() override
    {
        const auto t0 = THorloge::now();
        ecran_.progres().ptFront = 0;
        ecran_.dessinePretrig();
        ecran_.prepareAxesX();
        ecran_.prepareQuadAxes();
        ecranTrame_ = secondesDepuis(t0);
    }
    void debutTrame(const TTrame& trame) override
    {
        const auto maintenant = THorloge::now();
        ++numero_;
        compte_ = numero_ > 1;
        if (numero_ > 1) {
            periode += std::chrono::duration<double>(maintenant - precedente_).count();
            periodes.push_back(std::chrono::duration<double>(maintenant - precedente_).count());
            entre += std::chrono::duration<double>(maintenant - montree_).count();
            ++trames;
            programmation += std::chrono::duration<double>(maintenant - debutPreparation_).count() - ecranTrame_;
            dessin += ecranTrame_;
            echantillons += centrale_.nbPts0X * centrale_.nbVoiesSignaux;
        }
        precedente_ = maintenant;
        TProgresTrame& progres = ecran_.progres();
        progres.ptFront = 0;
        progres.pt0Trame = trame.pt0Trame;
        progres.trameX = 0;
        progres.modeDoubleTrameX = false;
        ecran_.debutTrameRapide();
    }
    void premieresDonneesTrame() override {}
    // The blocks come to the host (above), which is this same object.
    void pointsTrame(const TPointsRecus&, int64_t) override {}
    void finTrameRapide(int64_t) override
    {
        const auto t0 = THorloge::now();
        ecran_.finTrameRapide();
        if (apresTrame)
            apresTrame();
        montree_ = THorloge::now();
        if (compte_) {
            montre += std::chrono::duration<double>(montree_ - t0).count();
            restaures += ecran_.pixelsRestauresTrame();
        }
    }

    // Each mode's first frame is not timed: it follows the mode's own start.
    void nouveauMode()
    {
        numero_ = 0;
        arrete_ = false;
        compte_ = false;
    }

private:
    TCentrale& centrale_;
    TEcran& ecran_;
    TModeGeneral& mode_;
    mutable THorloge::time_point debutPreparation_;
    THorloge::time_point precedente_;
    THorloge::time_point montree_;
    double ecranTrame_ = 0;
    int numero_ = 0;
    bool arrete_ = false;
    bool compte_ = false;
};

// What the spectrum view does in the permanent mode: a frame that ends when
// the view may draw again (its cadence) is copied; once the next frame is
// under way, the copy's spectra and the harmonics of its first curve are
// computed and the graph drawn. The frames in between are left alone.
class TSpectreDesTrames {
public:
    TSpectreDesTrames(const TMesures& mesures, const TEcran& ecran) : mesures_(mesures), ecran_(ecran)
    {
        dessin_.spectres = &spectres_;
        dessin_.couleurs.assign(8, 255);
        dessin_.noms.assign(8, "EA");
    }

    int analysees = 0; // frames analysed and drawn

    void finTrame()
    {
        if (!cadence_.permis(TCadenceDessin::THorloge::now()))
            return;
        const TVueCentrale& vue = ecran_.geometrie.vue;
        const TProgresTrame& p = ecran_.dessin.progres;
        spectres_.copie(mesures_, {0, vue.nbVoiesSignaux, p.pt0Trame, vue.base.nbPtsAff - 1, vue.base.dt});
    }

    void attente()
    {
        const TVueCentrale& vue = ecran_.geometrie.vue;
        if (!spectres_.copieEnAttente() || ecran_.dessin.progres.ptFront + 1 >= vue.base.nbPtsAff)
            return;
        spectres_.calculeCopie(TFenetreSpectre::sommetPlat);
        spectres_.harmoniques(mesures_, 0, analyse_);
        ++analysees;
        dessin_.prepare(image_.size());
        QPainter peintre(&image_);
        dessin_.dessineEcran(peintre);
    }

private:
    const TMesures& mesures_;
    const TEcran& ecran_;
    TSpectresCourbes spectres_;
    TAnalyseHarmoniques analyse_;
    TDessinSpectre dessin_;
    TCadenceDessin cadence_;
    QImage image_{1000, 600, QImage::Format_RGB32};
};

// range(0): frame duration, µs; range(1): inputs; range(2): the display's
// ratio, in hundredths; range(3): 1 with the spectrum view following each
// frame. With `avecJournal`, the frames are journaled as a run is (in the
// temporary folder).
void tramesRapides(benchmark::State& state, bool avecJournal)
{
    const double duree = double(state.range(0)) * 1e-6;
    const int nbSignaux = int(state.range(1));
    TSP5Chronometre centrale(banc::kSimulateur, 1);
    banc::activeVoies(centrale, nbSignaux);
    const TBaseDeTemps base = centrale.regleBaseDeTemps({duree, 1001, false});
    TMesures mesures;
    TModeGeneral mode = TModeGeneral::permanentArrete;
    TEcran ecran;
    banc::prepareEcran(ecran, centrale, base, mesures, &mode, double(state.range(2)) / 100);
    TDrapeauxAcquisition drapeaux;
    TEtatTrames etat;
    bool ajouter = false;
    THoteBanc hote(centrale, ecran, mode);
    TBoucleTrames boucle(centrale, base, mesures, drapeaux, mode, etat, ajouter, hote, hote);
    hote.boucle = &boucle;
    TSpectreDesTrames spectre(mesures, ecran);
    if (state.range(3)) {
        hote.apresTrame = [&spectre] { spectre.finTrame(); };
        hote.pendantAttente = [&spectre] { spectre.attente(); };
    }
    // About a third of a second of frames per mode.
    hote.tramesVoulues = std::max(6, int(0.3 / duree));
    if (!hote.tramesRapides()) {
        state.SkipWithError("not a fast frame");
        return;
    }
    hote.periodes.reserve(std::size_t(state.max_iterations) * std::size_t(hote.tramesVoulues + 1));
    const std::string chemin = (std::filesystem::temp_directory_path() / "bench-trames.gvj").string();
    TJournalAcquisition journal;
    if (avecJournal) {
        std::remove(chemin.c_str());
        TDescriptionRun description;
        description.permanent = true;
        description.base = base;
        if (journal.ouvre(chemin, description, mesures) != 0) {
            state.SkipWithError("journal not opened");
            return;
        }
        mesures.journalise(&journal);
    }
    for (auto _ : state) {
        hote.nouveauMode();
        const double lectureAvant = centrale.lecture;
        boucle.Acquisition();
        // The mode's first frame is read too: its share is left out below.
        hote.lecture += centrale.lecture - lectureAvant;
    }
    if (avecJournal) {
        mesures.journalise(nullptr);
        journal.termine(mesures);
        std::remove(chemin.c_str());
    }
    const double n = std::max(hote.trames, 1);
    const double programmation = hote.programmation / n;
    const double limite = 1.0 / (base.duree + programmation);
    const double atteint = hote.trames / hote.periode;
    state.counters["trames/s"] = atteint;
    state.counters["limite/s"] = limite;
    state.counters["%limite"] = 100.0 * atteint / limite;
    state.counters["points"] = double(base.nbPts);
    state.counters["prog_us"] = 1e6 * programmation;
    state.counters["dessin_us"] = 1e6 * hote.dessin / n;
    state.counters["montre_us"] = 1e6 * hote.montre / n;
    // The points are drawn while the unit acquires: a frame lasts its
    // duration plus what follows its last block; between two frames come
    // the checks of the loop and the programming.
    state.counters["trame_us"] = 1e6 * (hote.periode - hote.entre) / n;
    state.counters["entre_us"] = 1e6 * hote.entre / n;
    state.counters["ech/trame"] = double(hote.echantillons) / n;
    state.counters["lecture_us"] = 1e6 * hote.lecture / (n + double(state.iterations()));
    state.counters["restaure_px"] = double(hote.restaures) / n;
    // The share of the frames the spectrum view analysed (every frame, the
    // modes' first ones too, is offered to it).
    if (state.range(3))
        state.counters["analysees"] = spectre.analysees / (n + double(state.iterations()));
    // A busy host takes the processor from the loop now and then for
    // several milliseconds: the median frame tells the loop's own pace.
    if (!hote.periodes.empty()) {
        std::vector<double>& p = hote.periodes;
        std::nth_element(p.begin(), p.begin() + std::ptrdiff_t(p.size() / 2), p.end());
        state.counters["%limite_med"] = 100.0 / p[p.size() / 2] / limite;
    }
}
void BM_TramesRapides(benchmark::State& state)
{
    tramesRapides(state, false);
}
void BM_TramesRapidesJournal(benchmark::State& state)
{
    tramesRapides(state, true);
}
BENCHMARK(BM_TramesRapidesJournal)
    ->ArgsProduct({{1000, 10000}, {1, 8}, {100}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_TramesRapides)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 8}, {100}, {0}})
    ->Args({10000, 1, 200, 0})
    ->Args({10000, 8, 200, 0})
    ->Args({10000, 8, 100, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Drawing alone in the column style (many points per pixel): the points are
// stored once, then drawn a block's worth at a time, as a run does.
void BM_DessinColonnes(benchmark::State& state)
{
    const int64_t nbPts = state.range(0);
    const int64_t parBloc = 128;
    TSP5 centrale(banc::kSimulateur, 1);
    banc::activeVoies(centrale, 1);
    const TBaseDeTemps base = centrale.regleBaseDeTemps({double(nbPts - 1) * 1e-5, nbPts, false});
    centrale.prepareTousPRX(false);
    TMesures mesures;
    TEcritureMesures(mesures).courbes().assign(1, std::vector<float>(std::size_t(base.nbPts)));
    TEcritureMesures(mesures).voies().assign(1, TVoieMesuree {});
    {
        TEcritureMesures ecriture(mesures);
        for (std::size_t k = 0; k < mesures.tv2()[0].size(); ++k)
            ecriture.echantillons(0)[k] = float(std::sin(double(k) * 0.001) * 4.0 + double(k % 7) * 0.1);
    }
    TEcran ecran;
    const TModeGeneral enCours = TModeGeneral::acquisitionEnCours;
    banc::prepareEcran(ecran, centrale, base, mesures, &enCours);
    ecran.preparePourAcquisition();
    int64_t k = 0, echantillons = 0;
    for (auto _ : state) {
        if (k + parBloc > base.nbPts) {
            state.PauseTiming();
            k = 0;
            ecran.reinitialiseTraces();
            state.ResumeTiming();
        }
        ecran.dessinePointsAcquis(0, k, k + parBloc - 1);
        benchmark::DoNotOptimize(ecran.iEcranX.constBits());
        k += parBloc;
        echantillons += parBloc;
    }
    state.counters["pts/pixel"] = double(base.nbPts) / ecran.geometrie.larG;
    state.counters["ns/echantillon"] =
        benchmark::Counter(double(echantillons), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DessinColonnes)->Arg(20001)->Arg(100001)->Unit(benchmark::kMicrosecond);

} // namespace
