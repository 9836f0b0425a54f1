#include "app/Seance.h"

#include "app/CentralesSimulees.h"

#include "model/TCentrale.h"
#include "model/UniteBaseChaines.h"
#include "export/LectureMesures.h"
#include "platform/Fichiers.h"
#include "platform/PompeMessages.h"

#include <QDate>
#include <QDir>
#include <QString>
#include <QTime>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>
#include <utility>

const char* const TSeance::nomsCentrales[5] = {"SYSAM SP5", "SYSAM V6", "SYSAM CAMPUS", "SIMULATION SP5", "AUDIO"};
const char* const TSeance::nomsPetitsCentrales[5] = {"Sysam SP5", "Sysam V6", "Sysam Campus", "Simulation SP5",
                                                     "Audio"};

namespace {

// Memo texts of the detection, per unit type 1..3.
struct TTextesDetection {
    const char* detection;
    const char* installee;
    const char* connectee;
    const char* nonConnectee;
    const char* nonInstallee;
};
const TTextesDetection textesDetection[3] = {
    {"Détection SYSAM SP5...", "Centrale SYSAM SP5 installée ", "Centrale SYSAM SP5 connectée ",
     "Centrale SYSAM SP5 non connectée ", "Centrale SYSAM SP5 non installée sur cet ordinateur"},
    {"Détection SYSAM V6...", "Centrale SYSAM V6 installée ", "Centrale SYSAM V6 connectée ",
     "Centrale SYSAM V6 non connectée ", "Centrale SYSAM V6 non installée sur cet ordinateur"},
    {"Détection SYSAM CAMPUS...", "Centrale SYSAM CAMPUS installée ", "Centrale CAMPUS connectée ",
     "Centrale CAMPUS non connectée ", "Centrale SYSAM CAMPUS non installée sur cet ordinateur"},
};

const char* const texteCentralePerdue =
    "Acquisition interrompue car probable débranchement\n\rde la centrale. Il est conseillé de vérifier le \n\r"
    "branchement et l'alimentation puis de recommencer.";

// Month abbreviations of the date texts written into the exports.
const char* const moisAbreges[12] = {"janv.", "févr.", "mars", "avr.", "mai", "juin",
                                      "juil.", "août", "sept.", "oct.", "nov.", "déc."};

// "dd mmm yy - hh'h 'nn'mn", then the seconds and "s" after `avantSecondes`
// (none: no seconds).
std::string texteDateAcq(const QDateTime& instant, const char* avantSecondes)
{
    const QDate d = instant.date();
    const QTime t = instant.time();
    QString s = QStringLiteral("%1 %2 %3 - %4h %5mn")
                    .arg(d.day(), 2, 10, QLatin1Char('0'))
                    .arg(QString::fromUtf8(moisAbreges[d.month() - 1]))
                    .arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                    .arg(t.hour(), 2, 10, QLatin1Char('0'))
                    .arg(t.minute(), 2, 10, QLatin1Char('0'));
    if (avantSecondes)
        s += QString::fromUtf8(avantSecondes) + QStringLiteral("%1s").arg(t.second());
    return s.toStdString();
}

} // namespace

// The read loop's host during a single run: the session keeps the progress
// and the end-of-measurements timer, the view draws.
class TSeance::THoteSeance : public THoteAcquisition {
public:
    explicit THoteSeance(TSeance& seance) : seance_(seance) {}

    void afficheMessage(const std::string& texte) override { seance_.vue_.afficheMessage(texte); }
    void premieresDonnees() override { seance_.timerFinMesures_.start(); }
    void pointsRecus(const TPointsRecus& recus, int64_t ptFront) override
    {
        seance_.ptFront_ = ptFront;
        seance_.vue_.pointsAcquis(recus, ptFront);
    }
    void traiteMessages() override
    {
        // The window went away during the run: the run ends too.
        if (!seance_.vue_.traiteMessages())
            seance_.drapeaux_.nouveauxParametres = true;
    }
    void afficheAttenteDeclenchement() override { seance_.vue_.montreAttenteDeclenchement(); }

private:
    TSeance& seance_;
};

// The frame loop's host during the permanent mode: the settings come from
// the controller and the session's settings, the state and the start and
// end of the mode from the session; the frames are drawn by the view's
// screen.
class TSeance::THoteTramesSeance : public THoteTrames {
public:
    THoteTramesSeance(TSeance& seance, TEcranTrames& ecran) : seance_(seance), ecran_(ecran) {}

    // --- The read loop ---
    void afficheMessage(const std::string& texte) override { seance_.vue_.afficheMessage(texte); }
    void premieresDonnees() override { ecran_.premieresDonneesTrame(); }
    void pointsRecus(const TPointsRecus& recus, int64_t ptFront) override
    {
        seance_.ptFront_ = ptFront;
        ecran_.pointsTrame(recus, ptFront);
    }
    void traiteMessages() override
    {
        // The window went away some other way than Quit: the mode ends.
        if (!seance_.vue_.traiteMessages()) {
            seance_.drapeaux_.stop = true;
            seance_.drapeaux_.nouveauxParametres = true;
        }
    }
    void afficheAttenteDeclenchement() override { seance_.vue_.montreAttenteDeclenchement(); }

