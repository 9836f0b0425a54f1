// The lab session without a window, on the simulated SP5: detection, a run,
// Stop, the permanent mode, a new experiment and the closing questions with
// each answer, the unit unplugged and plugged back. The session's view here
// records what it is told to show and draw, and answers the questions from a
// script.
#include "EnvironnementTest.h"
#include "SimulateursTest.h"
#include "app/Seance.h"
#include "export/TexteTXT.h"
#include "model/TCentrale.h"
#include "platform/Fichiers.h"
#include "platform/PompeMessages.h"

#include <QCoreApplication>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string racineTest;

using TReponse = TVueSeance::TReponse;

// The permanent mode's screen: what it was asked to draw, in order.
class TEcranEssai : public TEcranTrames {
public:
    std::vector<std::string> journal;
    std::vector<TTrame> trames;
    int64_t points = 0; // received during the frames
    // Run when frame n (from 1) starts, and when it has been shown whole
    // (fast frames).
    std::function<void(int)> auDebutTrame;
    std::function<void(int)> apresTrame;

    void setModeDessinVM() override {}
    void prepareEcranMode() override { journal.push_back("ecran du mode"); }
    void dessineEcranN(bool avecCourbes) override
    {
        journal.push_back(avecCourbes ? "ecran avec courbes" : "ecran sans courbes");
    }
    void prepareFondTrames() override {}
    void prepareEcranTrame() override {}
    void debutTrame(const TTrame& trame) override
    {
        trames.push_back(trame);
        journal.push_back(std::string("trame ") + (trame.rapide ? "rapide" : "lente"));
        if (auDebutTrame)
            auDebutTrame(int(trames.size()));
    }
    void premieresDonneesTrame() override {}
    void pointsTrame(const TPointsRecus& recus, int64_t) override { points += recus.dernier - recus.premier + 1; }
    void finTrameRapide(int64_t) override
    {
        journal.push_back("montree");
        if (apresTrame)
            apresTrame(int(trames.size()));
    }
};

class TVueEssai : public TVueSeance, public TVueReglages {
public:
    TSeance* seance = nullptr;

    // What the session showed.
    std::vector<std::string> memo;
    std::string presence;
    std::string texteMessage;
    std::vector<std::string> textesMessages;
    std::vector<std::string> questions;
    std::vector<std::string> avertissements;
    std::vector<std::string> messages; // plain boxes and information boxes
    std::vector<TModeGeneral> etats;   // each state the view was told of
    int titrePresente = -1;
    int titreRetours = 0;
    bool boutonArreter = false;
    int runsEcran = 0;
    int razEcrans = 0;
    int64_t pointsRecusTotal = 0;
    int fermetures = 0;
    std::vector<TActionEcran> actionsEcran;
    TEcranEssai ecran;

    // The answers to the questions, in order, and whether the save the
    // session asks for writes a file.
    std::deque<TReponse> reponses;
    bool enregistrementReussi = true;
    int enregistrements = 0;
    // Runs between two blocks of a run (the user acting meanwhile).
    std::function<void()> entreBlocs;

    // ---- TVueSeance ----
    void messageTitre(const std::string& ligne) override { memo.push_back(ligne); }
    void textePresence(const std::string& texte, bool) override { presence = texte; }
    void afficheMessage(const std::string& texte) override
    {
        texteMessage = texte;
        textesMessages.push_back(texte);
    }
    void titreUnitePresente(bool presente) override { titrePresente = presente; }
    void titreCentraleRevenue() override { ++titreRetours; }
    void titreCaracteristiques() override {}
    TReponse question(const std::string& texte, bool) override
    {
        questions.push_back(texte);
        if (reponses.empty()) {
            std::fprintf(stderr, "unexpected question: %s\n", texte.c_str());
            std::abort();
        }
        const TReponse r = reponses.front();
        reponses.pop_front();
        return r;
    }
    void avertissement(const std::string& texte) override { avertissements.push_back(texte); }
    void message(const std::string& texte) override { messages.push_back(texte); }
    bool enregistreMesures() override
    {
        ++enregistrements;
        if (enregistrementReussi)
            seance->setAEnregistrer(false);
        return enregistrementReussi;
    }
    void fermeture() override { ++fermetures; }
    void modeGeneralChange(TModeGeneral mode) override { etats.push_back(mode); }
    void boutonDemarrerArreter(bool arreter) override { boutonArreter = arreter; }
    void debutAcquisition() override { ++runsEcran; }
    void marquePretrig() override {}
    void pointsAcquis(const TPointsRecus& recus, int64_t) override
    {
        pointsRecusTotal += recus.dernier - recus.premier + 1;
    }
    void montreAttenteDeclenchement() override {}
    bool traiteMessages() override
    {
        if (entreBlocs)
            entreBlocs();
        return true;
    }
    TEcranTrames& ecranTrames() override { return ecran; }
    void finRunAvantCourbes(bool) override {}
    void finRunEcran(bool) override {}
    void apresDefaillanceEcran(bool) override {}
    void razEcran(TEtapeRaz etape) override { razEcrans += etape == TEtapeRaz::ecranVide; }

    // ---- TVueReglages ----
    int annonces = 0;                // changes of the settings announced
    TPanneaux panneaux;              // as last shown
    std::vector<TDemandesEcran> ecranParAnnonce;
    void montre(const TPanneaux& p, const TActivations&, const TDemandesEcran& ecran) override
    {
        ++annonces;
        panneaux = p;
        ecranParAnnonce.push_back(ecran);
        actionsEcran.insert(actionsEcran.end(), ecran.begin(), ecran.end());
    }
    void montreValeur(int, const std::string&) override {}
    void information(const std::string& texte) override { messages.push_back(texte); }
    void demandeEcran(TActionEcran action) override { actionsEcran.push_back(action); }
};

// The permanent mode, checked on the session's panels, frames of `duree`
// and `points` on input 0 alone; the simulator's clock runs on from frame
// to frame.
void preparePermanent(TSeance& seance, const char* duree, const char* points)
{
    seance.controleur().ChangeDureeTotale(duree);
    seance.controleur().changeNbPts(points);
    seance.controleur().cocheModePermanent(true);
    QVERIFY(seance.controleur().modePermanent);
    QCOMPARE(seance.modeGeneral(), TModeGeneral::permanentArrete);
    testgv::fixeDebutRunsDesSimulateurs(-1);
}

