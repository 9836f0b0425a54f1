/*
 * Draws the graduated screen into off-screen images and keeps them current between redraws. A full
 * redraw puts the kept background, the curves, the pre-trigger mark and the overlays (time axis,
 * cursors) on iEcranX, and saves what lies under the overlays first, so a cursor drag only puts
 * those zones back and redraws the overlays. During a run, new samples are drawn one block at a
 * time on cible_: either the screen, or bmEcran for a fast frame, which finTrameRapide swaps onto
 * the screen. bmEcran0 holds the empty graduated screen that frames start from. Mouse handlers set
 * geometrie.modeS on press, act on it on move, and reset it on release; read-outs and changes
 * reach the window through the sur* callbacks.
 */
#include "display/Ecran.h"

#include "display/Couleurs.h"
#include "display/TraceurPixels.h"
#include "display/VueCentraleDe.h"
#include "model/UniteBaseChaines.h"
#include "model/UniteBaseCouleurs.h"
#include "model/UniteMath.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The font is taken by value, so the caller's font stays as it was; only the returned copy is
// bold.
QFont enGras(QFont police)
{
    police.setBold(true);
    return police;
}
} // namespace

// police_ keeps the font as given and metriques_ measures its bold copy, so police() can be
// compared with dessin.fontEcran in prepareAxesX.
TMesureTexteQt::TMesureTexteQt(const QFont& police) : police_(police), metriques_(enGras(police))
{
}

int TMesureTexteQt::largeur(const std::string& texte) const
{
    // The std::string is converted with QString::fromStdString, which reads it as UTF-8.
    return metriques_.horizontalAdvance(QString::fromStdString(texte));
}

int TMesureTexteQt::hauteur() const
{
    return metriques_.height();
}

TEcran::TEcran()
    : iEcranX(640, 400, QImage::Format_RGB32), bmEcran0(640, 400, QImage::Format_RGB32),
      bmEcran(640, 400, QImage::Format_RGB32)
{
    // Nothing is drawn before the first size is given: fonts need the
    // application object, which may not exist yet.
    iEcranX.fill(qcouleur(clFondEcran));
    bmEcran0.fill(qcouleur(clFondEcran));
    bmEcran.fill(qcouleur(clFondEcran));
}

void TEcran::setCentrale(const TCentrale* centrale, const TBaseDeTemps* base)
{
    // Attaching a unit makes the view follow it: vueFixe_ is cleared so rafraichitVue rebuilds
    // geometrie.vue from the unit and base, here at once and again at each full redraw.
    centrale_ = centrale;
    base_ = base;
    vueFixe_ = false;
    rafraichitVue();
}

void TEcran::setVue(const TVueCentrale& vue)
{
    // With the pointers cleared and vueFixe_ set, rafraichitVue leaves this view untouched until
    // setCentrale is called again.
    centrale_ = nullptr;
    base_ = nullptr;
    vueFixe_ = true;
    geometrie.vue = vue;
}

void TEcran::setMesures(TMesures* mesures)
{
    geometrie.mesures = mesures;
}

void TEcran::setCouleurs(const std::array<TColor, 8>& clsVX)
{
    dessin.clsVX = clsVX;
}

void TEcran::setEtatGeneral(const TModeGeneral* modeGeneral)
{
    geometrie.modeGeneral = modeGeneral;
}

void TEcran::setCoefficientsTaille(float coDIMH, float coDimV)
{
    geometrie.coDIMH = coDIMH;
    geometrie.coDimV = coDimV;
    // Without a unit the coefficients are recomputed from the window size.
    geometrie.largeurFenetre = static_cast<int>(std::lround(coDIMH * 1060));
    // With coefficients 1.0 the window is 1060 × 725; with 0.5 it is 530 × 363 (362.5 rounded away
    // from zero by lround).
    geometrie.hauteurFenetre = static_cast<int>(std::lround(coDimV * 725));
}

void TEcran::reinitialiseTraces()
{
    // One live state per signal of the view, all with commence false, so each signal's first point
    // only places the pen; a negative count gives no states.
    traces_.assign(std::max(geometrie.vue.nbVoiesSignaux, 0), TTraceLive{});
}

void TEcran::rafraichitVue()
{
    if (!vueFixe_)
        geometrie.vue = vueDe(centrale_, base_ ? *base_ : TBaseDeTemps {});
}

void TEcran::repeint()
{
    if (surRepeint)
        surRepeint();
}

void TEcran::lecturesChangees()
{
    if (surLectures)
        surLectures();
}

void TEcran::barresChangees()
{
    if (surEtatBarres)
        surEtatBarres();
}

void TEcran::setRatioPixels(double ratio)
{
    // Zero, negative, NaN and infinite ratios are ignored and the previous ratio stays; the images
    // only take the new ratio at the next redimensionnementEcran.
    if (ratio > 0 && std::isfinite(ratio))
        ratio_ = ratio;
}

void TEcran::redimensionnementEcran(int largeur, int hauteur)
{
    // Sizes below 40 pixels are raised to 40 before anything is allocated or laid out.
    largeur = std::max(largeur, 40);
    hauteur = std::max(hauteur, 40);
    TGeometrieEcran& g = geometrie;
    // The three images are rebuilt only when the size, the pixel ratio or the geometry's recorded
    // size differs; new images invalidate what sousSurimpressions_ saved, hence oublie.
    if (tailleEcran(iEcranX) != QSize(largeur, hauteur) || iEcranX.devicePixelRatio() != ratio_ ||
        g.larT != largeur || g.hauT != hauteur) {
        iEcranX = imageEcran(QSize(largeur, hauteur), ratio_);
        sousSurimpressions_.oublie();
        bmEcran = imageEcran(QSize(largeur, hauteur), ratio_);
        bmEcran0 = imageEcran(QSize(largeur, hauteur), ratio_);
        iEcranX.fill(qcouleur(clFondEcran));
    }
    rafraichitVue();
    g.redimensionne(largeur, hauteur);
    // The screen font follows the vertical coefficient, never below 6 pixels: coDimV 0.4 gives 12
    // × 0.4 = 4.8, truncated to 4, raised to 6.
    dessin.fontEcran.setPixelSize(std::max(6, static_cast<int>(12 * g.coDimV)));
    // The X axes need the new font before the grid axes, the drawing mode and the measurement
    // levels are set; only then are bmEcran0 and the screen drawn.
    prepareAxesX();
    prepareQuadAxes();
    g.setModeDessinVM();
    g.replaceNiveauxMesure();
    prepareEcranVide();
    dessineEcranN(true);
    // A fast frame going on goes on on a picture of the new size.
    if (cible_ == &bmEcran) {
        bmEcran = bmEcran0;
        imageTrameAPreparer_ = false;
    }
    barresChangees();
}

