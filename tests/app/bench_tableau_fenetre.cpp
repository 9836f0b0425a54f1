// The table button of the main window after a run of 50 001 points on the 8
// inputs of the simulated SP5: from the press to the first painted table
// (the grid filled again each time, the window laid out, the screen redrawn
// narrower), and a repaint of the table scrolled to its end.
#include "EnvironnementTest.h"
#include "FenetreSimulee.h"
#include "display/VueTableau.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <filesystem>

namespace {

// Notes when a widget is painted.
class TGuetPeinture : public QObject {
public:
    // Cleared before each press by the benchmark, which then waits until a paint event sets it
    // again.
    bool peint = false;

protected:
    // Only watches: it returns the base filter's answer, so the paint event still reaches the
    // viewport and the table is really drawn.
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Paint)
            peint = true;
        return QObject::eventFilter(objet, evenement);
    }
};

// One window shared by both benchmarks; racine is declared first, so the folder exists before the
// constructor opens the window in it.
struct TFenetreMesuree {
    std::string racine = testgv::prepareEnvironnement("bench-tableau");
    testgv::TFenetreSimulee fenetre;
    std::unique_ptr<TFicheGVMixte> fiche;
    TPanneauTableau* tableau = nullptr;
    QToolButton* bouton = nullptr;

    TFenetreMesuree()
    {
        fiche = fenetre.ouvre(racine, kSysamSP5);
        if (!QTest::qWaitForWindowExposed(fiche.get()))
            qWarning("window not exposed");
        // An input already checked is left alone, since a click would uncheck it; each box is
        // clicked near its left edge at mid-height.
        for (int v = 0; v < 8; ++v) {
            auto* active = fiche->findChild<QCheckBox*>(QStringLiteral("CBVoiesActives%1").arg(v));
            if (!active->isChecked())
                QTest::mouseClick(active, Qt::LeftButton, {}, QPoint(8, active->height() / 2));
        }
        fiche->seance().centrale()->setDurees(0.5, 50001, false);
        QTest::mouseClick(fiche->findChild<QPushButton*>(QStringLiteral("BAcquisition")), Qt::LeftButton);
        tableau = fiche->findChild<TPanneauTableau*>(QStringLiteral("PTableau"));
        bouton = fiche->findChild<QToolButton*>(QStringLiteral("SBVoirTableau"));
    }
    // The window's form goes before the simulated window is closed, and the folder is removed
    // last.
    ~TFenetreMesuree()
    {
        fiche.reset();
        fenetre.ferme();
        std::filesystem::remove_all(racine);
    }
    // Holds only if the run really produced 8 measured inputs of 50 001 points and the table
    // button became usable.
    bool pret() const
    {
        return tableau && bouton && bouton->isEnabled() && fiche->seance().mesures().nbVoiesMesurees() == 8 &&
               fiche->seance().mesures().nbPtsAffAX == 50001;
    }
};

// The QApplication is made on the first call, before the window that needs it; it is never
// deleted, so it still exists when the static window is destroyed at exit. argc and argv are
// static because QApplication keeps references to them.
TFenetreMesuree& fenetreMesuree()
{
    static int argc = 1;
    static char nom[] = "bench_tableau";
    static char* argv[] = {nom, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
    static TFenetreMesuree f;
    return f;
}

} // namespace

void BM_BoutonJusquAuTableauPeint(benchmark::State& state)
{
    TFenetreMesuree& f = fenetreMesuree();
    if (!f.pret()) {
        state.SkipWithError("no run of 8 × 50 001 points");
        return;
    }
    TGuetPeinture guet;
    f.tableau->SGMesures->viewport()->installEventFilter(&guet);
    for (auto _ : state) {
        // Untimed: hide the table if shown, clear MAJTableauFaite so the grid is filled again, and
        // let pending events run before the press.
        state.PauseTiming();
        if (f.bouton->isChecked())
            QTest::mouseClick(f.bouton, Qt::LeftButton);
        f.tableau->MAJTableauFaite = false;
        QApplication::processEvents();
        guet.peint = false;
        state.ResumeTiming();
        QTest::mouseClick(f.bouton, Qt::LeftButton);
        // Timing ends at the grid viewport's first paint event.
        while (!guet.peint)
            QApplication::processEvents();
    }
    // Removed before guet, a local, is destroyed.
    f.tableau->SGMesures->viewport()->removeEventFilter(&guet);
}
BENCHMARK(BM_BoutonJusquAuTableauPeint)->Unit(benchmark::kMillisecond);

void BM_TableauDefileALaFinRepeint(benchmark::State& state)
{
    TFenetreMesuree& f = fenetreMesuree();
    if (!f.pret()) {
        state.SkipWithError("no run of 8 × 50 001 points");
        return;
    }
    if (!f.bouton->isChecked())
        QTest::mouseClick(f.bouton, Qt::LeftButton);
    QApplication::processEvents();
    TVueTableau& v = *f.tableau->SGMesures;
    v.scrollToBottom();
    QApplication::processEvents();
    for (auto _ : state) {
        v.viewport()->repaint();
        benchmark::ClobberMemory();
    }
    // The row under the viewport's last pixel shows the scroll reached the end; rowAt gives -1
    // where no row lies.
    state.counters["derniere_ligne_visible"] = v.rowAt(v.viewport()->height() - 1);
}
BENCHMARK(BM_TableauDefileALaFinRepeint)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
