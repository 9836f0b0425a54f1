/*
 * Builds a byte string from everything the background and vertical-axis drawing depends on: font,
 * size, format, margins, axes and each graduation's value and row. metAJour compares it with the
 * last key and redraws, keeping a copy, only when it or the image layout differs; otherwise
 * dessine copies the kept picture.
 */
#include "display/FondGradue.h"

#include "display/Couleurs.h"

#include <cstring>

namespace {

template <typename T>
void ajoute(std::string& cle, const T& valeur)
{
    // The value's raw bytes are appended, so keys compare exact bit patterns.
    cle.append(reinterpret_cast<const char*>(&valeur), sizeof valeur);
}

} // namespace

std::string TFondGradue::cle(const TDessinEcran& dessin, const QImage& image)
{
    const TGeometrieEcran& g = dessin.g;
    std::string cle = dessin.fontEcran.key().toStdString();
    // A NUL separates the font's key from the binary fields.
    cle += '\0';
    for (const int v : {image.width(), image.height(), int(image.format()), g.gaucheGraphe(), g.mSup, g.larG, g.hauG,
                        g.mGau1, g.mDroi1, g.nbAxes, g.axeQuadrilleX})
        ajoute(cle, v);
    ajoute(cle, image.devicePixelRatio());
    ajoute(cle, clFondEcran);
    // Every graduation: where it is drawn and the value its text shows.
    for (int h = 0; h < g.nbAxes && h < int(g.AxesX.size()); ++h) {
        const float ech = static_cast<float>(g.AxesX[h].EchA);
        ajoute(cle, g.xgr1[h]);
        ajoute(cle, g.xgr2[h]);
        ajoute(cle, g.nGradV11[h]);
        ajoute(cle, g.nGradV12[h]);
        // Both the value and its pixel row are recorded, so that moving the scale or the text
        // forces a redraw.
        for (int n = g.nGradV11[h]; n <= g.nGradV12[h]; ++n) {
            const float valeur = n * g.sepR[h];
            ajoute(cle, valeur);
            ajoute(cle, g.ye(ech, valeur));
        }
    }
    return cle;
}

void TFondGradue::dessine(const TDessinEcran& dessin, QImage& image)
{
    if (!metAJour(dessin, image))
        copie(image);
}

bool TFondGradue::metAJour(const TDessinEcran& dessin, QImage& image)
{
    std::string cle = TFondGradue::cle(dessin, image);
    // The layout must match too, because copie copies the whole buffer byte for byte.
    if (cle == cle_ && image_.size() == image.size() && image_.format() == image.format()
        && image_.bytesPerLine() == image.bytesPerLine())
        return false;
    dessin.dessineFondEcran(image);
    dessin.dessineQuadAxesV(image);
    image_ = image.copy();
    cle_ = std::move(cle);
    return true;
}

void TFondGradue::copie(QImage& image) const
{
    std::memcpy(image.bits(), image_.constBits(), std::size_t(image.sizeInBytes()));
}
