// The spectrum view without a window: where the lines are drawn, what the
// pointer designates, the zoom and scroll of the frequencies, the amplitude
// scales, the texts written like the program's values, and the pictures.
#include "Fixtures.h"
#include "display/DessinSpectre.h"
#include "display/ImageSpectre.h"
#include "display/ModeleHarmoniques.h"
#include "model/UniteBaseChaines.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <cmath>
#include <numbers>

namespace {

// Two curves over one second, 2001 points: a 2 V sine at 50 Hz, a 0.5 V one
// at 200 Hz on a 1 V mean.
struct Vue {
    bool application = (assureApplication(), true);
    TMesures mesures = courbesDe(
        1, 2001, {0, 1}, [](double t) { return 2 * std::sin(2 * std::numbers::pi * 50 * t); },
        [](double t) { return 1 + 0.5 * std::sin(2 * std::numbers::pi * 200 * t); });
    TSpectresCourbes spectres;
    TDessinSpectre dessin;

    Vue()
    {
        spectres.calcule(mesures, {0, 2, 0, 2000, mesures.dtAX}, TFenetreSpectre::sommetPlat);
        dessin.spectres = &spectres;
        dessin.couleurs = {255, 255 * 256};
        dessin.noms = {"u[EA0_M]", "u[EA1_M]"};
        dessin.prepare(QSize(800, 500));
    }

    QImage image()
    {
        QImage i(800, 500, QImage::Format_RGB32);
        QPainter p(&i);
        dessin.dessine(p);
        return i;
    }
};

// The colour's pixels in column x of the graph.
int pixelsDeCouleur(const QImage& image, int x, QRgb couleur)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += (image.pixel(x, y) & RGB_MASK) == (couleur & RGB_MASK);
    return n;
}

// The highest pixel of the colour in columns x - 4 .. x + 4 (the image's
// height when there is none).
int hautDeCouleur(const QImage& image, int x, QRgb couleur)
{
    for (int y = 0; y < image.height(); ++y)
        for (int c = x - 4; c <= x + 4; ++c)
            if ((image.pixel(c, y) & RGB_MASK) == (couleur & RGB_MASK))
                return y;
    return image.height();
}

TEST(VueSpectre, AxesDeZeroALaMoitieDeLaFrequenceDEchantillonnage)
{
    Vue v;
    EXPECT_DOUBLE_EQ(v.spectres.grille().fe, 2000);
    EXPECT_DOUBLE_EQ(v.dessin.axeF().debut, 0);
    EXPECT_DOUBLE_EQ(v.dessin.axeF().fin, 1000);
    // 1000 Hz is written 1.00 kHz, as the program writes values.
    EXPECT_EQ(v.dessin.axeF().titre, "f (kHz)");
    EXPECT_DOUBLE_EQ(v.dessin.axeF().mult, 1000);
    // Volts: from 0 to a little above the 2 V line.
    EXPECT_DOUBLE_EQ(v.dessin.axeA().debut, 0);
    EXPECT_GE(v.dessin.axeA().fin, 2.0);
    EXPECT_LE(v.dessin.axeA().fin, 2.5);
    EXPECT_EQ(v.dessin.axeA().titre, "A (V)");
    v.dessin.vue.echelle = TEchelleAmplitude::decibels;
    v.dessin.prepare(QSize(800, 500));
    EXPECT_EQ(v.dessin.axeA().titre, "A (dB)");
    EXPECT_DOUBLE_EQ(v.dessin.axeA().fin, 10);   // 2 V is 6 dB
    EXPECT_DOUBLE_EQ(v.dessin.axeA().debut, -110);
}

