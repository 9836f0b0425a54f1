// A full redraw of the screen with 8 curves of 50 001 points (the curves
// unchanged since the last one, as after a zoom of the voltages, a cursor
// released or another grid axis; and the curves changed, so that every
// sample is read again, as after new data, a zoom of the times or a scroll),
// and a cursor redraw from the copy picture. The full redraws again on a
// display of ratio 2 (a laptop at 200 %): the same 1000 × 600 screen drawn
// into 2000 × 1200 of the display's pixels, beside QCustomPlot drawing the
// same curves at that size.
#include "Fixtures.h"
#include "display/Couleurs.h"
#include "display/Ecran.h"
#include "tests/RatiosBenchmark.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <qcustomplot.h>

namespace {

struct Montage {
    bool application = (assureApplication(), true);
    TVueCentrale vue;
    TMesures mesures;
    TEcran ecran;

    explicit Montage(double ratio = 1)
    {
        vue = vueSP5({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 1}, {6, 2}, {7, 3}}, 1, 50001);
        mesures = huitCourbesDeBanc();
        ecran.setVue(vue);
        ecran.setMesures(&mesures);
        etatGeneral(ecran.geometrie, 2);
        ecran.geometrie.mesures->tFin = 1;
        ecran.setRatioPixels(ratio);
        ecran.redimensionnementEcran(1000, 600);
    }
};

void BM_RedessinCompletHuitCourbes(benchmark::State& state)
{
    Montage m(double(state.range(0)) / 100);
    for (auto _ : state) {
        m.ecran.dessineEcranN(true);
        benchmark::DoNotOptimize(m.ecran.iEcranX.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 8 * 50001);
}
// The argument is the display's ratio, in hundredths.
BENCHMARK(BM_RedessinCompletHuitCourbes)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_RedessinCompletCourbesChangees(benchmark::State& state)
{
    Montage m(double(state.range(0)) / 100);
    for (auto _ : state) {
        // An empty write still counts as a change of the curves.
        TEcritureMesures {m.mesures};
        m.ecran.dessineEcranN(true);
        benchmark::DoNotOptimize(m.ecran.iEcranX.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 8 * 50001);
}
BENCHMARK(BM_RedessinCompletCourbesChangees)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The parts of a full redraw, to see where its time goes.
void BM_PartieCourbes(benchmark::State& state)
{
    Montage m;
    m.ecran.dessineEcranN(true);
    for (auto _ : state) {
        TEcritureMesures {m.mesures};
        m.ecran.dessin.dessineCourbesVM(m.ecran.iEcranX);
        benchmark::DoNotOptimize(m.ecran.iEcranX.constBits());
    }
}
BENCHMARK(BM_PartieCourbes)->Unit(benchmark::kMillisecond);

void BM_PartieFondEtAxes(benchmark::State& state)
{
    Montage m;
    m.ecran.dessineEcranN(true);
    for (auto _ : state) {
        m.ecran.dessin.dessineFondEcran(m.ecran.iEcranX);
        m.ecran.dessin.dessineQuadAxesV(m.ecran.iEcranX);
        m.ecran.dessin.dessineQuadAxeH(m.ecran.iEcranX);
        benchmark::DoNotOptimize(m.ecran.iEcranX.constBits());
    }
}
BENCHMARK(BM_PartieFondEtAxes)->Unit(benchmark::kMillisecond);

void BM_RedessinCurseurDepuisCopie(benchmark::State& state)
{
    Montage m;
    for (auto _ : state) {
        m.ecran.dessineEcranRCu();
        benchmark::DoNotOptimize(m.ecran.iEcranX.constBits());
    }
}
BENCHMARK(BM_RedessinCurseurDepuisCopie)->Unit(benchmark::kMillisecond);

// The same 8 curves drawn by QCustomPlot (its adaptive sampling on, as by
// default) into an image of the same size, every part of the plot drawn
// again each time as a full redraw does; at ratio 2 into an image of twice
// the pixels each way, at the display's resolution.
void BM_QCustomPlotHuitCourbes(benchmark::State& state)
{
    const double ratio = double(state.range(0)) / 100;
    Montage m;
    QCustomPlot graphe;
    graphe.resize(1000, 600);
    const std::vector<std::vector<float>>& tv2 = m.mesures.tv2();
    for (std::size_t i = 0; i < 8; ++i) {
        QVector<double> t(qsizetype(tv2[i].size())), u(qsizetype(tv2[i].size()));
        for (std::size_t k = 0; k < tv2[i].size(); ++k) {
            t[qsizetype(k)] = double(k) * m.mesures.dtAX;
            u[qsizetype(k)] = tv2[i][k];
        }
        QCPGraph* courbe = graphe.addGraph();
        courbe->setData(t, u, true);
        courbe->setAdaptiveSampling(true);
        courbe->setPen(QPen(QColor::fromRgb(qrgbDe(m.ecran.dessin.couleurCourbe(int(i), 0)))));
    }
    graphe.xAxis->setRange(0, 1);
    graphe.yAxis->setRange(-10, 10);
    QImage image(int(1000 * ratio), int(600 * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        image.fill(Qt::white);
        QCPPainter peintre(&image);
        graphe.toPainter(&peintre, 1000, 600);
        peintre.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 8 * 50001);
}
BENCHMARK(BM_QCustomPlotHuitCourbes)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return principalAvecRatios(
        argc, argv,
        {{"full redraw 8 x 50 001", "BM_RedessinCompletHuitCourbes/100", 1e-3},
         {"full redraw 8 x 50 001, curves changed", "BM_RedessinCompletCourbesChangees/100", 1e-3},
         {"full redraw at ratio 2 (2000 x 1200)", "BM_RedessinCompletHuitCourbes/200", 2e-3},
         {"full redraw at ratio 2, curves changed", "BM_RedessinCompletCourbesChangees/200", 2e-3}},
        {{"QCustomPlot redraw / full redraw", "BM_QCustomPlotHuitCourbes/100", "BM_RedessinCompletHuitCourbes/100", 3.0,
          true},
         {"QCustomPlot redraw / full redraw, curves changed", "BM_QCustomPlotHuitCourbes/100",
          "BM_RedessinCompletCourbesChangees/100", 3.0, true},
         {"ratio 2: QCustomPlot / full redraw", "BM_QCustomPlotHuitCourbes/200", "BM_RedessinCompletHuitCourbes/200",
          3.0, true},
         {"ratio 2: QCustomPlot / full redraw, curves changed", "BM_QCustomPlotHuitCourbes/200",
          "BM_RedessinCompletCourbesChangees/200", 3.0, true}});
}
