// The enabled state of every control as a function of the general state, the
// unit, the computer and the curves: a table of the situations a user meets,
// each with what must be usable and what must not.
#include "app/Activations.h"
#include "model/TCentrale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A SP5 with input 0 active, manual trigger, one curve measured, an office
// suite and REGRESSI present, two unit buttons.
TEtatActivations etatDeBase(TModeGeneral mode)
{
    TEtatActivations e;
    e.mode = mode;
    e.centrale = true;
    e.nbEntrees = 8;
    e.entreeActive[0] = true;
    e.modeDecl = kDeclImmediat;
    e.nbVoiesSynchro = 1;
    e.calcInstalle = true;
    e.transfertREGPossible = true;
    e.nbBoutonsCentrales = 2;
    e.nbCourbes = 1;
    return e;
}

// What a case expects of the main groups of controls.
struct TAttendu {
    bool reglages;  // time base, trigger type, channels, "Mode permanent"
    bool demarrer;
    bool exports;   // save, text file, workbook, table
    bool mesures;
    bool nouveau;
    bool options;
    bool centrales;
};

struct TCas {
    const char* nom;
    TModeGeneral mode;
    void (*modifie)(TEtatActivations&);
    TAttendu attendu;
};

void rien(TEtatActivations&) {}

const TCas kCas[] = {
    {"au démarrage, rien acquis", TModeGeneral::rienAcquis, [](TEtatActivations& e) { e.nbCourbes = 0; },
     {true, true, false, false, false, true, true}},
    {"un réglage modifié, rien acquis", TModeGeneral::reglageModifie, [](TEtatActivations& e) { e.nbCourbes = 0; },
     {true, true, false, false, true, true, true}},
    {"une acquisition en cours", TModeGeneral::acquisitionEnCours, rien,
     {false, true, false, false, false, false, false}},
    {"une acquisition finie", TModeGeneral::acquisitionFinie, rien, {true, true, true, true, true, true, true}},
    {"le mode permanent en cours", TModeGeneral::permanentEnCours, rien,
     {true, true, false, false, false, false, false}},
    {"le mode permanent arrêté", TModeGeneral::permanentArrete, rien, {true, true, true, true, true, true, true}},
    {"le panneau de mesures ouvert", TModeGeneral::mesuresSurEcran, rien,
     {false, false, false, true, true, false, false}},
    {"un transfert vers le classeur", TModeGeneral::transfertExcel, rien,
     {false, false, false, false, false, false, false}},
    {"un transfert vers Calc", TModeGeneral::transfertCalc, rien, {false, false, false, false, false, false, false}},
    {"aucune centrale", TModeGeneral::rienAcquis,
     [](TEtatActivations& e) {
         e.centrale = false;
         e.nbCourbes = 0;
     },
     {false, false, false, false, false, false, false}},
    {"toutes les séries supprimées", TModeGeneral::acquisitionFinie, [](TEtatActivations& e) { e.nbCourbes = 0; },
     {true, true, false, false, true, true, true}},
    {"une seule centrale: son bouton reste", TModeGeneral::acquisitionEnCours,
     [](TEtatActivations& e) { e.nbBoutonsCentrales = 1; }, {false, true, false, false, false, false, true}},
};

class Activations : public ::testing::TestWithParam<TCas> {};

