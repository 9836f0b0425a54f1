/*
 * Draws an XY plot into a QImage: the abscissa curve's samples give x, and each other curve with
 * samples is drawn against them, sample against sample of the same index within the cursor range.
 * setCourbes and setAbscisse recompute each axis's half-span in volts and re-clamp its centre.
 * zoom, defile and barre share zoomIndex_, centre_ and demi_, and xe, ye, ux and uy convert
 * between volts and pixels through echelle. redimensionne must come before drawing, since it
 * allocates the image and places the graph rectangle. pointe searches the paired samples near the
 * pointer and fills the two read-out strings.
 */
#include "display/EcranXY.h"

#include "display/Couleurs.h"
#include "display/TraceurLignesXY.h"
#include "model/ArrondiRapide.h"
#include "model/UniteBaseChaines.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Smallest spacing of two graduations, pixels.
constexpr int espaceMinX = 48;
constexpr int espaceMinY = 32;
// How far from the pointer a sample is found, pixels.
constexpr double distancePointage = 5;

// The 1-2-5 value at or above x (x > 0).
double serieAuDessus(double x)
{
    // p is the power of ten at or below x: for x = 0.37, log10 gives -0.43, floor -1, p = 0.1, and
    // the loop returns 0.5; the 1e-9 tolerance keeps an x of 2 plus rounding error at 2 rather
    // than 5.
    const double p = std::pow(10.0, std::floor(std::log10(x)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= x * (1 - 1e-9))
            return m * p;
    return 10 * p;
}

// A graduation's number: at most 4 significant digits, the user's
// decimal separator.
QString texteGraduation(double u)
{
    // Values this near zero print as 0 rather than in exponent form.
    if (std::fabs(u) < 1e-12)
        u = 0;
    QString t = QString::number(u, 'g', 4);
    if (separateurDecimal() != '.')
        t.replace(QLatin1Char('.'), QLatin1Char(separateurDecimal()));
    return t;
}

// The pixel of a coordinate, kept within what an int holds comfortably;
// without a library call, as it runs for every sample.
int pixel(double u)
{
    // The clamp keeps the cast to int defined for samples far outside the graph when zoomed in.
    return static_cast<int>(entierLePlusProche(std::min(std::max(u, -1e6), 1e6)));
}

std::string texteVolts(double u)
{
    return formatValeur(4, styleIngenieur, static_cast<long double>(u)) + "V";
}

} // namespace

TEcranXY::TEcranXY() : fond(clFondEcran)
{
    // Twelve pixels is the reference size that placeGraphe's factor k divides by.
    police.setPixelSize(12);
}

void TEcranXY::redimensionne(int largeur, int hauteur)
{
    // At least 40×40; placeGraphe then derives the graph rectangle from the new size, so it must
    // follow the allocation.
    image = QImage(std::max(largeur, 40), std::max(hauteur, 40), QImage::Format_RGB32);
    placeGraphe();
}

void TEcranXY::placeGraphe()
{
    // The margins follow the font, so that the picture drawn twice as
    // large for a report is this one doubled.
    const QFontMetrics fm(police);
    // With a 24-pixel font k is 2, so marge(10) gives 20 pixels.
    const double k = std::max(police.pixelSize(), 1) / 12.0;
    const auto marge = [k](int pixels) { return static_cast<int>(std::lround(pixels * k)); };
    // Room for a label as wide as "-00.00" plus a gap.
    const int gauche = fm.horizontalAdvance(QStringLiteral("-00.00")) + marge(10);
    const int haut = fm.height() + marge(8);
    // Two text rows below: the graduation numbers and the abscissa's title.
    const int bas = 2 * fm.height() + marge(10);
    // At least 10 pixels each way, even when the image is small.
    graphe_ = QRect(gauche, haut, std::max(image.width() - gauche - marge(12), 10),
                    std::max(image.height() - haut - bas, 10));
}

void TEcranXY::setCourbes(const TCourbesMontrees& courbes)
{
    courbes_ = courbes;
    // An abscissa index past the new list falls back to the first curve.
    if (abscisse_ >= static_cast<int>(courbes_.courbes.size()))
        abscisse_ = 0;
    calculeDemiEtendues();
}

void TEcranXY::setAbscisse(int c)
{
    // The upper bound is kept at 0 or above, because std::clamp needs low ≤ high; an empty list
    // gives 0.
    abscisse_ = std::clamp(c, 0, std::max(static_cast<int>(courbes_.courbes.size()) - 1, 0));
    calculeDemiEtendues();
}

