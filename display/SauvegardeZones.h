#pragma once
// The pixels of a few rectangles of an image, kept before something is
// drawn over them and put back afterwards: the screen keeps what lies under
// its time axis' lines and its cursors, so that moving a cursor redraws
// them over the curves without a copy of the whole picture. The storage is
// kept from one use to the next: once grown, nothing is allocated.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

class TSauvegardeZones {
public:
    // Keeps the pixels of `zones` (cut to the image) as they are now; the
    // zones are in the screen's pixels, the image's device pixel ratio
    // tells how many of its own pixels make one.
    void prend(const QImage& image, const std::vector<QRect>& zones);
    // Once what was to be drawn over them is drawn: any later writing to
    // the image (QImage gives it a new cache key) makes rend() refuse.
    void scelle(const QImage& image) { cle_ = image.cacheKey(); }
    // Puts them back; false, with the image untouched, when nothing was
    // kept for this image as it was sealed.
    bool rend(QImage& image) const;
    // Nothing kept any more (the image was replaced).
    void oublie() { valide_ = false; }

private:
    std::vector<QRect> zones_;
    std::vector<uint32_t> pixels_;
    QSize taille_;
    QImage::Format format_ = QImage::Format_Invalid;
    bool valide_ = false;
    qint64 cle_ = 0;
};
