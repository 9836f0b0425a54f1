#pragma once
// What the screen keeps of each curve to draw it, beside the measurements:
// the axis it is drawn on, its scale, and the extremes of its samples in
// each pixel column of the last drawing. The measurements only hold what
// was measured; none of this is saved or exported.
#include <cstdint>
#include <vector>

// The lowest and highest sample of one pixel column (X from the origin).
struct TColonneEnveloppe {
    long X = 0;
    float vmin = 0;
    float vmax = 0;
};

// The columns of a curve for one range of samples and one horizontal
// scale. A full redraw reads every sample of every curve; kept here, they
// are read again only when the curves (the measurements' count of their
// changes), the range, the scale or the array change: a vertical zoom, a
// cursor or an axis drawn again reuse them.
class TEnveloppeColonnes {
public:
    struct TCle {
        const float* v = nullptr; // the samples, from the first of the frame
        uint64_t version = 0;     // the measurements' count of curve changes
        int64_t kMin = 0;
        int64_t kFin = 0;
        double fx = 0; // pixels per sample
        bool operator==(const TCle&) const = default;
    };

    // True when the columns kept are those of `cle`.
    bool aJour(const TCle& cle) const { return valide_ && cle_ == cle; }
    // The columns, to be filled for `cle` (the storage is kept between
    // fillings: nothing is allocated once it has grown).
    std::vector<TColonneEnveloppe>& remplace(const TCle& cle)
    {
        cle_ = cle;
        valide_ = true;
        colonnes_.clear();
        return colonnes_;
    }
    const std::vector<TColonneEnveloppe>& colonnes() const { return colonnes_; }

private:
    TCle cle_;
    bool valide_ = false;
    std::vector<TColonneEnveloppe> colonnes_;
};

struct TEtatCourbe {
    int32_t cal = -1;  // calibre its axis serves: the input's at acquisition
    int32_t axe = -1;  // index of its vertical axis, -1 none
    float ech = 0;     // pixels per volt at zoom 1 (that of its axis)
    TEnveloppeColonnes enveloppe;
};
