// The spectrum view with 8 curves of 50 001 points: the spectra computed
// again (as after new data or another window) and the view drawn; the view
// drawn alone (a zoom, a scroll, another amplitude scale); its axes alone.
#include "Fixtures.h"
#include "display/DessinSpectre.h"
#include "mesures/SpectresCourbes.h"
#include "tests/RatiosBenchmark.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

struct Montage {
    bool application = (assureApplication(), true);
    TMesures mesures;
    TSpectresCourbes spectres;
    TDessinSpectre dessin;
    QImage image{1000, 600, QImage::Format_RGB32};
    TPlageSpectre plage;

    Montage()
    {
        mesures = huitCourbesDeBanc();
        // As the window analyses them: from the first cursor up to, not
        // including, the last point.
        plage = {0, 8, 0, 50000, mesures.dtAX};
        dessin.spectres = &spectres;
        for (const TVoieMesuree& v : mesures.voiesMesurees()) {
            dessin.couleurs.push_back(v.clVM);
            dessin.noms.push_back(v.sEnteteVM);
        }
        // The plans and windows are made once per length, at the first use.
        spectres.calcule(mesures, plage, TFenetreSpectre::sommetPlat);
    }

    // As the screen draws it: the graduated background kept.
    void dessine()
    {
        dessin.prepare(image.size());
        QPainter p(&image);
        dessin.dessineEcran(p);
    }
};

void BM_SpectresHuitCourbes(benchmark::State& state)
{
    Montage m;
    for (auto _ : state) {
        m.spectres.oublie();
        m.spectres.calcule(m.mesures, m.plage, TFenetreSpectre::sommetPlat);
        m.dessine();
        benchmark::DoNotOptimize(m.image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 8 * 50001);
}
BENCHMARK(BM_SpectresHuitCourbes)->Unit(benchmark::kMillisecond);

void BM_DessinSpectreHuitCourbes(benchmark::State& state)
{
    Montage m;
    for (auto _ : state) {
        m.dessine();
        benchmark::DoNotOptimize(m.image.constBits());
    }
}
BENCHMARK(BM_DessinSpectreHuitCourbes)->Unit(benchmark::kMillisecond);

// The graph without its curves (grid, graduations, labels): what the
// curves' share of the drawing is measured against.
void BM_AxesSeuls(benchmark::State& state)
{
    Montage m;
    TDessinSpectre d = m.dessin;
    d.spectres = nullptr;
    for (auto _ : state) {
        d.prepare(m.image.size());
        QPainter p(&m.image);
        d.dessine(p);
        benchmark::DoNotOptimize(m.image.constBits());
    }
}
BENCHMARK(BM_AxesSeuls)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return principalAvecRatios(argc, argv,
                               {{"spectra of 8 x 50 001 computed and drawn", "BM_SpectresHuitCourbes", 5e-3},
                                {"spectrum of 8 x 50 001 drawn", "BM_DessinSpectreHuitCourbes", 5e-3}},
                               {});
}