    // --- The settings ---
    bool modePermanent() const override { return controleur().modePermanent; }
    // The unit reads a record within its persistence back once it is over.
    bool tramesRapides() const override { return seance_.centrale_->modeRecuperation == 1; }
    bool optionEffaceTrame() const override { return seance_.reglages_.optionEffaceTrame; }
    int32_t indexPretrig() const override
    {
        const int32_t index = seance_.lisIndexPretrigListe();
        return pretrigActif() ? index : 0;
    }
    bool pretrigActif() const override { return controleur().pretrigActif; }
    bool ajouterCoche() const override { return controleur().panneaux().ajouterCoche; }
    void appliqueChangement() override { controleur().appliqueEnAttente(); }
    void setModepermanent(bool mp) override { controleur().setModepermanent(mp); }

    // --- The state ---
    void setModeGeneral(TModeGeneral mode) override { seance_.setModeGeneral(mode); }
    void debutModePermanent() override { seance_.debutModePermanent(); }
    void trameProgrammee() override
    {
        seance_.ptFront_ = 0;
        controleur().retientBaseAccordee();
    }
    void SortieNormaleMP() override
    {
        seance_.termineRun(true);
        seance_.ptFront_ = 0;
    }
    void Quitter() override { seance_.vue_.fermeture(); }

private:
    TControleurReglages& controleur() const { return seance_.controleur_; }

    TSeance& seance_;
    TEcranTrames& ecran_;
};

TSeance::TSeance(TVueSeance& vue, TVueReglages& vueReglages, gv::TFabriqueCentrales fabrique,
                 const gv::TEmplacementsGV& emplacements)
    : vue_(vue)
    , vueReglages_(vueReglages)
    , fabrique_(fabrique ? std::move(fabrique) : gv::fabriqueDesPilotes())
    , emplacements_(emplacements)
    , controleur_(vueReglages, *this, mesures_, drapeaux_, modeGeneral_, reglages_)
    , dossierJournaux_(emplacements_.DDA + "/journal")
{
    dossierDDAExiste_ = QDir().mkpath(QString::fromStdString(emplacements_.DDA));
    timerPresence_.setInterval(1000);
    timerMesuresDirectes_.setInterval(300);
    QObject::connect(&timerPresence_, &QTimer::timeout, [this] { tickPresence(); });
    QObject::connect(&timerMesuresDirectes_, &QTimer::timeout, [this] { tickMesuresDirectes(); });
    QObject::connect(&timerFinMesures_, &QTimer::timeout, [this] {
        if (modeGeneral_ != TModeGeneral::acquisitionEnCours)
            return;
        timerFinMesures_.stop();
        vue_.afficheMessage("Mesures terminées, récupération des valeurs");
    });
}

TSeance::~TSeance()
{
    mesures_.journalise(nullptr);
    for (QTimer* timer : {&timerPresence_, &timerMesuresDirectes_, &timerFinMesures_})
        timer->stop();
    if (enAcquisition(modeGeneral_) && centrale_)
        centrale_->arreteAcq();
    controleur_.setCentrale(nullptr);
    libereCentrales();
    centrale_.reset();
}

// ---- Units ---------------------------------------------------------------------------

void TSeance::libereCentrales()
{
    centrales_.clear();
}

// One probe: the driver is built with each library path in turn until one
// loads. The record stays only when the library loaded.
bool TSeance::sonde(int32_t type, const std::vector<std::string>& chemins, bool& connectee)
{
    connectee = false;
    TCentraleInsPre record;
    record.typecentrale = type;
    ++nbCentralesGerees_;
    for (const std::string& chemin : chemins) {
        // A library that is missing or does not load at this place (its
        // driver raises) is looked for at the next one.
        try {
            if (!record.Centrale1)
                record.Centrale1 = fabrique_(type, chemin);
            else
                record.Centrale1->Create(chemin, 1);
        } catch (const std::exception&) {
            if (record.Centrale1)
                record.Centrale1->marqueNonInstallee();
            plateforme::traiteMessages();
            continue;
        }
        plateforme::traiteMessages();
        if (!record.Centrale1 || record.Centrale1->CentraleInstallee) {
            record.cheminDLL = chemin;
            break;
        }
    }
    if (!record.Centrale1 || !record.Centrale1->CentraleInstallee) {
        record.Centrale1.reset();
        --nbCentralesGerees_;
        return false;
    }
    cheminsDLLCentrales_[std::size_t(type - 1)] = record.cheminDLL;
    gv::nommeSiSimulee(*record.Centrale1, type, record.cheminDLL, emplacements_);
    record.simulee = record.Centrale1->nomCentrale == gv::nomCentraleSimulee(type);
    record.nom = record.simulee ? gv::nomCentraleSimulee(type) : nomsCentrales[type - 1];
    record.nomPetit = record.simulee ? "Simulation " + record.nom.substr(record.nom.find(' ') + 1)
                                     : std::string(nomsPetitsCentrales[type - 1]);
    record.installee = true;
    record.presente = record.Centrale1->Presente();
    plateforme::traiteMessages();
    if (record.presente) {
        ++nbCentralesConnectees_;
        record.Centrale1->RecupereCalibration();
    }
    connectee = record.presente;
    centrales_.push_back(std::move(record));
    return true;
}

