/*
 * Makes the spectrum's picture from a copy of its drawing with white margins. For PNG and the
 * clipboard, the drawing is painted at twice its size; for SVG, the same drawing calls paint
 * vectors at its own size.
 */
#include "display/ImageSpectre.h"

#include "display/DessinSpectre.h"

#include <QPainter>

namespace {

// Each of the three colour bytes is set to 255.
constexpr TColor blanc = 255 + 256 * 255 + 65536 * 255;

// The drawing with white margins, at the size it has on the screen.
TDessinSpectre surBlanc(const TDessinSpectre& dessin)
{
    TDessinSpectre copie = dessin;
    copie.fond = blanc;
    // Only the copy loses its `pointe`; the drawing passed in is left unchanged.
    copie.pointe.reset();
    return copie;
}

} // namespace

QImage imageSpectre(const TDessinSpectre& dessin)
{
    const TDessinSpectre d = surBlanc(dessin);
    const QSize taille = d.taille();
    QImage image(2 * taille.width(), 2 * taille.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        // Scaling the painter lets the drawing use its screen coordinates while it fills the
        // doubled image.
        p.scale(2, 2);
        d.dessine(p);
    }
    // The painter's scope has closed by this point, so painting is finished before the image is
    // moved out.
    return avecResolutionGraphique(std::move(image));
}

QMimeData* donneesSpectre(const TDessinSpectre& dessin)
{
    return donneesImage(imageSpectre(dessin));
}

QByteArray octetsSpectre(const TDessinSpectre& dessin, TFormatGraphique format)
{
    if (format == TFormatGraphique::png)
        return octetsPNG(imageSpectre(dessin));
    // The SVG path paints the white-margined copy directly, without the doubled image, so curves
    // and texts stay vectors.
    const TDessinSpectre d = surBlanc(dessin);
    return octetsSVG(d.taille(), QStringLiteral("Spectre Galvora"), [&](QPainter& p) { d.dessine(p); });
}