void TEcran::prepareEcranVide()
{
    // Background first, then the vertical axes and the time axis over it; frames start from this
    // picture.
    dessin.dessineFondEcran(bmEcran0);
    dessin.dessineQuadAxesV(bmEcran0);
    dessin.dessineQuadAxeH(bmEcran0);
}

void TEcran::prepareAxesX()
{
    rafraichitVue();
    // The measuring object is rebuilt only when the screen font differs from the one it was made
    // for, which happens after a resize changed the pixel size.
    if (!mesureTexte_ || mesureTexte_->police() != dessin.fontEcran)
        mesureTexte_.emplace(dessin.fontEcran);
    geometrie.prepareAxesX(*mesureTexte_);
}

void TEcran::prepareQuadAxes()
{
    geometrie.prepareQuadAxes();
}

void TEcran::calculeZonesSurimpressions()
{
    // Fills two lists in screen pixels: zonesSurimpressions_, the parts under overlays that can
    // hold curves and are saved from the screen, and zonesFond_, the parts off the graph's rows
    // that are put back from the kept background.
    const TGeometrieEcran& g = geometrie;
    std::vector<QRect>& zones = zonesSurimpressions_;
    zones.clear();
    const QSize taille = tailleEcran(iEcranX);
    const int largeur = taille.width();
    // The band above the graph: the cursors' marks and their labels, written
    // from row 2, lowered parts included, in the screen's font.
    const int hauteurTexte = QFontMetrics(dessin.fontEcran).height();
    // Bands across the screen: only the graph's rows (one more above and
    // below: the pre-trigger mark ends one row under them) can have curves
    // under the overlays; the rest is the kept background, put back from it
    // instead of kept at every redraw (a third of the pixels kept, at ratio 2).
    zonesFond_.clear();
    // Example: mSup 30 and hauG 300 give haut 29 and bas 332, so rows 29..331 count as the
    // graph's.
    const int haut = g.mSup - 1, bas = g.mSup + g.hauG + 2; // rows haut .. bas - 1
    // Splits rows y0..y0+hauteur−1 around the graph: the part inside haut..bas−1 goes to zones,
    // the parts above and below to zonesFond_. Example with haut 29: the band 0..39 gives a
    // background zone of rows 0..28 and a saved zone of rows 29..39.
    const auto bande = [&](int y0, int hauteur) {
        const int y1 = y0 + hauteur;
        if (std::max(y0, haut) < std::min(y1, bas))
            zones.emplace_back(0, std::max(y0, haut), largeur, std::min(y1, bas) - std::max(y0, haut));
        if (y0 < std::min(y1, haut))
            zonesFond_.emplace_back(0, y0, largeur, std::min(y1, haut) - y0);
        if (std::max(y0, bas) < y1)
            zonesFond_.emplace_back(0, std::max(y0, bas), largeur, y1 - std::max(y0, bas));
    };
    // The top band reaches at least mSup, or two text lines from row 2 plus 4 if that is taller,
    // then 2 more rows: text height 14 and mSup 30 give max(30, 34) + 2 = 36 rows.
    bande(0, std::max(g.mSup, 2 + 2 * hauteurTexte + 4) + 2);
    // Lines across the graph's height, one pixel wide: the time graduations
    // and the cursors (their marks are in the band above), a pixel spare on
    // each side.
    const auto colonne = [&](int x) { zones.emplace_back(x - 1, g.mSup - 2, 3, g.hauG + 5); };
    for (int n = g.nGradH1; n <= g.nGradH2; ++n)
        colonne(g.xGraduationH(n));
    for (const int x : {g.xeT0X, g.xetFX, g.xeT0M, g.xeTFM})
        colonne(x);
    // Lines across its width: the zero and the levels.
    for (const int y : {g.yOri, g.yeUmaxM, g.yeUMinM})
        zones.emplace_back(0, y - 2, largeur, 5);
    // The band below the graph: the time axis and its texts (they follow
    // the first green cursor).
    const int axe = g.mSup + g.hauG - 2;
    // From 2 rows above the graph's bottom to the picture's bottom; a screen shorter than that
    // gives an empty band.
    bande(axe, std::max(taille.height() - axe, 0));
}

bool TEcran::rendZonesFond()
{
    const QImage& fond = fondGradue_.image();
    // The copy uses the same byte offsets in both images, so it needs the same size, format,
    // 32-bit pixels and stride; otherwise false, and the caller redraws everything.
    if (fond.size() != iEcranX.size() || fond.format() != iEcranX.format() || iEcranX.depth() != 32
        || fond.bytesPerLine() != iEcranX.bytesPerLine())
        return false;
    const double ratio = iEcranX.devicePixelRatio();
    uchar* bits = iEcranX.bits();
    const uchar* source = fond.constBits();
    const qsizetype ligne = iEcranX.bytesPerLine();
    for (const QRect& zone : zonesFond_) {
        // In the picture's own pixels, as the kept zones.
        const QRect r = (ratio == 1.0 ? zone
                                      : QRectF(zone.x() * ratio, zone.y() * ratio, zone.width() * ratio,
                                               zone.height() * ratio)
                                            .toAlignedRect())
                            .intersected(iEcranX.rect());
        if (r.isEmpty())
            continue;
        // Four bytes per pixel, as the depth check above requires.
        const std::size_t octets = std::size_t(r.width()) * 4;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(bits + y * ligne + qsizetype(r.left()) * 4, source + y * ligne + qsizetype(r.left()) * 4,
                        octets);
    }
    return true;
}

