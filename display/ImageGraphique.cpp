#include "display/ImageGraphique.h"

#include "display/Couleurs.h"
#include "display/Ecran.h"

#include <QBuffer>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

namespace {

constexpr TColor blanc = 255 + 256 * 255 + 65536 * 255;

// The margins and the labels' boxes white for the time of a picture.
class TFondBlanc {
public:
    explicit TFondBlanc(TDessinEcran& dessin) : dessin_(dessin), avant_(dessin.fond) { dessin_.fond = blanc; }
    ~TFondBlanc() { dessin_.fond = avant_; }
    TFondBlanc(const TFondBlanc&) = delete;
    TFondBlanc& operator=(const TFondBlanc&) = delete;

private:
    TDessinEcran& dessin_;
    TColor avant_;
};

// The whole graph, in the order the screen draws it (TEcran::dessineEcran):
// background, vertical axes and grid, curves and pre-trigger mark, time
// axis, then the cursors the state shows.
void dessineGraphique(TEcran& ecran, QPainter& p)
{
    TDessinEcran& d = ecran.dessin;
    const TGeometrieEcran& g = ecran.geometrie;
    TFondBlanc fond(d);
    d.dessineFondEcran(p);
    d.dessineQuadAxesV(p);
    if (g.vue.presente) {
        d.dessineCourbesVM(p);
        d.dessinetPretrig(p);
    }
    d.dessineQuadAxeH(p);
    if (!g.vue.presente)
        return;
    const TModeGeneral mode = g.MODEGENERAL();
    if (curseursVertsVisibles(mode)) {
        d.dessineCurseursT(p);
    } else if (mode == TModeGeneral::mesuresSurEcran) {
        d.dessineCurseursMesureT(p);
        d.dessineCurseursMesureU(p);
    }
}

// The screen's image as it is shown, twice the screen's size, its grey
// white: each pixel doubled, or as it is where the display already has
// twice the screen's pixels.
QImage ecranDouble(const QImage& ecran)
{
    const QSize taille = 2 * tailleEcran(ecran);
    QImage image = ecran.convertToFormat(QImage::Format_RGB32);
    if (image.size() != taille)
        image = image.scaled(taille, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    image.setDevicePixelRatio(1.0);
    const QRgb gris = qrgbDe(clFondEcran) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((ligne[x] & RGB_MASK) == gris)
                ligne[x] = qRgb(255, 255, 255);
    }
    return image;
}

} // namespace

QImage avecResolutionGraphique(QImage image)
{
    const int parMetre = static_cast<int>(resolutionGraphique / 0.0254 + 0.5);
    image.setDotsPerMeterX(parMetre);
    image.setDotsPerMeterY(parMetre);
    return image;
}

QByteArray octetsPNG(const QImage& image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

QMimeData* donneesImage(const QImage& image)
{
    auto* donnees = new QMimeData;
    donnees->setData(QStringLiteral("image/png"), octetsPNG(image));
    donnees->setImageData(image);
    return donnees;
}

QByteArray octetsSVG(QSize taille, const QString& titre, const std::function<void(QPainter&)>& dessine)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setSize(taille);
    svg.setViewBox(QRect(QPoint(0, 0), taille));
    // Printed at the size the screen shows it (96 dpi).
    svg.setResolution(96);
    svg.setTitle(titre);
    {
        QPainter p(&svg);
        dessine(p);
    }
    return octets;
}

QImage imageGraphique(TEcran& ecran)
{
    const TGeometrieEcran& g = ecran.geometrie;
    QImage image;
    if (g.enAcquisition()) {
        image = ecranDouble(ecran.iEcranX);
    } else {
        image = QImage(2 * g.larT, 2 * g.hauT, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(2, 2);
        dessineGraphique(ecran, p);
    }
    return avecResolutionGraphique(std::move(image));
}

QByteArray pngGraphique(TEcran& ecran)
{
    return octetsPNG(imageGraphique(ecran));
}

QMimeData* donneesGraphique(TEcran& ecran)
{
    return donneesImage(imageGraphique(ecran));
}

QByteArray svgGraphique(TEcran& ecran)
{
    const TGeometrieEcran& g = ecran.geometrie;
    return octetsSVG(QSize(g.larT, g.hauT), QStringLiteral("Graphique Galvora"), [&](QPainter& p) {
        if (g.enAcquisition())
            p.drawImage(QRect(0, 0, g.larT, g.hauT), ecranDouble(ecran.iEcranX));
        else
            dessineGraphique(ecran, p);
    });
}

QByteArray octetsGraphique(TEcran& ecran, TFormatGraphique format)
{
    return format == TFormatGraphique::svg ? svgGraphique(ecran) : pngGraphique(ecran);
}
