// The XY view drawn on its picture: a curve against itself is the diagonal,
// two sines in quadrature a circle, curves of unequal lengths paired up to
// the shorter; the pointed sample's read-out; zoom and scrolling.
#include "display/Couleurs.h"
#include "display/EcranXY.h"
#include "display/ImageGraphiqueXY.h"
#include "model/UniteBaseChaines.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Made once and never destroyed: the clipboard and the fonts outlive the
// tests.
void application()
{
    static int argc = 1;
    static char nom[] = "test";
    static char* argv[] = {nom, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

constexpr double pi = std::numbers::pi;
constexpr TColor rouge = 0x0000FF;
constexpr TColor bleu = 0xFF0000;

std::vector<float> echantillons(int64_t n, const std::function<double(int64_t)>& f)
{
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int64_t k = 0; k < n; ++k)
        v[std::size_t(k)] = static_cast<float>(f(k));
    return v;
}

TCourbeMontree courbe(const char* nom, const std::vector<float>& v, TColor couleur, double demi)
{
    TCourbeMontree c;
    c.nom = nom;
    c.unite = "V";
    c.couleur = couleur;
    c.v = v.data();
    c.nbPoints = static_cast<int64_t>(v.size());
    c.demiEtendue = demi;
    return c;
}

TCourbesMontrees courbes(std::vector<TCourbeMontree> liste, double dt, double duree)
{
    TCourbesMontrees c;
    c.courbes = std::move(liste);
    c.dt = dt;
    c.t0 = 0;
    c.tFin = duree;
    return c;
}

// The pixels of a colour inside the graph, at their centres.
std::vector<QPointF> pixels(const TEcranXY& xy, TColor couleur)
{
    std::vector<QPointF> p;
    const QRect g = xy.rectGraphe();
    const QRgb c = qrgbDe(couleur);
    for (int y = g.top(); y <= g.bottom(); ++y)
        for (int x = g.left(); x <= g.right(); ++x)
            if (xy.image.pixel(x, y) == c)
                p.emplace_back(x + 0.5, y + 0.5);
    return p;
}

class EcranXY : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        setSeparateurDecimal('.');
        xy.redimensionne(640, 480);
    }
    TEcranXY xy;
};

TEST_F(EcranXY, uneCourbeContreElleMemeEstLaDiagonale)
{
    const auto v = echantillons(2001, [](int64_t k) { return 4 * std::sin(2 * pi * k / 400.0); });
    xy.setCourbes(courbes({courbe("u[EA0]", v, rouge, 5), courbe("u[EA0]b", v, bleu, 5)}, 1e-4, 0.2));
    xy.setAbscisse(0);
    xy.dessine();
    const auto p = pixels(xy, bleu);
    ASSERT_GT(p.size(), 100u);
    double xMin = 1e9, xMax = -1e9;
    for (const QPointF& q : p) {
        // On the line y = x, in volts, within a pixel and a half.
        const double ecart = std::fabs(xy.ux(q.x()) - xy.uy(q.y()));
        EXPECT_LE(ecart, 1.5 / std::min(xy.xe(1) - xy.xe(0), xy.ye(0) - xy.ye(1))) << q.x() << ", " << q.y();
        xMin = std::min(xMin, q.x());
        xMax = std::max(xMax, q.x());
    }
    // From -4 V to 4 V.
    EXPECT_NEAR(xMin, xy.xe(-4), 2);
    EXPECT_NEAR(xMax, xy.xe(4), 2);
    // The abscissa itself is not drawn.
    EXPECT_TRUE(pixels(xy, rouge).empty());
}

TEST_F(EcranXY, deuxSinusEnQuadratureFontUnCercle)
{
    const auto x = echantillons(5001, [](int64_t k) { return 3 * std::cos(2 * pi * k / 1000.0); });
    const auto y = echantillons(5001, [](int64_t k) { return 3 * std::sin(2 * pi * k / 1000.0); });
    xy.setCourbes(courbes({courbe("u[EA0]", x, rouge, 5), courbe("u[EA1]", y, bleu, 5)}, 1e-4, 0.5));
    xy.dessine();
    const auto p = pixels(xy, bleu);
    ASSERT_GT(p.size(), 200u);
    const double rx = xy.xe(3) - xy.xe(0), ry = xy.ye(0) - xy.ye(3);
    int octants[8] = {};
    for (const QPointF& q : p) {
        const double dx = (q.x() - xy.xe(0)) / rx, dy = (xy.ye(0) - q.y()) / ry;
        // On the ellipse the two scales make of the circle, within 1.5 pixels.
        EXPECT_NEAR(std::hypot(dx, dy), 1, 1.5 / std::min(rx, ry)) << q.x() << ", " << q.y();
        const double angle = std::atan2(dy, dx) + pi;
        ++octants[std::min(static_cast<int>(angle / (pi / 4)), 7)];
    }
    // Closed all round.
    for (int o : octants)
        EXPECT_GT(o, static_cast<int>(p.size()) / 12);
}