// Instant of the last run's first sample on the simulated SP5's clock.
double debutDernierRun()
{
    return double(testgv::pointEntree<int64_t (*)()>("SP5SIM.DLL", "SimSP5_DebutRun")()) * 1e-7;
}

// Points k of `u` follow the simulated SP5's input 0 from instant t0.
bool suitLeSignal(const std::vector<float>& u, double t0, double dt, int64_t n)
{
    for (int64_t k = 0; k < n; ++k) {
        const double attendu = testgv::tensionSimulee(kSysamSP5, 0, t0 + double(k) * dt);
        if (std::fabs(u[std::size_t(k)] - attendu) > 0.05) {
            qWarning("point %lld: %g V instead of %g V", static_cast<long long>(k), double(u[std::size_t(k)]),
                     attendu);
            return false;
        }
    }
    return true;
}

// The unit's unplug entry point in the simulator library the driver loaded.
void brancheSP5(bool branchee)
{
    const auto branche = testgv::pointEntree<void (*)(int32_t)>("SP5SIM.DLL", "SimSP5_Branche");
    QVERIFY(branche);
    branche(branchee ? 1 : 0);
}

} // namespace

class TestSeance : public QObject {
    Q_OBJECT

    std::unique_ptr<TVueEssai> vue;
    std::unique_ptr<TSeance> seance;

    // A session on the simulated SP5 alone, its unit active, runs of 50 ms.
    void ouvre()
    {
        gv::TEmplacementsGV e;
        e.dossierCentrales = racineTest + "/centrales";
        fs::create_directories(e.dossierCentrales);
        e.dossierSimulateurs = testgv::dossierSimulateurs;
        e.DDA = racineTest + "/data/Galvora";
        e.dossierDocuments = racineTest + "/home/Documents";
        vue = std::make_unique<TVueEssai>();
        seance = std::make_unique<TSeance>(*vue, *vue, gv::fabriqueDesPilotes(), e);
        vue->seance = seance.get();
        seance->detectionCentrales();
        QCOMPARE(seance->centrales().size(), std::size_t(1));
        seance->gardeCentrale(0);
        seance->activeCentrale(seance->centrales()[0].typecentrale);
        QVERIFY(seance->centrale());
        QVERIFY(seance->centrales().empty()); // the probe list goes, the unit stays
        seance->controleur().ChangeDureeTotale("50 ms");
        seance->setPhase(TPhaseSeance::ouverte);
    }

    // The next start of the program, on the data folder a crash left
    // (a copy of the journals taken while the run went on).
    void redemarreApresCrash()
    {
        gv::TEmplacementsGV e;
        e.dossierCentrales = racineTest + "/centrales";
        e.dossierSimulateurs = testgv::dossierSimulateurs;
        e.DDA = racineTest + "/crash/Galvora";
        e.dossierDocuments = racineTest + "/home/Documents";
        vue = std::make_unique<TVueEssai>();
        seance = std::make_unique<TSeance>(*vue, *vue, gv::fabriqueDesPilotes(), e);
        vue->seance = seance.get();
    }

    // A run from Start to its end; the curves it acquired.
    void acquiert()
    {
        seance->demarreOuArrete();
        QCOMPARE(seance->modeGeneral(), TModeGeneral::acquisitionFinie);
        QVERIFY(seance->mesures().nbVoiesMesurees() > 0);
        QVERIFY(seance->aEnregistrer());
    }

private slots:
    void init() { brancheSP5(true); }

    void cleanup()
    {
        seance.reset();
        vue.reset();
    }

    void detectionEtPresence()
    {
        ouvre();
        TCentrale& c = *seance->centrale();
        QCOMPARE(seance->typeCentraleActive(), int32_t(kSysamSP5));
        QCOMPARE(seance->typesCentrales(), std::set<int>({kSysamSP5}));
        QCOMPARE(seance->centralesConnectees(), std::set<int>({kSysamSP5}));
        QVERIFY(seance->cheminsDLLCentrales()[0].ends_with("/SP5SIM.DLL"));
        // Each unit type probed is reported, the SP5 as installed and
        // connected (a simulation, named so), the others as missing.
        const std::vector<std::string> attendu = {
            "Détection SYSAM SP5...", "Centrale SIMULATION SP5 installée ", "Centrale SIMULATION SP5 connectée ", "",
            "Détection SYSAM V6...", "Centrale SYSAM V6 non installée sur cet ordinateur", "",
            "Détection SYSAM CAMPUS...", "Centrale SYSAM CAMPUS non installée sur cet ordinateur", ""};
        QCOMPARE(vue->memo, attendu);
        QVERIFY(seance->centralePresente());
        QCOMPARE(vue->presence, "Centrale " + c.nomCentrale + " connectée");

        // Unplugged: the poll says so and tells the title window.
        brancheSP5(false);
        seance->tickPresence();
        QVERIFY(!seance->centralePresente());
        QCOMPARE(vue->presence, "Centrale " + c.nomCentrale + " non connectée");
        QCOMPARE(vue->titrePresente, 0);
        // Start with the unit gone: nothing starts, the user is told where
        // to look, the poll goes on.
        seance->timerPresence().stop();
        const TModeGeneral avant = seance->modeGeneral();
        seance->demarreOuArrete();
        QCOMPARE(seance->modeGeneral(), avant);
        QCOMPARE(vue->runsEcran, 0);
        QCOMPARE(vue->texteMessage, std::string("La centrale n'a pas été trouvée"));
        QCOMPARE(vue->messages.size(), std::size_t(1));
        QVERIFY(vue->messages[0].starts_with("La centrale " + c.nomCentrale + " n'a pas été trouvée"));
        QVERIFY(seance->timerPresence().isActive());
        // Plugged back: present again, its serial number shown again.
        brancheSP5(true);
        seance->tickPresence();
        QVERIFY(seance->centralePresente());
        QCOMPARE(vue->titrePresente, 1);
        QCOMPARE(vue->titreRetours, 1);
        QCOMPARE(vue->presence, "Centrale " + c.nomCentrale + " connectée");
        acquiert();
    }

