#include "display/DessinSpectre.h"

#include "display/Couleurs.h"
#include "display/EcritAvecExposant.h"
#include "model/UniteBaseChaines.h"
#include "model/UniteMath.h"

#include <QFontMetrics>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace {

constexpr int espaceGraduationsF = 70; // pixels between labels of frequency
constexpr int espaceGraduationsA = 28;
// Decibels shown below the top of the scale.
constexpr double etendueDecibels = 120;
// Keeps the columns positive while they are truncated to integers (the
// bins left of a zoomed graph lie at negative columns).
constexpr int decalageColonnes = 1 << 20;

// The power of 1000 that writes `x` with at most three digits before the
// point, its multiplier and prefix.
std::pair<double, std::string> multipleSI(double x)
{
    int p = 0;
    while (x >= 1000 * std::pow(1000.0, p) && p < 3)
        ++p;
    while (x > 0 && x < std::pow(1000.0, p) && p > -3)
        --p;
    return {std::pow(1000.0, p), prefixeSI(p)};
}

std::string libelle(double v)
{
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%.4g", std::abs(v) < 1e-12 ? 0.0 : v);
    std::string s = tampon;
    for (char& c : s)
        if (c == '.')
            c = separateurDecimal();
    return s;
}

// A plain text for ecritAvecExposant: its brackets doubled.
std::string crochetsLitteraux(const std::string& texte)
{
    std::string s;
    for (char c : texte) {
        s += c;
        if (c == '(' || c == ')' || c == '[' || c == ']')
            s += c;
    }
    return s;
}

QPen stylo(const QColor& couleur, qreal epaisseur = 1, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(couleur, epaisseur, style);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

void TVueSpectre::borne()
{
    zoomIndex = std::clamp(zoomIndex, 0, nbZoomsSpectre - 1);
    debut = std::clamp(debut, 0.0, 1 - 1 / zoom());
}

double pasGraduation(double etendue, int pixels, int pixelsMin)
{
    if (!(etendue > 0) || pixels <= 0)
        return 1;
    const double minimum = etendue * pixelsMin / pixels;
    double puissance = std::pow(10.0, std::floor(std::log10(minimum)));
    for (;;) {
        for (double m : {1.0, 2.0, 5.0})
            if (m * puissance >= minimum * (1 - 1e-9))
                return m * puissance;
        puissance *= 10;
    }
}

void TDessinSpectre::prepare(QSize taille)
{
    taille_ = taille;
    const QFontMetrics fm(police);
    const TGrilleSpectre g = spectres ? spectres->grille() : TGrilleSpectre{};
    vue.borne();

    // Frequency: the visible part of 0 .. fe/2.
    const double fMax = g.fe > 0 ? g.fe / 2 : 1;
    axeF_.debut = vue.debut * fMax;
    axeF_.fin = axeF_.debut + fMax / vue.zoom();
    const auto [multF, prefixeF] = multipleSI(std::max(std::abs(axeF_.fin), 1e-30));
    axeF_.mult = multF;
    axeF_.titre = "f (" + prefixeF + "Hz)";

    // Amplitude: from 0 to a little above the largest line, or the
    // decibels of the largest line and 120 dB below.
    // The top stays while the largest line stays between half of it and
    // it (a fifth of the scale in decibels): frames of the permanent mode
    // whose largest line wavers do not make the scale jump.
    const double aMax = spectres ? spectres->amplitudeMax() : 0;
    if (vue.echelle == TEchelleAmplitude::decibels) {
        const double dB = decibels(aMax > 0 ? aMax : 1);
        const bool garde = axeA_.titre == "A (dB)" && dB <= axeA_.fin && dB >= axeA_.fin - etendueDecibels / 5;
        if (!garde)
            axeA_.fin = std::ceil((dB + 1) / 10) * 10;
        axeA_.debut = axeA_.fin - etendueDecibels;
        axeA_.mult = 1;
        axeA_.titre = "A (dB)";
    } else {
        const bool garde = axeA_.titre.ends_with("V)") && aMax > 0 && aMax <= axeA_.fin && aMax >= axeA_.fin / 2;
        axeA_.debut = 0;
        if (!garde)
            axeA_.fin = aMax > 0 ? arrondiSup(10, static_cast<float>(aMax * 1.05)) : 1;
        const auto [multA, prefixeA] = multipleSI(axeA_.fin);
        axeA_.mult = multA;
        axeA_.titre = "A (" + prefixeA + "V)";
    }

    const int hauteurTexte = fm.height();
    int largeurLibelles = fm.horizontalAdvance(QStringLiteral("-000.0"));
    const int gauche = largeurLibelles + 10;
    const int haut = hauteurTexte + 8;
    const int bas = 2 * hauteurTexte + 8;
    const int droite = 14;
    graphe_ = QRect(gauche, haut, std::max(taille.width() - gauche - droite, 20),
                    std::max(taille.height() - haut - bas, 20));
    axeF_.pas = pasGraduation(axeF_.fin - axeF_.debut, graphe_.width(), espaceGraduationsF);
    axeA_.pas = pasGraduation(axeA_.fin - axeA_.debut, graphe_.height(), espaceGraduationsA);
}

int TDessinSpectre::xDe(double f) const
{
    const double e = axeF_.fin - axeF_.debut;
    return graphe_.left() + static_cast<int>(std::lround((f - axeF_.debut) / e * graphe_.width()));
}

double TDessinSpectre::frequenceDe(double x) const
{
    return axeF_.debut + (x - graphe_.left()) / graphe_.width() * (axeF_.fin - axeF_.debut);
}

int TDessinSpectre::yDe(double amplitude) const
{
    const double v = vue.echelle == TEchelleAmplitude::decibels ? decibels(amplitude, axeA_.debut - 10) : amplitude;
    const double y = graphe_.bottom() - (v - axeA_.debut) / (axeA_.fin - axeA_.debut) * graphe_.height();
    return static_cast<int>(std::lround(std::clamp(y, -1e6, 1e6)));
}

void TDessinSpectre::dessine(QPainter& p) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    dessineFond(p);
    dessineCourbes(p);
    p.restore();
}