TEST_F(EcranXY, laCourbeLaPlusCourteDecide)
{
    // x from -1 to 1 over 1000 samples; y = x on its first 500 only.
    const auto x = echantillons(1000, [](int64_t k) { return -1 + 2 * k / 999.0; });
    std::vector<float> y(x.begin(), x.begin() + 500);
    xy.setCourbes(courbes({courbe("u[EA0]", x, rouge, 1), courbe("u[EA1]", y, bleu, 1)}, 1e-3, 1));
    xy.dessine();
    EXPECT_EQ(xy.nbPointsApparies(), 500);
    const auto p = pixels(xy, bleu);
    ASSERT_FALSE(p.empty());
    for (const QPointF& q : p)
        EXPECT_LE(xy.ux(q.x()), 0.01) << q.x();
    EXPECT_NE(xy.noteLongueurs().find("la plus courte"), std::string::npos);
    EXPECT_NE(xy.noteLongueurs().find("500 points"), std::string::npos);
    // Nothing pointed: the read-out states it.
    EXPECT_FALSE(xy.pointe(1, 1));
    EXPECT_EQ(xy.EditPointP, xy.noteLongueurs());
    // Equal lengths: no note.
    xy.setCourbes(courbes({courbe("u[EA0]", x, rouge, 1), courbe("u[EA1]", x, bleu, 1)}, 1e-3, 1));
    EXPECT_TRUE(xy.noteLongueurs().empty());
}

TEST_F(EcranXY, litLeNumeroEtLesDeuxValeursDuPointPointe)
{
    const auto x = echantillons(101, [](int64_t k) { return -2 + 0.04 * k; });
    const auto y = echantillons(101, [](int64_t k) { return 0.5 * (-2 + 0.04 * k); });
    xy.setCourbes(courbes({courbe("u[EA0]", x, rouge, 2.5), courbe("u[EA1]", y, bleu, 2.5)}, 1e-3, 0.1));
    xy.dessine();
    // Sample 75: x = 1 V, y = 0.5 V.
    ASSERT_TRUE(xy.pointe(static_cast<int>(xy.xe(1)), static_cast<int>(xy.ye(0.5))));
    EXPECT_EQ(xy.EditSerieP, "uEA1");
    EXPECT_EQ(xy.EditPointP, "n° 75   x = 1.000 V   y = 500.0 mV");
    // Far from the line: nothing.
    EXPECT_FALSE(xy.pointe(static_cast<int>(xy.xe(-1)), static_cast<int>(xy.ye(1.5))));
    EXPECT_TRUE(xy.EditPointP.empty());
}

TEST_F(EcranXY, zoomEtDefilementSurChaqueAxe)
{
    const auto x = echantillons(11, [](int64_t k) { return k * 0.1; });
    xy.setCourbes(courbes({courbe("a", x, rouge, 5), courbe("b", x, bleu, 10)}, 1e-3, 0.01));
    const double ex = xy.xe(1) - xy.xe(0), ey = xy.ye(0) - xy.ye(1);
    EXPECT_NEAR(ex, xy.rectGraphe().width() / 10.0, 1e-9);
    EXPECT_NEAR(ey, xy.rectGraphe().height() / 20.0, 1e-9);
    EXPECT_FALSE(xy.barre(0).Enabled);
    xy.zoom(0, 2); // × 5
    EXPECT_NEAR(xy.xe(1) - xy.xe(0), 5 * ex, 1e-9);
    EXPECT_NEAR(xy.ye(0) - xy.ye(1), ey, 1e-9);
    ASSERT_TRUE(xy.barre(0).Enabled);
    // The bar at its right end: the graph's right edge at 5 V.
    xy.defile(0, 1000);
    EXPECT_NEAR(xy.ux(xy.rectGraphe().left() + xy.rectGraphe().width()), 5, 1e-9);
    EXPECT_EQ(xy.barre(0).Position, 1000);
    // Zoomed out, the middle comes back.
    xy.zoom(0, -6);
    EXPECT_NEAR(xy.ux(xy.rectGraphe().left() + xy.rectGraphe().width() / 2.0), 0, 1e-9);
    EXPECT_FALSE(xy.boutonsZoom().moinsH);
    EXPECT_TRUE(xy.boutonsZoom().plusH);
}

// The XY view as a file for a report: a PNG twice its size on white with
// the figure in it, or an SVG document of its size.
TEST_F(EcranXY, imageEnPNGEtEnSVG)
{
    const auto x = echantillons(2001, [](int64_t k) { return 3 * std::cos(2 * pi * k / 1000.0); });
    const auto y = echantillons(2001, [](int64_t k) { return 3 * std::sin(2 * pi * k / 1000.0); });
    xy.setCourbes(courbes({courbe("u[EA0]", x, rouge, 5), courbe("u[EA1]", y, bleu, 5)}, 1e-4, 0.2));
    xy.dessine();
    QImage png;
    ASSERT_TRUE(png.loadFromData(octetsGraphiqueXY(xy, TFormatGraphique::png), "PNG"));
    ASSERT_EQ(png.size(), 2 * xy.image.size());
    EXPECT_EQ(png.pixel(1, 1), qRgb(255, 255, 255));
    // The circle drawn again twice as large: its extent doubles.
    const auto etendue = [](const QImage& image) {
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qrgbDe(bleu))
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    const QRect ecran = etendue(xy.image), double_ = etendue(png);
    ASSERT_FALSE(double_.isEmpty());
    EXPECT_NEAR(double_.width(), 2 * ecran.width(), 6);
    EXPECT_NEAR(double_.height(), 2 * ecran.height(), 6);
    const QByteArray svg = octetsGraphiqueXY(xy, TFormatGraphique::svg);
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 640 480\"")) << svg.left(400).toStdString();
}

} // namespace