int64_t TEcranXY::nbPointsApparies() const
{
    if (courbes_.courbes.empty())
        return 0;
    // Starts at the maximum so that the first curve sets it: lengths 1000 and 800 pair 800
    // samples.
    int64_t n = std::numeric_limits<int64_t>::max();
    for (const TCourbeMontree& c : courbes_.courbes)
        n = std::min(n, c.nbPoints);
    return n;
}

bool TEcranXY::longueursDifferentes() const
{
    // Each length is compared with the first; an empty list returns false.
    for (const TCourbeMontree& c : courbes_.courbes)
        if (c.nbPoints != courbes_.courbes.front().nbPoints)
            return true;
    return false;
}

std::string TEcranXY::noteLongueurs() const
{
    if (!longueursDifferentes())
        return {};
    return "courbes de longueurs différentes : la plus courte décide (" + std::to_string(nbPointsApparies()) +
           " points)";
}

// Each axis spans what its curves' axes span on the time screen, or else
// their largest sample rounded up to a 1-2-5 value.
void TEcranXY::calculeDemiEtendues()
{
    // Index 0 is the abscissa's axis, 1 the vertical axis shared by all other curves.
    double demi[2] = {0, 0};
    double extreme[2] = {0, 0};
    const int64_t n = nbPointsApparies();
    for (std::size_t c = 0; c < courbes_.courbes.size(); ++c) {
        const TCourbeMontree& courbe = courbes_.courbes[c];
        const int axe = static_cast<int>(c) == abscisse_ ? 0 : 1;
        demi[axe] = std::max(demi[axe], courbe.demiEtendue);
        // The same range for every curve, from the cursors and the paired count.
        const TPlagePoints plage = plageEntreCurseurs(courbes_.t0, courbes_.tFin, courbes_.dt, n);
        // Curves without samples add nothing to the extreme.
        for (int64_t k = plage.premier; courbe.v && k <= plage.dernier; ++k)
            extreme[axe] = std::max(extreme[axe], static_cast<double>(std::fabs(courbe.v[k])));
    }
    for (int axe : {0, 1}) {
        // A time-screen half-span wins; otherwise the peak is rounded up, so 3.2 V gives 5, and
        // with no samples the axis spans 1 V.
        if (demi[axe] > 0)
            demi_[axe] = demi[axe];
        else
            demi_[axe] = extreme[axe] > 0 ? serieAuDessus(extreme[axe]) : 1;
        // A step of 0 keeps the zoom index but re-clamps the centre to the new half-span.
        zoom(axe, 0);
    }
}

double TEcranXY::echelle(int axe) const
{
    const double taille = axe == 0 ? graphe_.width() : graphe_.height();
    // For a width of 600, demi 5 and a factor of 2: 600 / 10 × 2 = 120 pixels per volt.
    return taille / (2 * demi_[axe]) * TGeometrieEcran::coefsZoom[std::size_t(zoomIndex_[axe])];
}

double TEcranXY::xe(double u) const
{
    return graphe_.left() + graphe_.width() / 2.0 + (u - centre_[0]) * echelle(0);
}

double TEcranXY::ye(double u) const
{
    // Pixel rows grow downward, so the volts are subtracted.
    return graphe_.top() + graphe_.height() / 2.0 - (u - centre_[1]) * echelle(1);
}

double TEcranXY::ux(double x) const
{
    // ux and uy invert xe and ye.
    return centre_[0] + (x - graphe_.left() - graphe_.width() / 2.0) / echelle(0);
}

double TEcranXY::uy(double y) const
{
    return centre_[1] - (y - graphe_.top() - graphe_.height() / 2.0) / echelle(1);
}

void TEcranXY::zoom(int axe, int pas)
{
    const int dernier = static_cast<int>(TGeometrieEcran::coefsZoom.size()) - 1;
    zoomIndex_[axe] = std::clamp(zoomIndex_[axe] + pas, 0, dernier);
    // The middle stays where it was, within what the zoom leaves to see.
    const double marge = demi_[axe] * (1 - 1 / TGeometrieEcran::coefsZoom[std::size_t(zoomIndex_[axe])]);
    centre_[axe] = std::clamp(centre_[axe], -marge, marge);
}

