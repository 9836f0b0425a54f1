#pragma once
// Drawing of the graduated screen on off-screen images: background, axes
// and grid, curves in their three styles, pre-trigger mark and cursors.
// Every routine draws on a QImage, so it runs (and is tested) without a
// window. The images are in QImage::Format_RGB32.
// Each also draws through a painter on any device (an image of another
// resolution, an SVG generator), in the screen's pixels, so that the graph
// copied or saved as a picture is the screen's own drawing; the painter's
// state is left as it was.
#include "display/Couleurs.h"
#include "display/DessinEcranBandes.h"
#include "display/GeometrieEcran.h"
#include "display/ParametresTemps.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <array>
#include <string>

// Progress of a running acquisition, set by the acquisition loop.
struct TProgresTrame {
    int64_t ptFront = 0;          // index of the last point received
    int64_t pt0Trame = 0;         // where the current frame starts in tv2
    int trameX = 0;               // frame index (0 or 1) in double-frame mode
    bool modeDoubleTrameX = false;
};


class TDessinEcran {
public:
    explicit TDessinEcran(TGeometrieEcran& geometrie);

    TGeometrieEcran& g;
    QFont fontEcran;
    std::array<TColor, 8> clsVX;
    TProgresTrame progres;
    // Colour of the margins and of the labels' boxes: the screen's grey, white
    // in a picture for a report.
    TColor fond = clFondEcran;

    // Clipping rectangle of the graph area; the same in the pixels of an
    // image `ratio` times finer than the screen's.
    QRect rgnCourbes() const;
    QRect rgnCourbes(double ratio) const;

    void dessineFondEcran(QImage& image) const;
    void dessineFondEcran(QPainter& p) const;
    void dessineQuadAxesV(QImage& image) const;
    void dessineQuadAxesV(QPainter& p) const;
    void dessineQuadAxeH(QImage& image) const;
    void dessineQuadAxeH(QPainter& p) const;
    // All curves; during a running acquisition the kept curves also go to
    // bmEcran0 with the axes (frame acquisitions erase from it).
    void dessineCourbesVM(QImage& image, QImage* bmEcran0 = nullptr);
    void dessineCourbesVM(QPainter& p, QImage* bmEcran0 = nullptr);
    // The curves dessineCourbesVM would draw on the screen image under p,
    // gathered into `bandes` as column spans instead of drawn; false (and
    // nothing gathered, nothing drawn) when they are not all column spans
    // (styles 1 and 2, a running acquisition, another device).
    bool rassembleCourbesVM(QPainter& p, TBandesEcran& bandes);

    // One curve VM1 between the sample indexes kMin1 and kMax1, samples read
    // at pt0trame1 + k, sample k at k × dt. optionCl: 0 the curve's colour,
    // 1 that colour lightened 90 %, other black. Through a painter on a
    // device other than an image of the screen's resolution, a curve is one
    // path in one colour (style 0: its column segments, not lightened;
    // styles 1 and 2: its line, and its crosses), cut to the graph area.
    void dessineUneCourbeSegsVerts(QImage& image, int VM1, int64_t pt0trame1, int64_t kMin1, int64_t kMax1,
                                   int optionCl, int ep1, double dt) const;
    void dessineUneCourbeLignes(QImage& image, int VM1, int64_t pt0trame1, int64_t kMin1, int64_t kMax1,
                                int optionCl, int ep1, double dt) const;
    void dessineUneCourbePoints(QImage& image, int VM1, int64_t pt0trame1, int64_t kMin1, int64_t kMax1,
                                int optionCl, double dt) const;
    void dessineUneCourbe1SegVert(QImage& image, int VM1, int optionCl) const;
    void dessineUneCourbeSegsVerts(QPainter& p, int VM1, int64_t pt0trame1, int64_t kMin1, int64_t kMax1,
                                   int optionCl, int ep1, double dt) const;
    void dessineUneCourbeLignes(QPainter& p, int VM1, int64_t pt0trame1, int64_t kMin1, int64_t kMax1,
                                int optionCl, int ep1, double dt) const;
    void dessineUneCourbePoints(QPainter& p, int VM1, int64_t pt0trame1, int64_t kMin1, int64_t kMax1,
                                int optionCl, double dt) const;
    void dessineUneCourbe1SegVert(QPainter& p, int VM1, int optionCl) const;

    void dessinetPretrig(QImage& image) const;
    void dessinetPretrig(QPainter& p) const;
    void dessineCurseursT(QImage& image) const;
    void dessineCurseursT(QPainter& p) const;
    void dessineCurseursMesureT(QImage& image) const;
    void dessineCurseursMesureT(QPainter& p) const;
    void dessineCurseursMesureU(QImage& image) const;
    void dessineCurseursMesureU(QPainter& p) const;

    // Colour of a curve for an optionCl.
    TColor couleurCourbe(int VM1, int optionCl) const;
    // Lightening of a vertical segment of the given length (pixels of an
    // image `ratio` times finer than the screen's), %.
    int eclaircissementSegment(int longueur, double ratio = 1.0) const;
    // Label of the second green cursor.
    std::string texteCurseurFin() const;

private:
    void dessineMarqueurCurseur(QPainter& p, int x, const QColor& couleur) const;
    void dessineCourbesStyle(QPainter& p, int premiere, int derniere, int64_t pt0, int64_t kMin, int64_t kMax,
                             int optionCl, bool largeurQuadrillage, double dt);
    bool surAxeQuadrillage(int VM1) const;
    // Column spans on a screen image go to the traceur, or while
    // rassembleCourbesVM runs, here.
    TBandesEcran* enregistrement_ = nullptr;
};

// The screen's images may be finer than its pixels (a high-density
// display): each has as device pixel ratio the number of its pixels per
// pixel of the screen. Through a painter they are drawn on in the screen's
// pixels, texts and shapes at the image's resolution and lines one pixel
// of the image wide; the curves and their column segments are placed in
// the image's own pixels.
// The image's size in the screen's pixels.
QSize tailleEcran(const QImage& image);
// An RGB32 image of `taille` screen pixels at that ratio (not filled).
QImage imageEcran(QSize taille, double ratio);

// Legend image of an input: a small grid and a zigzag in the colour, in
// the image's own pixels.
void dessineLegende(QImage& image, TColor couleur);

// The sampling-interval picture shown under "Intervalle:"; the image may be
// finer than the label's pixels (its device pixel ratio).
void dessineIntervalle(QImage& image, const QFont& police, double dt0X);

// Those pictures for a label of `taille` pixels on a display of that ratio
// (its devicePixelRatioF), at the display's own pixels.
QPixmap pixmapLegende(QSize taille, double ratio, TColor couleur);
QPixmap pixmapIntervalle(QSize taille, double ratio, const QFont& police, double dt0X);
