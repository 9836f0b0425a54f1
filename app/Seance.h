#pragma once
// The lab session, without a window: the installed units found at start-up
// and the active one (owned here, with its presence poll), the measurements,
// every run from Start to its end (the single run's read loop and the
// permanent mode's frame loop, whose questions it answers), Stop, a new
// experiment, the decisions behind the closing questions, and whether the
// curves are saved. It owns the settings controller, which reports changes
// of the general state to it; it shows itself through TVueSeance, the
// settings panels through TVueReglages and the frames through TEcranTrames,
// given by the window (or by a test). Its timers are Qt's (QtCore only).
#include "app/ControleurReglages.h"
#include "app/EmplacementsGV.h"
#include "app/FabriqueCentrales.h"
#include "app/ReglagesGV.h"
#include "app/VueSeance.h"
#include "app/acquisition/BoucleTrames.h"
#include "export/DialoguesExport.h"
#include "export/TransfertRegressi.h"
#include "mesures/DossierJournaux.h"
#include "mesures/JournalAcquisition.h"
#include "mesures/ModeGeneral.h"
#include "mesures/TMesures.h"

#include <QDateTime>
#include <QTimer>
#include <array>
#include <memory>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class TCentrale;

// One installed unit found at start-up.
struct TCentraleInsPre {
    TCentraleDetenue Centrale1; // none once freed, or once it became the active unit
    std::string nom;
    std::string nomPetit;
    bool installee = false;
    bool presente = false;
    bool simulee = false; // one of Galvora's own simulators (app/CentralesSimulees.h)
    int32_t typecentrale = 0;
    std::string cheminDLL;
    int32_t h1 = 0, w1 = 0;
    int32_t posDansInfoInterface = 0;
};
using TArrayOfTCentraleInsPre = std::vector<TCentraleInsPre>;

// Where the session is in its life: being opened (nothing drawn yet), open,
// or given up (no unit chosen: the window closes without a question).
enum class TPhaseSeance { ouverture, ouverte, abandonnee };

// What the closing questions decided.
enum class TDecisionFermeture {
    fermer,  // the window closes
    rester,  // the user stays
    differee // a run ends first; the closing comes back after it
};

class TSeance : private TRapportReglages {
public:
    // Names of the unit types 1..5, long and short.
    static const char* const nomsCentrales[5];
    static const char* const nomsPetitsCentrales[5];

    TSeance(TVueSeance& vue, TVueReglages& vueReglages, gv::TFabriqueCentrales fabrique,
            const gv::TEmplacementsGV& emplacements);
    ~TSeance() override;
    TSeance(const TSeance&) = delete;
    TSeance& operator=(const TSeance&) = delete;

    // Where the session's files are; whether the user's data folder exists.
    const gv::TEmplacementsGV& emplacements() const { return emplacements_; }
    bool dossierDDAExiste() const { return dossierDDAExiste_; }

    // ---- Units ----------------------------------------------------------
    // Probes the SP5, the V6 and the CAMPUS libraries in turn, reporting
    // each on the view's memo.
    void detectionCentrales();
    const TArrayOfTCentraleInsPre& centrales() const { return centrales_; }
    const std::set<int>& typesCentrales() const { return typesCentrales_; }
    const std::set<int>& centralesConnectees() const { return centralesConnectees_; }
    int32_t nbCentralesGerees() const { return nbCentralesGerees_; }
    const std::array<std::string, 4>& cheminsDLLCentrales() const { return cheminsDLLCentrales_; }
    // The unit chosen among those found (its probe driver kept, the others
    // freed), or none: every probe freed.
    void gardeCentrale(std::size_t indice);
    void abandonneCentrales();
    // The driver of unit `type` built anew from its library.
    void recreeCentrale(int32_t type);
    // The unit chosen becomes the active one: initialised, its presence
    // read and shown, its time lists made, the unit and the panels at
    // their defaults. -1: none.
    void activeCentrale(int32_t type);
    TCentrale* centrale() const { return centrale_.get(); }
    bool centralePresente() const { return centralePresente_; }
    int32_t typeCentraleActive() const { return typeCentraleActive_; }
    // The presence poll's tick: the unit unplugged or plugged back.
    void tickPresence();
    // The unit stopped answering: the poll runs again.
    void relancePresence();

    // ---- The live values --------------------------------------------------
    void tickMesuresDirectes();
    // Held while the unit changes or the window asks to close.
    void suspendMesuresDirectes(bool suspendues) { mesuresDirectesSuspendues_ = suspendues; }
    bool mesuresDirectesSuspendues() const { return mesuresDirectesSuspendues_; }
    bool mesuresDirectesEnCours() const { return mesuresDirectesEnCours_; }
    void setMesuresDirectesEnCours(bool enCours) { mesuresDirectesEnCours_ = enCours; }