void TSeance::detectionCentrales()
{
    nbCentralesGerees_ = 0;
    nbCentralesConnectees_ = 0;
    libereCentrales();
    centralesConnectees_.clear();
    typesCentrales_.clear();
    for (int32_t type = kSysamSP5; type <= kSysamCampus; ++type) {
        const TTextesDetection& t = textesDetection[type - 1];
        vue_.messageTitre(t.detection);
        bool installee = false;
        bool connectee = false;
        switch (type) {
        case kSysamSP5:
            installee = sonde(type, gv::cheminsSP5(emplacements_), connectee);
            break;
        case kSysamV6:
            installee = sonde(type, gv::cheminsV6(emplacements_), connectee);
            break;
        default:
            // The CAMPUS library is not even tried without FTDI's library.
            if (gv::bibliothequeFTDIPresente(emplacements_))
                installee = sonde(type, gv::cheminsCampus(emplacements_), connectee);
            break;
        }
        if (installee && centrales_.back().simulee) {
            // Never taken for the unit it stands in for.
            typesCentrales_.insert(type);
            const std::string nom = "Centrale " + centrales_.back().nom;
            vue_.messageTitre(nom + " installée ");
            vue_.messageTitre(nom + (connectee ? " connectée " : " non connectée "));
        } else if (installee) {
            typesCentrales_.insert(type);
            vue_.messageTitre(t.installee);
            vue_.messageTitre(connectee ? t.connectee : t.nonConnectee);
        } else {
            vue_.messageTitre(t.nonInstallee);
        }
        if (connectee)
            centralesConnectees_.insert(type);
        vue_.messageTitre(std::string());
        plateforme::traiteMessages();
    }
    ecarteSimulationsSiCentraleReelle();
}

void TSeance::ecarteSimulationsSiCentraleReelle()
{
    // A real unit plugged in is what the user works with: the simulations
    // installed with Galvora would only add a choice at every start.
    const bool reelleConnectee = std::any_of(centrales_.begin(), centrales_.end(), [](const TCentraleInsPre& c) {
        return !c.simulee && c.presente;
    });
    if (!reelleConnectee)
        return;
    for (auto it = centrales_.begin(); it != centrales_.end();) {
        if (!it->simulee) {
            ++it;
            continue;
        }
        vue_.messageTitre(it->nom + " non proposée : une centrale réelle est connectée");
        const int32_t type = it->typecentrale;
        typesCentrales_.erase(type);
        cheminsDLLCentrales_[std::size_t(type - 1)].clear();
        if (it->presente) {
            centralesConnectees_.erase(type);
            --nbCentralesConnectees_;
        }
        --nbCentralesGerees_;
        it->Centrale1.reset();
        it = centrales_.erase(it);
    }
}

void TSeance::gardeCentrale(std::size_t indice)
{
    if (indice < centrales_.size() && centrales_[indice].Centrale1)
        centrale_ = std::move(centrales_[indice].Centrale1);
}

void TSeance::abandonneCentrales()
{
    // No unit chosen: the window only lets the user quit, without questions.
    nbCentralesGerees_ = 0;
    phase_ = TPhaseSeance::abandonnee;
    centrales_.clear();
}

void TSeance::recreeCentrale(int32_t type)
{
    // The panels never read a freed unit (the window detached its screen).
    controleur_.setCentrale(nullptr);
    centrale_.reset();
    plateforme::dorsEnTraitantMessages(100);
    cheminDLLCentrale_ = cheminsDLLCentrales_[std::size_t(type - 1)];
    centrale_ = fabrique_(type, cheminDLLCentrale_);
    if (centrale_)
        gv::nommeSiSimulee(*centrale_, type, cheminDLLCentrale_, emplacements_);
    controleur_.setCentrale(centrale_.get());
}

void TSeance::activeCentrale(int32_t type)
{
    controleur_.setCentrale(type < 0 ? nullptr : centrale_.get());
    // No measured curve, none to add: they belong to the other unit.
    mesures_.gardeCourbes(0);
    ajouterLesCourbesX_ = false;
    if (type < 0)
        return;
    timerPresence_.stop();
    timerMesuresDirectes_.stop();
    plateforme::traiteMessages();
    typeCentraleActive_ = type;
    if (centrale_ && centrales_.size() > 0) {
        // The probe drivers of the other units are no longer needed.
        libereCentrales();
        cheminDLLCentrale_ = cheminsDLLCentrales_[std::size_t(type - 1)];
    }
    if (!centrale_)
        return;
    TCentrale& c = *centrale_;
    vue_.textePresence("Initialisation de la centrale " + c.nomCentrale + "...", true);
    c.devientActive();
    centralePresente_ = c.Presente();
    if (centralePresente_) {
        c.repondALActivation();
        vue_.textePresence("Centrale " + c.nomCentrale + " connectée", false);
        controleur_.reglagesDefautMI();
    } else {
        vue_.textePresence("Centrale " + c.nomCentrale + " non connectée", false);
    }
    controleur_.prepareCBTemporels();
    c.Reset();
    controleur_.reglagesDefautMI();
    // The measurement cursors span the unit's duration.
    mesures_.curseursAuxBornes(controleur_.baseDeTemps().duree);
}

void TSeance::tickPresence()
{
    if (!centrale_ || centrale_->NbProcessus != 0)
        return;
    TCentrale& c = *centrale_;
    if (c.Presente()) {
        if (!centralePresente_) {
            // Plugged back: its calibration may be another unit's.
            c.RecupereCalibration();
            c.MAJCalibrage();
            vue_.afficheMessage(std::string());
            c.prepareTousPRX(true);
            vue_.titreCentraleRevenue();
        }
        vue_.textePresence("Centrale " + c.nomCentrale + " connectée", false);
        vue_.titreUnitePresente(true);
        centralePresente_ = true;
    } else {
        if (centralePresente_) {
            c.MAJCalibrage();
            vue_.titreCaracteristiques();
        }
        centralePresente_ = false;
        vue_.textePresence("Centrale " + c.nomCentrale + " non connectée", false);
        vue_.titreUnitePresente(false);
    }
}

void TSeance::relancePresence()
{
    if (!timerPresence_.isActive())
        timerPresence_.start();
}

