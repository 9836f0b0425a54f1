#pragma once
// The amplitude spectrum of sampled curves: a weighting window, then one
// real transform of the whole record (any length: no zero padding, which
// would change the resolution the user reads), the amplitudes read as the
// peak volts of each sinusoidal component (the mean value alone at 0 Hz).
// Standard C++ and FFTW (single precision); no Qt.
//
// The transforms' plans are made once per record length and kept with their
// buffers for the whole session, so that the frames of the permanent mode,
// all of one length, allocate nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The numbers are those the user's settings keep.
enum class TFenetreSpectre {
    // Amplitudes right within a few thousandths wherever the frequency falls
    // between two bins; wide lines.
    sommetPlat = 0,
    // Narrow lines; amplitudes up to 15 % low half-way between bins.
    hann = 1,
    // No weighting: exact on a bin, strong leakage elsewhere.
    rectangulaire = 2,
};

// The window's name as the user reads it everywhere (the view's list, the
// picture's legend, the text file): "à sommet plat", "Hann", "rectangulaire".
const char* nomFenetre(TFenetreSpectre fenetre);

// The window's coefficient of sample k of n (periodic form: the transform
// sees the record as one period).
double coefficientFenetre(TFenetreSpectre fenetre, int64_t k, int64_t n);

// The spectrum's grid for a record of n samples at fe samples per second.
struct TGrilleSpectre {
    int64_t n = 0;   // samples analysed
    double fe = 0;   // sampling rate, Hz
    double df() const { return n > 0 ? fe / static_cast<double>(n) : 0; }        // resolution, Hz
    double duree() const { return fe > 0 ? static_cast<double>(n) / fe : 0; }   // time analysed, s
    int64_t nbRaies() const { return n > 0 ? n / 2 + 1 : 0; }                   // bins 0 .. n/2
    double frequence(int64_t k) const { return static_cast<double>(k) * df(); }
};

class TCalculSpectre {
public:
    TCalculSpectre();
    ~TCalculSpectre();
    TCalculSpectre(const TCalculSpectre&) = delete;
    TCalculSpectre& operator=(const TCalculSpectre&) = delete;

    // Peak amplitude (V) of bins 0 .. n/2 of x[0 .. n-1], corrected for the
    // window's gain; `amplitudes` takes n/2 + 1 values (its capacity is kept
    // from one call to the next). The mean is taken away before the window
    // and stands alone at 0 Hz: its lobe would otherwise spill over the
    // lowest bins, doubled there as every line above 0 Hz is. n < 2 gives
    // the mean alone, or nothing.
    void amplitudes(const float* x, int64_t n, TFenetreSpectre fenetre, std::vector<float>& amplitudes);

    // Peak amplitude (V) of the component at `raie` bins (any real number
    // between 0 and n/2), read straight from the windowed record rather
    // than from the nearest bin; corrected for the window's gain. Above
    // 0 Hz the mean is taken away first, as for the bins.
    double amplitudeA(const float* x, int64_t n, TFenetreSpectre fenetre, double raie);

    // The plans made so far (one per length).
    std::size_t nbPlans() const;

private:
    struct TPlan;
    struct TFenetre;
    std::vector<std::unique_ptr<TPlan>> plans_;
    std::vector<std::unique_ptr<TFenetre>> fenetres_;
    TPlan& plan(int64_t n);
    const TFenetre& fenetre(TFenetreSpectre type, int64_t n);
    void transforme(const float* x, int64_t n, TFenetreSpectre type, float moyenneOtee, std::vector<float>& sortie);
    static double moyenne(const float* x, int64_t n);
};

// Amplitudes in decibels, 0 dB = 1 V; nothing is below `plancher`.
double decibels(double amplitude, double plancher = -200);