TEST(VueSpectre, ChaqueRaieDansSaCouleurASaFrequence)
{
    Vue v;
    const QImage i = v.image();
    const QRgb rouge = qRgb(255, 0, 0), vert = qRgb(0, 255, 0);
    const int x50 = v.dessin.xDe(50), x200 = v.dessin.xDe(200), x600 = v.dessin.xDe(600);
    // Each line climbs to its amplitude at its frequency, in its colour.
    EXPECT_NEAR(hautDeCouleur(i, x50, rouge), v.dessin.yDe(2.0), 2);
    EXPECT_NEAR(hautDeCouleur(i, x200, vert), v.dessin.yDe(0.5), 2);
    EXPECT_GT(hautDeCouleur(i, x200, rouge), v.dessin.yDe(0.01));
    EXPECT_GT(hautDeCouleur(i, x50, vert), v.dessin.yDe(0.01));
    // Elsewhere the curves lie along 0 V.
    EXPECT_GT(hautDeCouleur(i, x600, rouge), v.dessin.yDe(0.01));
    EXPECT_LT(pixelsDeCouleur(i, x600, rouge) + pixelsDeCouleur(i, x600, vert), 5);
}

// The mean value's line at 0 Hz shows beside the graph's left frame, not
// only over it: the second curve's 1 V mean.
TEST(VueSpectre, LaMoyenneSeVoitA0Hz)
{
    Vue v;
    const QImage i = v.image();
    const QRgb vert = qRgb(0, 255, 0);
    const int x = v.dessin.xDe(0) + 1;
    int haut = i.height();
    for (int y = 0; y < i.height() && haut == i.height(); ++y)
        if ((i.pixel(x, y) & RGB_MASK) == (vert & RGB_MASK))
            haut = y;
    EXPECT_NEAR(haut, v.dessin.yDe(1.0), 2);
}

TEST(VueSpectre, LEcranGardeSonFondTantQueLesAxesRestent)
{
    // The screen's drawing, its background kept, is the picture's drawing,
    // also after the curves change under the same axes and after the axes
    // change.
    Vue v;
    auto ecran = [&] {
        QImage i(800, 500, QImage::Format_RGB32);
        QPainter p(&i);
        v.dessin.dessineEcran(p);
        return i;
    };
    EXPECT_EQ(ecran(), v.image());
    // Other samples, the same largest line: the axes stay.
    TEcritureMesures(v.mesures).echantillons(1)[7] += 0.01f;
    v.spectres.calcule(v.mesures, {0, 2, 0, 2000, v.mesures.dtAX}, TFenetreSpectre::sommetPlat);
    v.dessin.prepare(QSize(800, 500));
    EXPECT_EQ(ecran(), v.image());
    v.dessin.vue.zoomIndex = 2;
    v.dessin.prepare(QSize(800, 500));
    EXPECT_EQ(ecran(), v.image());
    v.dessin.vue.echelle = TEchelleAmplitude::decibels;
    v.dessin.prepare(QSize(800, 500));
    EXPECT_EQ(ecran(), v.image());
}

TEST(VueSpectre, LePointeurDesigneLaRaieLaPlusProche)
{
    Vue v;
    const int64_t k = 50; // 1 Hz per bin
    const auto p = v.dessin.pointeEn(v.dessin.xDe(50), v.dessin.yDe(2.0) + 2);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->courbe, 0);
    EXPECT_NEAR(double(p->raie), double(k), 2);
    EXPECT_EQ(v.dessin.textePoint({0, k}), "f = 50.0 Hz ; A = 2.00 V");
    // The second curve's line at 200 Hz, 0.5 V.
    const auto q = v.dessin.pointeEn(v.dessin.xDe(200), v.dessin.yDe(0.5));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->courbe, 1);
    // Far above every line: nothing.
    EXPECT_FALSE(v.dessin.pointeEn(v.dessin.xDe(600), v.dessin.yDe(1.5)));
    // Outside the graph: nothing.
    EXPECT_FALSE(v.dessin.pointeEn(2, 2));
}

TEST(VueSpectre, ZoomAutourDuMilieuEtDefilementBorne)
{
    Vue v;
    TVueSpectre& vue = v.dessin.vue;
    vue.zoomIndex = 3; // × 10
    vue.debut = 0.95;
    vue.borne();
    EXPECT_DOUBLE_EQ(vue.debut, 0.9);
    v.dessin.prepare(QSize(800, 500));
    EXPECT_NEAR(v.dessin.axeF().debut, 900, 1e-9);
    EXPECT_NEAR(v.dessin.axeF().fin, 1000, 1e-9);
    vue.debut = -1;
    vue.borne();
    EXPECT_DOUBLE_EQ(vue.debut, 0);
    vue.zoomIndex = 99;
    vue.borne();
    EXPECT_EQ(vue.zoomIndex, nbZoomsSpectre - 1);
}