    void runEtArret()
    {
        ouvre();
        vue->actionsEcran.clear();
        acquiert();
        QCOMPARE(seance->mesures().nbVoiesMesurees(), 1);
        QCOMPARE(vue->texteMessage, std::string(" 1 série acquise"));
        // The zooms held during the run, the "+" ones offered after it.
        const auto& actions = vue->actionsEcran;
        const auto tenus = std::find(actions.begin(), actions.end(), TActionEcran::zoomsDesactives);
        QVERIFY(tenus != actions.end());
        QVERIFY(std::find(tenus, actions.end(), TActionEcran::zoomsPlusSeulement) != actions.end());
        QVERIFY(!vue->boutonArreter);
        QVERIFY(seance->timerMesuresDirectes().isActive());
        QVERIFY(seance->mesuresDirectesEnCours());
        QVERIFY(!seance->sDateAcq0().empty());
        QVERIFY(seance->sdateAcqX().starts_with(seance->sDateAcq0() + " "));

        // Stop during a long run: it ends at once, the points received kept
        // as a series, the others never read.
        testgv::fixeDebutRunsDesSimulateurs();
        seance->controleur().ChangeDureeTotale("10 s");
        bool arrete = false;
        vue->entreBlocs = [&] {
            QVERIFY(vue->boutonArreter);
            if (!arrete && vue->pointsRecusTotal > 0) {
                arrete = true;
                seance->demarreOuArrete();
            }
        };
        seance->demarreOuArrete();
        QVERIFY(arrete);
        QCOMPARE(seance->modeGeneral(), TModeGeneral::acquisitionFinie);
        QCOMPARE(seance->drapeaux().typeSortieMP, TTypeSortieMP::arretUtilisateur);
        QCOMPARE(seance->mesures().nbVoiesMesurees(), 1);
        QVERIFY(!vue->boutonArreter);
        const std::vector<float>& u = seance->mesures().tv2()[0];
        const double dt = seance->centrale()->dt0X;
        QVERIFY(std::fabs(u[1] - testgv::tensionSimulee(kSysamSP5, 0, dt)) < 0.03);
        QCOMPARE(u.back(), 0.0f);

        // No input active: nothing starts, the user is told why.
        vue->entreBlocs = nullptr;
        vue->messages.clear();
        seance->controleur().cocheVoie(0, false);
        QCOMPARE(seance->centrale()->nbVoiesActivesX, 0);
        seance->demarreOuArrete();
        QCOMPARE(seance->mesures().nbVoiesMesurees(), 1);
        QCOMPARE(seance->drapeaux().typeSortieMP, TTypeSortieMP::arretUtilisateur);
        QCOMPARE(vue->messages,
                 std::vector<std::string>({"Aucune entrée analogique n'est active. \n\rActivez au moins une entrée !"}));
    }

    // The unit unplugged while the run reads its blocks: the run ends, the
    // user is warned, the poll watches for the unit.
    void debranchementPendantLeRun()
    {
        ouvre();
        seance->controleur().ChangeDureeTotale("10 s");
        bool debranchee = false;
        vue->entreBlocs = [&] {
            if (!debranchee && vue->pointsRecusTotal > 0) {
                debranchee = true;
                brancheSP5(false);
            }
        };
        seance->timerPresence().stop();
        seance->demarreOuArrete();
        QVERIFY(debranchee);
        QCOMPARE(seance->modeGeneral(), TModeGeneral::acquisitionFinie);
        QCOMPARE(vue->avertissements.size(), std::size_t(1));
        QVERIFY(vue->avertissements[0].starts_with("Acquisition interrompue car probable débranchement"));
        QCOMPARE(seance->drapeaux().typeSortieMP, TTypeSortieMP::aucune);
        QVERIFY(seance->timerPresence().isActive());
    }

    // The permanent mode without a window: fast frames, each drawn whole and
    // each the signal from its own first instant, so that they differ; Stop
    // during the third lets it complete, and it is the series kept.
    void permanentTramesRapides()
    {
        ouvre();
        preparePermanent(*seance, "0.1", "1001");
        const TCentrale& c = *seance->centrale();
        QCOMPARE(seance->centrale()->modeRecuperation, 1);
        std::vector<std::vector<float>> trames;
        std::vector<double> debuts;
        vue->ecran.apresTrame = [&](int) {
            const std::vector<float>& u = seance->mesures().tv2()[0];
            trames.emplace_back(u.begin(), u.begin() + c.nbPts0X);
            debuts.push_back(debutDernierRun());
        };
        // Stop once the third frame has had its first points.
        int64_t pointsAvantTroisieme = -1;
        vue->ecran.auDebutTrame = [&](int n) {
            if (n == 3)
                pointsAvantTroisieme = vue->ecran.points;
        };
        bool enCoursPendant = false;
        bool arrete = false;
        vue->entreBlocs = [&] {
            if (arrete || pointsAvantTroisieme < 0 || vue->ecran.points == pointsAvantTroisieme)
                return;
            arrete = true;
            enCoursPendant = vue->boutonArreter && seance->modeGeneral() == TModeGeneral::permanentEnCours;
            seance->demarreOuArrete();
        };
        seance->demarreOuArrete();

        QVERIFY(enCoursPendant);
        QCOMPARE(vue->ecran.trames.size(), std::size_t(3));
        QCOMPARE(trames.size(), std::size_t(3));
        for (const TTrame& t : vue->ecran.trames)
            QVERIFY(t.rapide && t.pt0Trame == 0);
        for (std::size_t i = 0; i < trames.size(); ++i)
            QVERIFY2(suitLeSignal(trames[i], debuts[i], c.dt0X, c.nbPts0X), qPrintable(QString::number(i)));
        QVERIFY(debuts[1] > debuts[0] && debuts[2] > debuts[1]);
        int differences = 0;
        for (int64_t k = 0; k < c.nbPts0X; ++k)
            differences += std::fabs(trames[1][std::size_t(k)] - trames[0][std::size_t(k)]) > 0.05f;
        QVERIFY2(differences > 10, qPrintable(QString::number(differences)));

        // Ended: the third frame is the series, the controls given back.
        QCOMPARE(seance->modeGeneral(), TModeGeneral::permanentArrete);
        QCOMPARE(seance->mesures().nbVoiesMesurees(), 1);
        QVERIFY(std::equal(trames[2].begin(), trames[2].end(), seance->mesures().tv2()[0].begin()));
        QCOMPARE(seance->mesures().voiesMesurees()[0].sUniteVM, std::string("V"));
        QVERIFY(!vue->boutonArreter);
        QCOMPARE(vue->texteMessage, std::string(" 1 série acquise"));
        QVERIFY(std::find(vue->textesMessages.begin(), vue->textesMessages.end(), "Acquisition en cours...") !=
                vue->textesMessages.end());
        QVERIFY(seance->aEnregistrer());
        QVERIFY(seance->timerMesuresDirectes().isActive());
        QCOMPARE(std::count(vue->etats.begin(), vue->etats.end(), TModeGeneral::permanentEnCours), 1);
        QCOMPARE(vue->etats.back(), TModeGeneral::permanentArrete);
        QCOMPARE(vue->ecran.journal.front(), std::string("ecran du mode"));
        QCOMPARE(vue->ecran.journal.back(), std::string("ecran avec courbes"));
        QVERIFY(vue->avertissements.empty());
    }