void TEcran::dessineSurimpressions(QPainter& p, bool curseurs)
{
    calculeZonesSurimpressions();
    // Saved after the curves and the pre-trigger mark are painted and before the axis and cursors,
    // so the saved pixels are what lies under the overlays.
    sousSurimpressions_.prend(iEcranX, zonesSurimpressions_);
    dessin.dessineQuadAxeH(p);
    if (curseurs)
        dessineCurseursSelonEtat(p);
}

void TEcran::dessineCurseursSelonEtat(QPainter& p)
{
    // Green cursors when curseursVertsVisibles allows them; in mesuresSurEcran the time and
    // voltage measurement cursors instead; in any other state none.
    const TModeGeneral mode = geometrie.MODEGENERAL();
    if (curseursVertsVisibles(mode)) {
        dessin.dessineCurseursT(p);
    } else if (mode == TModeGeneral::mesuresSurEcran) {
        dessin.dessineCurseursMesureT(p);
        dessin.dessineCurseursMesureU(p);
    }
}

void TEcran::dessineEcranN(bool avecCourbes1)
{
    // Rebuilds the X axes (and, through prepareAxesX, the view) before drawing; dessineEcranRDE
    // only refreshes the view and keeps the axes, as panning needs.
    prepareAxesX();
    dessineEcran(avecCourbes1);
}

void TEcran::dessineEcranRDE()
{
    rafraichitVue();
    dessineEcran(true);
}

void TEcran::dessineEcran(bool avecCourbes1)
{
    TGeometrieEcran& g = geometrie;
    prepareQuadAxes();
    // Cursor pixels are computed from the current times and levels before anything is painted.
    g.calculePixelsCurseurs();
    // The background and the vertical axes come from the kept picture; one
    // painter draws the rest.
    const bool fondDessine = fondGradue_.metAJour(dessin, iEcranX);
    {
        QPainter p(&iEcranX);
        // Column spans go on the background band by band, each band still
        // in the cache as they are drawn on it.
        const bool enBandes = g.vue.presente && avecCourbes1 && TBandesEcran::utile(iEcranX)
                              && dessin.rassembleCourbesVM(p, bandes_)
                              && bandes_.trace(iEcranX, fondGradue_.image());
        if (!enBandes && !fondDessine)
            fondGradue_.copie(iEcranX);
        if (g.vue.presente) {
            if (avecCourbes1 && !enBandes)
                dessin.dessineCourbesVM(p, &bmEcran0);
            dessin.dessinetPretrig(p);
        }
        // Cursors are drawn only when the view is present; the time axis is drawn in every case.
        dessineSurimpressions(p, g.vue.presente);
    }
    // The block ends the painter first, so the sealed picture holds everything painted; rend later
    // compares against this seal.
    sousSurimpressions_.scelle(iEcranX);
    repeint();
}

void TEcran::dessineEcranRCu()
{
    // Used during drags: the axes and cursor pixels are recomputed from the new positions, but the
    // curves stay as they are.
    prepareQuadAxes();
    geometrie.calculePixelsCurseurs();
    // The curves are not drawn again: what lay under the lines and the
    // cursors of the last drawing is put back, and they are drawn anew. A
    // picture changed since in any other way is drawn again whole.
    if (!sousSurimpressions_.rend(iEcranX) || !rendZonesFond()) {
        dessineEcran(true);
        return;
    }
    {
        QPainter p(&iEcranX);
        // The pre-trigger mark is painted again after the restore, before the overlays, in the
        // same order as in dessineEcran.
        dessin.dessinetPretrig(p);
        dessineSurimpressions(p, true);
    }
    sousSurimpressions_.scelle(iEcranX);
    repeint();
}

void TEcran::dessinePretrig()
{
    rafraichitVue();
    // Between fast frames the mark goes on the last frame's picture, which
    // a later frame starts again from.
    const bool suivie = tracesEcran_.suit(iEcranX);
    dessin.dessinetPretrig(iEcranX);
    if (suivie) {
        // Only a picture still followed gets the mark recorded in tracesEcran_ and resealed, so
        // the next fast frame also puts those columns back.
        marquePretrig(tracesEcran_);
        tracesEcran_.scelle(iEcranX);
    }
    repeint();
}

void TEcran::MAJAxeQuadrille(int p1)
{
    // The callback gets the chosen axis index before the screen is redrawn for it.
    geometrie.choisitAxeQuadrille(p1);
    if (surAxeQuadrille)
        surAxeQuadrille(geometrie.axeQuadrilleX);
    dessineEcranN(true);
}

void TEcran::zoomHorizontal(int pas)
{
    // The flag is cleared before setZoomHX so a redraw it asks for is seen; the redraw happens
    // when the zoom changed or was asked for, while the buttons and bars are updated in every
    // case.
    geometrie.redessinDemande = false;
    if (geometrie.setZoomHX(geometrie.zoomIndexH + pas) || geometrie.redessinDemande)
        dessineEcranN(true);
    geometrie.activerZooms();
    barresChangees();
}

void TEcran::zoomVertical(int pas)
{
    geometrie.redessinDemande = false;
    if (geometrie.setZoomVX(geometrie.ZoomIndexV + pas) || geometrie.redessinDemande)
        dessineEcranN(true);
    geometrie.activerZooms();
    barresChangees();
}

void TEcran::finDefilement(bool horizontal, int position)
{
    // Set while the mouse pans (modeS 2), so bar moves caused by panning do not scroll again.
    if (geometrie.bloqueSB)
        return;
    if (horizontal)
        geometrie.finDefilementH(position);
    else
        geometrie.finDefilementV(position);
    dessineEcranN(true);
}