void TDessinSpectre::dessineEcran(QPainter& p)
{
    const TCleFond cle{taille_, axeF_.debut, axeF_.fin, axeA_.debut, axeA_.fin, fond, legende()};
    if (fondGarde_.isNull() || !(cle == cleFond_)) {
        fondGarde_ = QImage(taille_, QImage::Format_RGB32);
        QPainter peintre(&fondGarde_);
        peintre.setRenderHint(QPainter::Antialiasing, false);
        dessineFond(peintre);
        cleFond_ = cle;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawImage(0, 0, fondGarde_);
    dessineCourbes(p);
    p.restore();
}

void TDessinSpectre::dessineFond(QPainter& p) const
{
    p.fillRect(QRect(QPoint(0, 0), taille_), qcouleur(fond));
    p.fillRect(graphe_, Qt::white);
    dessineAxes(p);
}

void TDessinSpectre::dessineCourbes(QPainter& p) const
{
    if (!spectres)
        return;
    p.save();
    p.setClipRect(graphe_.adjusted(0, 0, 1, 1));
    for (int32_t i = 0; i < spectres->nbCourbes(); ++i)
        dessineCourbe(p, i);
    if (pointe && pointe->courbe >= 0 && pointe->courbe < spectres->nbCourbes()) {
        const auto& a = spectres->amplitudes(pointe->courbe);
        if (pointe->raie >= 0 && pointe->raie < static_cast<int64_t>(a.size())) {
            const int x = xDe(spectres->grille().frequence(pointe->raie));
            const int y = yDe(a[static_cast<std::size_t>(pointe->raie)]);
            p.setPen(stylo(Qt::black, 1));
            p.drawLine(x - 5, y, x + 5, y);
            p.drawLine(x, y - 5, x, y + 5);
        }
    }
    p.restore();
}

std::string TDessinSpectre::legende() const
{
    if (!spectres || spectres->grille().n <= 1)
        return {};
    // "Résolution : …" becomes "résolution …" inside the sentence.
    const std::string resolution = texteResolution(spectres->grille());
    return std::string("Spectre, fenêtre ") + nomFenetre(spectres->fenetre()) + ", résolution" +
           resolution.substr(resolution.find(':') + 1);
}

void TDessinSpectre::dessineAxes(QPainter& p) const
{
    const QFontMetrics fm(police);
    p.setFont(police);
    const QColor grille(160, 160, 160);
    // Frequency graduations.
    const long n1 = std::lround(std::ceil(axeF_.debut / axeF_.pas - 1e-9));
    const long n2 = std::lround(std::floor(axeF_.fin / axeF_.pas + 1e-9));
    for (long n = n1; n <= n2; ++n) {
        const double f = n * axeF_.pas;
        const int x = xDe(f);
        p.setPen(stylo(grille, 1, Qt::DotLine));
        p.drawLine(x, graphe_.top(), x, graphe_.bottom());
        p.setPen(stylo(Qt::black));
        p.drawLine(x, graphe_.bottom(), x, graphe_.bottom() + 4);
        const QString s = QString::fromStdString(libelle(f / axeF_.mult));
        const int w = fm.horizontalAdvance(s);
        const int xt = std::clamp(x - w / 2, graphe_.left() - w / 2, graphe_.right() - w + 6);
        p.drawText(xt, graphe_.bottom() + 5 + fm.ascent(), s);
    }
    // Amplitude graduations.
    const long m1 = std::lround(std::ceil(axeA_.debut / axeA_.pas - 1e-9));
    const long m2 = std::lround(std::floor(axeA_.fin / axeA_.pas + 1e-9));
    for (long m = m1; m <= m2; ++m) {
        const double v = m * axeA_.pas;
        const double yv = graphe_.bottom() - (v - axeA_.debut) / (axeA_.fin - axeA_.debut) * graphe_.height();
        const int y = static_cast<int>(std::lround(yv));
        p.setPen(stylo(grille, 1, Qt::DotLine));
        p.drawLine(graphe_.left(), y, graphe_.right(), y);
        p.setPen(stylo(Qt::black));
        p.drawLine(graphe_.left() - 4, y, graphe_.left(), y);
        const QString s = QString::fromStdString(libelle(v / axeA_.mult));
        p.drawText(graphe_.left() - 6 - fm.horizontalAdvance(s), y + fm.ascent() / 2 - 1, s);
    }
    p.setPen(stylo(Qt::black));
    p.setBrush(Qt::NoBrush);
    p.drawRect(graphe_);
    // Axis titles: the frequency's at the bottom right, the amplitude's
    // above its labels; their brackets are brackets, not raised text.
    const std::string titreF = crochetsLitteraux(axeF_.titre), titreA = crochetsLitteraux(axeA_.titre);
    const int largeurF = largeurAvecExposant(police, titreF);
    ecritAvecExposant(p, graphe_.right() - largeurF - 2, taille_.height() - fm.height() - 3, taille_.width(),
                      taille_.height() - 1, ancrageHautGauche, effetAucun, 0, fond, 0, titreF);
    ecritAvecExposant(p, 2, 2, taille_.width(), graphe_.top(), ancrageHautGauche, effetAucun, 0, fond, 0, titreA);
    // What was analysed, for a picture taken into a report.
    const QString texte = QString::fromStdString(legende());
    if (!texte.isEmpty()) {
        p.setPen(QColor(80, 80, 80));
        p.drawText(graphe_.right() - fm.horizontalAdvance(texte), graphe_.top() - 5, texte);
    }
}

void TDessinSpectre::dessineCourbe(QPainter& p, int32_t i) const
{
    const std::vector<float>& a = spectres->amplitudes(i);
    if (a.empty())
        return;
    const TGrilleSpectre& g = spectres->grille();
    const double df = g.df();
    if (!(df > 0))
        return;
    const int64_t nb = static_cast<int64_t>(a.size());
    const int64_t kMin = std::clamp<int64_t>(static_cast<int64_t>(std::floor(axeF_.debut / df)) - 1, 0, nb - 1);
    const int64_t kMax = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(axeF_.fin / df)) + 1, 0, nb - 1);
    const TColor cl = i < static_cast<int32_t>(couleurs.size()) ? couleurs[static_cast<std::size_t>(i)] : 0;
    // One pixel wide: the quick path of the painter for thousands of points.
    p.setPen(stylo(qcouleur(cl), 1));
    // The column of bin k, as xDe gives it, without a call per bin: a
    // dense spectrum has tens of bins per column.
    const double pixelsParHz = graphe_.width() / (axeF_.fin - axeF_.debut);
    const double xZero = graphe_.left() - axeF_.debut * pixelsParHz + 0.5 + decalageColonnes;
    const double pixelsParRaie = df * pixelsParHz;
    auto colonneDe = [&](int64_t k) {
        return static_cast<int>(xZero + static_cast<double>(k) * pixelsParRaie) - decalageColonnes;
    };
    // Kept from one drawing to the next: a frame allocates nothing.
    QPolygon& trace = trace_;
    trace.clear();
    // One segment per column: the column's first, lowest, highest and last
    // bins, in the order that keeps the line continuous; the amplitudes
    // are turned into pixels (decibels too) only then.
    int colonne = colonneDe(kMin);
    float aPremier = a[static_cast<std::size_t>(kMin)], aMin = aPremier, aMax = aPremier, aDernier = aPremier;
    auto ferme = [&] {
        trace << QPoint(colonne, yDe(aPremier));
        if (aMin != aMax)
            trace << QPoint(colonne, yDe(aMin)) << QPoint(colonne, yDe(aMax));
        if (aDernier != aPremier)
            trace << QPoint(colonne, yDe(aDernier));
    };
    for (int64_t k = kMin + 1; k <= kMax; ++k) {
        const int x = colonneDe(k);
        const float v = a[static_cast<std::size_t>(k)];
        if (x == colonne) {
            aMin = std::min(aMin, v);
            aMax = std::max(aMax, v);
            aDernier = v;
            continue;
        }
        ferme();
        colonne = x;
        aPremier = aMin = aMax = aDernier = v;
    }
    ferme();
    p.drawPolyline(trace);
    // The mean value's line stands at 0 Hz, on the graph's left frame,
    // which would hide it: drawn again there, wider, inside the graph.
    if (kMin == 0 && axeF_.debut <= 0 && a[0] > 0) {
        const int x = xDe(0);
        p.setPen(stylo(qcouleur(cl), 3));
        p.drawLine(x + 1, yDe(0), x + 1, yDe(a[0]));
    }
}