    // A setting changed during a slow frame is only recorded: the frame
    // ends, the change is applied before the next one, which starts again
    // in the first half with the new number of points; the mode goes on.
    void permanentReglageEntreTrames()
    {
        ouvre();
        preparePermanent(*seance, "0.2", "201");
        const TCentrale& c = *seance->centrale();
        QCOMPARE(seance->centrale()->modeRecuperation, 0);
        int64_t pointsPendant = -1;
        TTypeSortieMP enAttentePendant = TTypeSortieMP::aucune;
        std::vector<int64_t> pointsAuDebut;
        std::vector<int> moities;
        vue->ecran.auDebutTrame = [&](int) {
            pointsAuDebut.push_back(c.nbPts0X);
            moities.push_back(seance->trames().trameX);
        };
        vue->entreBlocs = [&] {
            const std::size_t n = vue->ecran.trames.size();
            if (n == 2 && pointsPendant < 0) {
                seance->controleur().choisitDansListe(TBoite::nbPoints, "501", false);
                pointsPendant = seance->controleur().baseDeTemps().nbPts;
                enAttentePendant = seance->controleur().enAttente().typeSortieMP;
            } else if (n == 4 && seance->modeGeneral() == TModeGeneral::permanentEnCours) {
                seance->demarreOuArrete();
            }
        };
        seance->demarreOuArrete();

        QCOMPARE(pointsPendant, int64_t(201));
        QCOMPARE(enAttentePendant, TTypeSortieMP::nbPoints);
        QCOMPARE(pointsAuDebut, (std::vector<int64_t> {201, 201, 501, 501}));
        QCOMPARE(moities, (std::vector<int> {0, 1, 0, 1}));
        for (const TTrame& t : vue->ecran.trames)
            QVERIFY(!t.rapide);
        // The screen started again without curves between the second and
        // the third frame, and the state never left the mode meanwhile.
        const auto& j = vue->ecran.journal;
        const auto premiere = std::find(j.begin(), j.end(), "trame lente");
        const auto deuxieme = std::find(premiere + 1, j.end(), "trame lente");
        const auto troisieme = std::find(deuxieme + 1, j.end(), "trame lente");
        QVERIFY(troisieme != j.end());
        QVERIFY(std::find(premiere, deuxieme, "ecran sans courbes") == deuxieme);
        QVERIFY(std::find(deuxieme, troisieme, "ecran sans courbes") != troisieme);
        QCOMPARE(std::count(vue->etats.begin(), vue->etats.end(), TModeGeneral::permanentEnCours), 1);
        QCOMPARE(seance->modeGeneral(), TModeGeneral::permanentArrete);
        QCOMPARE(seance->controleur().baseDeTemps().nbPts, int64_t(501));
        QCOMPARE(int64_t(seance->mesures().tv2()[0].size()), 2 * int64_t(501));
        QCOMPARE(seance->mesures().nbVoiesMesurees(), 1);
    }

    // Quit (or the window's close box) during the mode: the mode ends the
    // normal way, its series kept, then the closing goes on, asking its
    // questions there.
    void quitterPendantLeMode_data()
    {
        QTest::addColumn<bool>("caseDeFermeture");
        QTest::newRow("Quitter") << false;
        QTest::newRow("case de fermeture") << true;
    }

    void quitterPendantLeMode()
    {
        QFETCH(bool, caseDeFermeture);
        ouvre();
        preparePermanent(*seance, "0.1", "1001");
        bool differee = false;
        vue->entreBlocs = [&] {
            if (vue->ecran.trames.size() != 2 || differee)
                return;
            differee = caseDeFermeture ? seance->decisionFermeture() == TDecisionFermeture::differee
                                       : !seance->quitteOuDiffere();
            QCOMPARE(vue->fermetures, 0);
        };
        seance->demarreOuArrete();
        QVERIFY(differee);
        QCOMPARE(vue->fermetures, 1);
        QVERIFY(vue->questions.empty());
        QCOMPARE(vue->ecran.trames.size(), std::size_t(2));
        QCOMPARE(seance->modeGeneral(), TModeGeneral::permanentArrete);
        QCOMPARE(seance->mesures().nbVoiesMesurees(), 1);
        QVERIFY(seance->aEnregistrer());
    }

    // The unit unplugged between two frames: the mode ends with the
    // warning, and the presence poll watches for the unit.
    void debranchementEntreLesTrames()
    {
        ouvre();
        preparePermanent(*seance, "0.1", "1001");
        vue->ecran.apresTrame = [&](int n) {
            if (n == 2)
                brancheSP5(false);
        };
        seance->timerPresence().stop();
        seance->demarreOuArrete();
        QVERIFY(vue->ecran.trames.size() >= 2 && vue->ecran.trames.size() <= 3);
        QCOMPARE(vue->avertissements.size(), std::size_t(1));
        QVERIFY(vue->avertissements[0].starts_with("Acquisition interrompue car probable débranchement"));
        QCOMPARE(seance->modeGeneral(), TModeGeneral::permanentArrete);
        QCOMPARE(seance->drapeaux().typeSortieMP, TTypeSortieMP::aucune);
        QVERIFY(seance->timerPresence().isActive());
        QVERIFY(!vue->boutonArreter);
    }

    // New, with curves unsaved, for each answer: the measurements go only
    // when the user lets them go or a file was written.
    void nouvelleExperience_data()
    {
        QTest::addColumn<int>("reponse");
        QTest::addColumn<bool>("ecrit");
        QTest::addColumn<bool>("effacees");
        QTest::addColumn<int>("enregistrements");
        QTest::newRow("Oui, fichier écrit") << int(TReponse::oui) << true << true << 1;
        QTest::newRow("Oui, rien écrit") << int(TReponse::oui) << false << false << 1;
        QTest::newRow("Non") << int(TReponse::non) << true << true << 0;
        QTest::newRow("Annuler") << int(TReponse::annuler) << true << false << 0;
    }

