/*
 * Gathers the measured curves for display: time step and bounds, then for each measured input its
 * name, unit ("V" when none), multiplier, colour, point count and a pointer to its samples in tv2,
 * null when empty.
 */
#include "display/CourbesMesuresAutoXY.h"

#include <algorithm>

TCourbesMontrees courbesMesurees(const TMesures& mesures)
{
    TCourbesMontrees c;
    c.dt = mesures.dtAX;
    c.t0 = mesures.t0;
    c.tFin = mesures.tFin;
    for (int32_t i = 0; i < mesures.nbVoiesMesurees(); ++i) {
        const TVoieMesuree& voie = mesures.voiesMesurees()[std::size_t(i)];
        TCourbeMontree courbe;
        courbe.nom = voie.sEnteteVM;
        courbe.unite = voie.sUniteVM.empty() ? "V" : voie.sUniteVM;
        courbe.mult = voie.multVM;
        courbe.couleur = voie.clVM;
        courbe.nbPoints = std::max<int64_t>(mesures.nbEchantillons(i), 0);
        courbe.v = courbe.nbPoints > 0 ? mesures.tv2()[std::size_t(i)].data() : nullptr;
        c.courbes.push_back(std::move(courbe));
    }
    return c;
}