void TEcranXY::defile(int axe, int position)
{
    const double marge = demi_[axe] * (1 - 1 / TGeometrieEcran::coefsZoom[std::size_t(zoomIndex_[axe])]);
    // Position 500 with a margin of 2.5 puts the centre at 1.25 V.
    const double part = std::clamp(position, -1000, 1000) / 1000.0;
    // The vertical bar's top shows the highest values.
    centre_[axe] = axe == 0 ? part * marge : -part * marge;
}

TBarreDefilement TEcranXY::barre(int axe) const
{
    TBarreDefilement b;
    b.Min = -1000;
    b.Max = 1000;
    b.LargeChange = 200;
    b.SmallChange = 20;
    const double marge = demi_[axe] * (1 - 1 / TGeometrieEcran::coefsZoom[std::size_t(zoomIndex_[axe])]);
    // At zoom index 0, or with no margin, the bar is disabled and its position is 0.
    b.Enabled = zoomIndex_[axe] > 0 && marge > 0;
    const double part = b.Enabled ? centre_[axe] / marge : 0;
    // Inverts defile, so the position given there comes back, within rounding.
    b.Position = static_cast<int>(std::lround((axe == 0 ? part : -part) * 1000));
    return b;
}

TBoutonsZoom TEcranXY::boutonsZoom() const
{
    const int dernier = static_cast<int>(TGeometrieEcran::coefsZoom.size()) - 1;
    // For each axis in turn: whether the index can still rise, then whether it can fall.
    return {zoomIndex_[0] < dernier, zoomIndex_[0] > 0, zoomIndex_[1] < dernier, zoomIndex_[1] > 0};
}

void TEcranXY::dessine()
{
    // Nothing is drawn before redimensionne has allocated the image.
    if (image.isNull())
        return;
    image.fill(qcouleur(fond));
    {
        QPainter p(&image);
        p.fillRect(graphe_, Qt::white);
        dessineGraduations(p);
    }
    dessineCourbes();
    QPainter p(&image);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::NoBrush);
    // Shrinking by one keeps the one-pixel outline inside graphe_.
    p.drawRect(graphe_.adjusted(0, 0, -1, -1));
}

void TEcranXY::dessineGraduations(QPainter& p) const
{
    p.setFont(police);
    const QFontMetrics fm(police);
    const QPen grille(QColor(170, 170, 170), 1, Qt::DotLine);
    const QPen zero(QColor(110, 110, 110), 1, Qt::SolidLine);
    for (int axe : {0, 1}) {
        const double ech = echelle(axe);
        // The step is the smallest 1-2-5 value in volts spanning the minimum spacing: at 120 px/V,
        // 48 / 120 = 0.4 gives 0.5 V.
        const double pas = serieAuDessus((axe == 0 ? espaceMinX : espaceMinY) / ech);
        const double bas = axe == 0 ? ux(graphe_.left()) : uy(graphe_.bottom());
        const double haut = axe == 0 ? ux(graphe_.right()) : uy(graphe_.top());
        // n runs from the first multiple of the step at or above the low edge to the last at or
        // below the high edge; the tolerances keep graduations lying exactly on an edge.
        for (auto n = static_cast<int64_t>(std::ceil(bas / pas - 1e-9)); n * pas <= haut + 1e-9 * pas; ++n) {
            const double u = static_cast<double>(n) * pas;
            const QString texte = texteGraduation(u);
            p.setPen(n == 0 ? zero : grille);
            if (axe == 0) {
                const int x = pixel(xe(u));
                p.drawLine(x, graphe_.top(), x, graphe_.bottom());
                p.setPen(Qt::black);
                p.drawText(x - fm.horizontalAdvance(texte) / 2, graphe_.bottom() + 4 + fm.ascent(), texte);
            } else {
                const int y = pixel(ye(u));
                p.drawLine(graphe_.left(), y, graphe_.right(), y);
                p.setPen(Qt::black);
                // Labels sit right-aligned left of the graph, roughly centred on their line.
                p.drawText(graphe_.left() - 4 - fm.horizontalAdvance(texte), y + fm.ascent() / 2 - 1, texte);
            }
        }
    }
    // The axes' titles: the abscissa's name under the graph, "y" above.
    p.setPen(Qt::black);
    QString titreX = QStringLiteral("x (V)");
    // With no curves the title stays "x (V)".
    if (abscisse_ < static_cast<int>(courbes_.courbes.size()))
        titreX = QString::fromStdString(sansCrochets(courbes_.courbes[std::size_t(abscisse_)].nom)) +
                 QStringLiteral(" (V)");
    p.drawText(graphe_.right() - fm.horizontalAdvance(titreX), graphe_.bottom() + 6 + fm.height() + fm.ascent(), titreX);
    p.drawText(2, fm.ascent() + 2, QStringLiteral("y (V)"));
}

