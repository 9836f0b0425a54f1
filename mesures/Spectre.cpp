#include "mesures/Spectre.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The flat-top window of the acoustic measurement standards: five cosine
// terms whose main lobe is flat to within 0.01 dB over ±0.5 bin.
constexpr double sommetPlat[5] = {0.21557895, 0.41663158, 0.277263158, 0.083578947, 0.006947368};

// Windows of other lengths kept at once: the curves of one record share
// one; a few lengths follow one another when the cursors move.
constexpr std::size_t nbFenetresGardees = 6;

} // namespace

double coefficientFenetre(TFenetreSpectre fenetre, int64_t k, int64_t n)
{
    const double phase = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
    switch (fenetre) {
    case TFenetreSpectre::sommetPlat: {
        double w = 0, signe = 1;
        for (int j = 0; j < 5; ++j, signe = -signe)
            w += signe * sommetPlat[j] * std::cos(j * phase);
        return w;
    }
    case TFenetreSpectre::hann:
        return 0.5 - 0.5 * std::cos(phase);
    case TFenetreSpectre::rectangulaire:
        break;
    }
    return 1;
}

const char* nomFenetre(TFenetreSpectre fenetre)
{
    switch (fenetre) {
    case TFenetreSpectre::sommetPlat:
        return "à sommet plat";
    case TFenetreSpectre::hann:
        return "Hann";
    case TFenetreSpectre::rectangulaire:
        break;
    }
    return "rectangulaire";
}

double decibels(double amplitude, double plancher)
{
    if (!(amplitude > 0))
        return plancher;
    return std::max(20 * std::log10(amplitude), plancher);
}

struct TCalculSpectre::TPlan {
    int64_t n = 0;
    float* entree = nullptr;
    fftwf_complex* sortie = nullptr;
    fftwf_plan plan = nullptr;

    explicit TPlan(int64_t longueur) : n(longueur)
    {
        entree = fftwf_alloc_real(static_cast<std::size_t>(n));
        sortie = fftwf_alloc_complex(static_cast<std::size_t>(n / 2 + 1));
        // Estimated, not measured: measuring a length of 50 001 would take
        // seconds the first time a record of that length is analysed.
        plan = fftwf_plan_dft_r2c_1d(static_cast<int>(n), entree, sortie, FFTW_ESTIMATE);
    }
    ~TPlan()
    {
        fftwf_destroy_plan(plan);
        fftwf_free(sortie);
        fftwf_free(entree);
    }
    TPlan(const TPlan&) = delete;
    TPlan& operator=(const TPlan&) = delete;
};

struct TCalculSpectre::TFenetre {
    TFenetreSpectre type;
    int64_t n;
    std::vector<float> w;
    double somme = 0;

    TFenetre(TFenetreSpectre t, int64_t longueur) : type(t), n(longueur), w(static_cast<std::size_t>(longueur))
    {
        for (int64_t k = 0; k < n; ++k) {
            const double c = coefficientFenetre(type, k, n);
            w[static_cast<std::size_t>(k)] = static_cast<float>(c);
            somme += c;
        }
    }
};

TCalculSpectre::TCalculSpectre() = default;
TCalculSpectre::~TCalculSpectre() = default;

std::size_t TCalculSpectre::nbPlans() const
{
    return plans_.size();
}

TCalculSpectre::TPlan& TCalculSpectre::plan(int64_t n)
{
    for (auto& p : plans_)
        if (p->n == n)
            return *p;
    plans_.push_back(std::make_unique<TPlan>(n));
    return *plans_.back();
}

const TCalculSpectre::TFenetre& TCalculSpectre::fenetre(TFenetreSpectre type, int64_t n)
{
    for (std::size_t i = 0; i < fenetres_.size(); ++i)
        if (fenetres_[i]->n == n && fenetres_[i]->type == type) {
            // The one used last comes first: the oldest goes when full.
            std::rotate(fenetres_.begin(), fenetres_.begin() + static_cast<std::ptrdiff_t>(i),
                        fenetres_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return *fenetres_.front();
        }
    if (fenetres_.size() >= nbFenetresGardees)
        fenetres_.pop_back();
    fenetres_.insert(fenetres_.begin(), std::make_unique<TFenetre>(type, n));
    return *fenetres_.front();
}

void TCalculSpectre::transforme(const float* x, int64_t n, TFenetreSpectre type, float moyenneOtee,
                                std::vector<float>& sortie)
{
    const int64_t nbRaies = n / 2 + 1;
    sortie.resize(static_cast<std::size_t>(nbRaies));
    const TFenetre& f = fenetre(type, n);
    TPlan& p = plan(n);
    const float* w = f.w.data();
    for (int64_t k = 0; k < n; ++k)
        p.entree[k] = (x[k] - moyenneOtee) * w[k];
    fftwf_execute(p.plan);
    // Peak amplitude: a component of amplitude A gives A/2 × sum(w) on each
    // side of the spectrum; the 0 Hz bin (and the one at half the sampling
    // rate, when n is even) has no twin.
    const float seul = static_cast<float>(1.0 / f.somme);
    const float double_ = 2 * seul;
    for (int64_t k = 0; k < nbRaies; ++k) {
        const float re = p.sortie[k][0], im = p.sortie[k][1];
        const bool sansJumelle = k == 0 || 2 * k == n;
        sortie[static_cast<std::size_t>(k)] = std::sqrt(re * re + im * im) * (sansJumelle ? seul : double_);
    }
}

double TCalculSpectre::moyenne(const float* x, int64_t n)
{
    double somme = 0;
    for (int64_t k = 0; k < n; ++k)
        somme += x[k];
    return n > 0 ? somme / static_cast<double>(n) : 0;
}

void TCalculSpectre::amplitudes(const float* x, int64_t n, TFenetreSpectre type, std::vector<float>& sortie)
{
    if (n < 2) {
        sortie.assign(n == 1 ? 1 : 0, n == 1 ? x[0] : 0.0f);
        return;
    }
    const double m = moyenne(x, n);
    transforme(x, n, type, static_cast<float>(m), sortie);
    sortie[0] = static_cast<float>(std::abs(m));
}

double TCalculSpectre::amplitudeA(const float* x, int64_t n, TFenetreSpectre type, double raie)
{
    if (n < 1)
        return 0;
    const TFenetre& f = fenetre(type, n);
    const bool sansJumelle = std::abs(raie) < 1e-9 || std::abs(2 * raie - static_cast<double>(n)) < 1e-9;
    if (std::abs(raie) < 1e-9)
        return std::abs(moyenne(x, n));
    const double m = moyenne(x, n);
    const double omega = -2 * std::numbers::pi * raie / static_cast<double>(n);
    // The phasor turns by one step per sample; taken again from the sine and
    // cosine every block so that its rounding errors do not add up.
    constexpr int64_t bloc = 512;
    double re = 0, im = 0;
    for (int64_t debut = 0; debut < n; debut += bloc) {
        double cr = std::cos(omega * static_cast<double>(debut)), ci = std::sin(omega * static_cast<double>(debut));
        const double pr = std::cos(omega), pi = std::sin(omega);
        const int64_t fin = std::min(n, debut + bloc);
        for (int64_t k = debut; k < fin; ++k) {
            const double v = (static_cast<double>(x[k]) - m) * f.w[static_cast<std::size_t>(k)];
            re += v * cr;
            im += v * ci;
            const double nr = cr * pr - ci * pi;
            ci = cr * pi + ci * pr;
            cr = nr;
        }
    }
    const double module = std::sqrt(re * re + im * im) / f.somme;
    return sansJumelle ? module : 2 * module;
}