void TEcran::preparePourAcquisition()
{
    TGeometrieEcran& g = geometrie;
    rafraichitVue();
    // Zooms go back to index 0 and are disabled, and the green and measurement cursors span
    // 0..duration, before the axes are prepared for the run.
    g.setZoomHX(0);
    g.setZoomVX(0);
    g.DesactiverZooms();
    if (g.mesures)
        g.mesures->curseursAuxBornes(g.vue.base.duree);
    g.t0M = 0;
    g.tFinM = g.vue.base.duree;
    // Progress is reset and points go to the screen, so a target left from a fast frame is not
    // reused.
    dessin.progres = TProgresTrame{};
    cible_ = &iEcranX;
    reinitialiseTraces();
    prepareAxesX();
    prepareQuadAxes();
    g.setModeDessinVM();
    dessineEcranN(true);
    barresChangees();
}

namespace {

// Pixels from the origin of sample k at fx pixels per sample, as xe rounds.
inline int64_t colonneDe(int64_t k, double fx)
{
    // Rounds to nearest like xe: at fx 0.4, sample 3 is at 1.2, so column 1.
    return std::llrint(static_cast<double>(k) * fx);
}

// The first sample after k that falls in a column beyond `colonne`.
int64_t debutColonneSuivante(int64_t colonne, int64_t k, double fx)
{
    // A first guess from the column's right edge, then moved down and up until it agrees exactly
    // with colonneDe's rounding; the result is always past k. Example fx 0.4, column 1, k 3:
    // floor(1.5 / 0.4) + 1 = 4, and colonneDe(4) = 2, so 4.
    int64_t suivant = std::max<int64_t>(k + 1, static_cast<int64_t>(std::floor((colonne + 0.5) / fx)) + 1);
    while (suivant - 1 > k && colonneDe(suivant - 1, fx) > colonne)
        --suivant;
    while (colonneDe(suivant, fx) <= colonne)
        ++suivant;
    return suivant;
}

} // namespace

void TEcran::dessinePointsAcquis(int signal, int64_t kDebut, int64_t kFin)
{
    TGeometrieEcran& g = geometrie;
    if (!g.mesures || signal < 0 || signal >= static_cast<int>(g.vue.VoiesActivesSignaux.size()))
        return;
    const int v = g.vue.VoiesActivesSignaux[signal];
    // The run's signals follow the kept curves in tv2, so signal i is curve nbVoiesMesurees + i;
    // its input v indexes the 8 colours and scales.
    const int c = g.mesures->nbVoiesMesurees() + signal;
    if (v < 0 || v >= 8 || c >= static_cast<int>(g.mesures->tv2().size()) ||
        c >= static_cast<int>(g.mesures->voiesMesurees().size()))
        return;
    if (static_cast<int>(traces_.size()) <= signal)
        traces_.resize(signal + 1);
    const std::vector<float>& tv = g.mesures->tv2()[c];
    const int64_t pt0 = dessin.progres.pt0Trame;
    kDebut = std::max<int64_t>(kDebut, 0);
    // Sample indices count from pt0Trame: with 1000 samples and pt0Trame 200, kFin is at most 799.
    kFin = std::min<int64_t>(kFin, static_cast<int64_t>(tv.size()) - 1 - pt0);
    if (kFin < kDebut)
        return;
    // The fast frame's picture is prepared at its first points, as debutTrameRapide arranged.
    if (imageTrameAPreparer_ && cible_ == &bmEcran)
        prepareImageTrame();
    QImage& image = *cible_;
    // Style 0 gathers each column's extremes; styles 1 and 2 join points.
    if (g.modeDessinVM == 0)
        dessineColonnesAcquises(image, traces_[signal], tv.data() + pt0, v, kDebut, kFin, dessin.clsVX[v]);
    else
        dessineLignesAcquises(image, traces_[signal], tv.data() + pt0, v, kDebut, kFin, dessin.clsVX[v]);
    // Only drawing on the screen asks for a repaint; a fast frame is shown when finTrameRapide
    // swaps it in.
    if (cible_ == &iEcranX)
        repeint();
}

void TEcran::dessineColonnesAcquises(QImage& image, TTraceLive& trace, const float* v, int voie, int64_t kDebut,
                                     int64_t kFin, TColor cl)
{
    // Many points per pixel: only each column's extremes are kept, and one
    // segment is drawn when the next column starts.
    // In the image's own pixels: one column per pixel of a finer image.
    const TGeometrieEcran& g = geometrie;
    const double ratio = image.devicePixelRatio();
    // Pixels per sample in the image's own pixels; with dt 0 or an infinite product nothing is
    // drawn.
    const double fx = g.vue.base.dt * static_cast<double>(g.zoomH * g.axeT.EchA) * ratio;
    if (!(fx > 0) || !std::isfinite(fx))
        return;
    const double fy = static_cast<double>(g.zoomV) * g.echsVoies[voie] * ratio;
    const int xOri = TGeometrieEcran::pixelsImage(g.xOri, ratio);
    const int yOri = TGeometrieEcran::pixelsImage(g.yOri, ratio);
    const QRgb base = qrgbDe(cl);
    TTraceurPixels traceur(image, dessin.rgnCourbes(ratio));
    float uMax = trace.uMaxSeg, uMin = trace.uMinSeg;
    int64_t k = kDebut;
    auto ouvreColonne = [&](int64_t premier) {
        trace.colonne = colonneDe(premier, fx);
        trace.kSuivant = debutColonneSuivante(trace.colonne, premier, fx);
        uMax = uMin = v[premier];
    };
    // The run's first sample only opens its column; nothing is drawn for it yet.
    if (!trace.commence) {
        trace.commence = true;
        ouvreColonne(k++);
    }
    while (k <= kFin) {
        // Gathering stops at the block's end or at the first sample of the next column, whichever
        // comes first.
        const int64_t fin = std::min(kFin + 1, trace.kSuivant);
        for (; k < fin; ++k) {
            uMax = std::max(uMax, v[k]);
            uMin = std::min(uMin, v[k]);
        }
        if (k > kFin)
            break;
        // Sample k opens the next column: the finished one is drawn.
        const int x = xOri + static_cast<int>(trace.colonne);
        const int ya = yOri - static_cast<int>(std::lrint(fy * uMax));
        const int yb = yOri - static_cast<int>(std::lrint(fy * uMin));
        // A one-pixel span keeps the plain colour; a taller span is lightened by an amount
        // eclaircissementSegment derives from its height.
        const QRgb couleur =
            ya == yb ? base
                     : qrgbDe(eclaircirCouleur(cl, static_cast<float>(dessin.eclaircissementSegment(yb - ya, ratio))));
        traceur.colonne(x, ya, yb, couleur);
        if (&image == &bmEcran)
            tracesTrame_.marque(x, x, ya, yb);
        ouvreColonne(k++);
    }
    trace.uMaxSeg = uMax;
    trace.uMinSeg = uMin;
}

