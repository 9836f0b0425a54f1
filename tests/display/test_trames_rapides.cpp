// Fast frames of the permanent mode, drawn off screen one after the other:
// every picture shown is the empty screen with that frame's points and the
// pre-trigger mark, whatever the frames before drew, also when the screen
// was redrawn or resized between two frames. The reference is a second
// screen given the same frames, its frame picture copied whole each time.
#include "Fixtures.h"
#include "display/Ecran.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

constexpr double pi = 3.14159265358979323846;

struct CasTrames {
    const char* nom;
    int64_t nbPts;
    int nbSignaux;
    bool courbeGardee; // a kept curve behind the frames
    int styleAttendu;  // modeDessinVM: 0 columns, 1 lines, 2 lines and crosses
    double ratio = 1;  // display pixels per screen pixel (high-density display)
};

std::ostream& operator<<(std::ostream& os, const CasTrames& c)
{
    return os << c.nom;
}

// A screen in the permanent mode, over measurements of its own.
struct EcranTrames {
    TMesures mesures;
    TEcran ecran;

    EcranTrames(const CasTrames& cas, const TVueCentrale& vue)
    {
        const double duree = vue.base.duree;
        if (cas.courbeGardee)
            mesures = courbesDe(duree, cas.nbPts, {0}, [](double t) { return 4.0 * std::cos(2 * pi * 3 * t); });
        else
            mesures.gardeCourbes(0);
        {
            TEcritureMesures ecriture(mesures);
            for (int i = 0; i < cas.nbSignaux; ++i) {
                ecriture.courbes().emplace_back(std::size_t(cas.nbPts), 0.0f);
                ecriture.voies().emplace_back();
            }
        }
        ecran.setVue(vue);
        ecran.setMesures(&mesures);
        etatGeneral(ecran.geometrie, int(TModeGeneral::permanentEnCours));
        ecran.setRatioPixels(cas.ratio);
        ecran.redimensionnementEcran(1000, 600);
        ecran.preparePourAcquisition();
        ecran.prepareFondTrames();
    }

    // Frame f as the window draws it: the pre-trigger mark on the screen,
    // for the trigger as it is now; the frame's points, drawn in four blocks,
    // and the frame shown.
    void trame(const CasTrames& cas, int f, bool copieEntiere)
    {
        ecran.progres().ptFront = 0;
        ecran.dessinePretrig();
        const int premiere = mesures.nbVoiesMesurees();
        {
            TEcritureMesures ecriture(mesures);
            for (int i = 0; i < cas.nbSignaux; ++i) {
                std::vector<float>& u = ecriture.echantillons(std::size_t(premiere + i));
                // Another amplitude, phase and level at every frame: a pixel
                // left from an older frame shows.
                const double a = 1.0 + (f * 37 + i * 11) % 9, phase = 0.7 * f + i, niveau = ((f + i) % 5) - 2.0;
                for (int64_t k = 0; k < cas.nbPts; ++k)
                    u[std::size_t(k)] =
                        float(niveau + a * std::sin(2 * pi * 2.5 * double(k) / double(cas.nbPts) + phase));
            }
        }
        if (copieEntiere)
            ecran.bmEcran.bits(); // a writing access: nothing recorded can be trusted
        TProgresTrame& progres = ecran.progres();
        progres = TProgresTrame {};
        ecran.debutTrameRapide();
        const int64_t bloc = (cas.nbPts + 3) / 4;
        for (int64_t debut = 0; debut < cas.nbPts; debut += bloc) {
            const int64_t fin = std::min(debut + bloc, cas.nbPts) - 1;
            progres.ptFront = fin;
            for (int i = 0; i < cas.nbSignaux; ++i)
                ecran.dessinePointsAcquis(i, debut, fin);
        }
        ecran.finTrameRapide();
    }
};

struct TramesRapides : ::testing::TestWithParam<CasTrames> {
    void SetUp() override { assureApplication(); }

