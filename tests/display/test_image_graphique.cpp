// The graph as a picture: the PNG read back (twice the screen's size, white
// where the screen is grey, the curves' colours where the curves are), the
// SVG parsed (one path per curve, inside the graph, the axes' labels as
// texts), and during a run the frame last shown.
#include "Fixtures.h"
#include "display/Ecran.h"
#include "display/ImageGraphique.h"
#include "display/ParametresTemps.h"
#include "export/EcritureSure.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

struct ImageGraphique : ::testing::Test {
    TVueCentrale vue;
    TMesures mesures;
    TEcran ecran;
    TGeometrieEcran& g = ecran.geometrie;

    void SetUp() override { assureApplication(); }

    // Two curves on two axes (10 V and 1 V calibres), after a run.
    void monte(int64_t nbPts)
    {
        vue = vueSP5({{0, 0}, {1, 2}}, 1, nbPts);
        mesures = courbesDe(1, nbPts, {0, 2}, [](double t) { return 5 * std::sin(2 * pi * t); },
                            [](double t) { return 0.6 * std::cos(6 * pi * t); });
        ecran.setVue(vue);
        ecran.setMesures(&mesures);
        etatGeneral(g, 2);
        mesures.t0 = 0;
        mesures.tFin = vue.base.duree;
        ecran.redimensionnementEcran(700, 450);
        while (g.ZoomIndexV > 0)
            ecran.zoomVertical(-1);
    }

    QRgb couleur(int i) const { return qrgbDe(mesures.voiesMesurees()[i].clVM); }
    // The curves' region in screen pixels.
    QRect graphe() const { return ecran.dessin.rgnCourbes(); }
};

// Looks for colour c in the (2*rayon+1)-pixel square around (x, y), skipping pixels outside the
// image and ignoring alpha.
bool couleurPres(const QImage& image, int x, int y, int rayon, QRgb c)
{
    for (int yy = y - rayon; yy <= y + rayon; ++yy)
        for (int xx = x - rayon; xx <= x + rayon; ++xx)
            if (image.valid(xx, yy) && (image.pixel(xx, yy) & RGB_MASK) == (c & RGB_MASK))
                return true;
    return false;
}

// Counts pixels of colour c, leaving out those inside horsDe. The default empty rectangle contains
// no point, so it excludes nothing.
int nbPixels(const QImage& image, QRgb c, const QRect& horsDe = QRect())
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & RGB_MASK) == (c & RGB_MASK) && !horsDe.contains(x, y))
                ++n;
    return n;
}

struct Style {
    int64_t nbPts;
    int modeDessinVM;
    int cheminsParCourbe; // style 2: the line and the crosses
};
// 20001, 401 and 41 points give drawing styles 0, 1 and 2 on this screen.
const Style styles[] = {{20001, 0, 1}, {401, 1, 1}, {41, 2, 2}};

TEST_F(ImageGraphique, LePNGEstLEcranEnDoubleSurFondBlanc)
{
    for (const Style& s : styles) {
        SCOPED_TRACE(s.nbPts);
        monte(s.nbPts);
        ASSERT_EQ(g.modeDessinVM, s.modeDessinVM);
        const QImage image = QImage::fromData(pngGraphique(ecran), "PNG");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), 2 * ecran.iEcranX.size());
        // dotsPerMeterX times 0.0254 converts dots per metre into dots per inch.
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, resolutionGraphique, 1);

        // The screen's grey margins are white in the picture (a few pixels of
        // the labels' smoothed edges may be that grey).
        ASSERT_GT(nbPixels(ecran.iEcranX, qrgbDe(clFondEcran)), 20000);
        EXPECT_LT(nbPixels(image, qrgbDe(clFondEcran)), 100);
        EXPECT_EQ(image.pixel(6, image.height() - 6) & RGB_MASK, 0xFFFFFFu);

        // Each sample is drawn in its curve's colour where the screen puts it
        // (away from the cursors' lines and where the curves cross).
        const int64_t pas = std::max<int64_t>(s.nbPts / 97, 1);
        int verifies = 0;
        for (int i = 0; i < 2; ++i)
            for (int64_t k = 0; k < s.nbPts; k += pas) {
                const int x = g.xe(k * mesures.dtAX);
                const int y = g.ye(g.etatsCourbes()[i].ech, mesures.tv2()[i][k]);
                const int yAutre = g.ye(g.etatsCourbes()[1 - i].ech, mesures.tv2()[1 - i][k]);
                // Skips samples within 4 pixels of either cursor's line or within 8 pixels of the
                // other curve, where another colour may be on top.
                if (std::abs(x - g.xeT0X) < 4 || std::abs(x - g.xetFX) < 4 || std::abs(y - yAutre) < 8)
                    continue;
                ++verifies;
                // Screen coordinates are doubled to find the sample in the picture.
                EXPECT_TRUE(couleurPres(image, 2 * x, 2 * y, 3, couleur(i))) << "courbe " << i << " k " << k;
            }
        EXPECT_GT(verifies, 50);
        // Nothing of the curves outside the graph.
        const QRect zone(2 * graphe().topLeft(), 2 * graphe().size());
        for (int i = 0; i < 2; ++i) {
            EXPECT_GT(nbPixels(image, couleur(i)), 100);
            EXPECT_EQ(nbPixels(image, couleur(i), zone), 0);
        }
    }
}