void TEcran::dessineLignesAcquises(QImage& image, TTraceLive& trace, const float* v, int voie, int64_t kDebut,
                                   int64_t kFin, TColor cl)
{
    // Few points per pixel: the points joined, with a cross at each in
    // style 2. One block's segments are drawn in one call.
    // In the image's own pixels, the crosses the size they have on the screen.
    const TGeometrieEcran& g = geometrie;
    const double ratio = image.devicePixelRatio();
    const double fx = g.vue.base.dt * static_cast<double>(g.zoomH * g.axeT.EchA) * ratio;
    const double fy = static_cast<double>(g.zoomV) * g.echsVoies[voie] * ratio;
    const int xOri = TGeometrieEcran::pixelsImage(g.xOri, ratio);
    const int yOri = TGeometrieEcran::pixelsImage(g.yOri, ratio);
    // Cross arms in image pixels: vertical from −2 to +2, horizontal from −1 to +2 screen pixels,
    // scaled by the ratio.
    const int un = TGeometrieEcran::pixelsImage(1, ratio), deux = TGeometrieEcran::pixelsImage(2, ratio);
    const bool croix = g.modeDessinVM == 2;
    lignes_.clear();
    for (int64_t k = kDebut; k <= kFin; ++k) {
        const int x = xOri + static_cast<int>(colonneDe(k, fx));
        const int y = yOri - static_cast<int>(std::lrint(fy * v[k]));
        // The segment from the last point, kept in trace across blocks, to this one; the run's
        // first point draws none.
        if (trace.commence)
            lignes_.emplace_back(trace.xAnc, trace.yAnc, x, y);
        trace.commence = true;
        if (croix) {
            lignes_.emplace_back(x, y - deux, x, y + deux);
            lignes_.emplace_back(x - un, y, x + deux, y);
        }
        trace.xAnc = x;
        trace.yAnc = y;
    }
    if (lignes_.empty())
        return;
    QPainter p(&image);
    if (ratio != 1.0)
        p.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    p.setClipRect(dessin.rgnCourbes(ratio));
    const QColor couleur = qcouleur(cl);
    QPen stylo(couleur);
    stylo.setWidth(1);
    p.setPen(stylo);
    p.setBrush(couleur);
    p.drawLines(lignes_.data(), static_cast<int>(lignes_.size()));
    if (&image == &bmEcran)
        for (const QLine& l : lignes_)
            tracesTrame_.marqueSegment(l.x1(), l.y1(), l.x2(), l.y2());
}

void TEcran::finModePermanent()
{
    TGeometrieEcran& g = geometrie;
    // Points go back to the screen; the end cursor takes the duration and its pixel is recomputed
    // from it.
    cible_ = &iEcranX;
    if (g.mesures) {
        g.mesures->tFin = g.vue.base.duree;
        g.mesures->modifie();
    }
    g.xetFX = g.xe(g.tFin());
    g.activerZooms();
    barresChangees();
}

void TEcran::prepareFondTrames()
{
    TGeometrieEcran& g = geometrie;
    prepareQuadAxes();
    prepareEcranVide();
    dessin.dessinetPretrig(bmEcran0);
    // Without kept curves bmEcran0 stays the empty screen with the pre-trigger mark.
    if (!g.mesures || g.mesures->nbVoiesMesurees() == 0)
        return;
    // The kept curves, lightened, behind the frames: drawing them during a
    // run leaves that picture in bmEcran0; the frame's own points are not in it.
    QImage fond = imageEcran(tailleEcran(iEcranX), iEcranX.devicePixelRatio());
    dessin.dessineFondEcran(fond);
    dessin.dessineQuadAxesV(fond);
    const int64_t front = dessin.progres.ptFront;
    // ptFront is set to 0 only for this drawing and restored after, so the run's progress is left
    // as it was.
    dessin.progres.ptFront = 0;
    dessin.dessineCourbesVM(fond, &bmEcran0);
    dessin.progres.ptFront = front;
}

void TEcran::debutTrameRapide()
{
    // The picture is made ready when the first points come, not now: the
    // unit is then already taking the frame, and the copy no longer delays
    // its start.
    imageTrameAPreparer_ = true;
    cible_ = &bmEcran;
    // Each signal's first point in the new frame only places the pen.
    reinitialiseTraces();
}

void TEcran::prepareImageTrame()
{
    imageTrameAPreparer_ = false;
    // Puts back from bmEcran0 what tracesTrame_ recorded, or the whole picture.
    tracesTrame_.restaure(bmEcran, bmEcran0);
}

