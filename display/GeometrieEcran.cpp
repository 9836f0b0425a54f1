/*
 * Converts between seconds or volts and screen pixels, and lays out the graduated graph: margins,
 * up to four vertical axes shared by calibres, the time axis, zoom and scroll state, cursor
 * pixels, and the search for the sample under the mouse. prepareAxesX sizes the margins and gives
 * each calibre an axis, writing each curve's calibre and axis into etatsCourbes_. prepareQuadAxes
 * then derives the origins from the scroll positions, each axis's scale and graduation range, the
 * per-channel and per-curve scales, and the time axis. The zoom setters and scroll handlers move
 * xOri/yOri and mirror them in the bar positions, setting bloqueSB while they write so the scroll
 * handlers ignore the echo. xe, ye, tr and U1 read those origins, zooms and scales, so they hold
 * only after these preparations.
 */
#include "display/GeometrieEcran.h"

#include "model/UniteMath.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

// Values outside the int range saturate to the int limits, and NaN gives 0 because every
// comparison with NaN is false. lrint rounds in the current floating-point mode, which is
// to-nearest by default.
int arrondi(long double x)
{
    // Pixels: double precision is ample, and its rounding instruction is far
    // cheaper than the extended one on the live-drawing path. Ties go to even.
    const double d = static_cast<double>(x);
    if (!(d > -2147483648.0 && d < 2147483647.0))
        return d > 0 ? 2147483647 : (d < 0 ? -2147483647 - 1 : 0);
    return static_cast<int>(std::lrint(d));
}

namespace {

// Truncates toward zero, not down: -2.7 gives -2 and 2.7 gives 2; x must lie within the int range.
int tronque(long double x)
{
    return static_cast<int>(x);
}

} // namespace

// The small factor keeps a bound that is a whole number of steps.
int TGeometrieEcran::premiereGraduation(long double vMin, long double pas)
{
    // Example: vMin -0.35 and pas 0.1 give -3.500175, truncated to -3, so the graduation at -0.3
    // is the first one. vMin 0.25 gives 2 + 1 = 3, which is 0.3.
    return tronque(vMin / pas * 1.00005L) + (vMin > 0 ? 1 : 0);
}

int TGeometrieEcran::derniereGraduation(long double vMax, long double pas)
{
    // Example: vMax 0.47 and pas 0.1 give 4. vMax -0.25 gives -2.5, truncated to -2, minus 1, so
    // -3 (-0.3), the last graduation not above -0.25.
    return tronque(vMax / pas * 1.00005L) - (vMax <= 0 ? 1 : 0);
}

// Before any preparation, axis 0 serves calibre 0, which matches the default nbAxes of 1.
TGeometrieEcran::TGeometrieEcran()
{
    AxesX[0].calA = 0;
    axesDesCalibres[0] = 0;
}

double TGeometrieEcran::serie125(int k)
{
    static constexpr double mantisses[3] = {1, 2, 5};
    // q is floor(k/3) and r lies in 0..2. Example: k = -1 gives q = -1 and r = 2, so 5 × 0.1 =
    // 0.5; k = 4 gives q = 1 and r = 1, so 20.
    int q = (k >= 0) ? k / 3 : -((-k + 2) / 3);
    int r = k - 3 * q;
    return mantisses[r] * std::pow(10.0, q);
}

int TGeometrieEcran::xe(long double t1) const
{
    // EchA is pixels per second at zoom 1, so the column is the origin plus the time scaled by
    // zoom and axis scale.
    return xOri + arrondi(t1 * zoomH * axeT.EchA);
}

int TGeometrieEcran::ye(int voie1, float uX1) const
{
    // Screen rows grow downward, so positive volts are subtracted from the origin; voie1 indexes
    // the eight entries of echsVoies.
    return yOri - arrondi(zoomV * echsVoies[voie1] * uX1);
}

int TGeometrieEcran::ye(float ech1, float uX1) const
{
    return yOri - arrondi(zoomV * ech1 * uX1);
}

int TGeometrieEcran::xeImage(long double t1, double ratio) const
{
    // The origin and the offset are scaled separately, so with ratio 1 this equals xe. With ratio
    // 2, an origin at 50 maps to 100.
    return pixelsImage(xOri, ratio) + arrondi(t1 * zoomH * axeT.EchA * ratio);
}

int TGeometrieEcran::yeImage(float ech1, float uX1, double ratio) const
{
    return pixelsImage(yOri, ratio) - arrondi(zoomV * ech1 * uX1 * ratio);
}

