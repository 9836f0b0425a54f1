/*
 * Redraws a screen picture from a kept background plus gathered column spans, one band of rows at
 * a time. trace sorts the spans into bands with a counting sort, cutting each span at band edges,
 * then for each band copies the background rows and paints that band's spans in their gathered
 * order.
 */
#include "display/DessinEcranBandes.h"

#include <algorithm>
#include <cstring>

bool TBandesEcran::trace(QImage& image, const QImage& fond)
{
    // Only 32-bit pixel formats let each pixel be written as one QRgb, and an equal stride lets
    // rows be copied as raw bytes.
    const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    if (!direct || fond.format() != image.format() || fond.size() != image.size()
        || fond.bytesPerLine() != image.bytesPerLine())
        return false;
    const int hauteur = image.height();
    // Rounded up: a 130-row picture gives 3 bands, the last of 2 rows.
    const int nbBandes = (hauteur + hauteurBande - 1) / hauteurBande;
    // Spans out of the picture (a clip larger than it) are cut to it.
    const int haut = 0, bas = hauteur - 1, droite = image.width() - 1;
    // Counting sort of the spans by band, each cut to every band it
    // crosses, keeping their order within a band.
    debuts_.assign(std::size_t(nbBandes) + 1, 0);
    const auto bandesDe = [&](const TSegment& s, int& b1, int& b2) {
        if (s.x < 0 || s.x > droite || s.y2 < haut || s.y1 > bas) {
            // An empty range (1 to 0) makes the span count in no band.
            b1 = 1;
            b2 = 0;
            return;
        }
        b1 = std::max(s.y1, haut) / hauteurBande;
        b2 = std::min(s.y2, bas) / hauteurBande;
    };
    for (const TSegment& s : segments_) {
        int b1, b2;
        bandesDe(s, b1, b2);
        for (int b = b1; b <= b2; ++b)
            ++debuts_[std::size_t(b) + 1];
    }
    // Running sum: debuts_[b] now holds where band b starts.
    for (int b = 0; b < nbBandes; ++b)
        debuts_[std::size_t(b) + 1] += debuts_[std::size_t(b)];
    parBande_.resize(debuts_.back());
    // debuts_[b] moves along band b while it is filled, then is set back.
    for (const TSegment& s : segments_) {
        int b1, b2;
        bandesDe(s, b1, b2);
        for (int b = b1; b <= b2; ++b) {
            TSegment& d = parBande_[debuts_[std::size_t(b)]++];
            d = s;
            d.y1 = std::max(s.y1, b * hauteurBande);
            d.y2 = std::min(s.y2, std::min(bas, (b + 1) * hauteurBande - 1));
        }
    }
    // Filling left each debuts_[b] at band b's end, which is band b+1's start; shifting back by
    // one restores the starts.
    for (int b = nbBandes; b > 0; --b)
        debuts_[std::size_t(b)] = debuts_[std::size_t(b) - 1];
    debuts_[0] = 0;

    uchar* bits = image.bits();
    const uchar* source = fond.constBits();
    const qsizetype ligne = image.bytesPerLine();
    for (int b = 0; b < nbBandes; ++b) {
        const int y0 = b * hauteurBande, y1 = std::min(hauteur, y0 + hauteurBande);
        std::memcpy(bits + y0 * ligne, source + y0 * ligne, std::size_t((y1 - y0) * ligne));
        for (std::size_t i = debuts_[std::size_t(b)]; i < debuts_[std::size_t(b) + 1]; ++i) {
            const TSegment& s = parBande_[i];
            uchar* p = bits + qsizetype(s.y1) * ligne;
            for (int y = s.y1; y <= s.y2; ++y, p += ligne)
                reinterpret_cast<QRgb*>(p)[s.x] = s.c;
        }
    }
    return true;
}