void TEcran::marquePretrig(TTracesTrame& traces) const
{
    const TGeometrieEcran& g = geometrie;
    const int x = g.xe(g.vue.base.pretrig.t);
    // The mark's columns and rows in the picture's own pixels.
    const double ratio = iEcranX.devicePixelRatio();
    // bas rounds a screen coordinate's start down, haut its end up: at ratio 1.5 and x 100,
    // columns 99..101 become image columns 148..152.
    const auto bas = [ratio](int v) { return static_cast<int>(std::floor(v * ratio)); };
    const auto haut = [ratio](int v) { return static_cast<int>(std::ceil((v + 1) * ratio)) - 1; };
    traces.marque(bas(x - 1), haut(x + 1), bas(g.mSup - 1), haut(g.mSup + g.hauG + 1));
}

void TEcran::finTrameRapide()
{
    // A frame without points shows the empty screen.
    if (imageTrameAPreparer_)
        prepareImageTrame();
    dessin.dessinetPretrig(bmEcran);
    marquePretrig(tracesTrame_);
    // The frame's picture becomes the screen; the next frame starts again
    // from bmEcran0, in the picture the screen showed.
    iEcranX.swap(bmEcran);
    std::swap(tracesTrame_, tracesEcran_);
    tracesEcran_.scelle(iEcranX);
    sousSurimpressions_.oublie();
    cible_ = &iEcranX;
    repeint();
}

void TEcran::debutTrameLente()
{
    // Slow frames draw straight on the screen as their points arrive.
    cible_ = &iEcranX;
    reinitialiseTraces();
}

void TEcran::effaceEcranTrame()
{
    // copy() makes an independent image, so drawing on the screen leaves bmEcran0 unchanged.
    iEcranX = bmEcran0.copy();
    sousSurimpressions_.oublie();
    repeint();
}

void TEcran::restaureBande(int x0, int x1)
{
    // Rows are copied byte by byte, so both images must share size, format and 32-bit pixels;
    // otherwise nothing is restored.
    if (bmEcran0.size() != iEcranX.size() || bmEcran0.format() != iEcranX.format() || iEcranX.depth() != 32)
        return;
    // In the picture's own pixels.
    const double ratio = iEcranX.devicePixelRatio();
    if (ratio != 1.0) {
        // Converted as in marquePretrig: the start rounded down, the end of column x1 rounded up.
        x0 = static_cast<int>(std::floor(x0 * ratio));
        x1 = static_cast<int>(std::ceil((x1 + 1) * ratio)) - 1;
    }
    x0 = std::max(x0, 0);
    x1 = std::min(x1, iEcranX.width() - 1);
    if (x1 < x0)
        return;
    const std::size_t octets = static_cast<std::size_t>(x1 - x0 + 1) * 4;
    for (int y = 0; y < iEcranX.height(); ++y)
        std::memcpy(iEcranX.scanLine(y) + x0 * 4, bmEcran0.constScanLine(y) + x0 * 4, octets);
}

void TEcran::dessinePointsTrameLente(int64_t premier, int64_t dernier, bool efface, bool pretrigActif)
{
    const TGeometrieEcran& g = geometrie;
    const double dt = g.vue.base.dt;
    if (!efface) {
        // The old frame disappears just ahead of the new one.
        const int x0 = premier == 0 ? g.xe(0) - 1 : g.xe(premier * dt);
        const int x1 = g.xe((dessin.progres.ptFront + 1) * dt) + 2;
        restaureBande(x0, x1);
    }
    const double tPretrig = g.vue.base.pretrig.t;
    // With a trigger mode set and the pre-trigger time within this block, the mark is drawn before
    // the points, then again after them when pretrigActif and the block passed it.
    if (g.vue.modeDecl != 0 && premier * dt <= tPretrig && tPretrig <= dernier * dt)
        dessin.dessinetPretrig(iEcranX);
    for (int i = 0; i < g.vue.nbVoiesSignaux; ++i)
        dessinePointsAcquis(i, premier, dernier);
    if (pretrigActif && dernier * dt > tPretrig)
        dessin.dessinetPretrig(iEcranX);
    repeint();
}

void TEcran::finAcquisition()
{
    TGeometrieEcran& g = geometrie;
    prepareAxesX();
    prepareQuadAxes();
    // The end cursor at the duration is drawn with the rest.
    if (g.mesures) {
        // The duration is set before the redraw, and xetFX recomputed after it; green cursors
        // hidden in the current state are painted anyway.
        g.mesures->tFin = g.vue.base.duree;
        g.mesures->modifie();
    }
    dessineEcranN(true);
    g.xetFX = g.xe(g.tFin());
    if (!curseursVertsVisibles(g.MODEGENERAL())) {
        QPainter p(&iEcranX);
        dessin.dessineCurseursT(p);
    }
    g.activerZooms();
    barresChangees();
    repeint();
}

namespace {

// The whole number of intervals nearest to t, in double precision: a cursor
// on a sample is that sample's time exactly (k × dt), so that the exports
// count it at 0.
double multipleDe(long double t, double pas)
{
    // Without a usable step the time is returned as given. Example: t 0.0123 and step 0.001 give
    // 12.3, rounded to 12, so 0.012.
    if (!(pas > 0) || !std::isfinite(pas))
        return double(t);
    return std::nearbyint(double(t / pas)) * pas;
}

} // namespace

void TEcran::placeCurseurVert(bool debut, double t)
{
    TMesures* m = geometrie.mesures;
    // Without measurements a drag moves nothing in the data.
    if (!m)
        return;
    (debut ? m->t0 : m->tFin) = t;
    m->modifie();
}

bool TEcran::curseurSaisi(int x, int y, int c) const
{
    const TGeometrieEcran& g = geometrie;
    // Caught within 3 pixels of the cursor, no further left than 2 pixels before the graph, from
    // 10 rows above the graph's top down to its last row.
    return std::abs(x - c) <= 3 && x >= g.gaucheGraphe() - 2 && g.mSup - 11 < y && y < g.mSup + g.hauG;
}

bool TEcran::niveauSaisi(int x, int y, int c) const
{
    const TGeometrieEcran& g = geometrie;
    // Caught within 3 pixels of the level, strictly inside the graph.
    return std::abs(y - c) <= 3 && g.mSup < y && y < g.mSup + g.hauG && g.gaucheGraphe() + 1 < x &&
           x < g.droiteGraphe();
}

