#include "display/ImageGraphiqueXY.h"

#include <QBuffer>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

namespace {

QByteArray octetsPNG(const QImage& image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

} // namespace

QImage imageGraphiqueXY(const TEcranXY& xy)
{
    // The same view (curves, abscissa, zooms) drawn again twice as large,
    // its margins white.
    TEcranXY double_ = xy;
    double_.fond = 0xFFFFFF;
    double_.police.setPixelSize(2 * std::max(xy.police.pixelSize(), 6));
    double_.redimensionne(2 * xy.image.width(), 2 * xy.image.height());
    double_.dessine();
    QImage image = double_.image;
    const int parMetre = static_cast<int>(resolutionGraphique / 0.0254 + 0.5);
    image.setDotsPerMeterX(parMetre);
    image.setDotsPerMeterY(parMetre);
    return image;
}

QMimeData* donneesGraphiqueXY(const TEcranXY& xy)
{
    const QImage image = imageGraphiqueXY(xy);
    auto* donnees = new QMimeData;
    donnees->setData(QStringLiteral("image/png"), octetsPNG(image));
    donnees->setImageData(image);
    return donnees;
}

QByteArray octetsGraphiqueXY(const TEcranXY& xy, TFormatGraphique format)
{
    if (xy.image.isNull())
        return {};
    const QImage image = imageGraphiqueXY(xy);
    if (format == TFormatGraphique::png)
        return octetsPNG(image);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    const QSize taille = xy.image.size();
    svg.setSize(taille);
    svg.setViewBox(QRect(QPoint(0, 0), taille));
    svg.setResolution(96);
    svg.setTitle(QStringLiteral("Graphique XY Galvora"));
    {
        QPainter p(&svg);
        p.drawImage(QRect(QPoint(0, 0), taille), image);
    }
    return octets;
}
