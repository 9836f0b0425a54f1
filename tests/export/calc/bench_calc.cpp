// 50 001 points of 8 curves into a real (headless) office, block by block:
// the time a user waits for a long acquisition.
#include "OfficeTest.h"
#include "tests/RatiosBenchmark.h"

#include <benchmark/benchmark.h>

using namespace officetest;

static void BM_TransfertCalc50001x8(benchmark::State& state)
{
    // Eight curves of 50 001 points 10 µs apart, built once outside the timed loop.
    const TMesures m = mesures(8, 50001, 1e-5);
    TSourceCalc source{&m, "SYSAM SP5", QDateTime::currentDateTime(), QLocale::system()};
    TTransfertCalc transfert(parametres());
    {
        // The office's start is not what is measured.
        TVueEnregistree vue;
        // A one-curve, ten-point transfer is enough to start the office and connect to it.
        TMesures petite = mesures(1, 10, 0.01);
        transfert.TransfertOOCalcPP(TSourceCalc{&petite, "SYSAM SP5", QDateTime::currentDateTime(), QLocale::system()},
                                    0, vue);
        // Recorded so that termine() ends the office this benchmark started.
        retiensOffice(transfert);
    }
    std::size_t blocs = 0;
    for (auto _ : state) {
        TVueEnregistree vue;
        transfert.TransfertOOCalcPP(source, 0, vue);
        // progressions holds a 0 before and after one value per block, so {0, 42, 84, 100, 0}
        // gives 3 blocks.
        blocs = vue.progressions.size() - 2;
        // The value before the closing 0 belongs to the last block and must be 100.
        if (vue.progressions.size() < 3 || vue.progressions[vue.progressions.size() - 2] != 100)
            state.SkipWithError("the transfer did not reach the last block");
    }
    state.counters["blocs"] = double(blocs);
    // Nine columns per row: the time and the eight curves.
    state.counters["cellules"] = double(m.nbPtsAX * 9);
}
BENCHMARK(BM_TransfertCalc50001x8)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

int main(int argc, char** argv)
{
    const int resultat =
        principalAvecRatios(argc, argv, {{"Calc 50 001 x 8", "BM_TransfertCalc50001x8/iterations:2/real_time", 5.0}}, {});
    // Ends the office and deletes its profile after the results are taken.
    termine();
    return resultat;
}