void TEcran::videLecturesPointees()
{
    EditSerieP.clear();
    EditPointP.clear();
    lecturesChangees();
}

void TEcran::sourisEnfoncee(TBoutonSouris bouton, int x, int y)
{
    TGeometrieEcran& g = geometrie;
    const TModeGeneral mg = g.MODEGENERAL();
    if (!ecranManipulable(mg))
        return;
    if (bouton == TBoutonSouris::droit) {
        // The right button only sets modeS 1, which sourisDeplacee ignores and sourisRelachee
        // resets.
        g.modeS = 1;
        return;
    }
    g.xOri0 = g.xOri;
    g.yOri0 = g.yOri;
    g.xS0 = x;
    g.yS0 = y;
    const int L = g.gaucheGraphe(), R = g.droiteGraphe();

    if (g.nbAxes > 1) {
        // With several axes, a press in an axis's margin selects it: the two left margins give
        // axes 0 and 1, the two right margins axes 2 and 3 when there are that many.
        int axe = -1;
        if (x >= 0 && x <= g.mGau1 - 2)
            axe = 0;
        else if (x >= g.mGau1 && x <= L - 2)
            axe = 1;
        else if (g.nbAxes >= 3 && x >= R + 3 && x <= R + g.mDroi1)
            axe = 2;
        else if (g.nbAxes >= 4 && x >= R + g.mDroi1 && x <= R + g.mDroi1 + g.mDroi2)
            axe = 3;
        if (axe >= 0 && axe != g.axeQuadrilleX) {
            // An axis a is passed as −1 − a, as in choisitAxeMesures, while a pointed curve is
            // passed as its index; pressing the axis already chosen goes on to the cursor tests.
            MAJAxeQuadrille(-1 - axe);
            afficheMesuresU();
            return;
        }
    }

    // Outside the measurement state the green cursors are caught; inside it the measurement
    // cursors, then the max and min levels, in that order.
    if (mg != TModeGeneral::mesuresSurEcran) {
        if (curseurSaisi(x, y, g.xeT0X)) {
            g.modeS = 3;
            placeCurseurVert(true, g.tr(x));
            g.xeT0X = x;
            return;
        }
        if (curseurSaisi(x, y, g.xetFX)) {
            g.modeS = 4;
            placeCurseurVert(false, g.tr(x));
            g.xetFX = x;
            return;
        }
    } else {
        float ech = g.echelleQuadrillage();
        if (curseurSaisi(x, y, g.xeT0M)) {
            g.modeS = 5;
            g.t0M = g.tr(x);
            g.xeT0M = x;
            return;
        }
        if (curseurSaisi(x, y, g.xeTFM)) {
            g.modeS = 6;
            g.tFinM = g.tr(x);
            g.xeTFM = x;
            return;
        }
        if (niveauSaisi(x, y, g.yeUmaxM)) {
            g.modeS = 7;
            g.UMaxM = g.U1(ech, y);
            g.yeUmaxM = y;
            return;
        }
        if (niveauSaisi(x, y, g.yeUMinM)) {
            g.modeS = 8;
            g.UMinM = g.U1(ech, y);
            g.yeUMinM = y;
            return;
        }
    }

    g.elementPointe(x, y);
    if (g.voieMesureeP < 0) {
        videLecturesPointees();
        // Pressing where nothing is pointed starts a pan, but only when zoomed.
        if (g.zoomIndexH > 0 || g.ZoomIndexV > 0)
            g.modeS = 2;
        return;
    }
    // The pointed curve and point are kept across MAJAxeQuadrille and put back after it, for the
    // read-out.
    int voie = g.voieMesureeP, point = g.pointP;
    MAJAxeQuadrille(voie);
    g.voieMesureeP = voie;
    g.pointP = point;
    affichePointPointe();
}

void TEcran::sourisDeplacee(int x, int y, bool boutonGaucheTenu)
{
    TGeometrieEcran& g = geometrie;
    if (!ecranManipulable(g.MODEGENERAL()))
        return;
    const int L = g.gaucheGraphe(), R = g.droiteGraphe();
    const int b = g.ecartMinCurseurs();
    const double dt = g.vue.base.dt;
    const float ech = g.echelleQuadrillage();
    auto arrondiChiffres = [](long double v, int n) {
        chiffresSignificatifs(v, n);
        return v;
    };

    switch (g.modeS) {
    // With no button action going on, moves only update the pointed-point read-out.
    case 0:
        g.elementPointe(x, y);
        if (g.voieMesureeP >= 0)
            affichePointPointe();
        else
            videLecturesPointees();
        return;
    case 2: {
        g.bloqueSB = true;
        if (g.zoomIndexH > 0) {
            // The origin follows the mouse, clamped; the bar position scales its offset by 1000
            // over the hidden width. Example: zoomH 2, larG 500, xOri L − 250 give −250 × 1000 /
            // −500 = 500.
            g.xOri = std::clamp(x + g.xOri0 - g.xS0, g.xOriMin, g.xOriMax);
            g.SBHor.Position = arrondi((g.xOri - L) * 1000.0L / ((1 - g.zoomH) * g.larG));
        }
        if (g.ZoomIndexV > 0) {
            g.yOri = std::clamp(y + g.yOri0 - g.yS0, g.yOriMin, g.yOriMax);
            // Vertical position is 0 with the origin at the graph's centre. Example: zoomV 2, hauG
            // 400, origin 200 below centre give 200 × 2000 / −400 = −1000.
            g.SBVert.Position = arrondi((g.yOri - g.mSup - g.hauG / 2.0L) * 2000 / ((1 - g.zoomV) * g.hauG));
        }
        g.bloqueSB = false;
        dessineEcranRDE();
        barresChangees();
        // When the move arrives without the left button held, panning ends.
        if (!boutonGaucheTenu)
            g.modeS = 0;
        return;
    }
    case 3:
        // The start cursor stays at least b pixels left of the end and not left of the graph; its
        // time is snapped to a whole number of samples.
        g.xeT0X = std::max(std::min(g.xetFX - b, x), L);
        placeCurseurVert(true, multipleDe(g.tr(g.xeT0X), dt));
        break;
    case 4:
        g.xetFX = std::min(std::max(x, g.xeT0X + b), R);
        // The end cursor's time is capped at the duration, kept to 4 significant digits, then
        // snapped to a sample.
        placeCurseurVert(false,
                         multipleDe(arrondiChiffres(std::min<long double>(g.vue.base.duree, g.tr(g.xetFX)), 4), dt));
        break;
    case 5:
        g.xeT0M = std::max(std::min(g.xeTFM - b, x), L);
        g.t0M = arrondiChiffres(g.tr(g.xeT0M), 4);
        afficheMesuresT();
        break;
    case 6:
        g.xeTFM = std::min(std::max(x, g.xeT0M + b), R);
        g.tFinM = arrondiChiffres(std::min<long double>(g.vue.base.duree, g.tr(g.xeTFM)), 4);
        afficheMesuresT();
        break;
    case 7:
        // The max level stays at least 5 rows above the min, and both stay within the graph's
        // rows.
        g.yeUmaxM = std::clamp(std::min(y, g.yeUMinM - 5), g.mSup, g.mSup + g.hauG);
        g.UMaxM = arrondiChiffres(g.U1(ech, g.yeUmaxM), 3);
        afficheMesuresU();
        break;
    case 8:
        g.yeUMinM = std::clamp(std::max(y, g.yeUmaxM + 5), g.mSup, g.mSup + g.hauG);
        g.UMinM = arrondiChiffres(g.U1(ech, g.yeUMinM), 3);
        afficheMesuresU();
        break;
    default:
        return;
    }
    // Each drag case redraws only the overlays over the restored zones.
    dessineEcranRCu();
}