float TGeometrieEcran::tr(int xe1) const
{
    // The inverse of xe without rounding, giving seconds from a column.
    return static_cast<float>((xe1 - xOri) / (zoomH * axeT.EchA));
}

float TGeometrieEcran::U1(int voie1, int y1) const
{
    return static_cast<float>((yOri - y1) / (zoomV * echsVoies[voie1]));
}

float TGeometrieEcran::U1(float ech1, int y1) const
{
    return static_cast<float>((yOri - y1) / (zoomV * ech1));
}

int TGeometrieEcran::nbCourbesTotal() const
{
    if (!mesures)
        return 0;
    int n = mesures->nbVoiesMesurees() + (vue.presente ? vue.nbVoiesSignaux : 0);
    // Capped by the number of stored sample vectors, so any curve index below the result can index
    // tv2.
    return std::min<int>(n, static_cast<int>(mesures->tv2().size()));
}

float TGeometrieEcran::echelleQuadrillage() const
{
    // A grid axis out of 0..nbAxes-1 falls back to axis 0.
    int a = (axeQuadrilleX >= 0 && axeQuadrilleX < nbAxes) ? axeQuadrilleX : 0;
    return static_cast<float>(AxesX[a].EchA);
}

TEtatCourbe& TGeometrieEcran::etatCourbe(int c)
{
    // A negative c maps to entry 0. The vector grows to cover c, and new entries are
    // default-constructed.
    const std::size_t i = std::size_t(std::max(c, 0));
    if (etatsCourbes_.size() <= i)
        etatsCourbes_.resize(i + 1);
    return etatsCourbes_[i];
}

// A calibre outside 0..7 gets no axis. A calibre seen for the first time takes the next free axis
// while fewer than four exist; later ones keep axe = -1. The call order therefore decides which
// calibre gets axis 0, and axesDesCalibres must have been reset to -1 beforehand.
void TGeometrieEcran::prendAxe(TEtatCourbe& etat, int c)
{
    etat.cal = c;
    if (c < 0 || c >= 8) {
        etat.axe = -1;
        return;
    }
    if (axesDesCalibres[c] < 0 && nbAxes < 4) {
        axesDesCalibres[c] = nbAxes;
        AxesX[nbAxes].calA = c;
        ++nbAxes;
    }
    etat.axe = axesDesCalibres[c];
}

void TGeometrieEcran::prepareAxeTemps(double duree)
{
    float maxAxe = arrondiSup(10, static_cast<float>(duree));
    // A non-positive or NaN end of axis falls back to 2 ms.
    if (!(maxAxe > 0))
        maxAxe = 0.002f;
    axeT.maxAxe = maxAxe;
    // Between 0.05 s and 1501 s, the graduations read in seconds with no multiplier.
    if (maxAxe > 0.05f && maxAxe < 1501) {
        axeT.mult = 1;
        axeT.sp10Mult.clear();
        return;
    }
    // The multiplier is the power of a thousand below the axis end, so the
    // graduations read as ms, µs or ks.
    int exposant = static_cast<int>(std::floor(std::log10(maxAxe) + 1e-6));
    int exposantMult = 3 * static_cast<int>(std::floor(exposant / 3.0));
    axeT.mult = static_cast<float>(std::pow(10.0, exposantMult));
    axeT.sp10Mult = std::to_string(exposantMult);
}

