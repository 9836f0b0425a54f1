/*
 * Draws the XY view again at twice its size on a white background and turns that picture into
 * clipboard data or file bytes. The redraw works on a copy of the view, so the view on the screen
 * keeps its own size, background and font. The SVG output holds this doubled picture as an
 * embedded image, not as vectors.
 */
#include "display/ImageGraphiqueXY.h"

#include <QPainter>

QImage imageGraphiqueXY(const TEcranXY& xy)
{
    // The same view (curves, abscissa, zooms) drawn again twice as large,
    // its margins white.
    TEcranXY double_ = xy;
    double_.fond = 0xFFFFFF;
    // Doubles the font with a floor of 6 pixels, so the result is never below 12. A font sized in
    // points reports -1 here, and the max turns that into 12.
    double_.police.setPixelSize(2 * std::max(xy.police.pixelSize(), 6));
    double_.redimensionne(2 * xy.image.width(), 2 * xy.image.height());
    double_.dessine();
    return avecResolutionGraphique(double_.image);
}

QMimeData* donneesGraphiqueXY(const TEcranXY& xy)
{
    return donneesImage(imageGraphiqueXY(xy));
}

QByteArray octetsGraphiqueXY(const TEcranXY& xy, TFormatGraphique format)
{
    // With no image there is nothing to copy or draw, so the result is empty.
    if (xy.image.isNull())
        return {};
    const QImage image = imageGraphiqueXY(xy);
    if (format == TFormatGraphique::png)
        return octetsPNG(image);
    // The SVG has the screen's size, and the doubled image is scaled down into it, so it keeps its
    // sharpness when zoomed.
    const QSize taille = xy.image.size();
    return octetsSVG(taille, QStringLiteral("Graphique XY Galvora"),
                     [&](QPainter& p) { p.drawImage(QRect(QPoint(0, 0), taille), image); });
}
