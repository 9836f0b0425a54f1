#include "display/ImageSpectre.h"

#include "display/DessinSpectre.h"

#include <QBuffer>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

namespace {

constexpr TColor blanc = 255 + 256 * 255 + 65536 * 255;

// The drawing with white margins, at the size it has on the screen.
TDessinSpectre surBlanc(const TDessinSpectre& dessin)
{
    TDessinSpectre copie = dessin;
    copie.fond = blanc;
    copie.pointe.reset();
    return copie;
}

QByteArray octetsPNG(const QImage& image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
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
        p.scale(2, 2);
        d.dessine(p);
    }
    const int parMetre = static_cast<int>(resolutionGraphique / 0.0254 + 0.5);
    image.setDotsPerMeterX(parMetre);
    image.setDotsPerMeterY(parMetre);
    return image;
}

QMimeData* donneesSpectre(const TDessinSpectre& dessin)
{
    const QImage image = imageSpectre(dessin);
    auto* donnees = new QMimeData;
    donnees->setData(QStringLiteral("image/png"), octetsPNG(image));
    donnees->setImageData(image);
    return donnees;
}

QByteArray octetsSpectre(const TDessinSpectre& dessin, TFormatGraphique format)
{
    if (format == TFormatGraphique::png)
        return octetsPNG(imageSpectre(dessin));
    const TDessinSpectre d = surBlanc(dessin);
    const QSize taille = d.taille();
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setSize(taille);
    svg.setViewBox(QRect(QPoint(0, 0), taille));
    svg.setResolution(96);
    svg.setTitle(QStringLiteral("Spectre Galvora"));
    {
        QPainter p(&svg);
        d.dessine(p);
    }
    return octets;
}