    // ---- The timers -------------------------------------------------------
    QTimer& timerPresence() { return timerPresence_; }
    QTimer& timerMesuresDirectes() { return timerMesuresDirectes_; }
    QTimer& timerFinMesures() { return timerFinMesures_; }

    // ---- The state --------------------------------------------------------
    TPhaseSeance phase() const { return phase_; }
    void setPhase(TPhaseSeance phase) { phase_ = phase; }
    const TModeGeneral& modeGeneral() const { return modeGeneral_; }
    // The controls' enabled states follow it; the view is told.
    void setModeGeneral(TModeGeneral mode);

    // ---- What the session holds --------------------------------------------
    TMesures& mesures() { return mesures_; }
    const TMesures& mesures() const { return mesures_; }
    // The names the curves of the run under way get once it ends (those of
    // the table and the exports), in the order of its signals.
    std::vector<std::string> nomsCourbesDuRun();
    TDrapeauxAcquisition& drapeaux() { return drapeaux_; }
    TEtatTrames& trames() { return trames_; }
    const TEtatTrames& trames() const { return trames_; }
    gv::TReglagesGV& reglages() { return reglages_; }
    const gv::TReglagesGV& reglages() const { return reglages_; }
    TControleurReglages& controleur() { return controleur_; }
    const TControleurReglages& controleur() const { return controleur_; }
    TEtatEnregistrement& etatEnregistrement() { return etatEnregistrement_; }
    const TEtatEnregistrement& etatEnregistrement() const { return etatEnregistrement_; }
    // The transfer to REGRESSI (made by the window once the settings are
    // read); it numbers the files handed over.
    TTransfertRegressi* transfertREG() const { return transfertREG_.get(); }
    void setTransfertREG(std::unique_ptr<TTransfertRegressi> transfert) { transfertREG_ = std::move(transfert); }
    // The temporary files to delete at exit, and those that could not be.
    std::vector<std::string>& aSupprimer() { return aSupprimer_; }
    std::vector<std::string>& aMemoriser() { return aMemoriser_; }

    // ---- A run ----------------------------------------------------------
    // The Start/Stop button: starts a run when none goes on (with a message
    // when no input is active), stops the single run (its points kept),
    // asks the permanent mode to end.
    void demarreOuArrete();
    int64_t ptFront() const { return ptFront_; }
    // The pre-trigger item chosen in the list (0 for none), read from the
    // panels and kept for the end of the run.
    int32_t lisIndexPretrigListe();
    void PrepareTV2();
    // The permanent mode starts (the frame loop says when): timers
    // stopped, "Acquisition en cours...", Stop offered, the toolbar
    // disabled, a new numbering of the REGRESSI hand-overs.
    void debutModePermanent();
    // The end of a run: the curves named and kept, the panels given back.
    void termineRun(bool permanent);
    // A run that failed: the state of an ended run, nothing reported.
    void apresDefaillance(bool permanent);
    // When the curves were acquired, as written in the exports.
    const QDateTime& heureAcq() const { return heureAcq_; }
    const std::string& sDateAcq0() const { return sDateAcq0_; }
    const std::string& sdateAcqX() const { return sdateAcqX_; }

    // ---- Saving and erasing ---------------------------------------------
    // Some curves are not saved yet.
    bool aEnregistrer() const { return enregistrerX_; }
    void setAEnregistrer(bool a) { enregistrerX_ = a; }
    // Before the measurements are erased (New, closing): when some are
    // unsaved, asks whether to save them. True when they may go (No, or Yes
    // and the file written); false when they must stay (Cancel, or no file
    // written).
    bool mesuresPeuventPartir();
    // The New button: stops a run, offers to save, then a new experiment.
    void nouvelleExperience();
    // A new experiment: curves cleared, default settings.
    void RAZ();
    // The closing questions, whatever asked to close; a transfer in
    // progress keeps the window, and the user is told why.
    TDecisionFermeture decisionFermeture();
    // Quit, once nothing delays it: the live values are held while the
    // window is asked to close (`fermeFenetre`, true when it closed), and
    // go on as before when the user stays.
    void quitte(const std::function<bool()>& fermeFenetre);
    // Quit: the permanent mode ends first, the closing follows it. True
    // when the window may be asked to close now.
    bool quitteOuDiffere();
    // A file holds the measurements now (saved as REGRESSI or text): their
    // journal no longer waits for a decision.
    void mesuresEnregistrees();
    // The office suite failed to take a transfer: its button stays off
    // until the next run ends or other measurements arrive, which may go
    // through where these did not.
    void transfertCalcEchoue();

