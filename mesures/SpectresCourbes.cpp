/*
 * Computes and keeps the amplitude spectra of one range of curves, read either in place from the
 * measurements or from a copy of a permanent-mode frame. calcule skips the work while the range,
 * the window and the curves' count are unchanged. copie takes the frame's samples and marks them
 * waiting, and calculeCopie later analyses them and sets depuisCopie_, so echantillons and
 * harmoniques then read the copy. Both paths end in calculeSur, which fills spectres_ through the
 * one TCalculSpectre and tracks the largest amplitude.
 */
#include "mesures/SpectresCourbes.h"

#include "mesures/TMesures.h"

#include <algorithm>

// A copied curve is used only when its length equals the current range's n; copie clears the
// curves its range did not fit, so an empty array gives nullptr here.
const float* TSpectresCourbes::echantillonsCopie(int32_t i) const
{
    if (i < 0 || i >= plage_.nb || static_cast<std::size_t>(i) >= copies_.size())
        return nullptr;
    const std::vector<float>& c = copies_[static_cast<std::size_t>(i)];
    return static_cast<int64_t>(c.size()) == plage_.n ? c.data() : nullptr;
}

// harmoniques reads through here as well: after calculeCopie, depuisCopie_ sends it to the copy
// even though measurements are given.
const float* TSpectresCourbes::echantillons(const TMesures& m, int32_t i) const
{
    if (depuisCopie_)
        return echantillonsCopie(i);
    const int32_t c = courbe(i);
    if (c < 0 || c >= static_cast<int32_t>(m.tv2().size()) || plage_.debut < 0)
        return nullptr;
    const std::vector<float>& v = m.tv2()[static_cast<std::size_t>(c)];
    // A curve shorter than debut + n, kept from a shorter run, gives nullptr and so no spectrum.
    if (plage_.debut + plage_.n > static_cast<int64_t>(v.size()))
        return nullptr;
    return v.data() + plage_.debut;
}

bool TSpectresCourbes::aJour(const TMesures& m, const TPlageSpectre& plage, TFenetreSpectre fenetre) const
{
    // depuisCopie_ makes this false: spectra from a copy never count as up to date, so the next
    // calcule on the live curves computes again even for the same range.
    return calcule_ && !depuisCopie_ && plage == plage_ && fenetre == fenetre_ && m.versionCourbes() == versionCourbes_;
}

bool TSpectresCourbes::calcule(const TMesures& m, const TPlageSpectre& plage, TFenetreSpectre fenetre)
{
    if (aJour(m, plage, fenetre))
        return false;
    // A waiting copy is dropped: the live spectra computed now replace it.
    depuisCopie_ = false;
    copieEnAttente_ = false;
    versionCourbes_ = m.versionCourbes();
    calculeSur(&m, plage, fenetre);
    return true;
}

void TSpectresCourbes::copie(const TMesures& m, const TPlageSpectre& plage)
{
    // copies_ only grows, so arrays past nb keep their capacity for later frames, and assign
    // reuses each array's own capacity.
    const int32_t nb = std::max(plage.nb, 0);
    if (copies_.size() < static_cast<std::size_t>(nb))
        copies_.resize(static_cast<std::size_t>(nb));
    for (int32_t i = 0; i < nb; ++i) {
        std::vector<float>& c = copies_[static_cast<std::size_t>(i)];
        const int32_t courbe = plage.premiere + i;
        const std::vector<float>* v =
            courbe >= 0 && courbe < static_cast<int32_t>(m.tv2().size()) ? &m.tv2()[static_cast<std::size_t>(courbe)] : nullptr;
        if (!v || plage.debut < 0 || plage.n <= 0 || plage.debut + plage.n > static_cast<int64_t>(v->size())) {
            c.clear();
            continue;
        }
        c.assign(v->begin() + plage.debut, v->begin() + plage.debut + plage.n);
    }
    plageCopie_ = plage;
    versionCopie_ = m.versionCourbes();
    copieFaite_ = true;
    copieEnAttente_ = true;
}

bool TSpectresCourbes::copiee(const TMesures& m, const TPlageSpectre& plage) const
{
    return copieFaite_ && plage == plageCopie_ && m.versionCourbes() == versionCopie_;
}

bool TSpectresCourbes::calculeCopie(TFenetreSpectre fenetre)
{
    if (!copieEnAttente_)
        return false;
    copieEnAttente_ = false;
    depuisCopie_ = true;
    // A null measurements pointer makes calculeSur read the samples through echantillonsCopie.
    calculeSur(nullptr, plageCopie_, fenetre);
    return true;
}

void TSpectresCourbes::calculeSur(const TMesures* m, const TPlageSpectre& plage, TFenetreSpectre fenetre)
{
    calcule_ = true;
    plage_ = plage;
    fenetre_ = fenetre;
    // The grid needs at least 2 samples and a positive dt, or n is 0 and every spectrum below is
    // cleared. Example: dt = 1e-4 s and n = 1000 give fe = 10000 Hz, df = 10 Hz and 501 bins.
    grille_ = {plage.n > 1 && plage.dt > 0 ? plage.n : 0, plage.dt > 0 ? 1 / plage.dt : 0};
    if (spectres_.size() < static_cast<std::size_t>(std::max(plage.nb, 0)))
        spectres_.resize(static_cast<std::size_t>(plage.nb));
    // The maximum spans every curve of the range; a curve without samples adds nothing, so it
    // stays 0 when none has a spectrum.
    amplitudeMax_ = 0;
    for (int32_t i = 0; i < plage.nb; ++i) {
        std::vector<float>& a = spectres_[static_cast<std::size_t>(i)];
        const float* x = grille_.n > 0 ? (m ? echantillons(*m, i) : echantillonsCopie(i)) : nullptr;
        if (!x) {
            a.clear();
            continue;
        }
        calcul_.amplitudes(x, grille_.n, fenetre, a);
        if (!a.empty())
            amplitudeMax_ = std::max(amplitudeMax_, *std::max_element(a.begin(), a.end()));
    }
}

void TSpectresCourbes::harmoniques(const TMesures& m, int32_t i, TAnalyseHarmoniques& r)
{
    // Uses the range, grid and window of the last computation; x is null when i is outside the
    // range or there is no grid, and is then passed with 0 samples.
    const float* x = i >= 0 && i < plage_.nb && grille_.n > 0 ? echantillons(m, i) : nullptr;
    analyseHarmoniques(calcul_, x, x ? grille_.n : 0, grille_.fe, fenetre_, r);
}