void TGeometrieEcran::prepareAxesX(const TMesureTexte& mesure)
{
    // The top margin is twice the text height; the bottom one, 2.3 times, holds the time labels.
    int h = mesure.hauteur();
    mSup = 2 * h;
    mInf = arrondi(2.3L * h);
    // Clears every calibre-to-axis link so that prendAxe assigns the axes from scratch.
    axesDesCalibres.fill(-1);
    for (auto& axe : AxesX)
        axe.calA = -1;

    // A calibre with no label text is sized as " +10.0 ".
    auto texteCalibre = [this](int c) -> std::string {
        return (c >= 0 && c < static_cast<int>(vue.twCals_.size())) ? vue.twCals_[c] : std::string(" +10.0 ");
    };

    // Without a unit there is one axis, for calibre 0, margins sized on "+10.0", and a fixed 2 ms
    // time axis.
    if (!vue.presente) {
        nbAxes = 1;
        AxesX[0].calA = 0;
        axesDesCalibres[0] = 0;
        mGau1 = mesure.largeur("+10.0") + 4;
        mgau2 = mDroi1 = mDroi2 = 1;
        hauG = hauT - mSup - mInf;
        larG = larT - mGau1 - 6;
        xgr1[0] = mGau1 - 3;
        xgr2[0] = mGau1;
        axeQuadrilleX = 0;
        prepareAxeTemps(0.002);
        return;
    }

    nbAxes = 0;
    if (mesures) {
        const int gardees = mesures->nbVoiesMesurees();
        const std::vector<TVoieMesuree>& vms = mesures->voiesMesurees();
        // The unit's signals are handled first, so their calibres take the first axes. Their
        // curves sit after the kept measurements, at index gardees + l.
        for (int l = 0; l < vue.nbVoiesActivesX; ++l) {
            int v = l < static_cast<int>(vue.VoiesActivesSignaux.size()) ? vue.VoiesActivesSignaux[l] : -1;
            TEtatCourbe& etat = etatCourbe(gardees + l);
            // The channel must be a valid input below 8 and active; otherwise its curve gets
            // neither a calibre nor an axis.
            if (v >= 0 && v < vue.nbEAU && v < 8 && vue.actives[v]) {
                prendAxe(etat, vue.idxCalibreUt[v]);
            } else {
                etat.cal = -1;
                etat.axe = -1;
            }
        }
        for (int m = 0; m < gardees && m < static_cast<int>(vms.size()); ++m)
            prendAxe(etatCourbe(m), vms[std::size_t(m)].calVM);
    }
    // If no curve claimed an axis, axis 0 takes channel 0's user calibre, clamped to 0..7.
    if (nbAxes == 0) {
        int c = std::clamp(vue.idxCalibreUt[0], 0, 7);
        nbAxes = 1;
        AxesX[0].calA = c;
        axesDesCalibres[c] = 0;
    }

    // Axes 0 and 1 have their labels in the left margins and axes 2 and 3 in the right ones; each
    // margin is the label width plus padding, and an unused margin is 1 pixel.
    mGau1 = mesure.largeur(texteCalibre(AxesX[0].calA)) + 4;
    mgau2 = nbAxes > 1 ? mesure.largeur(texteCalibre(AxesX[1].calA)) + 2 : 1;
    mDroi1 = nbAxes > 2 ? mesure.largeur(texteCalibre(AxesX[2].calA)) + 2 : 1;
    mDroi2 = nbAxes > 3 ? mesure.largeur(texteCalibre(AxesX[3].calA)) + 2 : 1;
    hauG = hauT - mSup - mInf;
    // Example: larT 800 with margins 44, 1, 1 and 1 leaves 750 pixels of graph.
    larG = larT - mGau1 - mgau2 - mDroi1 - mDroi2 - 3;

    // xgr1/xgr2 are each axis's tick extent in columns, and L is the graph's left edge.
    int L = mGau1 + mgau2;
    if (nbAxes == 1) {
        xgr1[0] = mGau1 - 3;
        xgr2[0] = mGau1;
    } else {
        xgr1[0] = mGau1 - 4;
        xgr2[0] = L;
        xgr1[1] = L - 4;
        xgr2[1] = L;
    }
    if (nbAxes >= 3) {
        // The third axis's ticks start at the graph's right edge and reach 4 pixels outward.
        xgr1[2] = L + larG;
        xgr2[2] = L + larG + 4;
    }
    if (nbAxes >= 4) {
        // The fourth axis has no tick extent of its own: its 4-pixel ticks
        // end where its labels begin, in the gap after the third's labels.
        xgr1[3] = L + larG + mDroi1 - 2;
        xgr2[3] = L + larG + mDroi1 - 2;
    }
    // Keeps the grid axis among the axes that exist now.
    if (axeQuadrilleX >= nbAxes)
        axeQuadrilleX = 0;

    // setZoomVX re-applies the current vertical zoom to the new hauG. It reads AxesX[0].EchA as
    // the previous prepareQuadAxes left it.
    prepareAxeTemps(vue.base.duree);
    setZoomVX(ZoomIndexV);
}