    TVueCentrale vue() const
    {
        const CasTrames& cas = GetParam();
        std::vector<std::pair<int, int>> entrees;
        for (int i = 0; i < cas.nbSignaux; ++i)
            entrees.emplace_back(i, 0);
        TVueCentrale v = vueSP5(entrees, 0.01, cas.nbPts);
        // A threshold trigger: its mark is drawn on every frame.
        v.modeDecl = 1;
        v.base.pretrig.t = 0.0025;
        return v;
    }
};

TEST_P(TramesRapides, ChaqueTrameMontreSesPointsSurLEcranVide)
{
    const CasTrames& cas = GetParam();
    const TVueCentrale v = vue();
    EcranTrames ecran(cas, v), reference(cas, v);
    ASSERT_EQ(ecran.ecran.geometrie.modeDessinVM, cas.styleAttendu);
    // The frames whose picture is copied whole: the first two pictures,
    // both after the empty screen changed, the one drawn on by something
    // else, and both after the resizing. The others get back only what the
    // frame before in the same picture drew.
    const std::set<int> copiesEntieres {0, 1, 6, 7, 10, 11, 12};
    for (int f = 0; f < 14; ++f) {
        if (f == 3 || f == 4) {
            // Another pre-trigger between two frames, twice: the empty screen
            // keeps the first mark, the frames show the one of their time.
            for (EcranTrames* e : {&ecran, &reference})
                e->ecran.geometrie.vue.base.pretrig.t = f == 3 ? 0.006f : 0.0075f;
        }
        if (f == 6) {
            // A change applied between two frames: the screen redrawn and
            // the empty screen made again.
            for (EcranTrames* e : {&ecran, &reference}) {
                e->ecran.dessineEcranN(true);
                e->ecran.prepareFondTrames();
            }
        }
        if (f == 9) {
            // Something else drawn on the screen between two frames.
            for (EcranTrames* e : {&ecran, &reference}) {
                QPainter p(&e->ecran.iEcranX);
                p.fillRect(QRect(300, 200, 40, 30), Qt::magenta);
            }
        }
        if (f == 11) {
            // The window resized during the mode.
            for (EcranTrames* e : {&ecran, &reference}) {
                e->ecran.redimensionnementEcran(900, 560);
                e->ecran.prepareFondTrames();
            }
        }
        ecran.trame(cas, f, false);
        reference.trame(cas, f, true);
        ASSERT_TRUE(ecran.ecran.iEcranX == reference.ecran.iEcranX) << "frame " << f;
        ASSERT_FALSE(reference.ecran.iEcranX == reference.ecran.bmEcran0) << "frame " << f << " drew nothing";
        const qsizetype pixels = qsizetype(ecran.ecran.iEcranX.width()) * ecran.ecran.iEcranX.height();
        if (copiesEntieres.count(f))
            EXPECT_EQ(ecran.ecran.pixelsRestauresTrame(), pixels) << "frame " << f;
        else
            EXPECT_LT(ecran.ecran.pixelsRestauresTrame(), pixels / 8) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, TramesRapides,
                         ::testing::Values(CasTrames {"colonnes", 20001, 2, false, 0},
                                           CasTrames {"lignes", 1001, 1, true, 1},
                                           CasTrames {"lignesHuitEntrees", 1001, 8, false, 1},
                                           CasTrames {"croix", 51, 2, true, 2},
                                           // On high-density displays: the frames drawn in
                                           // the display's own pixels, marked in them.
                                           CasTrames {"colonnesDensite2", 20001, 2, false, 0, 2.0},
                                           CasTrames {"lignesDensite2", 1001, 1, true, 1, 2.0},
                                           CasTrames {"croixDensite1_5", 51, 2, true, 2, 1.5},
                                           CasTrames {"colonnesDensite1_25", 20001, 8, true, 0, 1.25}),
                         [](const ::testing::TestParamInfo<CasTrames>& i) { return std::string(i.param.nom); });

} // namespace
