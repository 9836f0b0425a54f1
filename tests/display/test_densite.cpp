// The screen on high-density displays (a laptop at 200 %, a 4K projector,
// fractional ratios 1.25 and 1.5): its pictures have the display's own
// pixels, the curves and the grid one of them wide, the texts at that
// resolution, and the widget shows the picture one for one. The ratio-1
// pictures are those of the other tests, unchanged.
//
// The widget's case is run under QT_SCALE_FACTOR 1, 1.5 and 2 (the test
// command starts this program once for each); the others set the ratio
// themselves.
#include "Fixtures.h"
#include "display/Ecran.h"
#include "display/ImageGraphique.h"
#include "display/WidgetEcran.h"

#include <QLabel>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr TColor bleu = 0xFF0000; // red + 256 green + 65536 blue

// A pixel of the blue curve, lightened or not (the column segments of many
// points are lightened by their length).
bool pixelCourbe(QRgb c)
{
    return qBlue(c) >= 200 && qBlue(c) - qRed(c) >= 40 && qBlue(c) - qGreen(c) >= 40;
}

bool pixelGrille(QRgb c)
{
    return (c & RGB_MASK) == (qRgb(128, 128, 128) & RGB_MASK);
}

// One rising line across the screen, drawn at a given ratio, on the second
// axis (the curves of the grid's axis are drawn twice as wide); a level
// line on the first.
struct EcranDense {
    TMesures mesures;
    TEcran ecran;

    EcranDense(int64_t nbPts, double ratio)
    {
        assureApplication();
        mesures = courbesDe(1, nbPts, {0, 1}, [](double) { return 9.0; }, [](double t) { return -4 + 8 * t; });
        TEcritureMesures(mesures).voies()[1].clVM = bleu;
        ecran.setVue(vueSP5({{0, 0}, {1, 1}}, 1, nbPts));
        ecran.setMesures(&mesures);
        etatGeneral(ecran.geometrie, int(TModeGeneral::acquisitionFinie));
        mesures.tFin = 1;
        ecran.setRatioPixels(ratio);
        ecran.redimensionnementEcran(1000, 600);
        ecran.dessineEcranN(true);
    }

    const TGeometrieEcran& g() const { return ecran.geometrie; }

    // The row of the line at column x of the picture.
    int ligneAttendue(int x, double ratio)
    {
        const int x0 = g().xeImage(0, ratio), x1 = g().xeImage(1, ratio);
        const double t = double(x - x0) / (x1 - x0);
        return g().yeImage(ecran.geometrie.etatCourbe(1).ech, float(-4 + 8 * t), ratio);
    }

    // Rows of the curve in column x of the picture, inside the graph.
    std::vector<int> lignesCourbe(int x, double ratio) const
    {
        const QRect zone = ecran.dessin.rgnCourbes(ratio);
        std::vector<int> lignes;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            if (pixelCourbe(ecran.iEcranX.pixel(x, y)))
                lignes.push_back(y);
        return lignes;
    }
};

struct Densite : ::testing::TestWithParam<double> {};

TEST_P(Densite, LImageALesPixelsDeLAffichage)
{
    const double ratio = GetParam();
    EcranDense e(201, ratio);
    EXPECT_EQ(e.ecran.iEcranX.size(), QSize(std::lround(1000 * ratio), std::lround(600 * ratio)));
    EXPECT_EQ(e.ecran.iEcranX.devicePixelRatio(), ratio);
    // Every position stays in the screen's pixels.
    EXPECT_EQ(e.g().larT, 1000);
    EXPECT_EQ(e.g().hauT, 600);
    EXPECT_EQ(tailleEcran(e.ecran.iEcranX), QSize(1000, 600));
}

