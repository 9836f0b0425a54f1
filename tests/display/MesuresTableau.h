#pragma once
// Measurements as a run leaves them, for the table's tests and benchmarks.
#include "mesures/TMesures.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using TSignal = std::function<double(double)>;

// Measurements as a run leaves them: n points over `duree`, one curve per
// signal, named and given their display unit by the end of the run.
inline TMesures mesuresDe(double duree, int64_t n, const std::vector<TSignal>& signaux,
                          const std::vector<std::string>& noms)
{
    TMesures m;
    const double dt = duree / double(n - 1);
    m.PrepareTV2(int32_t(signaux.size()), n, false);
    std::vector<TDescriptionCourbe> descriptions;
    TEcritureMesures ecriture(m);
    for (std::size_t i = 0; i < signaux.size(); ++i) {
        TVoieMesuree& vm = ecriture.voie(i);
        for (int64_t k = 0; k < n; ++k) {
            const float u = float(signaux[i](double(k) * dt));
            ecriture.echantillons(i)[std::size_t(k)] = u;
            vm.max = std::max(vm.max, u);
            vm.min = std::min(vm.min, u);
        }
        TDescriptionCourbe d;
        d.sEnteteVM = noms[i];
        descriptions.push_back(d);
    }
    m.finAcquisition({.dt = dt, .nbPts = n, .nbPtsAff = n, .duree = duree}, descriptions, false);
    m.curseursAuxBornes(duree);
    return m;
}
