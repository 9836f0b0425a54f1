#pragma once
// Sets pixels and vertical spans straight into an RGB32 image, inside a
// clipping rectangle: style 0 draws one span per pixel column, and this
// keeps both a full redraw of many long curves and the live drawing of a
// run cheap.
#include <QImage>
#include <QRect>
#include <algorithm>

// Column x, rows y1 to y2 (both drawn, in either order), cut to `clip`:
// false when nothing of it is left.
inline bool coupeColonne(const QRect& clip, int x, int& y1, int& y2)
{
    if (x < clip.left() || x > clip.right())
        return false;
    if (y1 > y2)
        std::swap(y1, y2);
    y1 = std::max(y1, clip.top());
    y2 = std::min(y2, clip.bottom());
    return y1 <= y2;
}

class TTraceurPixels {
public:
    TTraceurPixels(QImage& image, const QRect& clip)
        : image_(image), clip_(clip.intersected(image.rect())),
          direct_(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
    {
        if (direct_) {
            bits_ = image_.bits();
            bpl_ = image_.bytesPerLine();
        }
    }

    void colonne(int x, int y1, int y2, QRgb c)
    {
        if (!coupeColonne(clip_, x, y1, y2))
            return;
        if (!direct_) {
            for (int y = y1; y <= y2; ++y)
                image_.setPixel(x, y, c);
            return;
        }
        uchar* ligne = bits_ + static_cast<qsizetype>(y1) * bpl_;
        for (int y = y1; y <= y2; ++y, ligne += bpl_)
            reinterpret_cast<QRgb*>(ligne)[x] = c;
    }

private:
    QImage& image_;
    QRect clip_;
    bool direct_;
    uchar* bits_ = nullptr;
    qsizetype bpl_ = 0;
};
