/*
 * Records which pixels of a frame were drawn over a background, as up to kTronconsParColonne
 * vertical spans per column, so that the next frame restores only those pixels from the background
 * instead of copying it whole. Each frame starts with restaure(): it restores, resets the spans to
 * the background's width, records the background's cache key and seals the image. marque() and
 * marqueSegment() then record what the drawing covers; before the first restaure() the width is
 * zero and every mark is dropped. restaures_ counts the pixels put back.
 */
#include "display/TracesTrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// Beyond this share of the picture, copying it whole, row after row, is
// faster than going down the columns' spans.
constexpr qsizetype kPartMaxRestauree = 8;
} // namespace

bool TTracesTrame::restaurable(const QImage& image, const QImage& fond) const
{
    // cle_ zero means the image was never sealed; the width check makes the span arrays match the
    // image's columns.
    return cle_ != 0 && image.cacheKey() == cle_ && fond.cacheKey() == cleFond_ && image.size() == fond.size()
        && image.format() == fond.format() && image.depth() == 32
        && static_cast<int>(nombres_.size()) == image.width();
}

qsizetype TTracesTrame::pixelsMarques(int derniereLigne) const
{
    qsizetype n = 0;
    for (int x = xMin_; x <= xMax_; ++x)
        for (int i = 0; i < nombres_[std::size_t(x)]; ++i) {
            const TTroncon& t = troncons_[std::size_t(x) * kTronconsParColonne + std::size_t(i)];
            // Spans are cut to rows 0 to derniereLigne; a span wholly outside counts zero.
            n += std::max(std::min(t.bas, derniereLigne) - std::max(t.haut, 0) + 1, 0);
        }
    return n;
}

void TTracesTrame::restaure(QImage& image, const QImage& fond)
{
    const int largeur = fond.width();
    const int derniere = fond.height() - 1;
    const qsizetype total = qsizetype(largeur) * fond.height();
    // Example: 800×600 gives 480000 pixels, so spans are used up to 60000 marked pixels and the
    // whole picture is copied beyond.
    if (restaurable(image, fond) && pixelsMarques(derniere) <= total / kPartMaxRestauree) {
        restaures_ = 0;
        const qsizetype ligneImage = image.bytesPerLine();
        const qsizetype ligneFond = fond.bytesPerLine();
        uchar* bits = image.bits();
        const uchar* bitsFond = fond.constBits();
        for (int x = xMin_; x <= xMax_; ++x)
            for (int i = 0; i < nombres_[std::size_t(x)]; ++i) {
                const TTroncon& t = troncons_[std::size_t(x) * kTronconsParColonne + std::size_t(i)];
                const int y0 = std::max(t.haut, 0), y1 = std::min(t.bas, derniere);
                for (int y = y0; y <= y1; ++y)
                    reinterpret_cast<QRgb*>(bits + y * ligneImage)[x] =
                        reinterpret_cast<const QRgb*>(bitsFond + y * ligneFond)[x];
                // A span wholly outside the rows gives y1 < y0 and adds nothing.
                restaures_ += std::max(y1 - y0 + 1, 0);
            }
    } else {
        // Copied into the picture already there when it fits: a new one at
        // each frame cost its allocation and the first touch of its pages.
        if (image.size() == fond.size() && image.format() == fond.format()
            && image.bytesPerLine() == fond.bytesPerLine() && image.devicePixelRatio() == fond.devicePixelRatio())
            std::memcpy(image.bits(), fond.constBits(), std::size_t(fond.sizeInBytes()));
        else
            image = fond.copy();
        restaures_ = total;
    }
    // Empty range: xMin_ above xMax_, so the column loops do nothing until something is marked.
    const std::size_t colonnes = std::size_t(std::max(largeur, 0));
    troncons_.resize(colonnes * kTronconsParColonne);
    nombres_.assign(colonnes, 0);
    xMin_ = largeur;
    xMax_ = -1;
    cleFond_ = fond.cacheKey();
    scelle(image);
}

void TTracesTrame::marque(int x0, int x1, int y0, int y1)
{
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    x0 = std::max(x0, 0);
    // Columns are clamped here; rows are not, restaure() cuts them.
    x1 = std::min(x1, static_cast<int>(nombres_.size()) - 1);
    if (x0 > x1)
        return;
    xMin_ = std::min(xMin_, x0);
    xMax_ = std::max(xMax_, x1);
    for (int x = x0; x <= x1; ++x)
        marqueColonne(x, y0, y1);
}

void TTracesTrame::marqueColonne(int x, int y0, int y1)
{
    TTroncon* troncons = &troncons_[std::size_t(x) * kTronconsParColonne];
    int& nombre = nombres_[std::size_t(x)];
    // Rows within two pixels of a span join it: span 10..20 takes 22..30 but not 23..30.
    const auto joint = [&](const TTroncon& t) { return y0 <= t.bas + 2 && y1 >= t.haut - 2; };
    // A curve goes from column to column: the span of the rank the last
    // mark went to is most often the one.
    int rang = rang_ < nombre && joint(troncons[rang_]) ? rang_ : -1;
    if (rang < 0) {
        // The span these rows touch or come nearest to.
        int ecartMin = 0;
        for (int i = 0; i < nombre; ++i) {
            // Distance between the rows and span i; zero when they overlap.
            const int ecart = std::max(std::max(troncons[i].haut - y1, y0 - troncons[i].bas), 0);
            if (rang < 0 || ecart < ecartMin) {
                rang = i;
                ecartMin = ecart;
            }
        }
        // A new span is started when there is none or the nearest is more than two rows away and
        // the column has room; a full column grows its nearest span instead, so more background
        // rows get restored.
        if (rang < 0 || (ecartMin > 2 && nombre < kTronconsParColonne)) {
            rang_ = nombre;
            troncons[nombre++] = {y0, y1};
            return;
        }
    }
    rang_ = rang;
    TTroncon& t = troncons[rang];
    t.haut = std::min(t.haut, y0);
    t.bas = std::max(t.bas, y1);
}

void TTracesTrame::marqueSegment(int x1, int y1, int x2, int y2)
{
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int largeur = static_cast<int>(nombres_.size());
    if (x2 < -1 || x1 > largeur)
        return;
    // One extra column on each side, clamped to the image.
    xMin_ = std::max(std::min(xMin_, x1 - 1), 0);
    xMax_ = std::min(std::max(xMax_, x2 + 1), largeur - 1);
    // A segment one column wide or less marks its whole height plus one row on each side.
    if (x2 - x1 <= 1) {
        const int haut = std::min(y1, y2) - 1, bas = std::max(y1, y2) + 1;
        for (int x = std::max(x1, 0); x <= std::min(x2, largeur - 1); ++x)
            marqueColonne(x, haut, bas);
        return;
    }
    // The columns just outside each end get three rows around that end's y.
    if (x1 >= 1)
        marqueColonne(x1 - 1, y1 - 1, y1 + 1);
    if (x2 + 1 < largeur)
        marqueColonne(x2 + 1, y2 - 1, y2 + 1);
    const double pente = double(y2 - y1) / double(x2 - x1);
    const int premiere = std::max(x1, 0), derniere = std::min(x2, largeur - 1);
    for (int x = premiere; x <= derniere; ++x) {
        // The line's rows over the column's width, within the segment.
        const double a = y1 + pente * (std::max(x - 0.5, double(x1)) - x1);
        const double b = y1 + pente * (std::min(x + 0.5, double(x2)) - x1);
        marqueColonne(x, int(std::floor(std::min(a, b))) - 1, int(std::ceil(std::max(a, b))) + 1);
    }
}