// Two vertical zoom steps push the curves past the graph's edges, which must clip them.
TEST_F(ImageGraphique, LesCourbesZoomeesRestentDansLeGrapheDuPNG)
{
    monte(20001);
    ecran.zoomVertical(1);
    ecran.zoomVertical(1);
    ASSERT_GT(g.zoomV, 1);
    const QImage image = imageGraphique(ecran);
    const QRect zone(2 * graphe().topLeft(), 2 * graphe().size());
    EXPECT_GT(nbPixels(image, couleur(0)), 100);
    EXPECT_EQ(nbPixels(image, couleur(0), zone), 0);
}

// The SVG's paths by stroke colour (the generator puts the pen on the group
// around each path), and its texts.
struct ContenuSVG {
    QString viewBox;
    // The key is the stroke inherited from the nearest ancestor that sets one, or the empty string
    // when none does.
    std::map<QString, std::vector<QString>> chemins; // stroke colour → the paths' "d"
    std::set<QString> textes;
    bool erreur = false;
};

ContenuSVG litSVG(const QByteArray& octets)
{
    ContenuSVG c;
    QXmlStreamReader xml(octets);
    // A stack of inherited strokes: each start element pushes its own stroke or its parent's, and
    // each end element pops it, so a path takes the stroke of its enclosing group.
    std::vector<QString> traits{QString()};
    QString texte;
    bool dansTexte = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            QString trait = a.hasAttribute(QStringLiteral("stroke")) ? a.value(QStringLiteral("stroke")).toString()
                                                                       : traits.back();
            traits.push_back(trait);
            if (xml.name() == QLatin1String("svg"))
                c.viewBox = a.value(QStringLiteral("viewBox")).toString();
            else if (xml.name() == QLatin1String("path"))
                c.chemins[trait].push_back(a.value(QStringLiteral("d")).toString());
            else if (xml.name() == QLatin1String("text")) {
                dansTexte = true;
                texte.clear();
            }
        } else if (xml.isCharacters() && dansTexte) {
            // Characters of elements nested inside a text are added to that text too.
            texte += xml.text();
        } else if (xml.isEndElement()) {
            traits.pop_back();
            if (xml.name() == QLatin1String("text")) {
                dansTexte = false;
                c.textes.insert(texte.trimmed());
            }
        }
    }
    c.erreur = xml.hasError();
    return c;
}

// Pulls every number out of a path's "d" in order and pairs them as x, y, ignoring command
// letters. "M10 20L30.5 40" gives (10,20) and (30.5,40), and an odd last number is dropped.
std::vector<QPointF> points(const QString& d)
{
    std::vector<QPointF> p;
    static const QRegularExpression nombre(QStringLiteral("-?[0-9]+(\\.[0-9]+)?(e-?[0-9]+)?"));
    std::vector<double> v;
    for (auto it = nombre.globalMatch(d); it.hasNext();)
        v.push_back(it.next().captured(0).toDouble());
    for (std::size_t i = 0; i + 1 < v.size(); i += 2)
        p.emplace_back(v[i], v[i + 1]);
    return p;
}

QString nomCouleur(QRgb c)
{
    // QColor::name gives "#rrggbb" in lower case, the form the stroke is compared with.
    return QColor(c).name();
}

