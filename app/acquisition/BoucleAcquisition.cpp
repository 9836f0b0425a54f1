#include "app/acquisition/BoucleAcquisition.h"

#include "model/UniteMath.h"
#include "platform/Temps.h"

#include <algorithm>

void TBoucleAcquisition::acquisitionSimple(int32_t premiereCourbe, TModeGeneral modeEnCours)
{
    centrale_.commenceAttenteDeclenchement();
    drapeaux_.stop = false;
    hote_.afficheMessage(centrale_.modeDecl == kDeclImmediat ? "Acquisition en attente..."
                                                             : "Attente du déclenchement sur synchro...");
    traitement_.debut(base_, premiereCourbe);
    traitement_.prepareConversion(centrale_);
    donneesCommencees_ = false;
    trameRapide_ = false;

    centrale_.declencheAcq();
    drapeaux_.dtAttenteX = 0;
    drapeaux_.nouveauxParametres = false;
    lit(TLecture::simple, modeEnCours);
    centrale_.arreteAcq();
}

void TBoucleAcquisition::acquisitionTrame(int32_t premiereCourbe, int64_t pt0Trame, bool rapide)
{
    centrale_.commenceAttenteDeclenchement();
    hote_.afficheMessage(centrale_.modeDecl == kDeclImmediat ? "Acquisition en attente..."
                                                             : "Attente du déclenchement");
    traitement_.debut(base_, premiereCourbe, pt0Trame);
    donneesCommencees_ = false;
    trameRapide_ = rapide;
    drapeaux_.dtAttenteX = 0;
    motsRecus_ = 0;
    origineTrame_ = plateforme::secondesMonotones();
    centrale_.declencheAcq();
    drapeaux_.nouveauxParametres = false;
    lit(rapide ? TLecture::trameRapide : TLecture::trameLente, TModeGeneral::permanentEnCours);
}

void TBoucleAcquisition::lit(TLecture lecture, TModeGeneral modeEnCours)
{
    while (continuer(lecture, modeEnCours)) {
        const int32_t n = centrale_.LireFifo(&FifoSP5);
        if (!centrale_.acqPeriodiqueEnCours) {
            // Stopped from outside the loop (button, lost unit, Quit). A run the
            // user did not stop that never started or ended on its own, with
            // the unit gone, is a lost unit: the user is told.
            if (!drapeaux_.stop && centrale_.presentePendantAcq() == -1)
                drapeaux_.typeSortieMP = TTypeSortieMP::centralePerdue;
            centrale_.arreteAcq();
            return;
        }
        if (n >= 1) {
            blocRecu(n);
        } else {
            hote_.traiteMessages();
            RetourFIFOZero();
            hote_.traiteMessages();
        }
        centrale_.marqueTrameTerminee(donneesCommencees_ && traitement_.recus() > base_.nbPts - 1);
    }
}

bool TBoucleAcquisition::continuer(TLecture lecture, TModeGeneral modeEnCours) const
{
    if (centrale_.nbVoiesActivesX <= 0 || centrale_.trameTerminee)
        return false;
    const bool sansChangement = modeGeneral_ == modeEnCours && !drapeaux_.stop && !drapeaux_.nouveauxParametres;
    // A fast frame that has started is shown whole even after Stop.
    return sansChangement || (lecture == TLecture::trameRapide && donneesCommencees_ &&
                              drapeaux_.typeSortieMP == TTypeSortieMP::arretTramesRapides);
}

void TBoucleAcquisition::blocRecu(int32_t n)
{
    drapeaux_.dtAttenteX = 0;
    if (!donneesCommencees_) {
        donneesCommencees_ = true;
        hote_.afficheMessage("Acquisition en cours...");
        hote_.premieresDonnees();
        centrale_.premieresDonneesRecues();
        // A triggered record started at an instant the loop cannot know:
        // the first block tells when, at the latest.
        if (centrale_.modeDecl != kDeclImmediat && centrale_.nbVoiesSignaux > 0)
            origineTrame_ = plateforme::secondesMonotones()
                - double(std::max<int64_t>(n / centrale_.nbVoiesSignaux - 1, 0)) * base_.dt;
    }
    motsRecus_ += n;
    const TPointsRecus recus = traitement_.traite(centrale_, mesures_, FifoSP5, n);
    if (!recus.vide())
        hote_.pointsRecus(recus, traitement_.ptFront());
    hote_.traiteMessages();
}