// Few points: the points joined by a line one pixel of the display wide,
// one pixel per column where it rises slowly, across every column of the
// display between its ends.
TEST_P(Densite, LaLigneEstLargeDUnPixelDeLAffichage)
{
    const double ratio = GetParam();
    EcranDense e(201, ratio);
    ASSERT_EQ(e.g().modeDessinVM, 1);
    const int x0 = e.g().xeImage(0, ratio), x1 = e.g().xeImage(1, ratio);
    ASSERT_GT(x1 - x0, 850 * ratio);
    int colonnes = 0, unPixel = 0;
    for (int x = x0 + 1; x < x1; ++x) {
        // Where the line is at that column, within a pixel of the display.
        const int attendu = e.ligneAttendue(x, ratio);
        if (std::abs(attendu - TGeometrieEcran::pixelsImage(e.g().yOri, ratio)) <= 2)
            continue; // under the dashed zero line, drawn over the curves
        const std::vector<int> lignes = e.lignesCourbe(x, ratio);
        ASSERT_FALSE(lignes.empty()) << "column " << x;
        // Where two segments of the line meet, a step may take two rows.
        ASSERT_LE(lignes.size(), 2u) << "column " << x;
        ASSERT_EQ(lignes.back() - lignes.front() + 1, int(lignes.size())) << "column " << x;
        ASSERT_LE(std::abs(lignes.front() - attendu), 1) << "column " << x;
        ++colonnes;
        unPixel += lignes.size() == 1;
    }
    EXPECT_GE(unPixel, colonnes * 8 / 10);
}

// Many points: each column of the display is the segment of its own
// samples' extremes; a slow rise makes one or two pixels of it, not the
// blocks of a picture drawn at the screen's pixels and enlarged.
TEST_P(Densite, UneColonneDeLAffichageParSegment)
{
    const double ratio = GetParam();
    EcranDense e(200001, ratio);
    ASSERT_EQ(e.g().modeDessinVM, 0);
    const int x0 = e.g().xeImage(0, ratio), x1 = e.g().xeImage(1, ratio);
    int colonnes = 0, unPixel = 0;
    for (int x = x0 + 1; x < x1; ++x) {
        const int attendu = e.ligneAttendue(x, ratio);
        if (std::abs(attendu - TGeometrieEcran::pixelsImage(e.g().yOri, ratio)) <= 2)
            continue; // under the dashed zero line, drawn over the curves
        const std::vector<int> lignes = e.lignesCourbe(x, ratio);
        ASSERT_FALSE(lignes.empty()) << "column " << x;
        ASSERT_LE(std::abs(lignes.front() - attendu), 1) << "column " << x;
        ASSERT_EQ(lignes.back() - lignes.front() + 1, int(lignes.size())) << "column " << x << ": one segment";
        ASSERT_LE(lignes.size(), 2u) << "column " << x;
        ++colonnes;
        unPixel += lignes.size() == 1;
    }
    EXPECT_GT(unPixel, colonnes / 2);
}

// The dotted grid: each line one row of the display, dots one pixel apart.
TEST_P(Densite, LaGrilleEstEnPointsDUnPixel)
{
    const double ratio = GetParam();
    EcranDense e(201, ratio);
    const TGeometrieEcran& g = e.g();
    const QRect zone = e.ecran.dessin.rgnCourbes(ratio);
    const float ech = float(g.AxesX[0].EchA);
    int lignesVues = 0;
    for (int n = g.nGradV11[0]; n <= g.nGradV12[0]; ++n) {
        const int y = TGeometrieEcran::pixelsImage(g.ye(ech, n * g.sepR[0]), ratio);
        if (n == 0 || y <= zone.top() + 1 || y >= zone.bottom() - 1)
            continue;
        int rangees = 0;
        for (int yy = y - 2; yy <= y + 2; ++yy) {
            // The row's runs of grey pixels; a dot of the time grid's
            // vertical lines may join one of them.
            int points = 0, suites = 0, suitesDUnPixel = 0, suite = 0;
            for (int x = zone.left(); x <= zone.right() + 1; ++x) {
                if (x <= zone.right() && pixelGrille(e.ecran.iEcranX.pixel(x, yy))) {
                    ++points;
                    ++suite;
                } else if (suite > 0) {
                    ++suites;
                    suitesDUnPixel += suite == 1;
                    suite = 0;
                }
            }
            if (points > zone.width() / 5) {
                ++rangees;
                EXPECT_GE(suitesDUnPixel, suites * 9 / 10) << "grid line " << n << ", row " << yy;
            }
        }
        EXPECT_EQ(rangees, 1) << "grid line " << n;
        ++lignesVues;
    }
    EXPECT_GE(lignesVues, 4);
}