    // ---- Measurements brought back ----------------------------------------
    // Where the runs' journals are kept.
    const TDossierJournaux& dossierJournaux() const { return dossierJournaux_; }
    // Once the window is up: the newest journal whose measurements were
    // never saved is offered back. "Oui" restores them (not saved), "Non"
    // sets the journal aside. True when measurements were restored.
    bool proposeRecuperation();
    // Measurements from elsewhere take the place of the current ones, as
    // after a run: the unit's time base follows theirs where it can, the
    // screen and the table show them, they count as not saved.
    void restaureMesures(const TBaseDeTemps& base, std::vector<TVoieMesuree> voies,
                         std::vector<std::vector<float>> courbes, const QDateTime& heure, bool enregistrees);
    // A REGRESSI or text file this program saved, opened: its measurements
    // replace the current ones once the user allowed it (as New asks). A
    // run going on ends first (its points kept) and the opening follows its
    // end. A file that is not one, cut short or unreadable changes nothing
    // and is reported. True when the measurements were opened.
    bool ouvreMesures(const std::string& chemin);

private:
    // The hosts of the single run's read loop and of the permanent mode's
    // frame loop.
    class THoteSeance;
    class THoteTramesSeance;
    // What the settings controller reports.
    void reglagesChanges(const TPanneaux& panneaux, const TActivations& activations,
                         const TDemandesEcran& ecran) override
    {
        vueReglages_.montre(panneaux, activations, ecran);
    }
    void modeGeneralDemande(TModeGeneral mode) override { setModeGeneral(mode); }
    void centraleMuette() override { relancePresence(); }
    bool sonde(int32_t type, const std::vector<std::string>& chemins, bool& connectee);
    void ecarteSimulationsSiCentraleReelle();
    void acquisitionSimple();
    void acquisitionPermanente();
    void lanceAcquisition();
    void libereCentrales();
    // New measurements: the office suite is offered them again.
    void rendTransfertCalc();
    std::vector<TDescriptionCourbe> descriptionsCourbes();
    // The run's journal opened (the previous one let go once the new one
    // holds what it kept), closed at the run's end.
    void ouvreJournal(bool permanent);
    void termineJournal();
    void marqueJournal(journal::TTypeEnregistrement marque);

    TVueSeance& vue_;
    TVueReglages& vueReglages_;
    gv::TFabriqueCentrales fabrique_;
    gv::TEmplacementsGV emplacements_;
    bool dossierDDAExiste_ = false;

    TMesures mesures_;
    TDrapeauxAcquisition drapeaux_;
    TEtatTrames trames_;
    TEtatEnregistrement etatEnregistrement_;
    gv::TReglagesGV reglages_;
    TModeGeneral modeGeneral_ = TModeGeneral::rienAcquis;
    TControleurReglages controleur_;
    TPhaseSeance phase_ = TPhaseSeance::ouverture;

    TArrayOfTCentraleInsPre centrales_;
    std::set<int> typesCentrales_;
    std::set<int> centralesConnectees_;
    int32_t nbCentralesGerees_ = 0;
    int32_t nbCentralesConnectees_ = 0;
    std::array<std::string, 4> cheminsDLLCentrales_ {};
    std::string cheminDLLCentrale_;
    TCentraleDetenue centrale_;
    bool centralePresente_ = false;
    int32_t typeCentraleActive_ = 0;

    QTimer timerPresence_;
    QTimer timerMesuresDirectes_;
    QTimer timerFinMesures_;
    bool mesuresDirectesEnCours_ = false;
    bool mesuresDirectesSuspendues_ = false;

    // The permanent mode's loop while it runs, so that Stop reaches it.
    TBoucleTrames* boucleTrames_ = nullptr;
    bool fermerApresAcquisition_ = false;
    std::string fichierApresAcquisition_; // opened once the run has ended
    bool centralePerdueMP_ = false; // the permanent mode ended with the unit gone
    bool ajouterLesCourbesX_ = false;
    int64_t ptFront_ = 0;
    int32_t idxPretrigListe_ = 0;
    QDateTime heureAcq_;
    std::string sDateAcq0_;
    std::string sdateAcqX_;
    // Duration above which the permanent mode keeps one frame, s.
    double LimDureeMDT_ = 10000000.0;
    bool enregistrerX_ = false;
    std::vector<std::string> aSupprimer_;
    // Declared after the lists it refers to, so that it goes first.
    std::unique_ptr<TTransfertRegressi> transfertREG_;
    std::vector<std::string> aMemoriser_;
    TDossierJournaux dossierJournaux_;
    // The journal of the measurements held (of the run going on, or of the
    // last one, or recovered); nullptr when none.
    std::unique_ptr<TJournalAcquisition> journal_;
    // The last run could not be journaled (0: it was), and whether the user
    // was told: once, until a journal is written again.
    int erreurJournal_ = 0;
    bool erreurJournalDite_ = false;
};
