#pragma once
// The spectra of the shown curves over one range of samples (between the
// green cursors, or the last complete frame of the permanent mode), and the
// harmonics of one of them. What the spectrum view draws, its table shows
// and its text file holds. Standard C++; no Qt.
#include "mesures/Harmoniques.h"
#include "mesures/Spectre.h"

#include <cstdint>
#include <vector>

class TMesures;

// Which samples of which curves: curves premiere .. premiere + nb - 1,
// samples debut .. debut + n - 1 of their arrays, dt seconds apart.
struct TPlageSpectre {
    int32_t premiere = 0;
    int32_t nb = 0;
    int64_t debut = 0;
    int64_t n = 0;
    double dt = 0;
    bool operator==(const TPlageSpectre&) const = default;
};

class TSpectresCourbes {
public:
    // Computes again when the curves, the range or the window changed since
    // the last call; true when it did. A curve that holds fewer samples
    // than the range (kept from a shorter run) gets no spectrum.
    bool calcule(const TMesures& mesures, const TPlageSpectre& plage, TFenetreSpectre fenetre);
    // True when calcule would find nothing changed.
    bool aJour(const TMesures& mesures, const TPlageSpectre& plage, TFenetreSpectre fenetre) const;

    // A frame of the permanent mode is overwritten by the next one as its
    // points come: its samples are copied when it ends (a few microseconds)
    // and analysed while the unit acquires the next (calculeCopie). The
    // copy's arrays keep their capacity: a frame of the same size allocates
    // nothing.
    void copie(const TMesures& mesures, const TPlageSpectre& plage);
    // This range of the curves as they are now is copied already (analysed
    // or not).
    bool copiee(const TMesures& mesures, const TPlageSpectre& plage) const;
    bool copieEnAttente() const { return copieEnAttente_; }
    // Analyses the copy waiting, as calcule does the curves; the harmonics
    // are then read from it too. False when none was waiting.
    bool calculeCopie(TFenetreSpectre fenetre);
    // Forget what was computed (a new experiment): the next call computes.
    void oublie()
    {
        calcule_ = false;
        copieEnAttente_ = false;
    }

    const TGrilleSpectre& grille() const { return grille_; }
    TFenetreSpectre fenetre() const { return fenetre_; }
    const TPlageSpectre& plage() const { return plage_; }
    int32_t nbCourbes() const { return plage_.nb; }
    // Curve i of the range: its index in the measurements, its amplitudes
    // (bins 0 .. n/2, peak volts; empty without a spectrum).
    int32_t courbe(int32_t i) const { return plage_.premiere + i; }
    const std::vector<float>& amplitudes(int32_t i) const { return spectres_[static_cast<std::size_t>(i)]; }
    // The largest amplitude of every spectrum, V (0 without any).
    float amplitudeMax() const { return amplitudeMax_; }

    // The harmonics of curve i of the range, through the same window (from
    // the copy when the spectra were computed from one).
    void harmoniques(const TMesures& mesures, int32_t i, TAnalyseHarmoniques& resultat);

    TCalculSpectre& calcul() { return calcul_; }

private:
    TCalculSpectre calcul_;
    TGrilleSpectre grille_;
    TPlageSpectre plage_;
    TFenetreSpectre fenetre_ = TFenetreSpectre::sommetPlat;
    uint64_t versionCourbes_ = 0;
    bool calcule_ = false;
    std::vector<std::vector<float>> spectres_; // kept: a frame of the same size allocates nothing
    std::vector<std::vector<float>> copies_;   // the copied frame's samples, curve by curve (kept too)
    TPlageSpectre plageCopie_;
    uint64_t versionCopie_ = 0;
    bool copieFaite_ = false;
    bool copieEnAttente_ = false;
    bool depuisCopie_ = false; // the spectra shown come from the copy
    float amplitudeMax_ = 0;

    const float* echantillons(const TMesures& mesures, int32_t i) const;
    const float* echantillonsCopie(int32_t i) const;
    void calculeSur(const TMesures* mesures, const TPlageSpectre& plage, TFenetreSpectre fenetre);
};