int TGeometrieEcran::regleEspacement(long double& E, int emin, int emax, int kmin, int kmax)
{
    // Searches the 1-2-5 series from k = 0, stopping at kmin or kmax, for a step where
    // E/serie125(k) lies within emin..emax. E becomes S × serie125(k), so S whole pixels span
    // 1/serie125(k) units. Example: E = 437 with bounds 25..50 stops at k = 3 (43.7), so S = 43
    // and E = 430.
    long double s = E;
    int k = 0;
    if (s < emin) {
        while (k > kmin && s / serie125(k) < emin)
            --k;
    } else if (s > emax) {
        while (k < kmax && s / serie125(k) > emax)
            ++k;
    }
    long double sPrime = s / serie125(k);
    // Spacing is at least one pixel even when the series bound is reached below emin.
    int S = std::max(tronque(sPrime), 1);
    E = E * S / sPrime;
    return S;
}

void TGeometrieEcran::graduationsAxe(int i)
{
    TAxe& axe = AxesX[i];
    // With a unit, the graph height spans twice the calibre's full scale; without one, the scale
    // is hauG/5 pixels per unit.
    long double s = vue.presente ? hauG / (2 * vue.pleineEchelle(axe.calA)) : hauG / 10.0L * 2;
    axe.EchA = s;
    espaDivV1[i] = static_cast<float>(regleEspacement(axe.EchA, eMinSousGradV, eMaxSousGradV, -6, 6));
    float ech = static_cast<float>(axe.EchA);
    if (vue.presente) {
        // The visible range runs from the graph's bottom row to the row just above it, through the
        // current zoom and origin.
        yMin1 = U1(ech, mSup + hauG);
        yMax1 = U1(ech, mSup - 1);
    } else {
        // Without a unit, the range ignores zoomV.
        yMin1 = static_cast<float>((yOri - hauG - mSup) / axe.EchA);
        yMax1 = static_cast<float>((yOri - mSup + 1) / axe.EchA);
    }
    // The graduation step in volts at the current zoom: with S = 43, EchA 430 and zoom 2, it is
    // 0.05.
    sepR[i] = static_cast<float>(espaDivV1[i] / (axe.EchA * zoomV));
    nGradV11[i] = premiereGraduation(yMin1, sepR[i]);
    nGradV12[i] = derniereGraduation(yMax1, sepR[i]);
}

void TGeometrieEcran::echellesVoiesEtCourbes()
{
    // Scale of a calibre: its axis's scale, or 0 for an invalid calibre.
    auto echelleCalibre = [this](int c) -> float {
        if (c < 0 || c >= 8)
            return 0;
        int a = axesDesCalibres[c];
        if (a >= 0)
            return static_cast<float>(AxesX[a].EchA);
        // A calibre left without an axis (more than four) keeps its own scale.
        return static_cast<float>(hauG / (2 * vue.pleineEchelle(c)));
    };
    if (!vue.presente) {
        // Without a unit, only channel 0's scale is set.
        echsVoies[0] = static_cast<float>(AxesX[0].EchA);
    } else {
        for (int v = 0; v < vue.nbEAU && v < 8; ++v)
            if (vue.actives[v])
                echsVoies[v] = echelleCalibre(vue.idxCalibreUt[v]);
    }
    if (!mesures)
        return;
    // Bounded by etatsCourbes_ as well, since only prepareAxesX grows it through etatCourbe.
    int n = std::min<int>(mesures->nbVoiesMesurees() + (vue.presente ? vue.nbVoiesSignaux : 0),
                          static_cast<int>(etatsCourbes_.size()));
    for (int m = 0; m < n; ++m) {
        TEtatCourbe& etat = etatsCourbes_[std::size_t(m)];
        if (etat.cal >= 0)
            etat.ech = echelleCalibre(etat.cal);
    }
}