void TSeance::tickMesuresDirectes()
{
    if (!mesuresDirectesSuspendues_)
        controleur_.TimerAcqDirTimer();
}

void TSeance::setModeGeneral(TModeGeneral mode)
{
    modeGeneral_ = mode;
    controleur_.suitEtat();
    vue_.modeGeneralChange(mode);
}

// ---- A run ---------------------------------------------------------------------------

void TSeance::demarreOuArrete()
{
    switch (modeGeneral_) {
    case TModeGeneral::rienAcquis:
    case TModeGeneral::reglageModifie:
    case TModeGeneral::acquisitionFinie:
    case TModeGeneral::permanentArrete:
        mesuresDirectesEnCours_ = false;
        timerMesuresDirectes_.stop();
        if (!centrale_)
            return;
        if (centrale_->nbVoiesActivesX == 0) {
            // Nothing starts; the live values stay stopped.
            vueReglages_.information("Aucune entrée analogique n'est active. \n\rActivez au moins une entrée !");
        } else {
            drapeaux_.stop = false;
            lanceAcquisition();
        }
        break;
    case TModeGeneral::acquisitionEnCours:
        drapeaux_.typeSortieMP = TTypeSortieMP::arretUtilisateur;
        if (centrale_)
            centrale_->arreteAcq();
        setModeGeneral(TModeGeneral::acquisitionFinie);
        break;
    case TModeGeneral::permanentEnCours:
        if (boucleTrames_)
            boucleTrames_->arrete();
        break;
    default:
        // Measurement panel and transfers: nothing.
        break;
    }
}

void TSeance::lanceAcquisition()
{
    TCentrale& c = *centrale_;
    if (c.Presente()) {
        // The run works with what the unit grants as it starts.
        controleur_.retientBaseAccordee();
        if (controleur_.modePermanent)
            acquisitionPermanente();
        else
            acquisitionSimple();
        controleur_.premiereAcq = false;
        // The window was closed during the run: the closing goes on now.
        if (std::exchange(fermerApresAcquisition_, false)) {
            fichierApresAcquisition_.clear();
            vue_.fermeture();
        } else if (!fichierApresAcquisition_.empty()) {
            ouvreMesures(std::exchange(fichierApresAcquisition_, std::string()));
        }
        return;
    }
    // The live values stay stopped, their boxes empty; the presence poll
    // shows the disconnection at once and goes on watching for the unit.
    for (int v = 0; v < 8; ++v)
        vueReglages_.montreValeur(v, std::string());
    tickPresence();
    relancePresence();
    vue_.afficheMessage("La centrale n'a pas été trouvée");
    const bool alimentee = c.typeCentrale == kSysamSP5 || c.typeCentrale == kSysamCampus;
    vue_.message("La centrale " + c.nomCentrale + " n'a pas été trouvée: vérifiez si\n\r" +
                 "elle est connectée à un port USB de l'ordinateur" +
                 (alimentee ? "\n\r et si elle est alimentée." : "."));
}

void TSeance::acquisitionSimple()
{
    timerPresence_.stop();
    timerMesuresDirectes_.stop();
    TCentrale& c = *centrale_;
    try {
        vue_.afficheMessage("Acquisition en cours...");
        setModeGeneral(TModeGeneral::acquisitionEnCours);
        vueReglages_.demandeEcran(TActionEcran::zoomsDesactives);
        ajouterLesCourbesX_ = c.memesParametresTemporels() && controleur_.panneaux().ajouterCoche;
        PrepareTV2();
        ptFront_ = 0;
        vue_.debutAcquisition();
        c.Reset();
        c.regleBlocsFifo(controleur_.baseDeTemps(), false);
        c.prepareTousPRX(true);
        controleur_.retientBaseAccordee();
        vue_.marquePretrig();
        const bool declenche = c.modeDecl == kDeclSeuil || c.modeDecl == kDeclExterne;
        lisIndexPretrigListe();
        c.retientPretrig(controleur_.pretrigActif ? idxPretrigListe_ : 0);
        ouvreJournal(false);
        if (declenche)
            vue_.afficheMessage("Attente du déclenchement...");
        vue_.boutonDemarrerArreter(true);
        c.TailleTransfertFifo(c.NbPtsFifo);
        c.ViderFifo();
        timerFinMesures_.setInterval(intervalleFinMesures(controleur_.baseDeTemps().duree, c.idxPretrig));

        THoteSeance hote(*this);
        TBoucleAcquisition boucle(c, controleur_.baseDeTemps(), mesures_, drapeaux_, modeGeneral_, hote);
        drapeaux_.typeSortieMP = TTypeSortieMP::aucune;
        boucle.acquisitionSimple(mesures_.nbVoiesMesurees());
        const bool centralePerdue = drapeaux_.typeSortieMP == TTypeSortieMP::centralePerdue;
        termineRun(false);
        if (centralePerdue)
            timerPresence_.start();
    } catch (...) {
        apresDefaillance(false);
    }
}

void TSeance::acquisitionPermanente()
{
    trames_.LimDureeMDT = LimDureeMDT_;
    centralePerdueMP_ = false;
    TEcranTrames& ecran = vue_.ecranTrames();
    THoteTramesSeance hote(*this, ecran);
    TBoucleTrames boucle(*centrale_, controleur_.baseDeTemps(), mesures_, drapeaux_, modeGeneral_, trames_,
                         ajouterLesCourbesX_, hote, ecran);
    try {
        boucleTrames_ = &boucle;
        boucle.Acquisition();
        boucleTrames_ = nullptr;
        if (centralePerdueMP_)
            timerPresence_.start();
    } catch (...) {
        apresDefaillance(true);
    }
}