std::optional<TPointSpectre> TDessinSpectre::pointeEn(int x, int y, int tolerance) const
{
    if (!spectres || !graphe_.adjusted(-2, -2, 2, 2).contains(x, y))
        return std::nullopt;
    const TGrilleSpectre& g = spectres->grille();
    const double df = g.df();
    if (!(df > 0))
        return std::nullopt;
    // The bins under the pointer's column (several when dense).
    const double f1 = frequenceDe(x - 0.5), f2 = frequenceDe(x + 0.5);
    std::optional<TPointSpectre> meilleur;
    int distance = tolerance + 1;
    for (int32_t i = 0; i < spectres->nbCourbes(); ++i) {
        const auto& a = spectres->amplitudes(i);
        const int64_t nb = static_cast<int64_t>(a.size());
        if (nb == 0)
            continue;
        int64_t k1 = std::clamp<int64_t>(static_cast<int64_t>(std::floor(f1 / df)), 0, nb - 1);
        int64_t k2 = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(f2 / df)), 0, nb - 1);
        for (int64_t k = k1; k <= k2; ++k) {
            const int d = std::abs(yDe(a[static_cast<std::size_t>(k)]) - y) +
                          std::abs(xDe(g.frequence(k)) - x);
            // A later curve wins a tie, as on the time screen.
            if (d <= distance) {
                distance = d;
                meilleur = TPointSpectre{i, k};
            }
        }
    }
    return meilleur;
}

std::string TDessinSpectre::textePoint(const TPointSpectre& point) const
{
    if (!spectres || point.courbe < 0 || point.courbe >= spectres->nbCourbes())
        return {};
    const auto& a = spectres->amplitudes(point.courbe);
    if (point.raie < 0 || point.raie >= static_cast<int64_t>(a.size()))
        return {};
    return "f = " + texteFrequence(spectres->grille().frequence(point.raie)) + " ; A = " +
           texteAmplitude(a[static_cast<std::size_t>(point.raie)], vue.echelle);
}
