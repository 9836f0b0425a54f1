/*
 * prend copies each zone's rows of 32-bit pixels end to end into one flat buffer and keeps the cut
 * rectangles in the same order; rend walks those rectangles in that order and copies the rows
 * back. The vectors are cleared but not shrunk, so their capacity is reused. prend leaves cle_ at
 * zero, so rend refuses until scelle has recorded the image's cache key.
 */
#include "display/SauvegardeZones.h"

#include <cstring>

void TSauvegardeZones::prend(const QImage& image, const std::vector<QRect>& zones)
{
    valide_ = false;
    zones_.clear();
    pixels_.clear();
    // Rows are read as uint32_t, so other depths keep nothing and rend returns false.
    if (image.depth() != 32)
        return;
    // The zones are in the screen's pixels; a finer image (a high-density
    // display) keeps every pixel of its own they cover.
    const double ratio = image.devicePixelRatio();
    for (const QRect& zone : zones) {
        // Example at ratio 1.5: zone (10, 5, 3×2) becomes (15, 7.5, 4.5×3), aligned outward to
        // (15, 7, 5×4).
        const QRect z = ratio == 1.0 ? zone
                                     : QRectF(zone.x() * ratio, zone.y() * ratio, zone.width() * ratio,
                                              zone.height() * ratio)
                                           .toAlignedRect();
        const QRect r = z.intersected(image.rect());
        // A zone lying wholly outside the image keeps neither a rectangle nor pixels.
        if (r.isEmpty())
            continue;
        zones_.push_back(r);
        const std::size_t largeur = std::size_t(r.width());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto* ligne = reinterpret_cast<const uint32_t*>(image.constScanLine(y)) + r.left();
            pixels_.insert(pixels_.end(), ligne, ligne + largeur);
        }
    }
    cle_ = 0;
    taille_ = image.size();
    format_ = image.format();
    valide_ = true;
}

bool TSauvegardeZones::rend(QImage& image) const
{
    if (!valide_ || image.cacheKey() != cle_ || image.size() != taille_ || image.format() != format_)
        return false;
    uchar* bits = image.bits();
    const qsizetype bpl = image.bytesPerLine();
    const uint32_t* source = pixels_.data();
    for (const QRect& r : zones_) {
        const std::size_t octets = std::size_t(r.width()) * sizeof(uint32_t);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            // Four bytes per pixel; source advances in the same order prend filled it.
            std::memcpy(bits + y * bpl + qsizetype(r.left()) * 4, source, octets);
            source += r.width();
        }
    }
    return true;
}