    void nouvelleExperience()
    {
        QFETCH(int, reponse);
        QFETCH(bool, ecrit);
        QFETCH(bool, effacees);
        QFETCH(int, enregistrements);
        ouvre();
        acquiert();
        vue->reponses = {TReponse(reponse)};
        vue->enregistrementReussi = ecrit;
        seance->nouvelleExperience();
        QCOMPARE(vue->questions, std::vector<std::string>({"Désirez-vous enregistrer les mesures ?"}));
        QCOMPARE(vue->enregistrements, enregistrements);
        QCOMPARE(seance->mesures().nbVoiesMesurees(), effacees ? 0 : 1);
        QCOMPARE(seance->modeGeneral(), effacees ? TModeGeneral::rienAcquis : TModeGeneral::acquisitionFinie);
        QCOMPARE(seance->aEnregistrer(), !effacees && !(reponse == int(TReponse::oui) && ecrit));
        QCOMPARE(vue->razEcrans, effacees ? 1 : 0);
        // Nothing unsaved (saved, or a new experiment): New asks nothing.
        if (effacees) {
            vue->questions.clear();
            seance->nouvelleExperience();
            QVERIFY(vue->questions.empty());
        }
    }

    // The closing questions, with curves saved or not, for each answer.
    void fermeture_data()
    {
        QTest::addColumn<bool>("avecRun");
        QTest::addColumn<QList<int>>("reponses");
        QTest::addColumn<bool>("ecrit");
        QTest::addColumn<int>("decision");
        QTest::addColumn<int>("nbQuestions");
        QTest::addColumn<bool>("mesuresGardees");
        const int oui = int(TReponse::oui), non = int(TReponse::non), annuler = int(TReponse::annuler);
        const int fermer = int(TDecisionFermeture::fermer), rester = int(TDecisionFermeture::rester);
        QTest::newRow("rien acquis, Non") << false << QList<int>{non} << true << rester << 1 << false;
        QTest::newRow("rien acquis, Oui") << false << QList<int>{oui} << true << fermer << 1 << false;
        QTest::newRow("non enregistrées, Oui puis Non") << true << QList<int>{oui, non} << true << fermer << 2
                                                          << false;
        QTest::newRow("non enregistrées, Oui puis Annuler") << true << QList<int>{oui, annuler} << true << rester
                                                              << 2 << true;
        QTest::newRow("non enregistrées, Oui, Oui, écrit") << true << QList<int>{oui, oui} << true << fermer << 2
                                                             << false;
        QTest::newRow("non enregistrées, Oui, Oui, rien écrit") << true << QList<int>{oui, oui} << false << rester
                                                                  << 2 << true;
        QTest::newRow("non enregistrées, Non") << true << QList<int>{non} << true << rester << 1 << true;
    }

    void fermeture()
    {
        QFETCH(bool, avecRun);
        QFETCH(QList<int>, reponses);
        QFETCH(bool, ecrit);
        QFETCH(int, decision);
        QFETCH(int, nbQuestions);
        QFETCH(bool, mesuresGardees);
        ouvre();
        if (avecRun)
            acquiert();
        for (int r : reponses)
            vue->reponses.push_back(TReponse(r));
        vue->enregistrementReussi = ecrit;
        QCOMPARE(int(seance->decisionFermeture()), decision);
        QCOMPARE(int(vue->questions.size()), nbQuestions);
        QCOMPARE(vue->questions[0], std::string("Désirez-vous vraiment quitter \"Galvora\" ?"));
        QVERIFY(vue->reponses.empty());
        QCOMPARE(seance->mesures().nbVoiesMesurees() > 0, mesuresGardees);
        if (decision == int(TDecisionFermeture::rester) && !mesuresGardees)
            QCOMPARE(seance->drapeaux().typeSortieMP, TTypeSortieMP::arretUtilisateur);
    }

