#include "mesures/SpectresCourbes.h"

#include "mesures/TMesures.h"

#include <algorithm>

const float* TSpectresCourbes::echantillons(const TMesures& m, int32_t i) const
{
    const int32_t c = courbe(i);
    if (c < 0 || c >= static_cast<int32_t>(m.tv2().size()) || plage_.debut < 0)
        return nullptr;
    const std::vector<float>& v = m.tv2()[static_cast<std::size_t>(c)];
    if (plage_.debut + plage_.n > static_cast<int64_t>(v.size()))
        return nullptr;
    return v.data() + plage_.debut;
}

bool TSpectresCourbes::aJour(const TMesures& m, const TPlageSpectre& plage, TFenetreSpectre fenetre) const
{
    return calcule_ && plage == plage_ && fenetre == fenetre_ && m.versionCourbes() == versionCourbes_;
}

bool TSpectresCourbes::calcule(const TMesures& m, const TPlageSpectre& plage, TFenetreSpectre fenetre)
{
    if (aJour(m, plage, fenetre))
        return false;
    calcule_ = true;
    plage_ = plage;
    fenetre_ = fenetre;
    versionCourbes_ = m.versionCourbes();
    grille_ = {plage.n > 1 && plage.dt > 0 ? plage.n : 0, plage.dt > 0 ? 1 / plage.dt : 0};
    if (spectres_.size() < static_cast<std::size_t>(std::max(plage.nb, 0)))
        spectres_.resize(static_cast<std::size_t>(plage.nb));
    amplitudeMax_ = 0;
    for (int32_t i = 0; i < plage.nb; ++i) {
        std::vector<float>& a = spectres_[static_cast<std::size_t>(i)];
        const float* x = grille_.n > 0 ? echantillons(m, i) : nullptr;
        if (!x) {
            a.clear();
            continue;
        }
        calcul_.amplitudes(x, grille_.n, fenetre, a);
        if (!a.empty())
            amplitudeMax_ = std::max(amplitudeMax_, *std::max_element(a.begin(), a.end()));
    }
    return true;
}

void TSpectresCourbes::harmoniques(const TMesures& m, int32_t i, TAnalyseHarmoniques& r)
{
    const float* x = i >= 0 && i < plage_.nb && grille_.n > 0 ? echantillons(m, i) : nullptr;
    analyseHarmoniques(calcul_, x, x ? grille_.n : 0, grille_.fe, fenetre_, r);
}
