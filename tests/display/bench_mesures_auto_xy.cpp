// The automatic measurements' table and the XY view with 8 curves of 50 001
// points between the green cursors. Targets: the table's measurement and
// texts at most 2 ms; the XY picture (7 curves against the eighth, grid and
// graduations included) at most 3 ms for the curves the other benchmarks
// use, measured also for fast Lissajous figures.
#include "Fixtures.h"
#include "MesuresTableau.h"
#include "display/EcranXY.h"
#include "display/ModeleMesuresAuto.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>

namespace {

// The eight curves of 50 001 points over one second the other benchmarks
// of the screen and the table use: sines of 3 to 25 rad/s with a ripple.
const TMesures& huitCourbes()
{
    static const TMesures m = [] {
        std::vector<TSignal> signaux;
        std::vector<std::string> noms;
        for (int i = 0; i < 8; ++i) {
            signaux.push_back([i](double t) { return (i + 1) * std::sin((i + 1) * 20 * t) + 0.01 * std::sin(9000 * t); });
            noms.push_back("u[" + std::to_string(i) + "_M]");
        }
        return mesuresDe(1.0, 50001, signaux, noms);
    }();
    return m;
}

// Fast Lissajous figures: 50 Hz in abscissa, 100 to 400 Hz against it, of
// 2 to 8 V, 125 to 1000 samples a period: up to 10 pixels from one sample
// to the next, about a million pixels in all.
const TMesures& huitCourbesRapides()
{
    static const TMesures m = [] {
        std::vector<TSignal> signaux;
        std::vector<std::string> noms;
        for (int i = 0; i < 8; ++i) {
            signaux.push_back([i](double t) {
                return (i + 1) * std::sin(2 * std::numbers::pi * 50 * (i + 1) * t + i) + 0.01 * std::sin(9000 * t);
            });
            noms.push_back("u[EA" + std::to_string(i) + "_M]");
        }
        return mesuresDe(1.0, 50001, signaux, noms);
    }();
    return m;
}

void dessineXY(benchmark::State& state, const TMesures& mesures)
{
    assureApplication();
    TCourbesMontrees courbes = courbesMesurees(mesures);
    for (TCourbeMontree& c : courbes.courbes)
        c.demiEtendue = 10;
    TEcranXY xy;
    xy.redimensionne(800, 560);
    xy.setCourbes(courbes);
    for (auto _ : state) {
        xy.dessine();
        benchmark::DoNotOptimize(xy.image.constBits());
    }
    state.counters["points"] = 8 * 50001;
}

} // namespace

void BM_MesuresAutomatiques8x50001(benchmark::State& state)
{
    assureApplication();
    const TCourbesMontrees courbes = courbesMesurees(huitCourbes());
    TModeleMesuresAuto modele;
    for (auto _ : state) {
        modele.mesure(courbes);
        benchmark::DoNotOptimize(modele.mesures().data());
    }
    state.counters["points"] = 8 * 50001;
}
BENCHMARK(BM_MesuresAutomatiques8x50001)->Unit(benchmark::kMillisecond);

void BM_DessinXY8x50001(benchmark::State& state)
{
    dessineXY(state, huitCourbes());
}
BENCHMARK(BM_DessinXY8x50001)->Unit(benchmark::kMillisecond);

// No target: the figure itself is a million pixels long.
void BM_DessinXY8x50001Rapides(benchmark::State& state)
{
    dessineXY(state, huitCourbesRapides());
}
BENCHMARK(BM_DessinXY8x50001Rapides)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