// The graph copied while a run goes on is the screen's picture as shown,
// twice the screen's size: on a display of ratio 2, that picture itself.
TEST_P(Densite, LeGraphiquePendantUneAcquisitionEstLImageMontree)
{
    const double ratio = GetParam();
    EcranDense e(201, ratio);
    etatGeneral(e.ecran.geometrie, int(TModeGeneral::acquisitionEnCours));
    const QImage image = imageGraphique(e.ecran);
    EXPECT_EQ(image.size(), QSize(2000, 1200));
    if (ratio == 2.0) {
        QImage montree = e.ecran.iEcranX.convertToFormat(QImage::Format_RGB32);
        const QRgb gris = qrgbDe(clFondEcran) & RGB_MASK;
        for (int y = 0; y < montree.height(); ++y)
            for (int x = 0; x < montree.width(); ++x)
                if ((montree.pixel(x, y) & RGB_MASK) == gris)
                    montree.setPixel(x, y, qRgb(255, 255, 255));
        montree.setDevicePixelRatio(1);
        EXPECT_TRUE(image == montree);
    }
    // Out of a run, drawn anew at twice the screen's size, whatever the display.
    etatGeneral(e.ecran.geometrie, int(TModeGeneral::acquisitionFinie));
    EXPECT_EQ(imageGraphique(e.ecran).size(), QSize(2000, 1200));
}

// A cursor dragged is drawn again over what lay under the cursors, not with
// the whole screen: after moves in a row, the very picture a full redraw
// gives.
TEST_P(Densite, LeCurseurDeplaceDonneLImageDUnDessinComplet)
{
    const double ratio = GetParam();
    EcranDense e(200001, ratio);
    const TGeometrieEcran& g = e.g();
    const int fin = g.xetFX;
    e.ecran.sourisEnfoncee(TBoutonSouris::gauche, fin, g.mSup + 5);
    ASSERT_EQ(g.modeS, 4);
    for (const auto& [premier, second] : {std::pair(-150, -60), std::pair(-300, -310), std::pair(-20, -400)}) {
        e.ecran.sourisDeplacee(fin + premier, g.mSup + 5, true);
        e.ecran.sourisDeplacee(fin + second, g.mSup + 5, true);
        const QImage deplace = e.ecran.iEcranX.copy();
        e.ecran.dessineEcranN(true);
        EXPECT_TRUE(deplace == e.ecran.iEcranX) << "moved to " << second;
    }
    e.ecran.sourisRelachee();
}

INSTANTIATE_TEST_SUITE_P(Ratios, Densite, ::testing::Values(1.0, 1.25, 1.5, 2.0),
                         [](const ::testing::TestParamInfo<double>& i) {
                             return "x" + std::to_string(int(std::lround(i.param * 100)));
                         });

// The texts are drawn at the display's resolution: on a display of ratio 2
// the graduations' digits are not made of 2 × 2 blocks.
TEST(DensiteTextes, LesGraduationsALaResolutionDeLAffichage)
{
    EcranDense e(201, 2.0);
    const QImage& image = e.ecran.iEcranX;
    // The labels of the left axis, between the screen's outline and the
    // ticks.
    const int gauche = 4, droite = 2 * (e.g().mGau1 - 4);
    const int haut = 2 * e.g().mSup, bas = 2 * (e.g().mSup + e.g().hauG);
    int blocsMixtes = 0;
    for (int y = haut; y + 1 < bas; y += 2)
        for (int x = gauche; x + 1 < droite; x += 2) {
            const QRgb c = image.pixel(x, y);
            if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c)
                ++blocsMixtes;
        }
    EXPECT_GT(blocsMixtes, 50);
}