void TSeance::debutModePermanent()
{
    timerPresence_.stop();
    timerMesuresDirectes_.stop();
    vue_.afficheMessage("Acquisition en cours...");
    vue_.boutonDemarrerArreter(true);
    setModeGeneral(TModeGeneral::permanentEnCours);
    // The frames' series are new measurements: the next REGRESSI
    // hand-over starts a new numbering.
    if (transfertREG_)
        transfertREG_->numFichierTR = -1;
    ouvreJournal(true);
}

int32_t TSeance::lisIndexPretrigListe()
{
    idxPretrigListe_ = std::max(controleur_.panneaux().indexPretrig, 0);
    return idxPretrigListe_;
}

void TSeance::PrepareTV2()
{
    if (!centrale_)
        return;
    mesures_.PrepareTV2(centrale_->nbVoiesSignaux, controleur_.baseDeTemps().nbPts, ajouterLesCourbesX_);
}

void TSeance::apresDefaillance(bool permanent)
{
    // Not reported; the window is given back in the state of an ended run.
    boucleTrames_ = nullptr;
    timerFinMesures_.stop();
    rendTransfertCalc();
    if (permanent) {
        if (modeGeneral_ == TModeGeneral::permanentEnCours)
            setModeGeneral(TModeGeneral::permanentArrete);
        controleur_.suitEtat();
        vueReglages_.demandeEcran(TActionEcran::tableauPerime);
    } else {
        if (modeGeneral_ == TModeGeneral::acquisitionEnCours)
            setModeGeneral(TModeGeneral::acquisitionFinie);
        controleur_.rendPanneaux();
    }
    termineJournal();
    vue_.apresDefaillanceEcran(permanent);
    vue_.boutonDemarrerArreter(false);
    timerPresence_.start();
    timerMesuresDirectes_.stop();
}

std::vector<TDescriptionCourbe> TSeance::descriptionsCourbes()
{
    TCentrale& c = *centrale_;
    std::vector<TDescriptionCourbe> descriptions;
    descriptions.reserve(std::size_t(std::max(c.nbVoiesSignaux, 0)));
    for (int i = 0; i < c.nbVoiesSignaux; ++i) {
        // Named after the input, not after the signal's rank: with inputs 1
        // and 4 active the second curve is input 4's.
        const int v = c.VoiesActivesSignaux[std::size_t(i)];
        TDescriptionCourbe d;
        d.sEnteteVM = c.getCapVM(v);
        const int canal = c.nbCanaux_ > 0 ? v % c.nbCanaux_ : v;
        d.ModeDiffVM = canal >= 0 && canal < int(c.canauxDiff.size()) && c.canauxDiff[std::size_t(canal)];
        d.capCommRegvoie1VM = c.getCapEA(v);
        // The second input of a differential pair is the channel's other one.
        d.capCommRegvoie2VM = d.ModeDiffVM ? c.getCapEA(v + c.nbCanaux_) : std::string();
        d.calVM = v < int(c.VoiesX.size()) ? c.VoiesX[std::size_t(v)].idxCalibreUt : 0;
        d.clVM = v >= 0 && v < 8 ? static_cast<TColor>(reglages_.clsVX[std::size_t(v)]) : 0;
        descriptions.push_back(std::move(d));
    }
    return descriptions;
}

std::vector<std::string> TSeance::nomsCourbesDuRun()
{
    if (!centrale_)
        return {};
    const std::vector<TDescriptionCourbe> descriptions = descriptionsCourbes();
    std::vector<std::string> noms = mesures_.nomsDuRun(descriptions, ajouterLesCourbesX_);
    noms.erase(noms.begin(), noms.end() - std::ptrdiff_t(std::min(noms.size(), descriptions.size())));
    return noms;
}

// The end of a single run, or of the permanent mode (which differs in its
// state, the display unit of its curves, its date text and the controls it
// gives back, and leaves the redrawing to the frame loop).
void TSeance::termineRun(bool permanent)
{
    TCentrale& c = *centrale_;
    const TModeGeneral fin = permanent ? TModeGeneral::permanentArrete : TModeGeneral::acquisitionFinie;
    setModeGeneral(fin);
    timerFinMesures_.stop();
    c.getNbPtsPretrig();
    controleur_.retientBaseAccordee();
    vue_.finRunAvantCourbes(controleur_.baseDeTemps().pretrig.nbPts > 2);
    c.acquisitionTerminee();
    vue_.boutonDemarrerArreter(false);

    const std::vector<TDescriptionCourbe> descriptions = descriptionsCourbes();
    const int total = mesures_.finAcquisition(controleur_.baseDeTemps(), descriptions, ajouterLesCourbesX_);
    termineJournal();

    vue_.afficheMessage(total == 1 ? std::string(" 1 série acquise") : std::to_string(total) + " séries acquises");

    setModeGeneral(fin);
    vue_.finRunEcran(permanent);
    rendTransfertCalc();
    controleur_.prepareCBAjouterCourbes();
    c.retientPretrig(idxPretrigListe_);

    if (!permanent)
        controleur_.rendPanneaux();
    vueReglages_.demandeEcran(TActionEcran::tableauPerime);
    enregistrerX_ = true;
    if (permanent || !mesuresDirectesSuspendues_)
        timerMesuresDirectes_.start();
    mesuresDirectesEnCours_ = true;

    heureAcq_ = QDateTime::currentDateTime();
    sDateAcq0_ = texteDateAcq(heureAcq_, nullptr);
    sdateAcqX_ = texteDateAcq(heureAcq_, permanent ? "" : " ");

    if (drapeaux_.typeSortieMP == TTypeSortieMP::centralePerdue) {
        centralePerdueMP_ = true;
        vue_.avertissement(texteCentralePerdue);
        drapeaux_.typeSortieMP = TTypeSortieMP::aucune;
    }
}

