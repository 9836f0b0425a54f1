#pragma once
// Straight lines set pixel by pixel into an RGB32 image, clipped to a
// rectangle first (Liang–Barsky), then walked one pixel per step: the XY
// view joins tens of thousands of samples, most of them a pixel or two
// apart, which a painter's path would cost far more to draw.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

class TTraceurLignesXY {
public:
    TTraceurLignesXY(QImage& image, const QRect& clip, QRgb couleur)
        : image_(image), couleur_(couleur),
          direct_(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
    {
        const QRect r = clip.intersected(image.rect());
        gauche_ = r.left();
        droite_ = r.right();
        haut_ = r.top();
        bas_ = r.bottom();
        if (direct_) {
            bits_ = image_.bits();
            bpl_ = image_.bytesPerLine();
        }
    }

    void point(int x, int y)
    {
        if (dedans(x, y))
            pose(x, y);
    }

    // From (x1, y1) to (x2, y2), both ends drawn: one pixel per step along
    // the longer side, the other coordinate in 16.16 fixed point (no branch
    // per pixel but the loop's).
    void ligne(int x1, int y1, int x2, int y2)
    {
        if (!(dedans(x1, y1) && dedans(x2, y2)) && !coupe(x1, y1, x2, y2))
            return;
        const int dx = x2 - x1, dy = y2 - y1;
        const int n = std::max(std::abs(dx), std::abs(dy));
        if (n > 0) {
            constexpr int64_t demi = int64_t(1) << 15;
            int64_t x = (int64_t(x1) << 16) + demi, y = (int64_t(y1) << 16) + demi;
            const int64_t px = (int64_t(dx) << 16) / n, py = (int64_t(dy) << 16) / n;
            if (direct_) {
                for (int i = 0; i < n; ++i, x += px, y += py)
                    reinterpret_cast<QRgb*>(bits_ + (y >> 16) * bpl_)[x >> 16] = couleur_;
            } else {
                for (int i = 0; i < n; ++i, x += px, y += py)
                    image_.setPixel(int(x >> 16), int(y >> 16), couleur_);
            }
        }
        pose(x2, y2);
    }

private:
    QImage& image_;
    int gauche_ = 0, droite_ = -1, haut_ = 0, bas_ = -1;
    QRgb couleur_;
    bool direct_;
    uchar* bits_ = nullptr;
    qsizetype bpl_ = 0;

    bool dedans(int x, int y) const { return x >= gauche_ && x <= droite_ && y >= haut_ && y <= bas_; }

    void pose(int x, int y)
    {
        if (direct_)
            reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(y) * bpl_)[x] = couleur_;
        else
            image_.setPixel(x, y, couleur_);
    }

    // The part of the segment inside the clipping rectangle, its ends
    // rounded to the nearest pixel inside; false when none.
    bool coupe(int& x1, int& y1, int& x2, int& y2) const
    {
        if (droite_ < gauche_ || bas_ < haut_)
            return false;
        const double dx = x2 - x1, dy = y2 - y1;
        double t0 = 0, t1 = 1;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {double(x1 - gauche_), double(droite_ - x1), double(y1 - haut_), double(bas_ - y1)};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0)
                    return false;
                continue;
            }
            const double r = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
            if (t0 > t1)
                return false;
        }
        const double ax = x1, ay = y1;
        const auto borne = [](double u, int bas, int haut) {
            return std::clamp(static_cast<int>(std::lround(u)), bas, haut);
        };
        x1 = borne(ax + t0 * dx, gauche_, droite_);
        y1 = borne(ay + t0 * dy, haut_, bas_);
        x2 = borne(ax + t1 * dx, gauche_, droite_);
        y2 = borne(ay + t1 * dy, haut_, bas_);
        return true;
    }
};