void TGeometrieEcran::prepareQuadAxes()
{
    // Needs prepareAxesX first; with no calibre on axis 0 nothing is recomputed.
    if (AxesX[0].calA < 0)
        return;
    // The bounds are computed before the coefficients below are written for the no-unit case, so
    // those take effect at the next call.
    eMinSousGradH = tronque(80 * coDIMH);
    eMaxSousGradH = tronque(150 * coDIMH);
    if (larT > 0) {
        // The vertical bounds follow the aspect ratio, then are limited. Example: hauT 600, larT
        // 800, coDimV 1 give max(60, 25) = 60 and min(112, 50) = 50.
        eMinSousGradV = std::max(tronque(80.0L * hauT * coDimV / larT), tronque(25 * coDimV));
        eMaxSousGradV = std::min(tronque(150.0L * hauT * coDimV / larT), tronque(50 * coDimV));
    }
    if (!vue.presente) {
        coDIMH = largeurFenetre / 1060.0f;
        coDimV = hauteurFenetre / 725.0f;
    }
    // The origins follow the scroll positions; they are set first so that
    // the visible ranges below are those of this screen. A position has
    // 1000 steps, which at zoom 100 are 90 pixels apart: an origin set to
    // the pixel (centred cursors, dragging) is kept when it lies within one
    // step of its position's, so that it does not jump.
    auto origine = [](int actuelle, long double depuisPosition, long double pas) {
        int o = static_cast<int>(depuisPosition);
        return std::fabs(static_cast<long double>(actuelle) - depuisPosition) <= std::fabs(pas) + 1 ? actuelle : o;
    };
    // Zoom above 1 makes these extents negative. Example: hauG 400, zoomV 2 and position 500 give
    // -100 + 200 = 100 rows below mSup.
    const long double etendueV = (1 - zoomV) * hauG, etendueH = (1 - zoomH) * larG;
    const long double yPosition = arrondi(etendueV / 2000 * SBVert.Position + hauG * 0.5L) + mSup;
    const long double xPosition = tronque(etendueH * SBHor.Position / 1000) + mGau1 + mgau2;
    // At zoom index 0, the origin follows the position exactly.
    yOri = ZoomIndexV == 0 ? static_cast<int>(yPosition) : origine(yOri, yPosition, etendueV / 2000);
    xOri = zoomIndexH == 0 ? static_cast<int>(xPosition) : origine(xOri, xPosition, etendueH / 1000);

    int n = vue.presente ? nbAxes : 1;
    for (int i = 0; i < n; ++i)
        graduationsAxe(i);
    echellesVoiesEtCourbes();

    // The graph width spans maxAxe seconds before the whole-pixel rule rescales it over series
    // indexes -14..21.
    axeT.EchA = larG / static_cast<long double>(axeT.maxAxe);
    espaDivH = static_cast<float>(regleEspacement(axeT.EchA, eMinSousGradH, eMaxSousGradH, -14, 21));
    int L = mGau1 + mgau2;
    // Times are taken relative to t0, since graduations count from the first green cursor; the
    // right end leaves out the right margins.
    tMin1 = tr(L) - t0();
    tMax1 = tr(L + larG - mDroi1 - mDroi2 - 1) - t0();
    sepRt = static_cast<float>(espaDivH / (axeT.EchA * zoomH));
    nGradH1 = premiereGraduation(tMin1, sepRt);
    nGradH2 = derniereGraduation(tMax1, sepRt);
}

bool TGeometrieEcran::setZoomHX(int ZoomIndexH1)
{
    // Returns whether the index changed. LargeChange at zoom 2 is 1000/4 = 250.
    int i = std::clamp(ZoomIndexH1, 0, 6);
    bool change = i != zoomIndexH;
    zoomIndexH = i;
    zoomH = coefsZoom[i];
    SBHor.LargeChange = arrondi(SBHor.Max / (2 * zoomH));
    int L = mGau1 + mgau2;
    // At zoom 1 the whole duration fits, so the origin sits at the left edge. bloqueSB around the
    // write makes finDefilementH ignore it.
    if (i == 0) {
        xOri = L;
        bloqueSB = true;
        SBHor.Position = 0;
        bloqueSB = false;
        SBHor.Enabled = false;
        return change;
    }
    long double K = zoomH * axeT.EchA;
    bool mesure = MODEGENERAL() == TModeGeneral::mesuresSurEcran;
    long double premier = mesure ? t0M : t0();
    long double second = mesure ? tFinM : tFin();
    int xPremier = mesure ? xeT0M : xeT0X;
    int xSecond = mesure ? xeTFM : xetFX;
    auto dedans = [&](int x) { return x >= L && x <= L + larG; };
    // If both cursors fit, they are centred; otherwise the first is kept 3 pixels inside the left
    // edge if visible, else the second inside the right, else xOri stays. Example: L 50, larG 700,
    // K 100000 px/s, cursors 0 and 5 ms give 50 + 350 - 250 = 150.
    if (larG > K * (second - premier))
        xOri = L + larG / 2 - arrondi(K * (premier + second) / 2);
    else if (dedans(xPremier))
        xOri = L + 3 - arrondi(K * premier);
    else if (dedans(xSecond))
        xOri = L + larG - 3 - arrondi(K * std::min<long double>(axeT.maxAxe, second));
    xOriMax = L;
    // Example: zoom 2 and larG 700 let xOri run from L - 700 to L.
    xOriMin = L + tronque((1 - zoomH) * larG);
    xOri = std::min(std::max(xOri, xOriMin), xOriMax);
    // Maps xOri back to 0..1000: L - 350 gives 500. A value outside is clamped and a redraw is
    // requested.
    long double position = (xOri - L) * 1000.0L / ((1 - zoomH) * larG);
    int pos = tronque(position);
    if (pos > 1000 || pos < 0) {
        pos = std::clamp(pos, 0, 1000);
        redessinDemande = true;
    }
    bloqueSB = true;
    SBHor.Position = pos;
    bloqueSB = false;
    SBHor.Enabled = true;
    return change;
}