void TBoucleAcquisition::RetourFIFOZero()
{
    if (centrale_.attenteDeclenchement) {
        attends();
        if (drapeaux_.dtAttenteX <= centrale_.tAttenteMaxDecl)
            return;
        if (centrale_.presentePendantAcq() == -1) {
            drapeaux_.nouveauxParametres = true;
            drapeaux_.typeSortieMP = TTypeSortieMP::centralePerdue;
        } else {
            // The stopwatch reads milliseconds, the limit is in seconds.
            if (centrale_.mesureAttenteDeclenchement() >= 1000.0 * centrale_.tAttenteMaxDecl)
                hote_.afficheAttenteDeclenchement();
        }
        drapeaux_.dtAttenteX = 0;
        hote_.traiteMessages();
        return;
    }
    if (drapeaux_.dtAttenteX <= 8.0L * centrale_.tSleepFifo / 1000.0L) {
        attends();
        return;
    }
    switch (centrale_.presentePendantAcq()) {
    case -1:
        drapeaux_.nouveauxParametres = true;
        drapeaux_.typeSortieMP = TTypeSortieMP::centralePerdue;
        break;
    case 1:
        hote_.traiteMessages();
        drapeaux_.dtAttenteX = 0;
        break;
    default:
        break; // no news: the next empty read asks again
    }
}

void TBoucleAcquisition::attends()
{
    // The time the sleep really took, not the slice asked for: a slice of a
    // few tens of microseconds lasts several times longer on a busy host,
    // and counting the slices would put off the unit's presence check (and
    // so the end of a run whose unit was unplugged) by as much.
    const double avant = plateforme::secondesMonotones();
    // A block due sooner than a sleep would end is waited for looking at
    // the clock: the sleep would overrun it, and the frame's blocks come
    // that close only when the unit samples fast.
    const double kAttenteActive = 50e-6;
    const double echeance = blocsALaCadence() ? instantBlocSuivant() : avant;
    if (echeance > avant && echeance - avant < kAttenteActive) {
        while (plateforme::secondesMonotones() < echeance) {
        }
    } else {
        dorsEnTraitantMessages(trancheSommeil());
    }
    drapeaux_.dtAttenteX += plateforme::secondesMonotones() - avant;
}

void TBoucleAcquisition::dorsEnTraitantMessages(uint32_t microsecondes)
{
    // A unit may take seconds to fill a block: the user's input (Stop, the
    // queries of a screen reader) is handled every few milliseconds all the
    // same, and a run ended meanwhile ends the sleep.
    constexpr double kTranche = 10e-3;
    const TModeGeneral mode = modeGeneral_;
    const double fin = plateforme::secondesMonotones() + double(microsecondes) * 1e-6;
    for (;;) {
        const double reste = fin - plateforme::secondesMonotones();
        if (reste <= 0)
            return;
        plateforme::dorsMicrosecondes(uint32_t(std::min(reste, kTranche) * 1e6));
        if (plateforme::secondesMonotones() >= fin)
            return;
        hote_.traiteMessages();
        if (drapeaux_.stop || drapeaux_.nouveauxParametres || modeGeneral_ != mode || !centrale_.acqPeriodiqueEnCours)
            return;
    }
}

bool TBoucleAcquisition::blocsALaCadence() const
{
    // A fast frame's blocks come at the unit's sampling pace once its
    // record has started; waiting for a trigger has no expected end.
    return trameRapide_ && centrale_.tSleepFifo > 0
        && !(centrale_.attenteDeclenchement && centrale_.modeDecl != kDeclImmediat);
}

uint32_t TBoucleAcquisition::trancheSommeil() const
{
    // The driver sets its pause when the run starts (ms).
    const uint32_t pause = uint32_t(std::max(centrale_.tSleepFifo, 0)) * 1000;
    if (!blocsALaCadence())
        return std::min(pause, trameRapide_ ? 1000u : pause);
    // A fast frame lasts a few blocks at most: sleep until the unit should
    // hold its next block, so that each block is drawn while the unit takes
    // the following ones and only the last is left when the frame ends; a
    // unit later than expected is looked at again soon.
    const double attente = instantBlocSuivant() - plateforme::secondesMonotones();
    const double kMinimum = 20e-6;
    return uint32_t(std::clamp(attente, kMinimum, 1e-3) * 1e6);
}

double TBoucleAcquisition::instantBlocSuivant() const
{
    // The unit hands over whole blocks of NbPtsFifo words, the last, shorter
    // one once its record is complete; sample m of the record is taken m
    // intervals after its first.
    const int64_t signaux = std::max(centrale_.nbVoiesSignaux, 1);
    const int64_t bloc = std::max(centrale_.NbPtsFifo, 1);
    const int64_t echantillons = std::min<int64_t>((motsRecus_ + bloc + signaux - 1) / signaux, base_.nbPts);
    // A small margin: the unit starts a little after it was told to.
    const double kMarge = 5e-6;
    return origineTrame_ + double(std::max<int64_t>(echantillons - 1, 0)) * base_.dt + kMarge;
}

int32_t intervalleFinMesures(double dureeTotale0X, int32_t idxPretrig)
{
    return arrondiEntier(dureeTotale0X * 1000.0L * (100 - 25 * idxPretrig) / 100.0L);
}
