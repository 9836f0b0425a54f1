// Host cost of one FIFO block during a run: conversion to volts through the
// SP5 driver's calibration, storing in the curve arrays, and live drawing on
// the screen image. Reported per sample, to compare with the unit's fastest
// sampling interval. The same with the run's journal kept on disk, whose
// cost per sample should stay within 2 % of the loop's.
#include "app/acquisition/TraitementBlocs.h"
#include "BancAcquisition.h"
#include "mesures/JournalAcquisition.h"
#include "tests/RatiosBenchmark.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>

namespace {

// range(0): signals; range(1): points per curve (the drawing style follows
// the points per pixel: lines below about 3, vertical segments above);
// range(2): 0 converts and stores only, 1 also draws; range(3): 1 keeps the
// run's journal (in the temporary folder; once a second its thread writes
// what the blocks wrote since, at most the whole arrays; the block loop's
// share is what is timed here). A run writes each sample once; here the
// arrays are filled again and again, so the journal's thread may read
// samples while they are written anew: the file is not read back, only the
// loop's cost counts.
void BM_BlocConvertiStockeDessine(benchmark::State& state)
{
    const int nbSignaux = int(state.range(0));
    const int64_t nbPts = state.range(1);
    TSP5 centrale(banc::kSimulateur, 1);
    banc::activeVoies(centrale, nbSignaux);
    const TBaseDeTemps base = centrale.regleBaseDeTemps({double(nbPts - 1) * 1e-5, nbPts, false});
    centrale.prepareTousPRX(false);
    TMesures mesures;
    TEcritureMesures(mesures).courbes().assign(std::size_t(nbSignaux), std::vector<float>(std::size_t(base.nbPts)));
    TEcritureMesures(mesures).voies().assign(std::size_t(nbSignaux), TVoieMesuree {});
    TEcran ecran;
    const TModeGeneral enCours = TModeGeneral::acquisitionEnCours;
    banc::prepareEcran(ecran, centrale, base, mesures, &enCours);
    ecran.preparePourAcquisition();
    TTraitementBlocs traitement;
    traitement.debut(base, 0);
    TFifoSP5 bloc {};
    for (std::size_t j = 0; j < bloc.size(); ++j)
        bloc[j] = uint16_t(((j * 37) % 4096) << 4);
    const int32_t mots = 256 - 256 % nbSignaux;
    const bool avecJournal = state.range(3) != 0;
    const std::string chemin = (std::filesystem::temp_directory_path() / "bench-journal.gvj").string();
    TJournalAcquisition journal;
    TDescriptionRun description;
    description.base = base;
    if (avecJournal) {
        std::remove(chemin.c_str());
        if (journal.ouvre(chemin, description, mesures) != 0)
            state.SkipWithError("journal not opened");
        mesures.journalise(&journal);
    }
    int64_t echantillons = 0;
    for (auto _ : state) {
        if (traitement.recus() + mots / nbSignaux > base.nbPts) {
            state.PauseTiming();
            traitement.debut(base, 0);
            ecran.reinitialiseTraces();
            state.ResumeTiming();
        }
        const TPointsRecus recus = traitement.traite(centrale, mesures, bloc, mots);
        if (state.range(2))
            for (int i = 0; i < nbSignaux; ++i)
                ecran.dessinePointsAcquis(i, recus.premier, recus.dernier);
        benchmark::DoNotOptimize(ecran.iEcranX.constBits());
        echantillons += mots;
    }
    mesures.journalise(nullptr);
    std::remove(chemin.c_str());
    state.SetItemsProcessed(echantillons);
    state.counters["points"] = double(base.nbPts);
    state.counters["pts/pixel"] = double(base.nbPts) / ecran.geometrie.larG;
    state.counters["ns/echantillon"] =
        benchmark::Counter(double(echantillons), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BlocConvertiStockeDessine)
    ->Args({1, 1001, 1, 0})
    ->Args({2, 100001, 0, 0})
    ->Args({2, 100001, 1, 0})
    ->Args({4, 1000001, 1, 0})
    ->Args({1, 1001, 1, 1})
    ->Args({2, 100001, 0, 1})
    ->Args({2, 100001, 1, 1})
    ->Args({4, 1000001, 1, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRapportRatios rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    const auto trames = [](const char* duree, const char* entrees, const char* ratio = "100", const char* spectre = "0") {
        return std::string("BM_TramesRapides/") + duree + "/" + entrees + "/" + ratio + "/" + spectre + "/iterations:3";
    };
    const auto tramesJournal = [](const char* duree, const char* entrees) {
        return std::string("BM_TramesRapidesJournal/") + duree + "/" + entrees + "/100/0/iterations:3";
    };
    const auto bloc = [](const char* args, int journal) {
        return std::string("BM_BlocConvertiStockeDessine/") + args + "/" + std::to_string(journal);
    };
    rapport.imprime({}, {{"journal: 1 input, 1001 points, drawn", bloc("1/1001/1", 1), bloc("1/1001/1", 0), 1.02},
                         {"journal: 2 inputs, 100001 points, stored only", bloc("2/100001/0", 1), bloc("2/100001/0", 0), 1.02},
                         {"journal: 2 inputs, 100001 points, drawn", bloc("2/100001/1", 1), bloc("2/100001/1", 0), 1.02},
                         {"journal: 4 inputs, 1000001 points, drawn", bloc("4/1000001/1", 1), bloc("4/1000001/1", 0), 1.02}});
    rapport.imprime({{"fast frames 10 ms, 1 input, % of the limit", trames("10000", "1"), "%limite", 97},
                     {"fast frames 10 ms, 8 inputs, % of the limit", trames("10000", "8"), "%limite", 97},
                     {"fast frames 100 ms, 1 input, % of the limit", trames("100000", "1"), "%limite", 97},
                     {"fast frames 100 ms, 8 inputs, % of the limit", trames("100000", "8"), "%limite", 97},
                     {"fast frames 1 ms, 1 input, % of the limit", trames("1000", "1"), "%limite", 70},
                     {"fast frames 1 ms, 8 inputs, % of the limit", trames("1000", "8"), "%limite", 70},
                     {"ratio 2: fast frames 10 ms, 1 input, % of the limit", trames("10000", "1", "200"), "%limite",
                      95},
                     {"ratio 2: fast frames 10 ms, 8 inputs, % of the limit", trames("10000", "8", "200"),
                      "%limite", 95},
                     {"fast frames 10 ms, 8 inputs, spectrum shown, % of the limit", trames("10000", "8", "100", "1"),
                      "%limite", 97},
                     {"journal: fast frames 10 ms, 1 input, % of the limit", tramesJournal("10000", "1"), "%limite", 97},
                     {"journal: fast frames 10 ms, 8 inputs, % of the limit", tramesJournal("10000", "8"), "%limite",
                      97},
                     {"journal: fast frames 1 ms, 1 input, % of the limit", tramesJournal("1000", "1"), "%limite", 70},
                     {"journal: fast frames 1 ms, 8 inputs, % of the limit", tramesJournal("1000", "8"), "%limite",
                      70}});
    benchmark::Shutdown();
    return 0;
}