TEST_P(Activations, GroupesDeCommandes)
{
    const TCas& cas = GetParam();
    TEtatActivations e = etatDeBase(cas.mode);
    cas.modifie(e);
    const TActivations a = activations(e);
    const TAttendu& t = cas.attendu;
    EXPECT_EQ(a.baseDeTemps, t.reglages);
    EXPECT_EQ(a.typeDecl, t.reglages);
    EXPECT_EQ(a.modePermanent, t.reglages);
    EXPECT_EQ(a.voieCochable[0], t.reglages);
    EXPECT_EQ(a.calibre[0], t.reglages);
    EXPECT_EQ(a.modeDiff[0], t.reglages);
    EXPECT_EQ(a.canal[0], t.reglages);
    EXPECT_EQ(a.demarrer, t.demarrer);
    for (TBoutonOutil b : {TBoutonOutil::enregistrerRW3, TBoutonOutil::enregistrerTXT, TBoutonOutil::transfertExcel,
                           TBoutonOutil::voirTableau, TBoutonOutil::transfertREG, TBoutonOutil::transfertOOLO})
        EXPECT_EQ(a.outil(b), t.exports) << int(b);
    EXPECT_EQ(a.outil(TBoutonOutil::mesures), t.mesures);
    EXPECT_EQ(a.outil(TBoutonOutil::nouveau), t.nouveau);
    EXPECT_EQ(a.outil(TBoutonOutil::options), t.options);
    EXPECT_EQ(a.centrales, t.centrales);
    // Always there.
    EXPECT_TRUE(a.outil(TBoutonOutil::aproposDe));
    EXPECT_TRUE(a.outil(TBoutonOutil::quitter));
    EXPECT_TRUE(a.outil(TBoutonOutil::ouvrirMesures));
}

INSTANTIATE_TEST_SUITE_P(Situations, Activations, ::testing::ValuesIn(kCas),
                         [](const ::testing::TestParamInfo<TCas>& info) { return "cas" + std::to_string(info.index); });

// The controls that follow the unit's settings rather than the state.
struct TCasReglage {
    const char* nom;
    void (*modifie)(TEtatActivations&);
    bool (*verifie)(const TActivations&);
};

const TCasReglage kReglages[] = {
    // An inactive input keeps its box but not its calibre or value.
    {"entrée inactive", rien,
     [](const TActivations& a) { return a.voieCochable[1] && !a.calibre[1] && !a.valeur[1] && a.valeur[0]; }},
    // The partner of a differential channel has no settings of its own.
    {"canal différentiel",
     [](TEtatActivations& e) {
         e.canalDifferentiel[1] = true;
         e.entreeActive[5] = true;
     },
     [](const TActivations& a) { return !a.voieCochable[5] && !a.calibre[5] && a.voieCochable[1]; }},
    // The manual trigger: no direction, channel, threshold or pre-trigger.
    {"déclenchement manuel", rien,
     [](const TActivations& a) { return !a.sensDecl && !a.voieSynchro && !a.seuil && !a.libelleSeuil && !a.pretrig; }},
    // The threshold: its direction and value, the channel when there is a
    // choice, the pre-trigger when allowed.
    {"seuil, deux voies, prédéclenchement",
     [](TEtatActivations& e) {
         e.modeDecl = kDeclSeuil;
         e.nbVoiesSynchro = 2;
         e.pretrigActif = true;
     },
     [](const TActivations& a) {
         return a.sensDecl && a.voieSynchro && a.seuil && a.libelleSeuil && a.pretrig && a.libellePretrig;
     }},
    {"seuil, une seule voie", [](TEtatActivations& e) { e.modeDecl = kDeclSeuil; },
     [](const TActivations& a) { return a.sensDecl && !a.voieSynchro && a.libelleVoieSynchro && !a.pretrig; }},
    // The external trigger: a direction only where the unit offers one.
    {"externe sans choix du sens", [](TEtatActivations& e) { e.modeDecl = kDeclExterne; },
     [](const TActivations& a) { return !a.sensDecl && !a.seuil && !a.voieSynchro; }},
    {"externe avec choix du sens",
     [](TEtatActivations& e) {
         e.modeDecl = kDeclExterne;
         e.sensDeclExterneAuChoix = true;
     },
     [](const TActivations& a) { return a.sensDecl; }},
    // Adding and going back follow the curves kept, not in a single run.
    {"ajout et retour possibles",
     [](TEtatActivations& e) {
         e.peutAjouter = true;
         e.acquisitionPrecedenteDifferente = true;
     },
     [](const TActivations& a) { return a.ajouterCourbes && a.acquisitionPrecedente; }},
    {"ajout et retour pendant une acquisition",
     [](TEtatActivations& e) {
         e.mode = TModeGeneral::acquisitionEnCours;
         e.peutAjouter = true;
         e.acquisitionPrecedenteDifferente = true;
     },
     [](const TActivations& a) { return !a.ajouterCourbes && !a.acquisitionPrecedente; }},
    // The computer: REGRESSI that failed to start, no office suite.
    {"REGRESSI impossible", [](TEtatActivations& e) { e.transfertREGPossible = false; },
     [](const TActivations& a) {
         return !a.outil(TBoutonOutil::transfertREG) && a.outil(TBoutonOutil::transfertOOLO);
     }},
    {"pas de suite bureautique", [](TEtatActivations& e) { e.calcInstalle = false; },
     [](const TActivations& a) {
         return !a.outil(TBoutonOutil::transfertOOLO) && a.outil(TBoutonOutil::transfertExcel);
     }},
};