bool TGeometrieEcran::setZoomVX(int ZoomIndexV1)
{
    // The volt value at the graph's middle on axis 0 before the change, so the new zoom keeps it
    // centred; from index 0 it is 0.
    long double a = ZoomIndexV < 1 ? 0 : U1(static_cast<float>(AxesX[0].EchA), mSup + hauG / 2);
    int i = std::clamp(ZoomIndexV1, 0, 6);
    bool change = i != ZoomIndexV;
    ZoomIndexV = i;
    zoomV = coefsZoom[i];
    SBVert.LargeChange = arrondi(SBVert.Max / (2 * zoomV));
    if (i == 0) {
        yOri = mSup + hauG / 2;
        bloqueSB = true;
        SBVert.Position = 0;
        bloqueSB = false;
        SBVert.Enabled = false;
        return change;
    }
    yOri = mSup + hauG / 2 + arrondi(zoomV * a * AxesX[0].EchA);
    // Example: hauG 400 at zoom 2 allow yOri from mSup to mSup + 400.
    yOriMin = tronque(hauG / 2.0L * (1 - zoomV) + hauG / 2.0L) + mSup;
    yOriMax = tronque(-hauG / 2.0L * (1 - zoomV) + hauG / 2.0L) + mSup;
    yOri = std::max(yOriMin, std::min(yOriMax, yOri));
    // Maps yOri to -1000..1000: mSup gives 1000 and mSup + 400 gives -1000, with hauG 400 at zoom
    // 2.
    int pos = hauG > 0 ? tronque((yOri - mSup - hauG / 2.0L) * 2000 / ((1 - zoomV) * hauG)) : 0;
    if (pos > 1000 || pos < -1000) {
        pos = std::clamp(pos, -1000, 1000);
        redessinDemande = true;
    }
    bloqueSB = true;
    SBVert.Position = pos;
    bloqueSB = false;
    SBVert.Enabled = true;
    return change;
}

void TGeometrieEcran::activerZooms()
{
    // During an acquisition, the buttons are left as they are.
    if (enAcquisition())
        return;
    boutonsZoom.plusH = zoomIndexH < 6;
    boutonsZoom.moinsH = zoomIndexH > 0;
    boutonsZoom.plusV = ZoomIndexV < 6;
    boutonsZoom.moinsV = ZoomIndexV > 0;
}

void TGeometrieEcran::DesactiverZooms()
{
    boutonsZoom = {false, false, false, false};
}

void TGeometrieEcran::finDefilementH(int position)
{
    // Uses the same formula as prepareQuadAxes, so a scroll and a later full preparation agree on
    // xOri.
    if (bloqueSB)
        return;
    SBHor.Position = std::clamp(position, SBHor.Min, SBHor.Max);
    xOri = tronque((1 - zoomH) * larG * SBHor.Position / 1000) + mGau1 + mgau2;
}

void TGeometrieEcran::finDefilementV(int position)
{
    if (bloqueSB)
        return;
    SBVert.Position = std::clamp(position, SBVert.Min, SBVert.Max);
    yOri = arrondi(hauG / 2000.0L * (1 - zoomV) * SBVert.Position + hauG / 2.0L) + mSup;
}

void TGeometrieEcran::redimensionne(int largeur, int hauteur)
{
    // The margins kept from the last prepareAxesX; the zoom setters re-place the origins and bars
    // for the new size.
    larT = largeur;
    hauT = hauteur;
    hauG = hauT - mSup - mInf;
    larG = larT - mGau1 - mgau2 - mDroi1 - mDroi2;
    setZoomHX(zoomIndexH);
    setZoomVX(ZoomIndexV);
    activerZooms();
}

