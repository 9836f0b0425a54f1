#pragma once
// A full redraw of the screen's picture band by band of rows: the kept
// background is copied one band at a time and the curves' column spans
// that fall in the band are drawn on it at once, while the band is still
// in the processor's cache. Copying the whole background first and then
// drawing the spans read every row they touch back from memory: at a
// display ratio of 2 the picture is 9.6 MB.
// The spans are gathered first, in the order they are drawn; within each
// band they are drawn in that same order, so that every pixel ends as the
// last span over it left it, as when they are drawn one after the other.
// The buffers are kept from one redraw to the next: nothing is allocated
// once they have grown to the picture's needs.
#include "display/TraceurPixels.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <vector>

class TBandesEcran {
public:
    // Rows per band: a band of a 2000-pixel-wide picture is 512 KB.
    static constexpr int hauteurBande = 64;

    // Whether a picture is worth drawing band by band: one that stays in a
    // core's cache (the screen at ratio 1, 2.4 MB) is drawn faster whole.
    static bool utile(const QImage& image) { return image.sizeInBytes() > 4 * 1024 * 1024; }

    // Starts a new gathering.
    void commence() { segments_.clear(); }
    // The spans that follow are cut to `clip` (in the pixels of `image`,
    // the picture they are for), as a TTraceurPixels on that image cuts them.
    void decoupe(const QImage& image, const QRect& clip) { clip_ = clip.intersected(image.rect()); }
    // Column x, rows y1 to y2 (both drawn, in either order), in colour c,
    // cut to the clip as TTraceurPixels::colonne cuts it.
    void colonne(int x, int y1, int y2, QRgb c)
    {
        if (!coupeColonne(clip_, x, y1, y2))
            return;
        segments_.push_back({x, y1, y2, c});
    }
    // image := fond, then every span gathered; false (and image unchanged)
    // when fond is not an RGB32 picture of the image's size and layout.
    bool trace(QImage& image, const QImage& fond);

private:
    struct TSegment {
        int x, y1, y2;
        QRgb c;
    };
    QRect clip_;
    std::vector<TSegment> segments_;
    // The spans cut band by band, band after band; debuts_[b] is where
    // band b's start in parBande_.
    std::vector<TSegment> parBande_;
    std::vector<std::size_t> debuts_;
};
