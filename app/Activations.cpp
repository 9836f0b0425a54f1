#include "app/Activations.h"

#include "model/TCentrale.h"

namespace {

// The second input of a differential channel is its partner: it has no
// settings of its own.
bool entreeReglable(const TEtatActivations& e, int voie)
{
    return voie < 4 || !e.canalDifferentiel[std::size_t(voie % 4)];
}

} // namespace

TActivations activations(const TEtatActivations& e)
{
    TActivations a;
    const TModeGeneral mode = e.mode;
    const bool transfert = mode == TModeGeneral::transfertExcel || mode == TModeGeneral::transfertCalc;
    // A single run, the measurement panel or a transfer holds every
    // setting; the permanent mode lets them change between two frames.
    const bool figes = !e.centrale || mode == TModeGeneral::acquisitionEnCours ||
                       mode == TModeGeneral::mesuresSurEcran || transfert;
    // The toolbar's commands wait for the end of any of these and of the
    // permanent mode.
    const bool libre = !figes && mode != TModeGeneral::permanentEnCours;
    const bool courbes = e.nbCourbes > 0;

    // Channels.
    for (int i = 0; i < 8; ++i) {
        const std::size_t k = std::size_t(i);
        if (!e.centrale) {
            a.voieCochable[k] = false;
            a.calibre[k] = false;
            a.valeur[k] = false;
            continue;
        }
        if (i >= e.nbEntrees) {
            // Not on this unit: hidden.
            a.voieCochable[k] = !figes;
            a.calibre[k] = !figes;
            continue;
        }
        const bool reglable = entreeReglable(e, i);
        a.voieCochable[k] = !figes && reglable;
        a.calibre[k] = !figes && reglable && e.entreeActive[k];
        a.valeur[k] = reglable && e.entreeActive[k];
    }
    a.modeDiff.fill(!figes);
    a.canal.fill(!figes);

    // Time base and trigger.
    const bool seuil = e.modeDecl == kDeclSeuil;
    const bool externe = e.modeDecl == kDeclExterne;
    const bool pretrig = (seuil || externe) && e.pretrigActif;
    a.baseDeTemps = !figes;
    a.typeDecl = !figes;
    a.sensDecl = !figes && (seuil || (externe && e.sensDeclExterneAuChoix));
    a.voieSynchro = !figes && seuil && e.nbVoiesSynchro > 1;
    a.seuil = !figes && seuil;
    a.pretrig = !figes && pretrig;
    if (e.centrale) {
        a.libelleVoieSynchro = seuil;
        a.libelleSeuil = seuil;
        a.libellePretrig = pretrig;
    }
    a.ajouterCourbes = !figes && e.peutAjouter;
    a.modePermanent = !figes;
    a.acquisitionPrecedente = !figes && e.acquisitionPrecedenteDifferente;
    a.demarrer = e.centrale && mode != TModeGeneral::mesuresSurEcran && !transfert;

    // Toolbar: what needs curves, and what needs no run going on.
    for (TBoutonOutil b : {TBoutonOutil::enregistrerRW3, TBoutonOutil::enregistrerTXT, TBoutonOutil::transfertExcel,
                           TBoutonOutil::voirTableau})
        a.outil(b) = libre && courbes;
    a.outil(TBoutonOutil::mesures) = (libre && courbes) || mode == TModeGeneral::mesuresSurEcran;
    a.outil(TBoutonOutil::transfertREG) = libre && courbes && e.transfertREGPossible;
    a.outil(TBoutonOutil::transfertOOLO) = libre && courbes && e.calcInstalle;
    // New once something was acquired or set, not while a run or a transfer
    // goes on (the measurement panel lets it close).
    a.outil(TBoutonOutil::nouveau) = e.centrale && mode != TModeGeneral::rienAcquis && !enAcquisition(mode) && !transfert;
    a.outil(TBoutonOutil::options) = libre;
    // Opening saved measurements is always offered: the session ends a run
    // first and refuses during a transfer, with a message.
    a.outil(TBoutonOutil::ouvrirMesures) = true;
    // The unit buttons, when there is a choice, not while the unit is busy.
    a.centrales = e.nbBoutonsCentrales < 2 || libre;

    // The spectrum analyses the curves kept, or the permanent mode's frames
    // as they come; not during a single run, the measurement panel or a
    // transfer, which hold the screen.
    const bool ecranLibre = mode == TModeGeneral::acquisitionFinie || mode == TModeGeneral::permanentArrete ||
                            mode == TModeGeneral::permanentEnCours || mode == TModeGeneral::reglageModifie;
    a.spectre = ecranLibre && (courbes || mode == TModeGeneral::permanentEnCours);
    // The graph can be copied once something was acquired (the general state
    // is not 0 or 1). Saving asks for a file name in a modal dialog, which a
    // run or a transfer going on must not wait for.
    a.copierGraphique = mode != TModeGeneral::rienAcquis && mode != TModeGeneral::reglageModifie;
    a.enregistrerGraphique = mode == TModeGeneral::acquisitionFinie || mode == TModeGeneral::permanentArrete ||
                             mode == TModeGeneral::mesuresSurEcran;
    return a;
}
