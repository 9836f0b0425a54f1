// The time base walks one way: a request goes to the unit, the unit grants a
// time base, and the measurements, the screen and the read loop all work
// with that granted value. On each simulated unit, for requests the unit
// keeps and for requests it lowers (its point limit, its sampling quantum,
// the threshold trigger's extra sample), every reader holds what was granted.
#include "app/ControleurReglages.h"
#include "app/FabriqueCentrales.h"
#include "app/acquisition/BoucleAcquisition.h"
#include "display/Ecran.h"
#include "model/TCentrale.h"
#include "platform/Temps.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

void assureApplication()
{
    static int argc = 1;
    static char nom[] = "test_base_de_temps";
    static char* argv[] = {nom, nullptr};
    if (!QGuiApplication::instance())
        new QGuiApplication(argc, argv);
}

class TVueMuette : public TVueReglages, public TRapportReglages {
public:
    TModeGeneral mode = TModeGeneral::rienAcquis;
    void reglagesChanges(const TPanneaux&, const TActivations&, const TDemandesEcran&) override {}
    void montre(const TPanneaux&, const TActivations&, const TDemandesEcran&) override {}
    void montreValeur(int, const std::string&) override {}
    void information(const std::string&) override {}
    void demandeEcran(TActionEcran) override {}
    void modeGeneralDemande(TModeGeneral m) override { mode = m; }
    void centraleMuette() override {}
};

// A run that has not ended after a few seconds is stopped: the check then
// fails on the record, not on a hung test.
class THoteChrono : public THoteAcquisition {
public:
    explicit THoteChrono(TDrapeauxAcquisition& drapeaux) : drapeaux_(drapeaux) {}
    void afficheMessage(const std::string&) override {}
    void premieresDonnees() override {}
    void pointsRecus(const TPointsRecus&, int64_t) override {}
    void traiteMessages() override
    {
        if (plateforme::secondesMonotones() - debut_ > 5.0)
            drapeaux_.stop = true;
    }
    void afficheAttenteDeclenchement() override {}

private:
    TDrapeauxAcquisition& drapeaux_;
    double debut_ = plateforme::secondesMonotones();
};

struct TUniteSimulee {
    const char* nom;
    int32_t type;
    const char* bibliotheque;
};

const TUniteSimulee kUnites[] = {
    {"SP5", kSysamSP5, "SP5SIM.DLL"},
    {"V6", kSysamV6, "FTD2XX-V6.DLL"},
    {"CAMPUS", kSysamCampus, "Campus.DLL"},
};

enum class TAttendu { garde, pointsAbaisses, intervalleAllonge, pointEnPlus };

struct TDemande {
    const char* nom;
    const char* duree;
    const char* points;
    int32_t modeDecl;
    TAttendu attendu;
};

const TDemande kDemandes[] = {
    {"ordinaire", "0.1", "1001", kDeclImmediat, TAttendu::garde},
    {"au-dela de la limite de points", "0.1", "1000000", kDeclImmediat, TAttendu::pointsAbaisses},
    {"sous le quantum", "1e-5", "1001", kDeclImmediat, TAttendu::intervalleAllonge},
    {"declenchement sur seuil", "0.1", "1001", kDeclSeuil, TAttendu::pointEnPlus},
};

void attendsLeMeme(const TBaseDeTemps& a, const TBaseDeTemps& b, const std::string& ou)
{
    EXPECT_EQ(a.dt, b.dt) << ou;
    EXPECT_EQ(a.nbPts, b.nbPts) << ou;
    EXPECT_EQ(a.nbPtsAff, b.nbPtsAff) << ou;
    EXPECT_EQ(a.duree, b.duree) << ou;
    EXPECT_EQ(a.nbPtsMax, b.nbPtsMax) << ou;
    EXPECT_EQ(a.quantum, b.quantum) << ou;
    EXPECT_EQ(a.pretrig.nbPts, b.pretrig.nbPts) << ou;
    EXPECT_EQ(a.pretrig.t, b.pretrig.t) << ou;
}

