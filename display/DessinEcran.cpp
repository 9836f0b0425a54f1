/*
 * Draws the measuring screen: background, vertical axes with their grid and labels, the time axis,
 * the curves in three styles (vertical columns, lines, crosses), the time and measuring cursors,
 * the pretrigger line, and the legend and interval pixmaps. Each routine has a QImage overload
 * that opens a painter and a QPainter overload that does the work inside a TEtatPeintre, so one
 * painter can draw a whole picture. On a screen image without a painter transform, columns are
 * written as pixels or, while enregistrement_ is set by rassembleCourbesVM, recorded into bands.
 * On any other device each curve becomes one path, cut to the graph area by hand when the SVG
 * engine keeps no clipping. All routines read the shared geometry g; dessineCourbesVM and
 * dessineCurseursT also write into it (nbPPP, xst0, xstF), and each curve keeps a cached column
 * envelope.
 */
#include "display/DessinEcran.h"

#include "display/Couleurs.h"
#include "display/EcritAvecExposant.h"
#include "display/MinMaxEchantillons.h"
#include "display/TraceurPixels.h"
#include "model/ArrondiRapide.h"
#include "model/UniteBaseChaines.h"
#include "model/UniteBaseCouleurs.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <optional>

namespace {

const QColor grisQuadrillage(128, 128, 128);
const QColor vertCurseurs(0, 128, 0);
const QColor rougeMesures(255, 0, 0);
// The grey 128,128,128 packed into one integer, each byte 128, for the TColor arguments of
// ecritAvecExposant.
constexpr int clGris = 128 + 256 * 128 + 65536 * 128;

// The image under the painter when its pixels are written straight (no
// scale of the painter's own): one of the screen's images, whose device
// pixel ratio tells how many of its pixels make one of the screen's.
QImage* imageDirecte(QPainter& p)
{
    // A null device, a device that is not an image, or a painter that already has a world
    // transform all give nullptr. After dessineEnPixelsImage has set its scale, this returns
    // nullptr, so a caller must read the ratio first.
    QPaintDevice* d = p.device();
    if (!d || d->devType() != QInternal::Image || !p.transform().isIdentity())
        return nullptr;
    return static_cast<QImage*>(d);
}

// That ratio, 1 on any other device (a picture at another scale, a vector
// picture: there the screen's pixels are the unit).
double ratioImage(QPainter& p)
{
    const QImage* image = imageDirecte(p);
    return image ? image->devicePixelRatio() : 1.0;
}

// A pen `largeur` pixels wide. On a screen image finer than the screen's
// pixels a line stays that many of the image's own pixels wide, as thin as
// the display can show it, instead of growing with the ratio.
QPen stylo(QPainter& peintre, const QColor& c, int largeur = 1, Qt::PenStyle style = Qt::SolidLine)
{
    QPen p(c);
    p.setWidth(largeur);
    p.setStyle(style);
    // A cosmetic pen keeps its width in device pixels whatever the transform. At ratio 2 a width
    // of 1 is then one image pixel, not two.
    if (ratioImage(peintre) != 1.0)
        p.setCosmetic(true);
    return p;
}

// The painter set to draw in the image's own pixels, cut to `zone` (in
// those pixels), until it is restored.
void dessineEnPixelsImage(QPainter& p, double ratio, const QRect& zone)
{
    // Scaling by 1/ratio undoes the painter's device pixel ratio, so coordinates are the image's
    // own pixels. At ratio 2, x = 100 lands on image column 100, not 200.
    if (ratio != 1.0)
        p.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    p.setClipRect(zone);
}

QFont policeGras(const QFont& f, bool gras)
{
    QFont r(f);
    r.setBold(gras);
    return r;
}

// Each routine draws as on a new painter and leaves the painter as it found
// it, so that one painter can draw a whole picture.
class TEtatPeintre {
public:
    // Saves the state, then starts from a black pen, no brush and no clipping, whatever the
    // previous routine left.
    explicit TEtatPeintre(QPainter& p) : p_(p)
    {
        p_.save();
        p_.setPen(QPen(Qt::black));
        p_.setBrush(Qt::NoBrush);
        p_.setClipping(false);
    }
    // The restore matches the single save. Copying is deleted so that a copy cannot restore the
    // state a second time.
    ~TEtatPeintre() { p_.restore(); }
    TEtatPeintre(const TEtatPeintre&) = delete;
    TEtatPeintre& operator=(const TEtatPeintre&) = delete;

private:
    QPainter& p_;
};

// The drawing's size in the screen's pixels: the image's own, or the
// screen's on a scaled or vector device.
QSize tailleDessin(QPainter& p, const TGeometrieEcran& g)
{
    if (QImage* image = imageDirecte(p))
        return tailleEcran(*image);
    return QSize(g.larT, g.hauT);
}

// The SVG generator keeps no clipping: there the curves are cut to the
// graph area as they are built.
bool sansDecoupe(QPainter& p)
{
    return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::SVG;
}

// Adds the part of the segment a-b that lies in r to the path, continuing
// the path when that part starts where the path ends.
void ajouteSegmentDecoupe(QPainterPath& chemin, QPointF a, QPointF b, const QRectF& r)
{
    // Liang–Barsky clipping: each edge gives p (the direction against that edge) and q (the
    // distance inside it); t0 and t1 are the parameters where the segment enters and leaves r. For
    // example a = (0,5), b = (20,5) and r from x 10 to 30, y 0 to 10: the left edge gives t =
    // −10/−20 = 0.5, so t0 = 0.5 and t1 = 1, and the part kept runs from (10,5) to (20,5).
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge and on its outside (q < 0) lies wholly outside r.
        if (p[i] == 0) {
            if (q[i] < 0)
                return;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    // An entry after the exit means that no part of the segment lies in r.
    if (t0 > t1)
        return;
    const QPointF debut(a.x() + t0 * dx, a.y() + t0 * dy), fin(a.x() + t1 * dx, a.y() + t1 * dy);
    // Exact comparison: consecutive segments of a polyline share their end points, so an unclipped
    // join continues one subpath instead of starting a new one.
    if (chemin.elementCount() == 0 || chemin.currentPosition() != debut)
        chemin.moveTo(debut);
    chemin.lineTo(fin);
}

// A column segment of style 0 (rows ya to yb, both drawn, from column x0,
// ep1 columns wide) added to a curve's path, cut to the graph area.
void ajouteColonne(QPainterPath& chemin, const QRect& zone, int x0, int ep1, int ya, int yb)
{
    // A column left or right of the zone is dropped whole; its rows are clamped to the zone's top
    // and bottom.
    if (x0 < zone.left() || x0 > zone.right())
        return;
    const int haut = std::max(std::min(ya, yb), zone.top());
    const int bas = std::min(std::max(ya, yb), zone.bottom());
    if (haut > bas)
        return;
    // The pen, ep1 wide and centred at x0 + ep1/2, covers columns x0 to x0 + ep1 − 1.
    const double x = x0 + ep1 / 2.0;
    chemin.moveTo(x, haut);
    // Going to bas + 1 with flat caps covers rows haut to bas inclusive: rows 5 to 10 give a line
    // from 5 to 11, six rows.
    chemin.lineTo(x, bas + 1);
}

// A curve's path stroked once in its colour: one path element per curve in
// a vector picture.
void traceChemin(QPainter& p, const QPainterPath& chemin, const QColor& couleur, int largeur,
                 Qt::PenCapStyle bouts = Qt::SquareCap)
{
    if (chemin.isEmpty())
        return;
    QPen stylo(couleur);
    // Width at least 1, so a zero width never becomes Qt's cosmetic hairline.
    stylo.setWidth(std::max(largeur, 1));
    stylo.setCapStyle(bouts);
    p.setPen(stylo);
    p.setBrush(Qt::NoBrush);
    p.drawPath(chemin);
}

// The columns of v[kMin] .. v[kFin] at fx pixels per sample, each with
// its lowest and highest sample. Sample k lies in column lrint(k × fx). A
// column takes its samples up to and including the first of the next
// column (where the next column starts again), or up to kFin.
void calculeEnveloppe(const float* v, int64_t kMin, int64_t kFin, double fx, std::vector<TColonneEnveloppe>& colonnes)
{
    // With a positive, finite fx the next column's first sample is estimated; otherwise the
    // samples are scanned one at a time.
    const bool pasRegulier = fx > 0 && std::isfinite(fx);
    const auto colonneDe = [fx](int64_t k) { return arrondiRapide(double(k) * fx); };
    // The first sample after kDebut in a further column than X, at most kFin.
    const auto suivant = [&](int64_t kDebut, long X) {
        if (!pasRegulier) {
            int64_t k = kDebut;
            while (k < kFin && colonneDe(++k) < X + 1) {
            }
            return k;
        }
        // Around (X + 0.5) / fx, then exactly by the same rounding.
        const double estime = std::ceil((double(X) + 0.5) / fx);
        // An estimate past kFin is cut to kFin. Otherwise it is at least kDebut + 1, so each
        // column moves k forward by at least one sample and the do-while always ends.
        int64_t k = estime > double(kFin) ? kFin : std::max<int64_t>(int64_t(estime), kDebut + 1);
        // These two loops correct the estimate under the same rounding as colonneDe. For fx = 0.3
        // and X = 0 the estimate is ceil(0.5/0.3) = 2; sample 1 lies in column 0 and sample 2 in
        // column 1, so 2 is kept and column 0 takes samples 0 to 2.
        while (k > kDebut + 1 && colonneDe(k - 1) >= X + 1)
            --k;
        while (k < kFin && colonneDe(k) < X + 1)
            ++k;
        return std::min(k, kFin);
    };
    int64_t k = kMin;
    // When kMin is already at or past kFin, the do-while still gives one column holding that
    // single sample.
    do {
        TColonneEnveloppe colonne;
        colonne.X = colonneDe(k);
        colonne.vmin = colonne.vmax = v[k];
        if (k < kFin) {
            const int64_t fin = suivant(k, colonne.X);
            // The end sample is counted in both columns, so neighbouring columns overlap by one
            // value and their vertical spans join.
            minMaxEchantillons(v + k, fin - k + 1, colonne.vmin, colonne.vmax);
            k = fin;
        }
        colonnes.push_back(colonne);
    } while (k < kFin);
}

} // namespace

// The voie colours start at their defaults, and the screen font is 12 pixels high.
TDessinEcran::TDessinEcran(TGeometrieEcran& geometrie) : g(geometrie), clsVX(couleursDefautVoies())
{
    fontEcran.setPixelSize(12);
}

QRect TDessinEcran::rgnCourbes() const
{
    // The graph area in screen pixels: the left margins mGau1 + mgau2, the top margin mSup, and
    // larG by hauG.
    return QRect(g.mGau1 + g.mgau2, g.mSup, g.larG, g.hauG);
}

QRect TDessinEcran::rgnCourbes(double ratio) const
{
    // Each edge is converted on its own and the size is taken as the difference, so the
    // rectangle's edges fall on the same image pixels as any other edge converted by pixelsImage.
    const QRect r = rgnCourbes();
    const int gauche = TGeometrieEcran::pixelsImage(r.left(), ratio);
    const int haut = TGeometrieEcran::pixelsImage(r.top(), ratio);
    return QRect(gauche, haut, TGeometrieEcran::pixelsImage(r.left() + r.width(), ratio) - gauche,
                 TGeometrieEcran::pixelsImage(r.top() + r.height(), ratio) - haut);
}

QSize tailleEcran(const QImage& image)
{
    // At ratio 1 the image's size is the screen size. Otherwise each side is divided by the ratio
    // and rounded: 1200 pixels at ratio 2 give 600.
    const double ratio = image.devicePixelRatio();
    if (ratio == 1.0)
        return image.size();
    return QSize(arrondi(image.width() / static_cast<long double>(ratio)),
                 arrondi(image.height() / static_cast<long double>(ratio)));
}

QImage imageEcran(QSize taille, double ratio)
{
    // Rounded as Qt sizes a widget's pixels on the display.
    QImage image(taille * ratio, QImage::Format_RGB32);
    // The Format_RGB32 image has no alpha and its pixels are not set here, so whatever draws on it
    // must cover it all.
    image.setDevicePixelRatio(ratio);
    return image;
}

void TDessinEcran::dessineFondEcran(QImage& image) const
{
    QPainter p(&image);
    dessineFondEcran(p);
}

void TDessinEcran::dessineFondEcran(QPainter& p) const
{
    TEtatPeintre etat(p);
    const QSize taille = tailleDessin(p, g);
    p.setFont(fontEcran);
    // The whole picture first: on a finer image the outline, one image
    // pixel wide, leaves the rest of the screen's last pixel to the fill.
    p.fillRect(QRect(QPoint(0, 0), taille), qcouleur(fond));
    // A one-pixel black outline on the last column and row of the drawing.
    p.setPen(stylo(p, Qt::black));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, taille.width() - 1, taille.height() - 1);
    int L = g.gaucheGraphe();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // No pen, so exactly the rectangle is filled: the white graph area with a one-pixel margin on
    // each side, from (L−1, mSup−1) to (L+larG, mSup+hauG) inclusive.
    p.drawRect(QRect(QPoint(L - 1, g.mSup - 1), QPoint(L + g.larG, g.mSup + g.hauG)));
}

