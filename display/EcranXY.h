#pragma once
// The XY view without its window: every curve shown but one drawn against
// that one, the abscissa, sample against sample of the same index between
// the green cursors (Lissajous figures, phase shifts, a component's I–V
// characteristic). Both axes are graduated in volts, each with its zoom
// (the screen's factors 1 to 100) and its scrolling; the pointed sample is
// read out with its index, x and y. Where the curves' lengths differ the
// shorter one decides how many samples are paired.
//
// Use: TEcranXY xy; xy.redimensionne(l, h); xy.setCourbes(courbes);
//      xy.setAbscisse(0); xy.dessine(); then show xy.image.
#include "display/CourbesMesuresAutoXY.h"
#include "display/GeometrieEcran.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

class TEcranXY {
public:
    TEcranXY();

    QImage image;
    QFont police;
    // Colour of the margins: the screen's grey, white in a picture for a report.
    TColor fond;

    void redimensionne(int largeur, int hauteur);
    // The curves to draw (their samples are read, not copied: they must
    // stay while shown) and the index of the abscissa among them.
    void setCourbes(const TCourbesMontrees& courbes);
    const TCourbesMontrees& courbes() const { return courbes_; }
    void setAbscisse(int c);
    int abscisse() const { return abscisse_; }

    // Samples paired: those of the shortest curve shown.
    int64_t nbPointsApparies() const;
    bool longueursDifferentes() const;
    // What the read-out says when the lengths differ, else empty.
    std::string noteLongueurs() const;

    // --- Zoom and scrolling: 0 the horizontal axis, 1 the vertical one ----
    void zoom(int axe, int pas);
    int zoomIndex(int axe) const { return zoomIndex_[axe]; }
    // Scroll bar positions -1000 .. 1000: the middle of the axis from one
    // end of what the zoom leaves to see to the other.
    void defile(int axe, int position);
    TBarreDefilement barre(int axe) const;
    TBoutonsZoom boutonsZoom() const;

    // The whole picture: margins, grid and graduations, curves.
    void dessine();
    // Pixels of a value on each axis, and back.
    double xe(double u) const;
    double ye(double u) const;
    double ux(double x) const;
    double uy(double y) const;
    QRect rectGraphe() const { return graphe_; }
    // Volts of each axis from the middle to the edge, at zoom 1.
    double demiEtendue(int axe) const { return demi_[axe]; }

    // --- Pointed sample ----------------------------------------------------
    // The sample nearest to (x, y) within 5 pixels on a drawn curve: the
    // read-outs get the series, and its index, x and y; nothing pointed
    // empties the point's box (it then states the shorter length, if any).
    bool pointe(int x, int y);
    std::string EditSerieP, EditPointP;

private:
    TCourbesMontrees courbes_;
    int abscisse_ = 0;
    int zoomIndex_[2] = {0, 0};
    double centre_[2] = {0, 0}; // volts at the middle of each axis
    double demi_[2] = {1, 1};
    QRect graphe_;
    std::vector<int> pixelsX_; // the abscissa's pixel of each sample drawn

    void calculeDemiEtendues();
    void placeGraphe();
    double echelle(int axe) const; // pixels per volt at the current zoom
    void dessineGraduations(class QPainter& p) const;
    void dessineCourbes();
};