    // Closing asked during a run: the run ends first (its points kept),
    // then the closing comes back; given up, the session closes unasked.
    // A transfer going on keeps the window, and says why; the questions are
    // not asked.
    void fermetureDuranteUnTransfert_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("texte");
        QTest::newRow("Excel") << int(TModeGeneral::transfertExcel)
                               << "Transfert vers Excel en cours; impossible de quitter: attendez la fin du transfert !";
        QTest::newRow("Calc") << int(TModeGeneral::transfertCalc)
                              << "Transfert vers OpenOffice.Org Calc en cours; impossible de quitter: attendez la "
                                 "fin du transfert !";
    }

    void fermetureDuranteUnTransfert()
    {
        QFETCH(int, mode);
        QFETCH(QString, texte);
        ouvre();
        acquiert();
        seance->setModeGeneral(TModeGeneral(mode));
        QCOMPARE(seance->decisionFermeture(), TDecisionFermeture::rester);
        QCOMPARE(vue->avertissements, std::vector<std::string>({texte.toStdString()}));
        QVERIFY(vue->questions.empty());
        QVERIFY(seance->aEnregistrer());
    }

    // Quit holds the live values while the window is asked to close; a user
    // who stays gets them back as they were.
    void quitterSuspendLesMesuresDirectes()
    {
        ouvre();
        for (const bool actives : {true, false}) {
            for (const bool fermee : {false, true}) {
                seance->suspendMesuresDirectes(false);
                if (actives)
                    seance->timerMesuresDirectes().start();
                else
                    seance->timerMesuresDirectes().stop();
                bool tenuesPendant = false;
                seance->quitte([&] {
                    tenuesPendant = seance->mesuresDirectesSuspendues() && !seance->timerMesuresDirectes().isActive();
                    return fermee;
                });
                QVERIFY(tenuesPendant);
                QCOMPARE(seance->mesuresDirectesSuspendues(), fermee);
                QCOMPARE(seance->timerMesuresDirectes().isActive(), actives && !fermee);
            }
        }
    }

    void fermetureDifferee()
    {
        ouvre();
        seance->controleur().ChangeDureeTotale("10 s");
        TDecisionFermeture pendant = TDecisionFermeture::fermer;
        bool demandee = false;
        vue->entreBlocs = [&] {
            if (!demandee && vue->pointsRecusTotal > 0) {
                demandee = true;
                pendant = seance->decisionFermeture();
            }
        };
        seance->demarreOuArrete();
        QVERIFY(demandee);
        QCOMPARE(pendant, TDecisionFermeture::differee);
        QVERIFY(vue->questions.empty());
        QCOMPARE(vue->fermetures, 1);
        QCOMPARE(seance->modeGeneral(), TModeGeneral::acquisitionFinie);
        QCOMPARE(seance->mesures().nbVoiesMesurees(), 1);
        // A second run does not close again.
        vue->entreBlocs = nullptr;
        seance->controleur().ChangeDureeTotale("50 ms");
        acquiert();
        QCOMPARE(vue->fermetures, 1);

        seance->setPhase(TPhaseSeance::abandonnee);
        QCOMPARE(seance->decisionFermeture(), TDecisionFermeture::fermer);
        QVERIFY(vue->questions.empty());
    }

    // A run cut short by a crash: the journal as the kill left it on disk
    // is offered back at the next start; "Oui" gives the points of its last
    // synced block, "Non" sets it aside for good.
    void recuperationApresUnArretBrutal_data()
    {
        QTest::addColumn<int>("reponse");
        QTest::newRow("Oui") << int(TReponse::oui);
        QTest::newRow("Non") << int(TReponse::non);
    }

    void recuperationApresUnArretBrutal()
    {
        QFETCH(int, reponse);
        ouvre();
        const fs::path journaux = racineTest + "/data/Galvora/journal";
        const fs::path apresCrash = racineTest + "/crash/Galvora/journal";
        fs::remove_all(journaux);
        fs::remove_all(apresCrash.parent_path());
        fs::create_directories(apresCrash);
        seance->controleur().ChangeDureeTotale("10 s");
        const double dt = seance->centrale()->dt0X;
        int64_t recusAuCrash = -1;
        vue->entreBlocs = [&] {
            // 1.5 s into the run: the files as they are on disk now are
            // what a kill would leave.
            if (recusAuCrash < 0 && double(vue->pointsRecusTotal) * dt > 1.5) {
                recusAuCrash = vue->pointsRecusTotal;
                for (const auto& f : fs::directory_iterator(journaux))
                    fs::copy(f.path(), apresCrash / f.path().filename());
                seance->demarreOuArrete();
            }
        };
        seance->demarreOuArrete();
        QVERIFY(recusAuCrash > 0);
        const std::vector<float> acquis = seance->mesures().tv2()[0];
        cleanup();

        // The next start, on the files the crash left.
        redemarreApresCrash();
        vue->reponses = {TReponse(reponse)};
        const bool restaurees = seance->proposeRecuperation();
        QCOMPARE(vue->questions.size(), std::size_t(1));
        QVERIFY(vue->questions[0].starts_with("Les mesures de l'acquisition du "));
        QVERIFY(vue->questions[0].ends_with(" points). Voulez-vous les récupérer ?"));
        QCOMPARE(restaurees, reponse == int(TReponse::oui));
        if (restaurees) {
            const TMesures& m = seance->mesures();
            QCOMPARE(m.nbVoiesMesurees(), 1);
            const std::vector<float>& u = m.tv2()[0];
            // At most a second (and the block under way) before the kill.
            QVERIFY(int64_t(u.size()) <= recusAuCrash);
            QVERIFY(double(recusAuCrash - int64_t(u.size())) * dt <= 1.2);
            QVERIFY(std::equal(u.begin(), u.end(), acquis.begin()));
            QCOMPARE(m.voiesMesurees()[0].sEnteteVM, std::string("u[0_M]"));
            QCOMPARE(m.dtAX, dt);
            QCOMPARE(m.nbPtsAffAX, int64_t(u.size()));
            QCOMPARE(seance->modeGeneral(), TModeGeneral::acquisitionFinie);
            QVERIFY(seance->aEnregistrer());
            QVERIFY(vue->questions[0].find("(" + std::to_string(u.size()) + " points)") != std::string::npos);
            // Saved, the journal is no longer offered.
            seance->mesuresEnregistrees();
        } else {
            QCOMPARE(seance->mesures().nbVoiesMesurees(), 0);
            QVERIFY(fs::exists(apresCrash / "ecartes"));
            QCOMPARE(std::distance(fs::directory_iterator(apresCrash / "ecartes"), fs::directory_iterator()), 1);
        }
        vue->questions.clear();
        QVERIFY(!seance->proposeRecuperation());
        QVERIFY(vue->questions.empty());
    }

    // A run that ended but was never saved (the machine stopped before),
    // is offered back whole; one let go by the user is not.
    void runTermineNonEnregistre()
    {
        ouvre();
        fs::remove_all(racineTest + "/data/Galvora/journal");
        acquiert();
        const std::vector<float> acquis = seance->mesures().tv2()[0];
        const std::string nom = seance->mesures().voiesMesurees()[0].sEnteteVM;
        cleanup();
        ouvre();
        vue->reponses = {TReponse::oui};
        QVERIFY(seance->proposeRecuperation());
        QCOMPARE(seance->mesures().tv2()[0], acquis);
        QCOMPARE(seance->mesures().voiesMesurees()[0].sEnteteVM, nom);
        // New, "Non" to saving: the user let them go.
        vue->reponses = {TReponse::non};
        seance->nouvelleExperience();
        cleanup();
        ouvre();
        QVERIFY(!seance->proposeRecuperation());
        QVERIFY(vue->questions.empty());
    }

    // The measurement cursors go to the bounds of the unit's duration when a
    // unit becomes the active one and at a new experiment: the session puts
    // them there, the view only draws them.
    void curseursAuxBornesDeLaCentrale()
    {
        ouvre();
        acquiert();
        TMesures& m = seance->mesures();
        m.t0 = 1e-4;
        m.tFin = 2e-4;
        seance->recreeCentrale(kSysamSP5);
        seance->activeCentrale(kSysamSP5);
        QVERIFY(seance->controleur().baseDeTemps().duree > 2e-4);
        QCOMPARE(m.t0, 0.0);
        QCOMPARE(m.tFin, seance->controleur().baseDeTemps().duree);
        m.t0 = 1e-4;
        m.tFin = 2e-4;
        seance->RAZ();
        QCOMPARE(m.t0, 0.0);
        QCOMPARE(m.tFin, seance->controleur().baseDeTemps().duree);
    }

    // A change of the number of points goes down to the unit and comes back
    // to the view in one announcement: the panels as the unit took it, then
    // what the screen does with it.
    void unChangementUneAnnonce()
    {
        ouvre();
        QCOMPARE(seance->modeGeneral(), TModeGeneral::reglageModifie);
        vue->etats.clear();
        TControleurReglages& r = seance->controleur();
        for (const char* points : {"500", "2000"}) {
            vue->annonces = 0;
            vue->ecranParAnnonce.clear();
            r.entreDansBoite(TBoite::nbPoints, -1);
            r.texteModifie(TBoite::nbPoints, -1);
            r.quitteBoite(TBoite::nbPoints, points);
            QCOMPARE(vue->annonces, 1);
            QCOMPARE(vue->ecranParAnnonce[0], TDemandesEcran({TActionEcran::modeDessin,
                                                               TActionEcran::curseursMesureAuxBornes,
                                                               TActionEcran::redessine}));
            // The box shows what the unit took.
            QCOMPARE(vue->panneaux.textePoints, std::to_string(seance->centrale()->nbPtsAffX));
            QCOMPARE(r.baseDeTemps().nbPtsAff, seance->centrale()->nbPtsAffX);
        }
        // The general state stays: nothing else is told.
        QVERIFY(vue->etats.empty());
    }

    // The office suite failed to take a transfer: its button stays off for
    // those measurements, and comes back with the next run's end or with
    // measurements opened from a file.
    void calcRenduApresUnTransfertEchoue()
    {
        ouvre();
        seance->controleur().environnement.LOInstalle = true;
        const auto calc = [&] { return seance->controleur().activations().outil(TBoutonOutil::transfertOOLO); };
        acquiert();
        QVERIFY(calc());
        seance->transfertCalcEchoue();
        QVERIFY(!calc());
        // A setting changed: the same measurements, still off.
        seance->controleur().ChangeDureeTotale("20 ms");
        QVERIFY(!calc());
        vue->reponses = {TReponse::non};
        seance->nouvelleExperience();
        QVERIFY(!calc());
        acquiert();
        QVERIFY(calc());

        seance->transfertCalcEchoue();
        QVERIFY(!calc());
        const std::string chemin = racineTest + "/home/Documents/calc.rw3";
        fs::create_directories(fs::path(chemin).parent_path());
        const std::string texte = "EVARISTE REGRESSI WINDOWS 1.0\r\n\xA3" "2 NOM VAR\r\nt\r\nuEA0\r\n"
                                  "&3 VALEUR VAR\r\n0 0\r\n0.0025 0.5\r\n0.005 1\r\n&2 OPTIONS\r\n1\r\n1\r\n";
        std::FILE* f = std::fopen(chemin.c_str(), "wb");
        QVERIFY(f);
        std::fwrite(texte.data(), 1, texte.size(), f);
        std::fclose(f);
        vue->reponses = {TReponse::non};
        QVERIFY(seance->ouvreMesures(chemin));
        QVERIFY(calc());
    }

    // Opening a saved file: asked first like New when measurements are
    // unsaved or a run goes on; a bad file changes nothing.
    void ouvertureDeMesures_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QList<int>>("reponses");
        QTest::addColumn<bool>("ouvertes");
        QTest::newRow("rien d'acquis") << "vide" << QList<int>{} << true;
        QTest::newRow("non enregistrées, Non") << "acquis" << QList<int>{int(TReponse::non)} << true;
        QTest::newRow("non enregistrées, Annuler") << "acquis" << QList<int>{int(TReponse::annuler)} << false;
        QTest::newRow("pendant un run, Non") << "run" << QList<int>{int(TReponse::non)} << true;
        QTest::newRow("pendant un run, Annuler") << "run" << QList<int>{int(TReponse::annuler)} << false;
        QTest::newRow("fichier tronqué") << "tronque" << QList<int>{} << false;
    }

    void ouvertureDeMesures()
    {
        QFETCH(QString, cas);
        QFETCH(QList<int>, reponses);
        QFETCH(bool, ouvertes);
        const std::string chemin = racineTest + "/home/Documents/essai.rw3";
        fs::create_directories(fs::path(chemin).parent_path());
        {
            std::string texte = "EVARISTE REGRESSI WINDOWS 1.0\r\n\xA3" "3 NOM VAR\r\nt\r\nuEA0\r\nuEA1\r\n"
                                "&5 VALEUR VAR\r\n0 0 -1.25\r\n0.0025 0.5 -1.25\r\n0.005 1 -1.25\r\n"
                                "0.0075 1.5 -1.25\r\n0.01 2 -1.25\r\n&2 OPTIONS\r\n1\r\n1\r\n";
            if (cas == "tronque")
                texte.resize(texte.find("0.005"));
            std::FILE* f = std::fopen(chemin.c_str(), "wb");
            QVERIFY(f);
            std::fwrite(texte.data(), 1, texte.size(), f);
            std::fclose(f);
        }
        ouvre();
        if (cas == "acquis" || cas == "tronque")
            acquiert();
        const std::vector<std::vector<float>> avant = seance->mesures().tv2();
        const int32_t nbAvant = seance->mesures().nbVoiesMesurees();
        for (int r : reponses)
            vue->reponses.push_back(TReponse(r));
        if (cas == "run") {
            seance->controleur().ChangeDureeTotale("10 s");
            vue->entreBlocs = [&] {
                if (vue->pointsRecusTotal > 0 && enAcquisition(seance->modeGeneral())) {
                    // The file comes during the run: nothing opens until it ends.
                    QVERIFY(!seance->ouvreMesures(chemin));
                    QVERIFY(vue->questions.empty());
                }
            };
            seance->demarreOuArrete();
        } else {
            QCOMPARE(seance->ouvreMesures(chemin), ouvertes);
        }
        QVERIFY(vue->reponses.empty());
        QCOMPARE(vue->questions.size(), reponses.size() == 0 ? std::size_t(0) : std::size_t(1));
        if (!reponses.empty())
            QCOMPARE(vue->questions[0], std::string("Désirez-vous enregistrer les mesures ?"));
        const TMesures& m = seance->mesures();
        if (ouvertes) {
            QCOMPARE(m.nbVoiesMesurees(), 2);
            QCOMPARE(m.tv2()[0], std::vector<float>({0, 0.5f, 1, 1.5f, 2}));
            QCOMPARE(m.voiesMesurees()[1].sEnteteVM, std::string("u[EA1]"));
            QCOMPARE(m.dtAX, 0.0025);
            QCOMPARE(m.nbPtsAffAX, int64_t(5));
            QVERIFY(!seance->aEnregistrer());
            QCOMPARE(seance->modeGeneral(), TModeGeneral::acquisitionFinie);
        } else if (cas != "run") {
            QCOMPARE(m.nbVoiesMesurees(), nbAvant);
            QCOMPARE(m.tv2(), avant);
        } else {
            QCOMPARE(m.nbVoiesMesurees(), 1); // the run's points, kept
        }
        if (cas == "tronque") {
            QCOMPARE(vue->avertissements.size(), std::size_t(1));
            QVERIFY(vue->avertissements[0].starts_with("Impossible d'ouvrir \"essai.rw3\"."));
        }
    }

    // A journal that cannot be written (its folder cannot be made): the
    // runs go on whole, the user is told once, until a journal is written
    // again; the journal of the measurements the run replaces gets no end of
    // this run's.
    void journalImpossible()
    {
        const fs::path journaux = racineTest + "/data/Galvora/journal";
        const fs::path ailleurs = racineTest + "/data/Galvora/journal-avant";
        fs::remove_all(journaux);
        fs::remove_all(ailleurs);
        ouvre();
        acquiert();
        QVERIFY(vue->avertissements.empty());
        const std::vector<float> premier = seance->mesures().tv2()[0];
        // The folder goes; a file takes its place.
        fs::rename(journaux, ailleurs);
        std::FILE* f = std::fopen(journaux.c_str(), "wb");
        QVERIFY(f);
        std::fclose(f);
        for (int run = 0; run < 2; ++run) {
            acquiert();
            QCOMPARE(seance->mesures().nbVoiesMesurees(), 1);
            QCOMPARE(seance->mesures().tv2()[0].size(), premier.size());
        }
        QCOMPARE(vue->avertissements.size(), std::size_t(1));
        QVERIFY(vue->avertissements[0].starts_with("Le journal de l'acquisition n'a pas pu être écrit dans \""));
        QVERIFY(vue->avertissements[0].find("pensez à les enregistrer") != std::string::npos);
        // The first run's journal: its own run, let go by the second.
        const fs::path ancien = fs::directory_iterator(ailleurs)->path();
        std::string octets;
        QVERIFY(plateforme::litFichier(ancien.string(), octets, 1 << 24));
        const TJournalLu lu = litJournal(octets);
        QVERIFY(lu.complet);
        QVERIFY(lu.ecarte);
        QCOMPARE(lu.courbes[0], premier);
        // Written again, then not: told again.
        fs::remove(journaux);
        acquiert();
        QCOMPARE(vue->avertissements.size(), std::size_t(1));
        fs::remove_all(journaux);
        f = std::fopen(journaux.c_str(), "wb");
        std::fclose(f);
        acquiert();
        QCOMPARE(vue->avertissements.size(), std::size_t(2));
        fs::remove(journaux);
        fs::remove_all(ailleurs);
    }

    // Measurements brought back keep their names, and a run added to them
    // continues their series as it would have after the runs that made
    // them: from the journal of two runs (ended, or the second cut short by
    // a crash) and from the text file they were saved in.
    void lesSeriesSuiventLesMesuresRestaurees_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("journal") << "journal";
        QTest::newRow("journal coupé") << "coupe";
        QTest::newRow("fichier texte") << "txt";
    }

    void lesSeriesSuiventLesMesuresRestaurees()
    {
        QFETCH(QString, source);
        const fs::path journaux = racineTest + "/data/Galvora/journal";
        const fs::path apresCrash = racineTest + "/crash/Galvora/journal";
        fs::remove_all(journaux);
        fs::remove_all(apresCrash.parent_path());
        fs::create_directories(apresCrash);
        const auto nomsDesCourbes = [this] {
            std::vector<std::string> n;
            for (int32_t i = 0; i < seance->mesures().nbVoiesMesurees(); ++i)
                n.push_back(seance->mesures().voiesMesurees()[std::size_t(i)].sEnteteVM);
            return n;
        };
        const std::vector<std::string> deux = {"u[0_M]a", "u[0_M]b"};
        ouvre();
        seance->controleur().ChangeDureeTotale("2 s");
        acquiert();
        seance->controleur().cocheAjouterCourbes(true);
        bool coupe = false;
        if (source == "coupe") {
            const double dt = seance->centrale()->dt0X;
            const int64_t avant = vue->pointsRecusTotal;
            vue->entreBlocs = [&, avant, dt] {
                // 1.5 s into the second run: what a kill would leave.
                if (!coupe && double(vue->pointsRecusTotal - avant) * dt > 1.5) {
                    coupe = true;
                    for (const auto& f : fs::directory_iterator(journaux))
                        fs::copy(f.path(), apresCrash / f.path().filename());
                }
            };
        }
        acquiert();
        vue->entreBlocs = nullptr;
        QCOMPARE(nomsDesCourbes(), deux);
        const QString fichier = QString::fromStdString(racineTest + "/home/Documents/deux.txt");
        if (source == "txt") {
            fs::create_directories(racineTest + "/home/Documents");
            TSourceTexte t;
            t.mesures = &seance->mesures();
            t.nomCentrale = QStringLiteral("SYSAM SP5");
            t.heureAcq = QDateTime::currentDateTime();
            QVERIFY(EnregistrerTXT(t, fichier));
        }
        cleanup();

        if (source != "coupe") {
            ouvre();
        } else {
            QVERIFY(coupe);
            // The next start, on the files the crash left.
            redemarreApresCrash();
            seance->detectionCentrales();
            seance->gardeCentrale(0);
            seance->activeCentrale(seance->centrales()[0].typecentrale);
            seance->setPhase(TPhaseSeance::ouverte);
        }
        if (source == "txt") {
            QVERIFY(seance->ouvreMesures(fichier.toStdString()));
        } else {
            vue->reponses = {TReponse::oui};
            QVERIFY(seance->proposeRecuperation());
        }
        QCOMPARE(nomsDesCourbes(), deux);
        QVERIFY(seance->controleur().peutAjouter);
        seance->controleur().cocheAjouterCourbes(true);
        acquiert();
        QCOMPARE(nomsDesCourbes(), (std::vector<std::string>{"u[0_M]a", "u[0_M]b", "u[0_M]c"}));
        // Without adding, a run starts a new series.
        seance->controleur().cocheAjouterCourbes(false);
        acquiert();
        QCOMPARE(nomsDesCourbes(), (std::vector<std::string>{"u[0_M]"}));
    }
};

int main(int argc, char* argv[])
{
    racineTest = testgv::prepareEnvironnement("seance");
    QCoreApplication application(argc, argv);
    // As the program does: driver waits keep the events flowing.
    plateforme::installePompeMessages([] { QCoreApplication::processEvents(); });
    TestSeance test;
    const int resultat = QTest::qExec(&test, argc, argv);
    plateforme::installePompeMessages(nullptr);
    fs::remove_all(racineTest);
    return resultat;
}

#include "test_seance.moc"