void TDessinEcran::dessineQuadAxesV(QImage& image) const
{
    QPainter p(&image);
    dessineQuadAxesV(p);
}

void TDessinEcran::dessineQuadAxesV(QPainter& p) const
{
    TEtatPeintre etat(p);
    int L = g.gaucheGraphe();
    // Dotted grid lines only for the grid axis, and only when its index is a valid axis. They sit
    // at each graduation n × sepR between nGradV11 and nGradV12.
    if (g.axeQuadrilleX >= 0 && g.axeQuadrilleX < g.nbAxes) {
        const int a = g.axeQuadrilleX;
        float ech = static_cast<float>(g.AxesX[a].EchA);
        p.setPen(stylo(p, grisQuadrillage, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        for (int n = g.nGradV11[a]; n <= g.nGradV12[a]; ++n) {
            int y = g.ye(ech, n * g.sepR[a]);
            p.drawLine(L, y, L + g.larG - 1, y);
        }
    }
    // The x of the labels of axes 0 to 3: two left of the graph and two right of it.
    const int colonnes[4] = {3, g.mGau1, L + g.larG + 4, L + g.larG + g.mDroi1 + 2};
    for (int h = 0; h < g.nbAxes; ++h) {
        bool quadrillage = h == g.axeQuadrilleX;
        QColor couleur = quadrillage ? Qt::red : Qt::black;
        QFont police = policeGras(fontEcran, quadrillage);
        p.setFont(police);
        QFontMetrics fm(police);
        float ech = static_cast<float>(g.AxesX[h].EchA);
        for (int n = g.nGradV11[h]; n <= g.nGradV12[h]; ++n) {
            float valeur = n * g.sepR[h];
            int y = g.ye(ech, valeur);
            p.setPen(stylo(p, couleur));
            p.drawLine(g.xgr1[h], y, g.xgr2[h] + 4, y);
            // Positive values get an explicit "+". The padding spaces widen the background box
            // that is filled under the text.
            std::string texte = (valeur > 0 ? " +" : " ") + texteGeneral(valeur, 6) + " ";
            QString s = QString::fromStdString(texte);
            // The label box is centred on the tick's y and filled with the background colour, so
            // the text stays readable over the tick lines.
            QRect r(colonnes[h], y - fm.height() / 2, fm.horizontalAdvance(s), fm.height());
            p.fillRect(r, qcouleur(fond));
            p.drawText(r.left(), r.top() + fm.ascent(), s);
        }
    }
    p.setPen(stylo(p, Qt::black));
    // The vertical axis line starts 4 pixels above the graph area.
    p.drawLine(L, g.mSup - 4, L, g.mSup + g.hauG);
    p.setFont(fontEcran);
    p.drawText(5, 6 + QFontMetrics(fontEcran).ascent(), QStringLiteral("(V)"));
}

void TDessinEcran::dessineQuadAxeH(QImage& image) const
{
    QPainter p(&image);
    dessineQuadAxeH(p);
}

void TDessinEcran::dessineQuadAxeH(QPainter& p) const
{
    TEtatPeintre etat(p);
    p.setFont(fontEcran);
    QFontMetrics fm(fontEcran);
    int L = g.gaucheGraphe();
    for (int n = g.nGradH1; n <= g.nGradH2; ++n) {
        int x = g.xGraduationH(n);
        p.setPen(stylo(p, grisQuadrillage, 1, Qt::DotLine));
        p.drawLine(x, g.mSup, x, g.mSup + g.hauG);
        QString s = QString::fromStdString(texteGeneral(n * g.sepRt / g.axeT.mult, 4));
        int w = fm.horizontalAdvance(s);
        // The label is centred on its graduation, then kept between xOri + 1 and the graph's right
        // edge. When both limits conflict, the right one wins because it is applied last.
        int xt = std::min(std::max(x - w / 2, g.xOri + 1), L + g.larG - w - 1);
        p.setPen(Qt::black);
        p.drawText(xt, g.mSup + g.hauG + fm.ascent(), s);
    }
    p.setPen(stylo(p, Qt::black));
    p.drawLine(L, g.mSup + g.hauG, L + g.larG + 3, g.mSup + g.hauG);
    // The zero line is dashed, and drawn only when yOri lies strictly inside the graph's height.
    if (g.mSup < g.yOri && g.yOri < g.mSup + g.hauG) {
        p.setPen(stylo(p, Qt::black, 1, Qt::DashLine));
        p.drawLine(L, g.yOri, L + g.larG - 1, g.yOri);
    }
    // The time multiplier is written at the bottom right, only when axeT has one. Its x leaves
    // room for a label as wide as " x 10-3 s ".
    if (!g.axeT.sp10Mult.empty()) {
        int largeurReference = fm.horizontalAdvance(QStringLiteral(" x 10-3 s "));
        ecritAvecExposant(p, L + g.larG - largeurReference - 2, g.hauT - fm.height() - 3, g.larT, g.hauT - 3,
                          ancrageHautGauche, effetAucun, 0, fond, clGris,
                          "x 10(" + g.axeT.sp10Mult + ") s");
    }
}

bool TDessinEcran::surAxeQuadrillage(int VM1) const
{
    return g.etatCourbe(VM1).axe == g.axeQuadrilleX;
}

TColor TDessinEcran::couleurCourbe(int VM1, int optionCl) const
{
    // optionCl 0 gives the voie's own colour, 1 that colour lightened by 90, and any other value
    // colour 0.
    TColor cl = g.mesures->voiesMesurees()[VM1].clVM;
    if (optionCl == 0)
        return cl;
    if (optionCl == 1)
        return eclaircirCouleur(cl, 90);
    return 0;
}

int TDessinEcran::eclaircissementSegment(int longueur, double ratio) const
{
    // The half height of the graph in screen pixels, less one; a graph with no usable height gets
    // the maximum, 80.
    long double demi = g.hauG / 2.0L - 1;
    if (demi <= 0)
        return 80;
    // The lightening grows with the span's length in screen pixels, relative to the half height
    // and the zoom, up to 80. With hauG = 402, zoomV = 1 and ratio 1, demi = 200, so a 100-pixel
    // span gives 30/200 × 100 = 15 and a 600-pixel span reaches the cap of 80.
    long double p = std::min<long double>(30 / g.zoomV / demi * std::abs(longueur) / ratio, 80);
    return arrondi(p);
}

void TDessinEcran::dessineUneCourbeSegsVerts(QImage& image, int VM1, int64_t pt0trame1, int64_t kMin1,
                                             int64_t kMax1, int optionCl, int ep1, double dt) const
{
    QPainter p(&image);
    dessineUneCourbeSegsVerts(p, VM1, pt0trame1, kMin1, kMax1, optionCl, ep1, dt);
}

void TDessinEcran::dessineUneCourbeSegsVerts(QPainter& p, int VM1, int64_t pt0trame1, int64_t kMin1,
                                             int64_t kMax1, int optionCl, int ep1, double dt) const
{
    const std::vector<float>& tv = g.mesures->tv2()[VM1];
    // The samples stored from the frame's start pt0trame1 onward; an empty remainder or a kMin1
    // past it draws nothing.
    int64_t longueur = static_cast<int64_t>(tv.size()) - pt0trame1;
    if (kMin1 < 0)
        kMin1 = 0;
    if (longueur <= 0 || kMin1 >= longueur)
        return;
    const float* v = tv.data() + pt0trame1;
    // The envelope stops two samples before kMax1 and at the last stored sample.
    const int64_t kFin = std::min(kMax1 - 2, longueur - 1);
    const TColor cl = couleurCourbe(VM1, optionCl);
    const QRgb rgb = qrgbDe(cl);
    // Straight into a screen image, one column per pixel of the image.
    QImage* directe = imageDirecte(p);
    const double ratio = directe ? directe->devicePixelRatio() : 1.0;
    // fx is the image pixels per sample and fy the image pixels per volt. Both include the ratio,
    // so one column is one image pixel.
    const double fx = dt * static_cast<double>(g.zoomH * g.axeT.EchA) * ratio;
    const double fy = static_cast<double>(g.zoomV) * g.etatCourbe(VM1).ech * ratio;
    const int xOri = TGeometrieEcran::pixelsImage(g.xOri, ratio);
    const int yOri = TGeometrieEcran::pixelsImage(g.yOri, ratio);
    std::optional<TTraceurPixels> traceur;
    // Without a recording, pixels go straight into the image through a tracer limited to the graph
    // area. With one, the recording is given the image and the same area, and receives the columns
    // instead.
    if (directe && !enregistrement_)
        traceur.emplace(*directe, rgnCourbes(ratio));
    if (directe && enregistrement_)
        enregistrement_->decoupe(*directe, rgnCourbes(ratio));
    const auto colonneImage = [&](int x, int y1, int y2, QRgb c) {
        if (enregistrement_)
            enregistrement_->colonne(x, y1, y2, c);
        else
            traceur->colonne(x, y1, y2, c);
    };
    const QRect zone = rgnCourbes();
    QPainterPath chemin;
    // The lightened colours by span length, worked out once per length met.
    std::array<int16_t, 1024> pourcentParLongueur;
    // The percentage cache is filled with −1, meaning not yet computed. Lengths of 1024 and more
    // are computed each time.
    pourcentParLongueur.fill(-1);
    std::array<QRgb, 101> couleurParPourcent;
    std::array<bool, 101> couleurConnue {};
    const auto couleurSegment = [&](int longueur) {
        const int l = std::abs(longueur);
        int pourcent = l < int(pourcentParLongueur.size()) ? pourcentParLongueur[std::size_t(l)] : -1;
        if (pourcent < 0) {
            pourcent = eclaircissementSegment(longueur, ratio);
            if (l < int(pourcentParLongueur.size()))
                pourcentParLongueur[std::size_t(l)] = int16_t(pourcent);
        }
        // A percentage outside 0..100 has no slot in the colour cache and is computed each time.
        if (pourcent < 0 || pourcent > 100)
            return qrgbDe(eclaircirCouleur(cl, static_cast<float>(pourcent)));
        if (!couleurConnue[std::size_t(pourcent)]) {
            couleurParPourcent[std::size_t(pourcent)] = qrgbDe(eclaircirCouleur(cl, static_cast<float>(pourcent)));
            couleurConnue[std::size_t(pourcent)] = true;
        }
        return couleurParPourcent[std::size_t(pourcent)];
    };
    TEnveloppeColonnes& enveloppe = g.etatCourbe(VM1).enveloppe;
    // The envelope is cached per curve and keyed by the data pointer, the curves' version, the
    // sample range and fx. It holds sample minima and maxima, not pixels, so a change of vertical
    // scale or origin reuses it; a new zoom, range or data rebuilds it.
    const TEnveloppeColonnes::TCle cle {v, g.mesures->versionCourbes(), kMin1, kFin, fx};
    if (!enveloppe.aJour(cle))
        calculeEnveloppe(v, kMin1, kFin, fx, enveloppe.remplace(cle));
    for (const TColonneEnveloppe& colonne : enveloppe.colonnes()) {
        const int x0 = xOri + static_cast<int>(colonne.X);
        // The minimum gives ya and the maximum yb, both measured from the origin row yOri.
        const int ya = yOri - static_cast<int>(arrondiRapide(fy * colonne.vmin));
        const int yb = yOri - static_cast<int>(arrondiRapide(fy * colonne.vmax));
        if (!directe) {
            ajouteColonne(chemin, zone, x0, ep1, ya, yb);
            continue;
        }
        // A one-pixel column keeps the curve's colour. A taller one is lightened by its length, so
        // steep parts look fainter.
        const QRgb c = ya != yb ? couleurSegment(yb - ya) : rgb;
        for (int j = 0; j < ep1; ++j)
            colonneImage(x0 + j, ya, yb, c);
    }
    // Only the vector path touches the painter: the columns, one path, are stroked once, with flat
    // ends so each column ends on its rows.
    if (!directe) {
        TEtatPeintre etat(p);
        traceChemin(p, chemin, qcouleur(cl), ep1, Qt::FlatCap);
    }
}

void TDessinEcran::dessineUneCourbeLignes(QImage& image, int VM1, int64_t pt0trame1, int64_t kMin1,
                                          int64_t kMax1, int optionCl, int ep1, double dt) const
{
    QPainter p(&image);
    dessineUneCourbeLignes(p, VM1, pt0trame1, kMin1, kMax1, optionCl, ep1, dt);
}

void TDessinEcran::dessineUneCourbeLignes(QPainter& p, int VM1, int64_t pt0trame1, int64_t kMin1,
                                          int64_t kMax1, int optionCl, int ep1, double dt) const
{
    const std::vector<float>& tv = g.mesures->tv2()[VM1];
    int64_t longueur = static_cast<int64_t>(tv.size()) - pt0trame1;
    kMin1 = std::max<int64_t>(kMin1, 0);
    if (longueur <= 0 || kMin1 >= longueur)
        return;
    const float* v = tv.data() + pt0trame1;
    float ech = g.etatCourbe(VM1).ech;
    // On a screen image the points are placed in its own pixels.
    const double ratio = ratioImage(p);
    TEtatPeintre etat(p);
    // The ratio was read before this call, because the scale set here makes imageDirecte, and so
    // ratioImage, report 1.
    dessineEnPixelsImage(p, ratio, rgnCourbes(ratio));
    // The whole line is one path: one stroke per curve in a vector picture.
    const bool decoupe = sansDecoupe(p);
    const QRectF zone(rgnCourbes());
    QPainterPath chemin;
    // xeImage and yeImage place each sample in image pixels, matching the scale just set.
    QPoint precedent(g.xeImage(kMin1 * dt, ratio), g.yeImage(ech, v[kMin1], ratio));
    chemin.moveTo(precedent);
    // Unlike the column style, the line runs up to kMax1 itself when those samples exist.
    int64_t fin = std::min(kMax1, longueur - 1);
    for (int64_t k = kMin1 + 1; k <= fin; ++k) {
        QPoint point(g.xeImage(k * dt, ratio), g.yeImage(ech, v[k], ratio));
        if (decoupe)
            ajouteSegmentDecoupe(chemin, precedent, point, zone);
        else
            chemin.lineTo(point);
        precedent = point;
    }
    // With a single sample the path holds only a moveTo, which Qt counts as empty, so nothing is
    // stroked.
    traceChemin(p, chemin, qcouleur(couleurCourbe(VM1, optionCl)), ep1);
}

void TDessinEcran::dessineUneCourbePoints(QImage& image, int VM1, int64_t pt0trame1, int64_t kMin1,
                                          int64_t kMax1, int optionCl, double dt) const
{
    QPainter p(&image);
    dessineUneCourbePoints(p, VM1, pt0trame1, kMin1, kMax1, optionCl, dt);
}

void TDessinEcran::dessineUneCourbePoints(QPainter& p, int VM1, int64_t pt0trame1, int64_t kMin1,
                                          int64_t kMax1, int optionCl, double dt) const
{
    const std::vector<float>& tv = g.mesures->tv2()[VM1];
    int64_t longueur = static_cast<int64_t>(tv.size()) - pt0trame1;
    kMin1 = std::max<int64_t>(kMin1, 0);
    if (longueur <= 0 || kMin1 >= longueur)
        return;
    const float* v = tv.data() + pt0trame1;
    float ech = g.etatCourbe(VM1).ech;
    const double ratio = ratioImage(p);
    // The crosses keep their size on the screen, their lines one pixel.
    const int demi = TGeometrieEcran::pixelsImage(surAxeQuadrillage(VM1) ? 4 : 2, ratio);
    TEtatPeintre etat(p);
    dessineEnPixelsImage(p, ratio, rgnCourbes(ratio));
    const bool decoupe = sansDecoupe(p);
    const QRectF zone(rgnCourbes());
    QPainterPath chemin;
    // Without clipping to do, each stroke is its own subpath so that the crosses stay unconnected.
    auto trait = [&](QPointF a, QPointF b) {
        if (decoupe) {
            ajouteSegmentDecoupe(chemin, a, b, zone);
            return;
        }
        chemin.moveTo(a);
        chemin.lineTo(b);
    };
    int64_t fin = std::min(kMax1, longueur - 1);
    for (int64_t k = kMin1; k <= fin; ++k) {
        int x = g.xeImage(k * dt, ratio), y = g.yeImage(ech, v[k], ratio);
        trait(QPointF(x, y - demi), QPointF(x, y + demi));
        trait(QPointF(x - demi, y), QPointF(x + demi, y));
    }
    // The crosses are stroked 1 pixel wide, in image pixels under the scale, whatever width the
    // lines get.
    traceChemin(p, chemin, qcouleur(couleurCourbe(VM1, optionCl)), 1);
}

void TDessinEcran::dessineUneCourbe1SegVert(QImage& image, int VM1, int optionCl) const
{
    QPainter p(&image);
    dessineUneCourbe1SegVert(p, VM1, optionCl);
}

void TDessinEcran::dessineUneCourbe1SegVert(QPainter& p, int VM1, int optionCl) const
{
    const TVoieMesuree& vm = g.mesures->voiesMesurees()[VM1];
    const float ech = g.etatCourbe(VM1).ech;
    // The bar's screen position: at t = 0, from the curve's maximum down to its minimum over all
    // its samples.
    int x = g.xe(0);
    int ya = g.ye(ech, vm.max), yb = g.ye(ech, vm.min);
    TColor cl = couleurCourbe(VM1, optionCl);
    // On a direct image the positions are recomputed in image pixels, and the colour is lightened
    // by the bar's length as in the column style.
    if (QImage* directe = imageDirecte(p)) {
        const double ratio = directe->devicePixelRatio();
        x = g.xeImage(0, ratio);
        ya = g.yeImage(ech, vm.max, ratio);
        yb = g.yeImage(ech, vm.min, ratio);
        if (ya != yb)
            cl = eclaircirCouleur(cl, static_cast<float>(eclaircissementSegment(yb - ya, ratio)));
        // While recording, the bar goes into the bands and no pixel is written.
        if (enregistrement_) {
            enregistrement_->decoupe(*directe, rgnCourbes(ratio));
            enregistrement_->colonne(x, ya, yb, qrgbDe(cl));
            return;
        }
        TTraceurPixels traceur(*directe, rgnCourbes(ratio));
        traceur.colonne(x, ya, yb, qrgbDe(cl));
        return;
    }
    QPainterPath chemin;
    // On other devices a one-pixel-wide column, dropped when t = 0 lies outside the graph area.
    ajouteColonne(chemin, rgnCourbes(), x, 1, ya, yb);
    TEtatPeintre etat(p);
    traceChemin(p, chemin, qcouleur(cl), 1, Qt::FlatCap);
}

void TDessinEcran::dessineCourbesStyle(QPainter& image, int premiere, int derniere, int64_t pt0, int64_t kMin,
                                       int64_t kMax, int optionCl, bool largeurQuadrillage, double dt)
{
    // Curves on the grid axis are 2 pixels wide only when the caller asks for it.
    auto largeur = [&](int m) { return largeurQuadrillage && surAxeQuadrillage(m) ? 2 : 1; };
    if (g.modeDessinVM == 0) {
        // Curves of the grid axis last, so that they lie on top.
        for (int passe = 0; passe < 2; ++passe)
            for (int m = premiere; m < derniere; ++m)
                if (surAxeQuadrillage(m) == (passe == 1))
                    dessineUneCourbeSegsVerts(image, m, pt0, kMin, kMax, optionCl, largeur(m), dt);
        return;
    }
    // Style 2 draws each curve's crosses first, then falls through to the lines drawn over them;
    // any other nonzero style gets the lines alone.
    if (g.modeDessinVM == 2)
        for (int m = premiere; m < derniere; ++m)
            dessineUneCourbePoints(image, m, pt0, kMin, kMax, optionCl, dt);
    for (int m = premiere; m < derniere; ++m)
        dessineUneCourbeLignes(image, m, pt0, kMin, kMax, optionCl, largeur(m), dt);
}

void TDessinEcran::dessineCourbesVM(QImage& image, QImage* bmEcran0)
{
    QPainter p(&image);
    dessineCourbesVM(p, bmEcran0);
}

void TDessinEcran::dessineCourbesVM(QPainter& image, QImage* bmEcran0)
{
    // Nothing is drawn without measurements, curves or points. The style is refreshed before
    // dessineCourbesStyle reads it.
    if (!g.mesures || g.nbCourbesTotal() == 0 || g.mesures->nbPtsAX == 0)
        return;
    TMesures& c = *g.mesures;
    g.setModeDessinVM();
    // The kept curves are limited to the smallest of the three counts, so each index is valid in
    // tv2 and in voiesMesurees.
    int nbGardees = std::min<int>({c.nbVoiesMesurees(), static_cast<int>(c.tv2().size()),
                                   static_cast<int>(c.voiesMesurees().size())});
    int L = g.gaucheGraphe();

    if (!g.enAcquisition()) {
        double dt = c.dtAX;
        if (dt <= 0)
            return;
        float t1 = g.tr(L);
        float t2 = std::min<float>(g.tr(L + g.larG), static_cast<float>(c.dureeTotaleAX));
        // The points shown are the view's count when a view is present and sets one, or else all
        // the measured points.
        int64_t nbAff = (g.vue.presente && g.vue.base.nbPtsAff > 0) ? g.vue.base.nbPtsAff : c.nbPtsAX;
        // The factor 1.0000005 stops a time lying on a sample from truncating to the one before.
        // With dt = 0.001, a t1 of 0.003 may divide to 2.9999999 and give 2; scaled, it gives
        // 3.0000014 and so 3.
        int64_t kMin = std::max<int64_t>(static_cast<int64_t>(t1 * 1.0000005 / dt), 0);
        int64_t kMax = std::min<int64_t>(static_cast<int64_t>(t2 * 1.0000005 / dt) + 1, nbAff - 1);
        if (kMax < kMin)
            return;
        int x1 = g.xe(t1), x2 = g.xe(t2);
        // When the whole time span falls in one pixel column, each curve becomes one bar from its
        // minimum to its maximum.
        if (x1 == x2) {
            for (int m = 0; m < nbGardees; ++m)
                dessineUneCourbe1SegVert(image, m, 0);
            return;
        }
        // The points per pixel: 1000 samples over 500 pixels give 2.
        g.nbPPP = static_cast<float>(kMax - kMin) / (x2 - x1);
        dessineCourbesStyle(image, 0, nbGardees, 0, kMin, kMax, 0, true, dt);
        return;
    }

    // Running acquisition: sample k of the run lies at k × dt0X.
    double dt = g.vue.base.dt;
    if (dt <= 0)
        return;
    if (nbGardees > 0) {
        // During a run the kept curves are drawn lightened (option 1) over the view's whole width,
        // under the live ones.
        int64_t kMax = g.vue.base.nbPtsAff - 1;
        int span = g.xe(g.vue.base.duree) - g.xe(0);
        if (span != 0)
            g.nbPPP = static_cast<float>(kMax) / span;
        dessineCourbesStyle(image, 0, nbGardees, 0, 0, kMax, 1, false, dt);
        QImage* directe = imageDirecte(image);
        if (bmEcran0 && directe) {
            *bmEcran0 = directe->copy();
            dessineQuadAxesV(*bmEcran0);
            dessineQuadAxeH(*bmEcran0);
            dessinetPretrig(*bmEcran0);
        }
    }
    // The live curves follow the kept ones: the measured voies plus the view's signals, limited to
    // the stored arrays.
    int total = std::min<int>(c.nbVoiesMesurees() + g.vue.nbVoiesSignaux,
                              std::min(static_cast<int>(c.tv2().size()), static_cast<int>(c.voiesMesurees().size())));
    const TProgresTrame& pr = progres;
    // Nothing live is drawn before the front has reached one point or when the front maps to no
    // width.
    int span = g.xe(pr.ptFront * dt) - g.xe(0);
    if (pr.ptFront < 1 || span == 0)
        return;
    g.nbPPP = static_cast<float>(pr.ptFront) / span;
    if (pr.modeDoubleTrameX) {
        // In double-frame mode the other frame's buffer starts at (1 − trameX) × nbPts, which is
        // nbPts for frame 0 and 0 for frame 1. Its points after the front stay visible to the
        // right of the sweep.
        int64_t autre = static_cast<int64_t>(1 - pr.trameX) * g.vue.base.nbPts;
        dessineCourbesStyle(image, nbGardees, total, autre, pr.ptFront + 1, g.vue.base.nbPtsAff - 1, 0, false, dt);
    }
    // The current frame, from its first point up to the front, is drawn last, over the rest.
    dessineCourbesStyle(image, nbGardees, total, pr.pt0Trame, 0, pr.ptFront, 0, false, dt);
}

bool TDessinEcran::rassembleCourbesVM(QPainter& p, TBandesEcran& bandes)
{
    // Recording needs a direct image. A run or a style other than columns returns false, and the
    // caller then draws normally.
    if (!imageDirecte(p))
        return false;
    // As dessineCourbesVM chooses: out of a run, style 0 or nothing to draw.
    if (g.mesures && g.nbCourbesTotal() != 0 && g.mesures->nbPtsAX != 0) {
        g.setModeDessinVM();
        if (g.enAcquisition() || g.modeDessinVM != 0)
            return false;
    }
    // The bands are started even when dessineCourbesVM will draw nothing; the pointer is cleared
    // afterwards so later draws write pixels again.
    bandes.commence();
    enregistrement_ = &bandes;
    dessineCourbesVM(p, nullptr);
    enregistrement_ = nullptr;
    return true;
}

void TDessinEcran::dessinetPretrig(QImage& image) const
{
    QPainter p(&image);
    dessinetPretrig(p);
}

void TDessinEcran::dessinetPretrig(QPainter& p) const
{
    // The pretrigger line is drawn only when modeDecl is nonzero.
    if (g.vue.modeDecl == 0)
        return;
    TEtatPeintre etat(p);
    p.setPen(stylo(p, rougeMesures, 1, Qt::DashDotLine));
    int x = g.xe(g.vue.base.pretrig.t);
    p.drawLine(x, g.mSup, x, g.mSup + g.hauG);
}

void TDessinEcran::dessineMarqueurCurseur(QPainter& p, int x, const QColor& couleur) const
{
    int L = g.gaucheGraphe(), R = L + g.larG;
    const int h = g.mSup;
    p.setPen(stylo(p, couleur));
    p.setBrush(couleur);
    // A cursor left of the graph shows as a triangle pointing left at the left edge, and one right
    // of it as a triangle pointing right at the right edge. Inside, a downward triangle sits above
    // the graph with a dashed line through the graph.
    if (x < L) {
        p.drawPolygon(QPolygon({QPoint(L, h - 4), QPoint(L - 4, h - 7), QPoint(L, h - 10)}));
    } else if (x > R) {
        p.drawPolygon(QPolygon({QPoint(R, h - 4), QPoint(R + 4, h - 7), QPoint(R, h - 10)}));
    } else {
        p.drawPolygon(QPolygon({QPoint(x, h - 4), QPoint(x - 4, h - 10), QPoint(x + 4, h - 10)}));
        p.setPen(stylo(p, couleur, 1, Qt::DashLine));
        p.drawLine(x, g.mSup, x, g.mSup + g.hauG);
    }
}

std::string TDessinEcran::texteCurseurFin() const
{
    // The label gives the span between the cursors, tFin − t0, with one more digit from zoomH 10
    // upward.
    return "t[Fin]= " + formatValeur(g.zoomH < 10 ? 3 : 4, styleIngenieur, g.tFin() - g.t0()) + "s";
}

void TDessinEcran::dessineCurseursT(QImage& image) const
{
    QPainter p(&image);
    dessineCurseursT(p);
}

void TDessinEcran::dessineCurseursT(QPainter& p) const
{
    TEtatPeintre etat(p);
    const int bas = tailleDessin(p, g).height();
    QFont police(fontEcran);
    p.setFont(police);
    QFontMetrics fm(police);
    int L = g.gaucheGraphe(), R = L + g.larG;
    const std::string texte0 = "t = 0";
    const std::string texteF = texteCurseurFin();
    int w0 = fm.horizontalAdvance(QString::fromStdString(texte0));
    int w1 = largeurAvecExposant(police, texteF);
    int xst0 = g.xeT0X - w0 / 2;
    // Each label is centred on its cursor; the end label also ends no further right than the
    // graph's right edge.
    int xstF = std::min(R - w1, g.xetFX - w1 / 2);

    dessineMarqueurCurseur(p, g.xeT0X, vertCurseurs);
    dessineMarqueurCurseur(p, g.xetFX, vertCurseurs);

    // Keep the two labels apart and inside the graph's width.
    int milieu = (g.xeT0X + g.xetFX) / 2;
    // Labels crowding the midpoint are pushed 5 pixels to each side of it. With cursors at 100 and
    // 110, w0 = 30 and w1 = 60, the labels start at 85 and 80; the midpoint 105 is below 85 + 30 +
    // 5, so they move to 70 and 110.
    if (milieu < xst0 + w0 + 5 || xstF - 5 < milieu) {
        xstF = std::max(milieu + 5, xstF);
        xst0 = std::min(milieu - w0 - 5, xst0);
    }
    // The t = 0 label may hang half its width left of the graph, no more, and the end label stays
    // 10 pixels after it.
    if (xst0 < L - w0 / 2) {
        xst0 = L - w0 / 2;
        xstF = std::max(xst0 + w0 + 10, xstF);
    }
    // An end label passing the right edge is moved to end 10 pixels before it, pulling the t = 0
    // label left if needed.
    if (R - 1 < xstF + w1) {
        xstF = R - w1 - 10;
        xst0 = std::min(xst0, xstF - w0 - 10);
    }
    // The final positions are stored in the geometry.
    g.xst0 = xst0;
    g.xstF = xstF;
    ecritAvecExposant(p, xst0, 2, g.larT + 25, bas, ancrageHautGauche, effetAucun, 0, fond, clGris, texte0);
    ecritAvecExposant(p, xstF, 2, g.larT + 25, bas, ancrageHautGauche, effetAucun, 0, fond, clGris, texteF);
}

void TDessinEcran::dessineCurseursMesureT(QImage& image) const
{
    QPainter p(&image);
    dessineCurseursMesureT(p);
}

void TDessinEcran::dessineCurseursMesureT(QPainter& p) const
{
    TEtatPeintre etat(p);
    dessineMarqueurCurseur(p, g.xeT0M, rougeMesures);
    dessineMarqueurCurseur(p, g.xeTFM, rougeMesures);
}

void TDessinEcran::dessineCurseursMesureU(QImage& image) const
{
    QPainter p(&image);
    dessineCurseursMesureU(p);
}

void TDessinEcran::dessineCurseursMesureU(QPainter& p) const
{
    TEtatPeintre etat(p);
    p.setPen(stylo(p, rougeMesures, 1, Qt::DashLine));
    int L = g.gaucheGraphe(), R = L + g.larG;
    // The voltage cursors are drawn only when their y lies within the graph's height.
    for (int y : {g.yeUmaxM, g.yeUMinM})
        if (y >= g.mSup && y <= g.mSup + g.hauG)
            p.drawLine(L + 1, y, R - 1, y);
}

void dessineLegende(QImage& image, TColor couleur)
{
    // In the image's own pixels: on a high-density display the grid's dots
    // and the zigzag are as fine as its pixels allow, the picture the same
    // as at ratio 1 otherwise.
    const int w = image.width(), h = image.height();
    QPainter p(&image);
    // w and h are image pixels, and the scale makes the painter use them directly.
    p.setWorldTransform(QTransform::fromScale(1.0 / image.devicePixelRatio(), 1.0 / image.devicePixelRatio()));
    p.setPen(QColor(128, 128, 128));
    p.setBrush(Qt::white);
    p.drawRect(0, 0, w - 1, h - 1);
    p.setPen(stylo(p, QColor(192, 192, 192), 1, Qt::DotLine));
    // Three dotted horizontal lines at h/2 and h/2 ± h/3. The five verticals lie between x = 3 and
    // w − 4: for w = 47 they fall at 3, 13, 23, 33 and 43.
    for (int j = -1; j <= 1; ++j) {
        int y = arrondi(h / 2.0L - h * j / 3.0L);
        p.drawLine(0, y, w - 1, y);
    }
    for (int j = 0; j <= 4; ++j) {
        int x = arrondi(j * (w - 7) / 4.0L + 3);
        p.drawLine(x, 0, x, h - 1);
    }
    // The zigzag's pen is a twentieth of the width, at least 1: 2 pixels for w = 47.
    p.setPen(stylo(p, qcouleur(couleur), std::max(1, arrondi(w / 20.0L))));
    QPoint precedent(0, arrondi(h / 2.0L));
    // From the middle of the left edge, seven points across the width alternate between h/6 and
    // 5h/6.
    for (int j = 0; j <= 6; ++j) {
        QPoint point(arrondi(w * j / 6.0L), j % 2 == 0 ? arrondi(h / 6.0L) : arrondi(5.0L * h / 6));
        p.drawLine(precedent, point);
        precedent = point;
    }
}

void dessineIntervalle(QImage& image, const QFont& police, double dt0X)
{
    // The text at the display's resolution, the bevel as wide on the screen
    // as at ratio 1: everything in the label's pixels.
    image.fill(qcouleur(clFondEcran));
    // w and h are screen pixels, the painter's default units on this image.
    const QSize taille = tailleEcran(image);
    const int w = taille.width(), h = taille.height();
    QPainter p(&image);
    p.setFont(police);
    std::string texte;
    // Between about 0.1 and 1000 seconds the interval is written plainly; the lower bound sits
    // just below 0.1 so a stored 0.1 still qualifies. Other values get a power of ten.
    if (dt0X >= 0.0999999 && dt0X <= 1000)
        texte = texteGeneral(dt0X, 6) + " s";
    else
        texte = formatValeur(4, stylePuissanceDix, dt0X) + "s";
    ecritAvecExposant(p, 8, 6, w - 3, h - 1, ancrageHautGauche, effetAucun, 0, clFondEcran, clGris, texte);
    // The bevel is painted after the text: 2-pixel black top and left edges and 1-pixel white
    // right and bottom edges, covering any text that reaches them.
    p.fillRect(QRect(0, 0, w, 2), Qt::black);
    p.fillRect(QRect(0, 0, 2, h), Qt::black);
    p.fillRect(QRect(w - 1, 0, 1, h), Qt::white);
    p.fillRect(QRect(0, h - 1, w, 1), Qt::white);
}

QPixmap pixmapLegende(QSize taille, double ratio, TColor couleur)
{
    // An image of the screen size at the display's ratio, drawn and then turned into a pixmap.
    QImage image = imageEcran(taille, ratio);
    dessineLegende(image, couleur);
    return QPixmap::fromImage(image);
}

QPixmap pixmapIntervalle(QSize taille, double ratio, const QFont& police, double dt0X)
{
    QImage image = imageEcran(taille, ratio);
    dessineIntervalle(image, police, dt0X);
    return QPixmap::fromImage(image);
}