void TEcran::sourisRelachee()
{
    TGeometrieEcran& g = geometrie;
    // Only a cursor or level drag ends with a full redraw and the table notification; modeS goes
    // back to 0 in every case.
    if (ecranManipulable(g.MODEGENERAL()) && g.modeS >= 3 && g.modeS <= 8) {
        dessineEcranN(true);
        if (surTableau)
            surTableau();
    }
    g.modeS = 0;
}

std::vector<std::string> TEcran::libellesAxes() const
{
    std::vector<std::string> libelles;
    const TGeometrieEcran& g = geometrie;
    for (int a = 0; a < g.nbAxes; ++a) {
        int c = g.AxesX[a].calA;
        // An axis whose calibre index is out of range gets an empty label.
        libelles.push_back(c >= 0 && c < static_cast<int>(g.vue.twCals_.size()) ? g.vue.twCals_[c] : std::string());
    }
    return libelles;
}

void TEcran::ouvreMesures()
{
    TGeometrieEcran& g = geometrie;
    prepareAxesX();
    prepareQuadAxes();
    // Reselecting the current axis notifies the window and redraws before the levels are set.
    MAJAxeQuadrille(-1 - g.axeQuadrilleX);
    double pleine = g.vue.pleineEchelle(g.AxesX[g.axeQuadrilleX].calA);
    // Levels at 90 % of the axis's full scale: full scale 10 gives 9 and −9.
    g.UMaxM = 0.9 * pleine;
    g.UMinM = -0.9 * pleine;
    dessineEcranN(true);
    afficheMesuresT();
    afficheMesuresU();
}

void TEcran::fermeMesures()
{
    dessineEcranN(true);
    geometrie.activerZooms();
    barresChangees();
}

void TEcran::choisitAxeMesures(int axe)
{
    // The measurement axis cannot change during a run.
    if (geometrie.MODEGENERAL() == TModeGeneral::acquisitionEnCours)
        return;
    MAJAxeQuadrille(-1 - axe);
    afficheMesuresU();
}

void TEcran::affichePointPointe()
{
    TGeometrieEcran& g = geometrie;
    // An unknown curve, or no measurements, empties both read-outs.
    if (!g.mesures || g.voieMesureeP < 0 || g.voieMesureeP >= static_cast<int>(g.mesures->voiesMesurees().size())) {
        videLecturesPointees();
        return;
    }
    EditSerieP = sansCrochets(g.mesures->voiesMesurees()[g.voieMesureeP].sEnteteVM);
    if (g.pointP < 0) {
        EditPointP.clear();
    } else {
        float u = g.mesures->tv2()[g.voieMesureeP][g.pointP];
        // The time is the point index times dtAX: point 250 at 0.001 s gives 0.25 s.
        EditPointP = "t = " + formatValeur(4, styleIngenieur, g.pointP * g.mesures->dtAX) + "s" + "   u = " +
                     formatValeur(4, styleIngenieur, u) + "V";
    }
    lecturesChangees();
}

void TEcran::afficheMesuresT()
{
    const TGeometrieEcran& g = geometrie;
    // The cursor times are shown relative to g.t0(), and their difference beside them.
    EditT0M = "  " + formatValeur(3, styleIngenieur, g.t0M - g.t0()) + "s";
    EditTFM = "  " + formatValeur(3, styleIngenieur, g.tFinM - g.t0()) + "s";
    EditDTM = "  " + formatValeur(3, styleIngenieur, g.tFinM - g.t0M) + "s";
    lecturesChangees();
}

void TEcran::afficheMesuresU()
{
    const TGeometrieEcran& g = geometrie;
    EditUmaxM = "  " + formatValeur(3, styleIngenieur, g.UMaxM) + "V";
    EditUMinM = "  " + formatValeur(3, styleIngenieur, g.UMinM) + "V";
    // The absolute value keeps the difference positive even if the levels cross.
    EditDUM = "  " + formatValeur(3, styleIngenieur, std::fabs(g.UMaxM - g.UMinM)) + "V";
    lecturesChangees();
}