TEST(BaseDeTemps, LaBaseAccordeeEstCelleDesMesuresDeLEcranEtDeLaBoucle)
{
    assureApplication();
    const gv::TFabriqueCentrales fabrique = gv::fabriqueDesPilotes();
    for (const TUniteSimulee& u : kUnites) {
        for (const TDemande& d : kDemandes) {
            const std::string cas = std::string(u.nom) + ", " + d.nom;
            TCentraleDetenue centrale(
                fabrique(u.type, std::string(GALVORA_SIM_DIR) + "/" + u.bibliotheque));
            ASSERT_NE(centrale, nullptr) << cas;
            ASSERT_TRUE(centrale->Presente()) << cas;
            centrale->acquisitionUtilisateur = true; // as the window makes it on activation
            TMesures mesures;
            TDrapeauxAcquisition drapeaux;
            gv::TReglagesGV reglages;
            TVueMuette vue;
            TControleurReglages c {vue, vue, mesures, drapeaux, vue.mode, reglages};
            c.setCentrale(centrale.get());
            c.prepareCBTemporels();
            c.reglagesDefautMI();
            c.prepareComposants();

            // The request, through the panels' operations.
            c.changeTypeDecl(d.modeDecl);
            c.ChangeDureeTotale(d.duree);
            c.changeNbPts(d.points);
            const TBaseDeTemps base = c.baseDeTemps();

            // What the unit made of it.
            const int64_t demandes = std::stoll(d.points);
            switch (d.attendu) {
            case TAttendu::garde:
                EXPECT_EQ(base.nbPtsAff, demandes) << cas;
                EXPECT_NEAR(base.duree, std::stod(d.duree), 1e-9) << cas;
                EXPECT_EQ(base.nbPts, base.nbPtsAff) << cas;
                break;
            case TAttendu::pointsAbaisses:
                EXPECT_LT(base.nbPtsAff, demandes) << cas;
                EXPECT_LE(base.nbPts, base.nbPtsMax + 1) << cas;
                break;
            case TAttendu::intervalleAllonge:
                EXPECT_LT(base.nbPtsAff, demandes) << cas;
                EXPECT_GT(base.dt, std::stod(d.duree) / double(demandes - 1)) << cas;
                EXPECT_GE(base.dt, base.quantum * 0.999) << cas;
                break;
            case TAttendu::pointEnPlus:
                EXPECT_EQ(base.nbPtsAff, demandes) << cas;
                EXPECT_EQ(base.nbPts, base.nbPtsAff + 1) << cas;
                break;
            }
            ASSERT_GT(base.nbPts, 1) << cas;
            ASSERT_GT(base.dt, 0) << cas;
            // The controller holds what the unit grants, nothing it worked out.
            attendsLeMeme(base, centrale->baseDeTemps(), cas + ": unit");
            EXPECT_EQ(c.panneaux().textePoints, std::to_string(base.nbPtsAff)) << cas;
            EXPECT_EQ(c.panneaux().dt0X, base.dt) << cas;

            // The measurements: the arrays of the next run, the time base of
            // the copies kept before any run, the green cursors.
            ASSERT_FALSE(mesures.tv2().empty()) << cas;
            EXPECT_EQ(int64_t(mesures.tv2().back().size()), base.nbPts) << cas;
            EXPECT_EQ(mesures.nbPtsAX, base.nbPts) << cas;
            EXPECT_EQ(mesures.nbPtsAffAX, base.nbPtsAff) << cas;
            EXPECT_EQ(mesures.dtAX, base.dt) << cas;
            EXPECT_EQ(mesures.dureeTotaleAX, base.duree) << cas;
            EXPECT_EQ(mesures.tFin, base.duree) << cas;

            // The screen's geometry.
            const TModeGeneral enCours = TModeGeneral::acquisitionEnCours;
            TEcran ecran;
            ecran.setCentrale(centrale.get(), &c.baseDeTemps());
            ecran.setMesures(&mesures);
            ecran.setEtatGeneral(&enCours);
            ecran.redimensionnementEcran(800, 500);
            ecran.preparePourAcquisition();
            attendsLeMeme(ecran.geometrie.vue.base, base, cas + ": screen");
            EXPECT_EQ(ecran.geometrie.tFinM, base.duree) << cas;

            // The read loop: one run, as the Start button makes it.
            centrale->Reset();
            centrale->NbPtsFifo = tailleBlocFifo(*centrale, c.baseDeTemps());
            centrale->prepareTousPRX(true);
            c.retientBaseAccordee();
            centrale->TailleTransfertFifo(centrale->NbPtsFifo);
            centrale->ViderFifo();
            THoteChrono hote(drapeaux);
            TBoucleAcquisition boucle(*centrale, c.baseDeTemps(), mesures, drapeaux, enCours, hote);
            boucle.acquisitionSimple(mesures.nbVoiesMesurees());
            // Complete at the granted count, however many samples the last
            // block brought.
            EXPECT_TRUE(centrale->trameTerminee) << cas;
            EXPECT_EQ(boucle.traitement().ptFront(), base.nbPts - 1) << cas;
            centrale->free(true);
        }
    }
}

} // namespace