TEST_F(ImageGraphique, LeSVGAUnCheminParCourbeEtSesLibellesEnTexte)
{
    for (const Style& s : styles) {
        for (int zoom : {0, 2}) {
            SCOPED_TRACE(QStringLiteral("%1 points, zoom %2").arg(s.nbPts).arg(zoom).toStdString());
            monte(s.nbPts);
            for (int z = 0; z < zoom; ++z)
                ecran.zoomVertical(1);
            const ContenuSVG svg = litSVG(svgGraphique(ecran));
            ASSERT_FALSE(svg.erreur);
            EXPECT_EQ(svg.viewBox, QStringLiteral("0 0 %1 %2").arg(g.larT).arg(g.hauT));
            // The graph is widened slightly so that points on its right or bottom border still
            // pass.
            const QRectF zone = QRectF(graphe()).adjusted(-0.01, -0.01, 1.01, 1.01);
            for (int i = 0; i < 2; ++i) {
                const auto trouve = svg.chemins.find(nomCouleur(couleur(i)));
                ASSERT_NE(trouve, svg.chemins.end()) << "courbe " << i;
                ASSERT_EQ(trouve->second.size(), std::size_t(s.cheminsParCourbe)) << "courbe " << i;
                std::size_t nb = 0;
                for (const QString& d : trouve->second)
                    for (const QPointF& p : points(d)) {
                        ++nb;
                        EXPECT_TRUE(zone.contains(p)) << "courbe " << i << " " << p.x() << "," << p.y();
                    }
                // Unzoomed, at least min(nbPts, 300) points are expected. After two zoom steps at
                // least 10 must remain inside.
                EXPECT_GE(nb, zoom == 0 ? std::size_t(std::min<int64_t>(s.nbPts, 300)) : std::size_t(10));
            }
            // The axes' graduations and the unit are texts.
            EXPECT_TRUE(svg.textes.count(QStringLiteral("(V)")));
            for (int a = 0; a < g.nbAxes; ++a)
                for (int n = g.nGradV11[a]; n <= g.nGradV12[a]; ++n) {
                    const float valeur = n * g.sepR[a];
                    // Positive graduations carry a "+" sign, zero and negative ones none.
                    const QString attendu =
                        QString::fromStdString((valeur > 0 ? "+" : "") + texteGeneral(valeur, 6));
                    EXPECT_TRUE(svg.textes.count(attendu)) << attendu.toStdString();
                }
            for (int n = g.nGradH1; n <= g.nGradH2; ++n) {
                // Time labels are the graduation's value divided by the axis multiplier.
                const QString attendu = QString::fromStdString(texteGeneral(n * g.sepRt / g.axeT.mult, 4));
                EXPECT_TRUE(svg.textes.count(attendu)) << attendu.toStdString();
            }
        }
    }
}

TEST_F(ImageGraphique, PendantUnRunLaCopieEstLaTrameDerniereMontree)
{
    monte(20001);
    const QImage montre = ecran.iEcranX.copy();
    // The permanent mode goes on: the next frame overwrites the arrays
    // before it is shown.
    etatGeneral(g, 5);
    {
        TEcritureMesures ecriture(mesures);
        for (auto& courbe : ecriture.courbes())
            std::fill(courbe.begin(), courbe.end(), 0.0f);
    }
    // The arrays now hold zeros, so a matching picture can only come from the frame already shown.
    const QImage image = imageGraphique(ecran);
    ASSERT_EQ(image.size(), 2 * montre.size());
    int differences = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Each screen pixel covers a 2×2 block of the picture, and the screen's grey becomes
            // white.
            QRgb attendu = montre.pixel(x / 2, y / 2) & RGB_MASK;
            if (attendu == (qrgbDe(clFondEcran) & RGB_MASK))
                attendu = 0xFFFFFF;
            differences += (image.pixel(x, y) & RGB_MASK) != attendu;
        }
    EXPECT_EQ(differences, 0);
    // Guards against a blank picture, which would trivially match nothing but the background.
    EXPECT_GT(nbPixels(image, couleur(0)), 100);
}

TEST_F(ImageGraphique, LEcritureRelitCeQuiEstEcritOuSignaleLEchec)
{
    monte(401);
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString png = dossier.filePath(QStringLiteral("graphique.png"));
    const QString svg = dossier.filePath(QStringLiteral("graphique.svg"));
    // ecritOctetsSur returns true after writing, and both files are read back below.
    ASSERT_TRUE(ecritOctetsSur(png, octetsGraphique(ecran, TFormatGraphique::png)));
    ASSERT_TRUE(ecritOctetsSur(svg, octetsGraphique(ecran, TFormatGraphique::svg)));
    EXPECT_EQ(QImage(png, "PNG").size(), 2 * ecran.iEcranX.size());
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(litSVG(f.readAll()).chemins.count(nomCouleur(couleur(1))), 1u);
    // Only the two pictures: the temporary file was renamed.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files).size(), 2);

    QString erreur;
    const QString impossible = dossier.filePath(QStringLiteral("absent/graphique.png"));
    // A path in a missing folder must fail, fill the error text and leave no file.
    EXPECT_FALSE(ecritOctetsSur(impossible, octetsGraphique(ecran, TFormatGraphique::png), &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_FALSE(QFile::exists(impossible));
}

} // namespace