TEST(VueSpectre, PasDeGraduation)
{
    struct Cas {
        double etendue;
        int pixels, minimum;
        double pas;
    };
    for (const Cas c : {Cas{1000, 800, 70, 100}, Cas{1000, 800, 40, 50}, Cas{2.2, 400, 28, 0.2},
                        Cas{120, 400, 28, 10}, Cas{0.003, 600, 70, 0.0005}}) {
        SCOPED_TRACE(c.etendue);
        EXPECT_NEAR(pasGraduation(c.etendue, c.pixels, c.minimum), c.pas, c.pas * 1e-9);
    }
}

TEST(VueSpectre, TextesCommeLesValeursDuProgramme)
{
    setSeparateurDecimal('.');
    EXPECT_EQ(texteFrequence(10), "10.0 Hz");
    EXPECT_EQ(texteFrequence(1500), "1.50 kHz");
    EXPECT_EQ(texteAmplitude(3.183, TEchelleAmplitude::volts), "3.18 V");
    EXPECT_EQ(texteAmplitude(0.0125, TEchelleAmplitude::volts), "12.5 mV");
    EXPECT_EQ(texteAmplitude(3.183, TEchelleAmplitude::decibels), "10.1 dB");
    EXPECT_EQ(texteAmplitude(0.001, TEchelleAmplitude::decibels), "-60.0 dB");
    // Rounding noise, not a measured amplitude.
    EXPECT_EQ(texteAmplitude(2e-9, TEchelleAmplitude::volts), "< 1.00 µV");
    EXPECT_EQ(texteAmplitude(2e-9, TEchelleAmplitude::decibels), "< -120.0 dB");
    EXPECT_EQ(texteAmplitude(0, TEchelleAmplitude::volts), "< 1.00 µV");
    EXPECT_EQ(textePourcent(33.3333), "33.3 %");
    EXPECT_EQ(textePourcent(100), "100 %");
    EXPECT_EQ(textePourcent(4.2), "4.20 %");
    EXPECT_EQ(textePourcent(0.001), "< 0.01 %");
    EXPECT_EQ(texteResolution({1000, 1000}), "Résolution : 1.00 Hz (durée analysée 1.00 s)");
    setSeparateurDecimal(',');
    EXPECT_EQ(textePourcent(33.3333), "33,3 %");
    setSeparateurDecimal('.');
}

TEST(VueSpectre, TableauEtTexteTabule)
{
    Vue v;
    TAnalyseHarmoniques a;
    v.spectres.harmoniques(v.mesures, 0, a);
    TModeleHarmoniques modele;
    modele.montre(a, TEchelleAmplitude::volts);
    ASSERT_EQ(modele.rowCount(), 10);
    EXPECT_EQ(modele.texte(0, TModeleHarmoniques::colFrequence).toStdString(), "50.0 Hz");
    EXPECT_EQ(modele.texte(0, TModeleHarmoniques::colAmplitude).toStdString(), "2.00 V");
    const QStringList lignes = modele.texteTabule().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lignes.size(), 11);
    EXPECT_EQ(lignes[0].toStdString(), "Rang\tFréquence\tAmplitude\tRelatif");
    EXPECT_EQ(lignes[1].toStdString(), "1\t50.0 Hz\t2.00 V\t100 %");
    EXPECT_EQ(lignes[2].split(QLatin1Char('\t'))[1].toStdString(), "100 Hz");
}

TEST(VueSpectre, ImagesPNGEtSVG)
{
    Vue v;
    const QImage i = imageSpectre(v.dessin);
    EXPECT_EQ(i.size(), QSize(1600, 1000));
    // The margins white for a report.
    EXPECT_EQ(i.pixel(2, 2) & RGB_MASK, qRgb(255, 255, 255) & RGB_MASK);
    const QByteArray png = octetsSpectre(v.dessin, TFormatGraphique::png);
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    const QByteArray svg = octetsSpectre(v.dessin, TFormatGraphique::svg);
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("#ff0000"));
    EXPECT_TRUE(svg.contains("#00ff00"));
}

} // namespace