// ---- Saving and erasing --------------------------------------------------------------

bool TSeance::mesuresPeuventPartir()
{
    if (!enregistrerX_)
        return true;
    const TVueSeance::TReponse reponse = vue_.question("Désirez-vous enregistrer les mesures ?", true);
    if (reponse == TVueSeance::TReponse::non)
        return true;
    // "Oui" protects them only once the file is written: a dialog
    // cancelled, a save refused or a write that failed keeps them here.
    return reponse == TVueSeance::TReponse::oui && vue_.enregistreMesures();
}

void TSeance::nouvelleExperience()
{
    if (enAcquisition(modeGeneral_))
        demarreOuArrete();
    if (!mesuresPeuventPartir())
        return;
    RAZ();
}

void TSeance::RAZ()
{
    // The user decided: the measurements go (saved, or not wanted).
    marqueJournal(journal::TTypeEnregistrement::ecarte);
    journal_.reset();
    setModeGeneral(TModeGeneral::rienAcquis);
    controleur_.setModepermanent(false);
    controleur_.reglagesDefautMI();
    mesures_.curseursAuxBornes(controleur_.baseDeTemps().duree);
    vue_.razEcran(TVueSeance::TEtapeRaz::tableauEtCurseurs);
    if (centrale_)
        centrale_->setModeDeclenchement(kDeclImmediat, true);
    controleur_.retientBaseAccordee();
    ajouterLesCourbesX_ = false;
    mesures_.videPourNouvelleExperience(centrale_ ? controleur_.baseDeTemps().duree : mesures_.tFin);
    PrepareTV2();
    controleur_.prepareComposants();
    controleur_.peutAjouter = false;
    controleur_.afficheParametresT();
    vue_.razEcran(TVueSeance::TEtapeRaz::ecranVide);
    controleur_.razPanneaux();
    vue_.razEcran(TVueSeance::TEtapeRaz::zooms);
    enregistrerX_ = false;
}

bool TSeance::quitteOuDiffere()
{
    drapeaux_.nouveauxParametres = true;
    if (modeGeneral_ == TModeGeneral::permanentEnCours) {
        // The frame loop ends the mode normally (records filled), then
        // closes the window, which asks its questions then.
        drapeaux_.typeSortieMP = TTypeSortieMP::quitter;
        if (centrale_)
            centrale_->interromptLecture();
        return false;
    }
    return true;
}

TDecisionFermeture TSeance::decisionFermeture()
{
    if (phase_ == TPhaseSeance::abandonnee)
        return TDecisionFermeture::fermer;
    if (modeGeneral_ == TModeGeneral::transfertExcel) {
        vue_.avertissement("Transfert vers Excel en cours; impossible de quitter: attendez la fin du transfert !");
        return TDecisionFermeture::rester;
    }
    if (modeGeneral_ == TModeGeneral::transfertCalc) {
        vue_.avertissement(
            "Transfert vers OpenOffice.Org Calc en cours; impossible de quitter: attendez la fin du transfert !");
        return TDecisionFermeture::rester;
    }
    if (modeGeneral_ == TModeGeneral::permanentEnCours) {
        // As Quit does: the questions come once the mode has ended.
        quitteOuDiffere();
        return TDecisionFermeture::differee;
    }
    if (modeGeneral_ == TModeGeneral::acquisitionEnCours) {
        // The run writes the curves between window messages: it ends first,
        // as Stop ends it (the points received are kept), and the closing
        // that follows its end asks the questions.
        fermerApresAcquisition_ = true;
        demarreOuArrete();
        return TDecisionFermeture::differee;
    }
    if (vue_.question("Désirez-vous vraiment quitter \"Galvora\" ?", false) != TVueSeance::TReponse::oui) {
        drapeaux_.typeSortieMP = TTypeSortieMP::arretUtilisateur;
        return TDecisionFermeture::rester;
    }
    if (enregistrerX_) {
        if (!mesuresPeuventPartir())
            return TDecisionFermeture::rester;
        RAZ();
        return TDecisionFermeture::fermer;
    }
    drapeaux_.typeSortieMP = TTypeSortieMP::arretUtilisateur;
    return TDecisionFermeture::fermer;
}

void TSeance::quitte(const std::function<bool()>& fermeFenetre)
{
    const bool mesuresDirectes = timerMesuresDirectes_.isActive();
    suspendMesuresDirectes(true);
    timerMesuresDirectes_.stop();
    if (fermeFenetre())
        return;
    // The user stays: the live values go on as before.
    suspendMesuresDirectes(false);
    if (mesuresDirectes)
        timerMesuresDirectes_.start();
}

void TSeance::mesuresEnregistrees()
{
    marqueJournal(journal::TTypeEnregistrement::enregistre);
}

void TSeance::transfertCalcEchoue()
{
    controleur_.environnement.transfertCalcPossible = false;
    controleur_.suitEtat();
}

void TSeance::rendTransfertCalc()
{
    controleur_.environnement.transfertCalcPossible = true;
}

// ---- The runs' journal ----------------------------------------------------------------

