#pragma once
// The spectrum on the graduated screen: frequency axis from 0 to half the
// sampling rate (zoomed and scrolled), amplitude axis in volts or decibels,
// the grid, the labels and each curve's spectrum in its colour. It draws
// through any painter (the widget, a picture for a report, an SVG), so that
// what is copied or saved is the screen's own drawing. Each pixel column of
// a dense spectrum is drawn as one segment from its lowest to its highest
// bin.
#include "display/DonneesCourbes.h"
#include "display/TextesSpectre.h"
#include "mesures/SpectresCourbes.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <vector>

// Zoom factors of the frequency axis, as the time axis has them.
inline constexpr int nbZoomsSpectre = 7;
inline constexpr double coefsZoomSpectre[nbZoomsSpectre] = {1, 2, 5, 10, 20, 50, 100};

struct TVueSpectre {
    int zoomIndex = 0;       // into coefsZoomSpectre
    double debut = 0;        // left edge of the graph, as a fraction of 0 .. fe/2
    TEchelleAmplitude echelle = TEchelleAmplitude::volts;
    double zoom() const { return coefsZoomSpectre[zoomIndex]; }
    // The left edge kept within the range at the zoom.
    void borne();
};

// A graduated axis: values debut .. fin, a graduation every `pas`, labels
// divided by `mult` (1, 1e3 …) whose SI prefix goes into the axis title.
struct TAxeSpectre {
    double debut = 0, fin = 1, pas = 1, mult = 1;
    std::string titre;
};

// What the pointer designates: curve i of the spectra, bin k.
struct TPointSpectre {
    int32_t courbe = -1;
    int64_t raie = 0;
};

class TDessinSpectre {
public:
    // What it draws (not owned); the colours and names of the curves of
    // the spectra, in their order.
    const TSpectresCourbes* spectres = nullptr;
    std::vector<TColor> couleurs;
    std::vector<std::string> noms;
    TVueSpectre vue;
    QFont police;
    TColor fond = 240 + 256 * 240 + 65536 * 240;
    std::optional<TPointSpectre> pointe;

    // The geometry for a surface of this size.
    void prepare(QSize taille);
    // Everything drawn through the painter (pictures for a report).
    void dessine(QPainter& p) const;
    // The same on the screen: the graduated background is drawn once into a
    // picture of its own and copied while the axes stay as they are, so that
    // a frame of the permanent mode only draws its curves.
    void dessineEcran(QPainter& p);

    QSize taille() const { return taille_; }
    const QRect& graphe() const { return graphe_; }
    const TAxeSpectre& axeF() const { return axeF_; }
    const TAxeSpectre& axeA() const { return axeA_; }
    int xDe(double f) const;
    double frequenceDe(double x) const;
    int yDe(double amplitude) const; // amplitude in volts, drawn on the chosen scale
    // The curve and bin nearest the pointer, within `tolerance` pixels.
    std::optional<TPointSpectre> pointeEn(int x, int y, int tolerance = 8) const;
    // "f = 10.0 Hz ; A = 3.18 V" for the point.
    std::string textePoint(const TPointSpectre& point) const;

private:
    QSize taille_;
    QRect graphe_;
    TAxeSpectre axeF_, axeA_;

    void dessineAxes(QPainter& p) const;
    void dessineFond(QPainter& p) const;
    void dessineCourbes(QPainter& p) const;

    // The background kept for the screen, and what it was drawn for.
    QImage fondGarde_;
    struct TCleFond {
        QSize taille;
        double fDebut = 0, fFin = 0, aDebut = 0, aFin = 0;
        TColor fond = 0;
        std::string legende;
        bool operator==(const TCleFond&) const = default;
    };
    TCleFond cleFond_;
    mutable QPolygon trace_;
    std::string legende() const;
    void dessineCourbe(QPainter& p, int32_t i) const;
};

// The step of a 1-2-5 series that puts graduations at least `pixelsMin`
// apart on `pixels` for an `etendue`.
double pasGraduation(double etendue, int pixels, int pixelsMin);