// The widget takes the display's ratio (QT_SCALE_FACTOR of this run) and
// shows the picture one for one: what reaches the display is the picture
// drawn at its size.
TEST(DensiteWidget, LeWidgetMontreLImageTelleQuelle)
{
    assureApplication();
    const double attendu = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                               : 1.0;
    TMesures mesures = courbesDe(1, 20001, {0}, [](double t) { return 5 * std::sin(6.28 * 3 * t); });
    TWidgetEcran w;
    w.ecran().setVue(vueSP5({{0, 0}}, 1, 20001));
    w.ecran().setMesures(&mesures);
    etatGeneral(w.ecran().geometrie, int(TModeGeneral::acquisitionFinie));
    mesures.tFin = 1;
    w.resize(816, 516);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QWidget* image = w.iEcranX();
    ASSERT_DOUBLE_EQ(image->devicePixelRatio(), attendu);
    EXPECT_DOUBLE_EQ(w.ecran().ratioPixels(), attendu);
    EXPECT_EQ(tailleEcran(w.ecran().iEcranX), QSize(800, 500));
    EXPECT_EQ(w.ecran().iEcranX.size(), QSize(std::lround(800 * attendu), std::lround(500 * attendu)));
    QImage montree = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage dessinee = w.ecran().iEcranX.convertToFormat(QImage::Format_RGB32);
    montree.setDevicePixelRatio(1);
    dessinee.setDevicePixelRatio(1);
    EXPECT_EQ(montree.size(), dessinee.size());
    EXPECT_TRUE(montree == dessinee);
}

// Non-uniform 2 × 2 blocks of a picture: a picture drawn at half the
// resolution and enlarged has none.
int blocsMixtes(const QImage& image)
{
    int n = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            n += image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c;
        }
    return n;
}

// The channel panels' legends and the sampling-interval picture, made for
// a label on a display of this run's ratio: the display's own pixels, shown
// one for one; at ratio 2 the grid's dots, the zigzag and the text are not
// made of 2 × 2 blocks.
TEST(DensiteWidget, LegendeEtIntervalleALaResolutionDeLAffichage)
{
    assureApplication();
    const double attendu = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                               : 1.0;
    QLabel legende, intervalle;
    legende.setFixedSize(24, 12);
    intervalle.setFixedSize(150, 24);
    legende.show();
    intervalle.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&legende));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&intervalle));
    ASSERT_DOUBLE_EQ(legende.devicePixelRatioF(), attendu);
    QFont police;
    police.setPixelSize(12);
    const QPixmap imageLegende = pixmapLegende(legende.size(), legende.devicePixelRatioF(), bleu);
    const QPixmap imageIntervalle = pixmapIntervalle(intervalle.size(), intervalle.devicePixelRatioF(), police, 1e-5);
    for (const auto& [etiquette, image] : {std::pair<QLabel*, QPixmap>(&legende, imageLegende),
                                           std::pair<QLabel*, QPixmap>(&intervalle, imageIntervalle)}) {
        const QSize taille = etiquette->size();
        EXPECT_EQ(image.size(), QSize(std::lround(taille.width() * attendu), std::lround(taille.height() * attendu)));
        EXPECT_DOUBLE_EQ(image.devicePixelRatio(), attendu);
        etiquette->setPixmap(image);
        QImage montree = etiquette->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage faite = image.toImage().convertToFormat(QImage::Format_RGB32);
        montree.setDevicePixelRatio(1);
        faite.setDevicePixelRatio(1);
        EXPECT_TRUE(montree == faite) << etiquette->width();
    }
    if (attendu == 2.0) {
        EXPECT_GT(blocsMixtes(imageLegende.toImage()), 20);
        EXPECT_GT(blocsMixtes(imageIntervalle.toImage()), 20);
    }
    // The curve's colour is there, as at ratio 1.
    const QImage l = imageLegende.toImage();
    int bleus = 0;
    for (int y = 0; y < l.height(); ++y)
        for (int x = 0; x < l.width(); ++x)
            bleus += pixelCourbe(l.pixel(x, y));
    EXPECT_GT(bleus, 20 * attendu);
}

} // namespace