namespace {

// Told once after the run: the run itself is whole, only its protection
// against a crash is missing.
std::string texteJournalImpossible(int erreur, const std::string& dossier)
{
    const char* cause = erreur == ENOSPC || erreur == EFBIG || erreur == EDQUOT
        ? "le disque est plein"
        : erreur == EACCES || erreur == EPERM || erreur == EROFS ? "le dossier ne peut pas être modifié"
                                                                 : "le disque l'a refusé";
    return std::string("Le journal de l'acquisition n'a pas pu être écrit dans \"") + dossier + "\" (" + cause +
           ").\n\rLes mesures sont bien là, mais en cas d'arrêt brutal du programme ou de l'ordinateur, elles ne "
           "pourraient pas être récupérées : pensez à les enregistrer.";
}

std::string dateISO(const QDateTime& instant)
{
    return instant.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
}

} // namespace

void TSeance::ouvreJournal(bool permanent)
{
    mesures_.journalise(nullptr);
    if (!centrale_)
        return;
    TCentrale& c = *centrale_;
    TDescriptionRun d;
    d.date = dateISO(QDateTime::currentDateTime());
    d.nomCentrale = c.nomCentrale;
    d.numeroSerie = c.numeroSerie;
    d.permanent = permanent;
    d.ajouter = permanent ? c.memesParametresTemporels() && controleur_.panneaux().ajouterCoche : ajouterLesCourbesX_;
    d.base = controleur_.baseDeTemps();
    d.modeDecl = c.modeDecl;
    d.seuil = c.USeuilDecl;
    d.montant = c.sensDeclSeuil == 0;
    d.voieSynchro = c.voieSynchro;
    d.idxPretrig = c.idxPretrig;
    d.voies.assign(c.VoiesActivesSignaux.begin(),
                   c.VoiesActivesSignaux.begin() + std::min<std::ptrdiff_t>(std::max(c.nbVoiesSignaux, 0),
                                                                           std::ptrdiff_t(c.VoiesActivesSignaux.size())));
    const std::vector<TDescriptionCourbe> descriptions = descriptionsCourbes();
    const std::vector<std::string> noms = mesures_.nomsDuRun(descriptions, d.ajouter);
    const std::size_t gardees = noms.size() - std::min(noms.size(), descriptions.size());
    d.nomsGardees.assign(noms.begin(), noms.begin() + std::ptrdiff_t(gardees));
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        TVoieMesuree vm;
        vm.sEnteteVM = gardees + i < noms.size() ? noms[gardees + i] : descriptions[i].sEnteteVM;
        vm.ModeDiffVM = descriptions[i].ModeDiffVM;
        vm.capCommRegvoie1VM = descriptions[i].capCommRegvoie1VM;
        vm.capCommRegvoie2VM = descriptions[i].capCommRegvoie2VM;
        vm.calVM = descriptions[i].calVM;
        vm.clVM = descriptions[i].clVM;
        d.courbes.push_back(std::move(vm));
    }
    // Without a journal the run goes on all the same; the user is told at
    // its end.
    const std::string chemin = dossierJournaux_.nouveauChemin(d.date);
    auto nouveau = std::make_unique<TJournalAcquisition>();
    erreurJournal_ = chemin.empty() ? EACCES : nouveau->ouvre(chemin, d, mesures_);
    if (erreurJournal_ != 0) {
        if (!chemin.empty())
            plateforme::supprimeFichier(chemin);
        nouveau.reset();
    }
    // The previous journal's measurements are either in the new one (the
    // curves kept) or replaced by the user's new run. Without a new one,
    // curves kept stay offered from the previous one after a crash; its end
    // is not this run's to write either way.
    if (nouveau || !d.ajouter)
        marqueJournal(journal::TTypeEnregistrement::ecarte);
    journal_ = std::move(nouveau);
    if (!journal_)
        return;
    mesures_.journalise(journal_.get());
    dossierJournaux_.limite();
}

void TSeance::termineJournal()
{
    mesures_.journalise(nullptr);
    if (journal_) {
        journal_->termine(mesures_);
        if (journal_->erreur() != 0)
            erreurJournal_ = journal_->erreur();
    }
    if (erreurJournal_ == 0) {
        erreurJournalDite_ = false;
        return;
    }
    if (erreurJournalDite_)
        return;
    erreurJournalDite_ = true;
    vue_.avertissement(texteJournalImpossible(erreurJournal_, dossierJournaux_.dossier()));
}

void TSeance::marqueJournal(journal::TTypeEnregistrement marque)
{
    if (!journal_)
        return;
    // Saved stays saved: a later letting go changes nothing.
    if (marque == journal::TTypeEnregistrement::ecarte && journal_->marqueEnregistre())
        return;
    journal_->marque(marque);
}

bool TSeance::proposeRecuperation()
{
    std::optional<TJournalTrouve> trouve = dossierJournaux_.dernierEnAttente();
    if (!trouve)
        return false;
    TJournalLu& lu = trouve->contenu;
    const QDateTime debut = QDateTime::fromString(QString::fromStdString(lu.description.date), Qt::ISODate);
    const int64_t n = lu.courbes.empty() ? 0 : int64_t(lu.courbes.back().size());
    const std::string date = debut.isValid()
        ? debut.toString(QStringLiteral("dd/MM/yyyy à HH:mm:ss")).toStdString()
        : lu.description.date;
    const std::string question = "Les mesures de l'acquisition du " + date + " n'ont pas été enregistrées (" +
                                 std::to_string(n) + " points). Voulez-vous les récupérer ?";
    if (vue_.question(question, false) != TVueSeance::TReponse::oui) {
        // Kept aside until the user deletes it; never offered again.
        dossierJournaux_.metDeCote(trouve->chemin);
        return false;
    }
    // Dated as a run is, by its end: the last point kept.
    const QDateTime fin = debut.isValid() ? debut.addMSecs(std::llround(lu.base.duree * 1000))
                                          : QDateTime::currentDateTime();
    restaureMesures(lu.base, std::move(lu.voies), std::move(lu.courbes), fin, false);
    // Its measurements are the ones held now: saving them marks it.
    auto repris = std::make_unique<TJournalAcquisition>();
    if (repris->reprend(trouve->chemin) == 0)
        journal_ = std::move(repris);
    return true;
}

