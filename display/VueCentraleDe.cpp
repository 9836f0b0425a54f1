/*
 * Builds the screen's TVueCentrale by copying a unit's fields one by one. A null unit yields the
 * default view, and the granted time base is stored as given.
 */
#include "display/VueCentraleDe.h"

#include "model/TCentrale.h"

#include <algorithm>

TVueCentrale vueDe(const TCentrale* centrale, const TBaseDeTemps& base)
{
    TVueCentrale vue;
    if (!centrale)
        return vue;
    const TCentrale& c = *centrale;
    vue.presente = true;
    // At most eight inputs are kept because each per-input array of the view has eight entries;
    // the loop over VoiesX is bounded by this count as well.
    vue.nbEAU = std::min<int32_t>(c.nbEAU, 8);
    vue.nbCalEAGV = c.nbCalEAGV;
    vue.calibresDispo = c.calibresDispo;
    for (size_t k = 0; k < vue.calibresR.size() && k < c.calibresEAStandard.size(); ++k)
        vue.calibresR[k] = c.calibresEAStandard[k];
    vue.twCals_ = c.twCals_;
    vue.nbVoiesActivesX = c.nbVoiesActivesX;
    vue.nbVoiesSignaux = c.nbVoiesSignaux;
    vue.VoiesActivesSignaux.assign(c.VoiesActivesSignaux.begin(), c.VoiesActivesSignaux.end());
    for (int v = 0; v < vue.nbEAU && v < static_cast<int>(c.VoiesX.size()); ++v) {
        vue.idxCalibreUt[v] = c.VoiesX[v].idxCalibreUt;
        vue.actives[v] = c.VoiesX[v].active;
    }
    vue.base = base;
    vue.modeDecl = c.modeDecl;
    return vue;
}
