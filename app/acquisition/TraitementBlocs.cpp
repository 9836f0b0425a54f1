/*
 * Turns the unit's blocks into points of the run's curves. debut resets the counters for a run;
 * traite drops the low 4 bits of each word into the work buffer after the samples carried from the
 * previous block, counts the complete groups, lets stocke convert and store them, then moves the
 * leftover samples to the front. stocke rebuilds the volts table when the active inputs no longer
 * match it, and converts each code by a table look-up.
 */
#include "app/acquisition/TraitementBlocs.h"

#include <algorithm>

void TTraitementBlocs::debut(const TBaseDeTemps& base, int32_t premiereCourbe, int64_t pt0Trame)
{
    nbPts_ = base.nbPts;
    dt_ = base.dt;
    reportes_ = 0;
    faits_ = 0;
    ptFront_ = 0;
    dernierStocke_ = -1;
    premiereCourbe_ = premiereCourbe;
    pt0Trame_ = pt0Trame;
}

TPointsRecus TTraitementBlocs::traite(TCentrale& centrale, TMesures& mesures, const TFifoSP5& bloc, int32_t n)
{
    TPointsRecus recus;
    const int32_t nbSignaux = centrale.nbVoiesSignaux;
    if (nbSignaux <= 0 || n <= 0)
        return recus;
    n = std::min<int32_t>(n, kTailleFifoSP5);
    for (int32_t j = 0; j < n; ++j)
        travail_[std::size_t(reportes_ + j)] = uint16_t(bloc[std::size_t(j)] >> 4);
    // Example with 3 inputs: 1 carried sample and 101 new words give 102, so 34 groups and nothing
    // carried; 2 carried and 101 new give 103, so 34 groups and 1 carried.
    const int32_t total = reportes_ + n;
    const int32_t groupes = total / nbSignaux;
    stocke(centrale, mesures, groupes, recus);
    // The samples of the unfinished frame go to the front for the next block.
    reportes_ = total % nbSignaux;
    std::copy_n(travail_.begin() + groupes * nbSignaux, reportes_, travail_.begin());
    faits_ += groupes;
    return recus;
}

void TTraitementBlocs::prepareConversion(TCentrale& centrale)
{
    const int32_t nbSignaux = std::max(centrale.nbVoiesSignaux, 0);
    voiesConverties_.assign(centrale.VoiesActivesSignaux.begin(),
                            centrale.VoiesActivesSignaux.begin() +
                                std::min<std::size_t>(std::size_t(nbSignaux), centrale.VoiesActivesSignaux.size()));
    volts_.resize(voiesConverties_.size() * kNbCodes);
    for (std::size_t i = 0; i < voiesConverties_.size(); ++i)
        centrale.convertitCodes(voiesConverties_[i], volts_.data() + i * kNbCodes, kNbCodes);
}

bool TTraitementBlocs::conversionPrete(const TCentrale& centrale) const
{
    const std::size_t n = std::size_t(std::max(centrale.nbVoiesSignaux, 0));
    return voiesConverties_.size() == n && n <= centrale.VoiesActivesSignaux.size() &&
           std::equal(voiesConverties_.begin(), voiesConverties_.end(), centrale.VoiesActivesSignaux.begin());
}

void TTraitementBlocs::stocke(TCentrale& centrale, TMesures& mesures, int32_t groupes, TPointsRecus& recus)
{
    const int32_t nbSignaux = centrale.nbVoiesSignaux;
    // Groups past the run's last point are dropped; once nbPts_ points are in, dernier falls below
    // faits_ and nothing more is stored.
    const int64_t dernier = std::min<int64_t>(faits_ + groupes - 1, nbPts_ - 1);
    if (dernier < faits_)
        return;
    if (!conversionPrete(centrale))
        prepareConversion(centrale);
    ptFront_ = dernier;
    const bool seuil = centrale.modeDecl == kDeclSeuil;
    // The threshold trigger falls dtPretrig after a raw sample: point k - 1
    // is the value at that instant, between raw samples k - 1 and k.
    const double fraction = dt_ > 0 ? centrale.dtPretrig / dt_ : 0.0;
    // With the threshold trigger the stored points lag one raw sample behind. Example: faits_ 0
    // and 10 groups store points 0 to 8; the next block, faits_ 10, starts at point 9.
    recus.premier = seuil ? std::max<int64_t>(faits_ - 1, 0) : faits_;
    recus.dernier = seuil ? std::max<int64_t>(dernier - 1, 0) : dernier;
    dernierStocke_ = recus.dernier;
    TEcritureMesures ecriture(mesures);
    for (int32_t i = 0; i < nbSignaux; ++i) {
        const int32_t voie = centrale.VoiesActivesSignaux[std::size_t(i)];
        const int32_t position = centrale.idxTraitGV[std::size_t(i)];
        const std::size_t courbe = std::size_t(premiereCourbe_ + i);
        if (courbe >= mesures.tv2().size() || courbe >= mesures.voiesMesurees().size())
            continue;
        std::vector<float>& valeurs = ecriture.echantillons(courbe);
        TVoieMesuree& vm = ecriture.voie(courbe);
        const float* volts = volts_.data() + std::size_t(i) * kNbCodes;
        const uint16_t* brut = travail_.data() + position;
        // Room left in this curve after the frame's start; a curve too short for it is skipped.
        const int64_t limite = int64_t(valeurs.size()) - pt0Trame_;
        if (limite <= 0)
            continue;
        float* sortie = valeurs.data() + pt0Trame_;
        float uMax = vm.max, uMin = vm.min;
        if (!seuil) {
            const int64_t fin = std::min(dernier, limite - 1);
            for (int64_t k = faits_; k <= fin; ++k) {
                // Sample of this input in group k - faits_: groups are nbSignaux words apart,
                // starting at the input's position.
                const float u = volts[brut[(k - faits_) * nbSignaux]];
                sortie[k] = u;
                uMax = std::max(uMax, u);
                uMin = std::min(uMin, u);
            }
        } else {
            TVoie& entree = centrale.VoiesX[std::size_t(voie)];
            for (int64_t k = faits_; k <= dernier; ++k) {
                const float u = volts[brut[(k - faits_) * nbSignaux]];
                int64_t point = k;
                float stockee = u;
                // Raw sample 0 is stored as it is; from k 1 on, point k - 1 is redone as the value
                // at the trigger instant. Example: previous 1 V, current 3 V, fraction 0.25 gives
                // 1.5 V.
                if (k >= 1) {
                    point = k - 1;
                    stockee = float(entree.uPrecC + (u - entree.uPrecC) * fraction);
                }
                // uPrecC is kept in the input's record, so the interpolation carries across
                // blocks.
                entree.uPrecC = u;
                if (point >= limite)
                    break;
                sortie[point] = stockee;
                uMax = std::max(uMax, stockee);
                uMin = std::min(uMin, stockee);
            }
        }
        // Extremes grow from the record's earlier values; they are not reset here.
        vm.max = uMax;
        vm.min = uMin;
    }
    // One range marks all the run's curves as written, shifted to the frame's place in the arrays.
    if (nbSignaux > 0)
        ecriture.ecrits(std::size_t(premiereCourbe_), std::size_t(premiereCourbe_ + nbSignaux - 1),
                        pt0Trame_ + recus.premier, pt0Trame_ + recus.dernier);
}