void TSeance::restaureMesures(const TBaseDeTemps& base, std::vector<TVoieMesuree> voies,
                              std::vector<std::vector<float>> courbes, const QDateTime& heure, bool enregistrees)
{
    marqueJournal(journal::TTypeEnregistrement::ecarte);
    journal_.reset();
    // The unit's time base follows the measurements', so that the screen's
    // axes and the panels show theirs.
    if (centrale_ && base.duree > 0 && base.nbPtsAff > 0) {
        centrale_->regleBaseDeTemps({base.duree, base.nbPtsAff, false});
        controleur_.retientBaseAccordee();
        controleur_.afficheParametresT();
    }
    if (centrale_) {
        // As after the runs that made them: a run of the same timing may
        // add its curves to them; one of another timing may not.
        const TBaseDeTemps& accordee = controleur_.baseDeTemps();
        const bool memeBase = std::llround(accordee.dt * 1e9) == std::llround(base.dt * 1e9) &&
                              accordee.nbPtsAff == base.nbPtsAff;
        centrale_->memoriseParametresTemporels();
        if (!memeBase)
            centrale_->acqPerPrec = {};
        centrale_->acquisitionFaite = memeBase;
    }
    for (std::size_t c = 0; c < voies.size() && c < courbes.size(); ++c) {
        TVoieMesuree& vm = voies[c];
        // A file does not say its calibre: the narrowest of the unit's that
        // holds the curve gives it its axis.
        if (vm.calVM < 0 && centrale_) {
            float extreme = 0;
            for (const float u : courbes[c])
                extreme = std::max(extreme, std::fabs(u));
            vm.calVM = 0;
            const auto& calibres = centrale_->calibresEAStandard;
            for (std::size_t k = 0; k < calibres.size() && int(k) < std::max(centrale_->nbCalEAGV, 1); ++k)
                if (calibres[k] > 0 && calibres[k] >= extreme &&
                    calibres[k] < calibres[std::size_t(vm.calVM)])
                    vm.calVM = int32_t(k);
        }
        // Nor always its colours: those of the inputs in order.
        if (vm.clVM == 0)
            vm.clVM = static_cast<TColor>(reglages_.clsVX[c % reglages_.clsVX.size()]);
    }
    mesures_.restaure(base, std::move(voies), std::move(courbes));
    heureAcq_ = heure;
    sDateAcq0_ = texteDateAcq(heureAcq_, nullptr);
    sdateAcqX_ = texteDateAcq(heureAcq_, " ");
    ajouterLesCourbesX_ = false;
    rendTransfertCalc();
    setModeGeneral(TModeGeneral::acquisitionFinie);
    vue_.finRunEcran(false);
    controleur_.prepareCBAjouterCourbes();
    controleur_.rendPanneaux();
    enregistrerX_ = !enregistrees;
    const int total = mesures_.nbVoiesMesurees();
    vue_.afficheMessage(total == 1 ? std::string(" 1 série récupérée") : std::to_string(total) + " séries récupérées");
}

bool TSeance::ouvreMesures(const std::string& chemin)
{
    if (enAcquisition(modeGeneral_)) {
        // The run writes the curves between window messages: it ends first,
        // as Stop ends it, and the opening follows its end.
        fichierApresAcquisition_ = chemin;
        demarreOuArrete();
        return false;
    }
    if (modeGeneral_ == TModeGeneral::transfertExcel || modeGeneral_ == TModeGeneral::transfertCalc) {
        vue_.avertissement("Un transfert est en cours : les mesures ne peuvent pas être ouvertes maintenant.");
        return false;
    }
    if (modeGeneral_ == TModeGeneral::mesuresSurEcran) {
        vue_.avertissement("Fermez d'abord la boîte de mesures sur le graphique, puis ouvrez les mesures.");
        return false;
    }
    const std::string nom = chemin.substr(chemin.find_last_of('/') + 1);
    std::string octets;
    TMesuresLues lu;
    if (!plateforme::litFichier(chemin, octets, kTailleMaxFichierMesures + 1))
        lu.erreur = "Le fichier ne peut pas être lu.";
    else
        lu = litMesures(octets);
    if (!lu.valide) {
        vue_.avertissement("Impossible d'ouvrir \"" + nom + "\".\n\r" + lu.erreur);
        return false;
    }
    if (!mesuresPeuventPartir())
        return false;
    QDateTime heure = QDateTime::fromString(QString::fromStdString(lu.date + " " + lu.heure),
                                            QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!heure.isValid())
        heure = QDateTime::currentDateTime();
    // The calibre a file tells is the unit's of that range, when it has one.
    if (centrale_)
        retrouveCalibres(lu, centrale_->calibresEAStandard, std::max(centrale_->nbCalEAGV, 1));
    restaureMesures(lu.base, std::move(lu.voies), std::move(lu.courbes), heure, true);
    // The box shows the end of a long text: the file's name.
    vue_.afficheMessage("Ouvert : " + nom);
    return true;
}
