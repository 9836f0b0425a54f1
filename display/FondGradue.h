#pragma once
// The background and the vertical axes of the screen (grid, graduations,
// their texts), kept as a picture: they only change when the axes, the
// margins, the font or the size change, and drawing their texts again was
// most of a full redraw. What they depend on is written down as a key at
// each redraw; while it stays the same the kept picture is copied instead
// of drawn. The drawing itself stays TDessinEcran's, on any paint device.
#include "display/DessinEcran.h"

#include <QImage>
#include <string>

class TFondGradue {
public:
    // image := background and vertical axes, as dessineFondEcran then
    // dessineQuadAxesV draw them.
    void dessine(const TDessinEcran& dessin, QImage& image);
    // The kept picture brought up to date for `image`: true when it was
    // drawn again, onto `image` (which then holds it), false when the kept
    // one still holds (image untouched).
    bool metAJour(const TDessinEcran& dessin, QImage& image);
    // image := the kept picture, once brought up to date for it.
    void copie(QImage& image) const;

    // The picture kept at the last drawing.
    const QImage& image() const { return image_; }

    // The key of what dessineFondEcran and dessineQuadAxesV draw on `image`.
    static std::string cle(const TDessinEcran& dessin, const QImage& image);

private:
    std::string cle_;
    QImage image_;
};