void TGeometrieEcran::replaceNiveauxMesure()
{
    // The levels go one eighteenth of the height inside the top and bottom edges, then are read as
    // volts on the grid axis and converted back to rows. With a zero scale, only the rows are set.
    float ech = echelleQuadrillage();
    yeUmaxM = mSup + hauG / 18;
    yeUMinM = mSup + hauG - hauG / 18;
    if (ech == 0)
        return;
    UMaxM = U1(ech, yeUmaxM);
    UMinM = U1(ech, yeUMinM);
    yeUmaxM = ye(ech, static_cast<float>(UMaxM));
    yeUMinM = ye(ech, static_cast<float>(UMinM));
}

void TGeometrieEcran::choisitAxeQuadrille(int p1)
{
    float ech;
    // A negative p1 encodes axis -1 - p1: -1 gives axis 0 and -3 gives axis 2. A curve without an
    // axis falls back to axis 0 but keeps its own scale. The level rows stay; only their volts
    // change.
    if (p1 < 0) {
        axeQuadrilleX = std::max(-1 - p1, 0);
        ech = echelleQuadrillage();
    } else {
        int axe = -1;
        ech = echelleQuadrillage();
        if (mesures && p1 < static_cast<int>(etatsCourbes_.size())) {
            axe = etatsCourbes_[std::size_t(p1)].axe;
            ech = etatsCourbes_[std::size_t(p1)].ech;
        }
        axeQuadrilleX = std::max(axe, 0);
    }
    if (ech != 0) {
        UMaxM = U1(ech, yeUmaxM);
        UMinM = U1(ech, yeUMinM);
    }
}

void TGeometrieEcran::calculePixelsCurseurs()
{
    double dt = mesures ? mesures->dtAX : vue.base.dt;
    xeT0X = dt > t0() ? xe(0) : xe(t0());
    xetFX = xe(tFin());
    xeT0M = xe(t0M);
    xeTFM = xe(tFinM);
    float ech = echelleQuadrillage();
    yeUmaxM = ye(ech, static_cast<float>(UMaxM));
    yeUMinM = ye(ech, static_cast<float>(UMinM));
}

void TGeometrieEcran::setModeDessinVM()
{
    // Leaves the mode unchanged when there is no unit, no channel, no sample or no time step.
    if (!vue.presente || (vue.nbVoiesActivesX == 0 && vue.nbVoiesSignaux == 0) || vue.base.nbPts == 0 ||
        !mesures || mesures->tv2().empty() || vue.base.dt <= 0)
        return;
    float t1 = tr(mGau1 + mgau2);
    float t2 = std::min<float>(tr(mGau1 + mgau2 + larG), static_cast<float>(vue.base.duree));
    // The factor nudges a time lying exactly on a sample so truncation does not land one sample
    // early.
    int64_t premier = static_cast<int64_t>(t1 * 1.0000005 / vue.base.dt);
    int64_t dernier = std::min<int64_t>(static_cast<int64_t>(t2 * 1.0000005 / vue.base.dt) + 1, vue.base.nbPtsAff - 1);
    if (dernier < premier)
        return;
    int x1 = xe(t1), x2 = xe(t2);
    if (x1 == x2) {
        nbPPP = static_cast<float>(dernier - premier);
        modeDessinVM = 1;
        return;
    }
    // Samples per pixel, times zoom. Example: 3000 samples over 700 pixels at zoom 1 give 4.29, so
    // mode 0; below the last threshold, mode 2.
    nbPPP = static_cast<float>(static_cast<long double>(dernier - premier) / (x2 - x1) * zoomH);
    if (nbPPP / zoomH >= 2.9999)
        modeDessinVM = 0;
    else if (nbPPP > 0.12658227848101267)
        modeDessinVM = 1;
    else
        modeDessinVM = 2;
}

int TGeometrieEcran::ecartMinCurseurs() const
{
    // About ten samples' width, capped at 10. Example: dt 1e-5 s and EchA 100000 give 10.1, so 10;
    // dt 1e-6 gives 1.
    return std::min(arrondi(vue.base.dt * zoomH * axeT.EchA * 10.1L), 10);
}