void TEcranXY::dessineCourbes()
{
    // Needs the abscissa and at least one other curve.
    if (courbes_.courbes.size() < 2)
        return;
    const TCourbeMontree& abscisse = courbes_.courbes[std::size_t(abscisse_)];
    const TPlagePoints plage = plageEntreCurseurs(courbes_.t0, courbes_.tFin, courbes_.dt, nbPointsApparies());
    if (!abscisse.v || plage.nombre() == 0)
        return;
    // x = ax + bx × u, y = ay + by × u, the pixels' centres on integers.
    const double bx = echelle(0), ax = xe(0) - 0.5;
    const double by = -echelle(1), ay = ye(0) - 0.5;
    // The abscissa's pixels, once for every curve (kept between drawings).
    const auto n = static_cast<std::size_t>(plage.nombre());
    // The vector keeps its storage between drawings.
    pixelsX_.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        pixelsX_[i] = pixel(ax + bx * abscisse.v[plage.premier + int64_t(i)]);
    for (std::size_t c = 0; c < courbes_.courbes.size(); ++c) {
        const TCourbeMontree& courbe = courbes_.courbes[c];
        if (static_cast<int>(c) == abscisse_ || !courbe.v)
            continue;
        // One tracer per curve, limited to the inside of the frame.
        TTraceurLignesXY traceur(image, graphe_.adjusted(1, 1, -1, -1), qrgbDe(courbe.couleur));
        const float* vy = courbe.v + plage.premier;
        int xp = pixelsX_[0];
        int yp = pixel(ay + by * vy[0]);
        // The first sample is drawn alone, so that a curve whose pixel never changes still shows.
        traceur.point(xp, yp);
        // Samples falling on the pixel of the one before add nothing: one
        // segment per change of pixel.
        for (std::size_t i = 1; i < n; ++i) {
            const int x = pixelsX_[i];
            const int y = pixel(ay + by * vy[i]);
            if (x == xp && y == yp)
                continue;
            traceur.ligne(xp, yp, x, y);
            xp = x;
            yp = y;
        }
    }
}

bool TEcranXY::pointe(int x, int y)
{
    // Cleared on each call, so an old read-out never remains.
    EditSerieP.clear();
    EditPointP.clear();
    const TPlagePoints plage = plageEntreCurseurs(courbes_.t0, courbes_.tFin, courbes_.dt, nbPointsApparies());
    bool trouve = false;
    if (courbes_.courbes.size() >= 2 && graphe_.contains(x, y) && plage.nombre() > 0) {
        const TCourbeMontree& abscisse = courbes_.courbes[std::size_t(abscisse_)];
        // 25 px² plus a hair, so a sample exactly 5 pixels away counts.
        double meilleure = distancePointage * distancePointage + 1e-9;
        std::size_t courbeP = 0;
        int64_t pointP = -1;
        // The pointer's neighbourhood in volts: only samples inside are measured.
        const double u1 = ux(x - distancePointage), u2 = ux(x + distancePointage);
        for (std::size_t c = 0; c < courbes_.courbes.size(); ++c) {
            const TCourbeMontree& courbe = courbes_.courbes[c];
            if (static_cast<int>(c) == abscisse_ || !courbe.v || !abscisse.v)
                continue;
            for (int64_t k = plage.premier; k <= plage.dernier; ++k) {
                const double u = abscisse.v[k];
                if (u < u1 || u > u2)
                    continue;
                const double dx = xe(u) - x, dy = ye(courbe.v[k]) - y;
                const double d = dx * dx + dy * dy;
                // A later curve wins when as near.
                if (d <= meilleure) {
                    meilleure = d;
                    courbeP = c;
                    pointP = k;
                }
            }
        }
        // pointP stays -1 when no sample was near enough.
        if (pointP >= 0) {
            trouve = true;
            const TCourbeMontree& courbe = courbes_.courbes[courbeP];
            EditSerieP = sansCrochets(courbe.nom);
            EditPointP = "n° " + std::to_string(pointP) + "   x = " + texteVolts(abscisse.v[pointP]) +
                         "   y = " + texteVolts(courbe.v[pointP]);
        }
    }
    if (!trouve)
        EditPointP = noteLongueurs();
    return trouve;
}