class ActivationsReglages : public ::testing::TestWithParam<TCasReglage> {};

TEST_P(ActivationsReglages, SuiventLaCentrale)
{
    const TCasReglage& cas = GetParam();
    TEtatActivations e = etatDeBase(TModeGeneral::acquisitionFinie);
    cas.modifie(e);
    EXPECT_TRUE(cas.verifie(activations(e))) << cas.nom;
}

INSTANTIATE_TEST_SUITE_P(Reglages, ActivationsReglages, ::testing::ValuesIn(kReglages),
                         [](const ::testing::TestParamInfo<TCasReglage>& info) {
                             return "cas" + std::to_string(info.index);
                         });

// The spectrum's button and the graph's commands follow the general state,
// and the spectrum the curves: every state, with and without curves.
struct TCasVues {
    TModeGeneral mode;
    bool courbes;
    bool spectre;
    bool copier;
    bool enregistrer;
};

const TCasVues kVues[] = {
    {TModeGeneral::rienAcquis, false, false, false, false},
    {TModeGeneral::reglageModifie, false, false, false, false},
    // A setting changed after a run: the curves kept can still be analysed.
    {TModeGeneral::reglageModifie, true, true, false, false},
    // A single run holds the screen; what it shows may be copied as it is.
    {TModeGeneral::acquisitionEnCours, true, false, true, false},
    {TModeGeneral::acquisitionFinie, true, true, true, true},
    // The last series deleted: nothing to analyse.
    {TModeGeneral::acquisitionFinie, false, false, true, true},
    // The permanent mode's frames are analysed as they come, before any
    // curve is kept.
    {TModeGeneral::permanentEnCours, false, true, true, false},
    {TModeGeneral::permanentArrete, true, true, true, true},
    {TModeGeneral::permanentArrete, false, false, true, true},
    // The measurement panel holds the screen's cursors.
    {TModeGeneral::mesuresSurEcran, true, false, true, true},
    {TModeGeneral::transfertExcel, true, false, true, false},
    {TModeGeneral::transfertCalc, true, false, true, false},
};

class ActivationsVues : public ::testing::TestWithParam<TCasVues> {};

TEST_P(ActivationsVues, SuiventEtatEtCourbes)
{
    const TCasVues& cas = GetParam();
    TEtatActivations e = etatDeBase(cas.mode);
    e.nbCourbes = cas.courbes ? 2 : 0;
    const TActivations a = activations(e);
    EXPECT_EQ(a.spectre, cas.spectre);
    EXPECT_EQ(a.copierGraphique, cas.copier);
    EXPECT_EQ(a.enregistrerGraphique, cas.enregistrer);
}

INSTANTIATE_TEST_SUITE_P(Vues, ActivationsVues, ::testing::ValuesIn(kVues),
                         [](const ::testing::TestParamInfo<TCasVues>& info) {
                             return "cas" + std::to_string(info.index);
                         });

} // namespace