void TGeometrieEcran::elementPointe(int x1, int y1)
{
    // Result: voieMesureeP with pointP a sample index, or with pointP -1 for a hit on a segment.
    // Only kept curves are searched, and only inside the graph.
    voieMesureeP = -1;
    pointP = -1;
    if (!mesures)
        return;
    int nbCourbes = std::min<int>(mesures->nbVoiesMesurees(), static_cast<int>(mesures->tv2().size()));
    int L = mGau1 + mgau2;
    if (nbCourbes <= 0 || x1 < L || x1 > L + larG || y1 < mSup || y1 > mSup + hauG)
        return;
    double dt = mesures->dtAX;
    if (dt <= 0)
        return;
    long double t = tr(x1);
    long double meilleur = 1e10L;
    for (int i = 0; i < nbCourbes; ++i) {
        const std::vector<float>& v = mesures->tv2()[i];
        int64_t N = std::min<int64_t>(mesures->nbPtsAX, static_cast<int64_t>(v.size()));
        if (N < 1)
            continue;
        float ech = etatCourbe(i).ech;
        // k0 is the sample nearest the mouse in time, clamped to the stored samples.
        int64_t k0 = std::clamp<int64_t>(arrondi(t / dt), 0, N - 1);
        auto xk = [&](int64_t k) { return xe(k * dt); };
        auto yk = [&](int64_t k) { return ye(ech, v[k]); };
        auto d = [&](int64_t k) {
            long double dx = x1 - xk(k), dy = y1 - yk(k);
            return dx * dx + dy * dy;
        };

        long double db, df;
        int64_t kb, kf;
        // At the first sample, only the vertical distance counts.
        if (k0 == 0) {
            long double dy = y1 - yk(0);
            db = dy * dy;
            kb = 0;
        } else {
            db = 1e8L;
            kb = k0;
            // Walks back from k0, keeping the nearest sample within 5 pixels (25 is 5 squared). It
            // stops past 5 pixels of distance or of columns, at an exact hit, or on the mouse's
            // column or row.
            for (int64_t k = k0;; --k) {
                long double dk = d(k);
                if (dk < db)
                    kb = k;
                db = std::min(db, dk);
                if (k <= 1 || dk >= 25.000001L || xk(k) <= x1 - 5 || dk < 1e-6L || xk(k) == x1 || yk(k) == y1)
                    break;
            }
        }
        if (k0 == N - 1) {
            long double dy = y1 - yk(N - 1);
            df = dy * dy;
            kf = N - 1;
        } else {
            df = 1e8L;
            kf = k0;
            // The same walk forward, stopping before the last sample.
            for (int64_t k = k0; k < N - 1; ++k) {
                long double dk = d(k);
                if (dk < df)
                    kf = k;
                df = std::min(df, dk);
                if (dk >= 25.00000001L || xk(k) >= x1 + 5 || dk < 1e-6L || xk(k) == x1 || yk(k) == y1)
                    break;
            }
        }

        bool echantillon = false;
        // A sample within 5 pixels wins if it is no farther than the best of earlier curves; on a
        // tie, the later curve wins.
        if (db <= 25 || df <= 25) {
            if (db <= df && db <= meilleur) {
                voieMesureeP = i;
                pointP = static_cast<int>(kb);
                meilleur = std::min<long double>(25, db);
                echantillon = true;
            } else if (df < db && df <= meilleur) {
                voieMesureeP = i;
                pointP = static_cast<int>(kf);
                meilleur = std::min<long double>(25, df);
                echantillon = true;
            }
        }
        if (echantillon || N < 2)
            continue;

        // Otherwise the segment enclosing the mouse column is tested. The cross product over the
        // lengths is the sine of the angle at A; below 0.0314 rad, with y between the ends, the
        // mouse is on the segment. A vertical segment on the mouse column counts too.
        int64_t k1 = std::clamp<int64_t>(static_cast<int64_t>(t / dt), 0, N - 2);
        long double xA = xe(k1 * dt), yA = yk(k1);
        long double xB = xe(k1 * dt + dt), yB = yk(k1 + 1);
        bool surDroite = false;
        if (xA == xB && xB == x1) {
            surDroite = true;
        } else if (xA <= x1 && x1 <= xB) {
            long double ap = std::hypot(x1 - xA, y1 - yA);
            long double ab = std::hypot(xB - xA, yB - yA);
            if (ap > 0 && ab > 0) {
                long double sinus = ((x1 - xA) * (yB - yA) - (y1 - yA) * (xB - xA)) / (ap * ab);
                surDroite = std::fabs(std::asin(std::clamp<long double>(sinus, -1, 1))) < 0.031415926535897934L;
            }
        }
        if (surDroite && y1 >= std::min(yA, yB) && y1 <= std::max(yA, yB)) {
            voieMesureeP = i;
            pointP = -1;
        }
    }
}
