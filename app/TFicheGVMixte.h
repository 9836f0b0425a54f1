#pragma once
// The main window: toolbar PBoutons across the top, the settings panel
// panelParametres at the right, the channel panel PanelVoies along the bottom
// left, and between them PanelEcranTab with the screen PEcran and the table
// PTableau separated by Splitter1. It holds its widgets and their wiring, and
// shows the lab session (TSeance: the unit, the measurements, every run, the
// closing decisions) through TVueSeance, the panels through TVueReglages and
// the permanent mode's frames through TEcranTrames: it draws and asks, the
// session decides. The panels' logic is in TControleurReglages (owned by the
// session), the loops in app/acquisition, the screen in TEcran.
//
// Its files, by responsibility:
//   TFicheGVMixte.cpp            creation (FormCreate), destruction
//   TFicheGVMixteRegions.cpp     the regions, the panels' controls and their wiring to the controller
//   TFicheGVMixteVue.cpp         the panels and the toolbar shown from the controller's data
//   TFicheGVMixteOutils.cpp      the toolbar: its table of buttons and commands, the dispatcher
//   TFicheGVMixteCentrales.cpp   choice and switching of the unit, the presence box and the title window
//   TFicheGVMixteDisposition.cpp the layout that follows the window's size
//   TFicheGVMixteReglages.cpp    the persistent settings and the temporary files
//   TFicheGVMixteEcran.cpp       the screen inside the window, the keys, the wheel, the measurement panel
//   TFicheGVMixteAcquisition.cpp the screen's side of a run and of a new experiment
//   TFicheGVMixteTrames.cpp      the permanent mode's frames drawn on the window's screen
//   TFicheGVMixteEnregistrement.cpp the REGRESSI save command with the window's dialogs
//   TFicheGVMixteGraphique.cpp   the graph copied and saved as a picture
//   TFicheGVMixteTransferts.cpp  the text file, the transfers (Excel, REGRESSI, Calc) and the options
//   TFicheGVMixteFermeture.cpp   Quit, the closing, the session's questions put to the user, the platform
//                                messages that do nothing here
//   TFicheGVMixteTableau.cpp     the measurement table: showing it, filling it, deleting a series
//   TFicheGVMixteMesuresAuto.cpp the automatic measurements under the screen and the XY view in its place
//   TFicheGVMixteSpectre.cpp     the spectrum view in the screen's place, its harmonics and its file
#include "app/ControleurReglages.h"
#include "app/Disposition.h"
#include "app/EmplacementsGV.h"
#include "app/FabriqueCentrales.h"
#include "app/Panneaux.h"
#include "app/ReglagesGV.h"
#include "app/Seance.h"
#include "app/VueSeance.h"
#include "app/acquisition/BoucleTrames.h"
#include "display/ImageGraphique.h"
#include "display/WidgetEcran.h"
#include "export/CommandeEnregistrementRW3.h"
#include "export/TransfertExcel.h"
#include "export/TransfertRegressi.h"
#include "mesures/SpectresCourbes.h"
#include "mesures/ModeGeneral.h"
#include "mesures/TMesures.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSplitter;
class QToolButton;
class TCentrale;
class TFicheGVAttenteDeclAcq;
class TFicheGVChoixCentrale;
class TFicheGVMixteTitre;
class TGroupeRadio;
class TPanelMesuresSurEcran;
class TTransfertCalc;
class TPanneauTableau;
class TPanneauSpectre;

// What the main window is given by the program entry (or by a test).
struct TContexteGV {
    gv::TEmplacementsGV emplacements;
    gv::TFabriqueCentrales fabrique;
    TFicheGVMixteTitre* titre = nullptr;
    TFicheGVChoixCentrale* choix = nullptr;
    // The program's version ("1.2.3.4"), written into the text files.
    QString version;
    // Opens a workbook with the desktop's program; null: the desktop's own.
    TOuvreurDocuments* ouvreurDocuments = nullptr;
    // Makes the transfer to Calc; null: the office on Galvora's own pipe.
    std::function<std::unique_ptr<TTransfertCalc>()> fabriqueCalc;
};

// Frees the transfer to Calc where its type is known (it is compiled only
// with the UNO SDK).
struct TSuppressionCalc {
    void operator()(TTransfertCalc* transfert) const;
};

class TFicheGVMixte : public QWidget, private TVueReglages, private TVueSeance {
    Q_OBJECT
public:
    explicit TFicheGVMixte(const TContexteGV& contexte, QWidget* parent = nullptr);
    ~TFicheGVMixte() override;

    // The lab session the window shows: the unit, the measurements, the
    // run, the settings and their controller.
    TSeance& seance() { return seance_; }
    // A REGRESSI or text file of this program opened into the measurements
    // (from the dialog, the command line or a second start).
    void ouvreFichierMesures(const QString& chemin);
    const TSeance& seance() const { return seance_; }

    // Puts a widget in place of the screen placeholder PEcran (or of the
    // table PTableau); the window takes it over and lays it out. The
    // window's own screen and table replaced so are kept hidden, not
    // deleted, and can be put back.
    void remplaceEcran(QWidget* ecran);
    void remplaceTableau(QWidget* tableau);
    // The window's own screen.
    TEcran& ecran();
    // The area of the screen the window may fill (its screen's, read at
    // creation).
    void setZoneEcran(int largeur, int hauteur);
    // Lays the regions out for the window's size now.
    void redimensionnement();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The general state: read from the session; its changes also follow
    // the graph's commands.
    TModeGeneral modeGeneral() const { return seance_.modeGeneral(); }
    void setModeGeneral(TModeGeneral MG1) { seance_.setModeGeneral(MG1); }
    TControleurReglages& controleur() { return seance_.controleur(); }
    TCentrale* centrale() const { return seance_.centrale(); }

    // Unit choice and switching.
    void setCentraleActive(int32_t NouveauTypeCentrale1, bool avecCreation);
    void SBChoixCentraleClick(QToolButton* bouton);
    // The toolbar's dispatcher: the command of the button clicked.
    void SBNouveauClick(QToolButton* bouton);
    void Quitter();
    // What the title window's unit page shows about the active unit.
    struct TEtatTitre {
        bool estSP5 = false;
        bool installeeEtPresente = false;
    };
    TEtatTitre etatPourTitre() const;

    // --- Acquisition run ---
    void setModeDessinVM();
    void BAcquisitionClick();
    void nouvelleExperience();
    void enregistreRegressiRW3();
    // The same command; true when a file was written.
    bool enregistreMesuresRW3();
    // "Ouvrir des mesures..." (Ctrl+O): a file chosen, then opened.
    void commandeOuvrirMesures();
    // --- Measurement table ---
    // Fills the table when it is not up to date (MAJTableauFaite).
    void MAJTableau();
    // A click released on the delete mark of column `colonne`: the series
    // is deleted after confirmation.
    void SGMesuresMouseUp(int colonne);

    // --- The session's view ---
    void messageTitre(const std::string& ligne) override;
    void textePresence(const std::string& texte, bool maintenant) override;
    void afficheMessage(const std::string& texte) override;
    void titreUnitePresente(bool presente) override;
    void titreCentraleRevenue() override;
    void titreCaracteristiques() override;
    TReponse question(const std::string& texte, bool avecAnnuler) override;
    void avertissement(const std::string& texte) override;
    void message(const std::string& texte) override;
    bool enregistreMesures() override { return enregistreMesuresRW3(); }
    void fermeture() override { Quitter(); }
    void modeGeneralChange(TModeGeneral mode) override;
    void boutonDemarrerArreter(bool arreter) override;
    void debutAcquisition() override;
    void marquePretrig() override;
    void pointsAcquis(const TPointsRecus& recus, int64_t ptFront) override;
    void montreAttenteDeclenchement() override;
    bool traiteMessages() override;
    TEcranTrames& ecranTrames() override;
    void finRunAvantCourbes(bool dessinePretrig) override;
    void finRunEcran(bool permanent) override;
    void apresDefaillanceEcran(bool permanent) override;
    void razEcran(TEtapeRaz etape) override;

    TContexteGV contexte_;
    TSeance seance_;
    // The session's data the window's code reads most.
    TMesures& mesures;
    TDrapeauxAcquisition& drapeaux;
    gv::TReglagesGV& reglages;

    TWidgetEcran* widgetEcran = nullptr;
    TFicheGVAttenteDeclAcq* FicheAttenteDecl = nullptr;
    // The screen of the permanent mode's frames, made once.
    std::unique_ptr<TEcranTrames> ecranTrames_;
    // The window was shown when the run began (its going away ends the run).
    bool visibleAuDebutRun_ = false;

    // --- Transfers ---
    // What the workbook transfers remember from one to the next.
    TEtatTransfertExcel etatExcel;
    // The transfer to Calc: its connection lives as long as the window.
    std::unique_ptr<TTransfertCalc, TSuppressionCalc> transfertCalc;

    // The window's own timers: the layout after a resize, and the REGRESSI
    // hand-over's (idle here).
    QTimer TimerTransfertREGRESSI;
    QTimer TimerRedimGene;
    bool bloqueRedim = true;
    bool PTableauVisible = false;

    // Layout.
    gv::TDisposition disposition;
    bool pParametresReduit = false;
    bool pVoiesReduit = false;
    int larScr = 0;
    int hauScr = 0;

    // The controls of one input in the channel panel.
    struct TLigneVoie {
        QLabel* titre = nullptr;         // input name, shown for differential units
        QCheckBox* active = nullptr;     // "Activée"
        TGroupeRadio* calibre = nullptr; // " calibre (V) ", one item per calibre
        QLabel* nom = nullptr;           // "u"
        QLabel* indice = nullptr;
        QLabel* egal = nullptr;
        QLineEdit* valeur = nullptr;     // live value
        QLabel* legende = nullptr;       // curve colour
    };

    // One row of the toolbar's table: a button and the named command it runs.
    struct TCommandeOutil {
        TBoutonOutil bouton;
        const char* nom;   // object and accessible name
        const char* bulle; // hint
        bool basculant;    // stays down until clicked again
        void (TFicheGVMixte::*commande)(); // none yet: nullptr
    };
    static const TCommandeOutil commandesOutils[kNbBoutonsOutils];

    // --- Creation, closing ---
    void FormCreate();
    void FormDestroy();
    bool FormCloseQuery();
    void lireReglages();
    void ecrireReglages();
    void nettoieFichiersTemporaires();

    // --- Regions and their controls ---
    void construitRegions();
    void construitPanneauParametres();
    void construitPanneauVoies();
    void construitBoutonsOutils();
    void construitBoutonsCentrales();
    void appliqueImagesBoutons();
    void reduitPanneau(bool parametres);
    void SBRedRegVoiesClick(QObject* sender);
    // Entering and leaving a typed box (duration, points, threshold).
    void suitSaisie(QWidget* boite, TBoite quoi);
    QComboBox* listeDe(TBoite boite) const;

    // --- The controller's view ---
    void montre(const TPanneaux& panneaux, const TActivations& activations, const TDemandesEcran& ecran) override;
    void montrePanneaux(const TPanneaux& panneaux, const TActivations& activations);
    void montreValeur(int voie, const std::string& texte) override;
    void information(const std::string& texte) override;
    void demandeEcran(TActionEcran action) override;
    void dessineLegendesVoies();
    void redessineEcran(bool avecCourbes);
    void dessinePretrig();

    // --- Toolbar commands ---
    QToolButton* bouton(TBoutonOutil b) const { return boutonsOutils_[std::size_t(b)]; }
    void commandeMesures();
    void fermeMesures();
    void commandeVoirTableau();
    void cacheTableau();
    void ouvreTableauALaLargeurDeSesColonnes();
    void commandeAPropos();
    void commandeQuitter();
    void enregistreTexteTXT();
    void transfertExcel();
    void transfertRegressi();
    void transfertOOCalc();
    void commandeOptions();
    TSourceRegressi sourceRegressi() const;
    void prepareTransferts();
    // The REGRESSI button follows whether a REGRESSI can be started.
    void suitTransfertREGPossible();
    // The presence box, or the progress bar of a transfer in its place.
    void montrePresence(bool visible);
    class THoteExcel;    // the window's side of the workbook transfer
    class TVueCalc;      // the window's side of the transfer to Calc
    class THoteOptionsFenetre; // the window's side of the options dialog

    // --- Units ---
    void choisitCentrale();
    void creeOuRecreeCentrale(int32_t type);
    void panneauVoiesVide();
    void panneauVoiesCentrale();

    // --- Layout ---
    void FormResize();
    void appliqueDisposition();
    void TimerRedimGeneTimer();
    void redimensionnementEcran();

    // --- Screen and run ---
    class TEcranTramesFenetre; // the screen of the permanent mode's frames
    void construitEcran();
    void construitTableau();
    // The table's panel no wider than its columns and the splitter allow.
    void limiteLargeurTableau();
    // The curves changed (end of a run): the table is filled again when shown.
    void tableauPerime();
    void initialiseAcquisition();
    void afficheValeursAuPoint(int64_t indice);

    // --- Regions ---
    QFrame* PBoutons = nullptr;
    QFrame* panelParametres = nullptr;
    QLabel* LTitreParametres = nullptr;
    QToolButton* SBReduirePParametres = nullptr;
    QScrollArea* ScrollBoxParametres = nullptr;
    QFrame* PanelVoies = nullptr;
    QLabel* LPatience = nullptr; // the channel panel's caption, behind its controls
    QToolButton* SBReduirePVoies = nullptr;
    QScrollArea* ScrollBoxVoies = nullptr;
    QFrame* PanelEcranTab = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* PEcran = nullptr;
    QWidget* PTableau = nullptr;
    TPanelMesuresSurEcran* PanelMesuresSurEcran = nullptr;
    TPanneauTableau* tableau_ = nullptr; // PTableau once built

    // --- Toolbar ---
    std::array<QToolButton*, kNbBoutonsOutils> boutonsOutils_ {};
    QToolButton* SBGuide = nullptr;
    std::vector<QToolButton*> SBCentrales_;
    QFrame* PPointage = nullptr;
    QLabel* LSerieP = nullptr;
    QLineEdit* EditSerieP = nullptr;
    QLabel* LPointP = nullptr;
    QLineEdit* EditPointP = nullptr;
    QFrame* PMessages = nullptr;
    QLineEdit* EditMessageX = nullptr;
    QLineEdit* EditPresence = nullptr;
    QProgressBar* PBarExcel = nullptr;

    // --- Settings panel ---
    QWidget* ContenuParametres = nullptr;
    QComboBox* CBDureeTotale = nullptr;
    QComboBox* CBNbPoints = nullptr;
    QPushButton* BAcquisition = nullptr;
    QToolButton* SBDureeTotalePlus = nullptr;
    QToolButton* SBDureeTotaleMoins = nullptr;
    QToolButton* SBNbPointsPlus = nullptr;
    QToolButton* SBNbPointsMoins = nullptr;
    QLabel* LIntervalle = nullptr;
    QLabel* iTe = nullptr; // the sampling interval, drawn
    QPushButton* BAcquisitionPrecedente = nullptr;
    QGroupBox* GBDeclenchement = nullptr;
    QComboBox* CBTypeDeclenchement = nullptr;
    TGroupeRadio* RGSensDeclenchement = nullptr;
    QLabel* LVoieSynchro = nullptr;
    QComboBox* CBVoieSynchro = nullptr;
    QLabel* LUSeuilDecl = nullptr;
    QLineEdit* EditUSeuilDecl = nullptr;
    QLabel* LPretrigX = nullptr;
    QComboBox* CBPretrigX = nullptr;
    QCheckBox* CBAjouterCourbes = nullptr;
    QCheckBox* CBModePermanent = nullptr;

    // --- Channel panel ---
    QWidget* ContenuVoies = nullptr;
    std::array<QGroupBox*, 4> GBCanaux {};
    std::array<QCheckBox*, 4> CBModeDiff {};
    std::array<TLigneVoie, 8> voies {};

    // Set while the window itself fills its controls: their events are not
    // the user's.
    bool bloque = false;
    // What the time boxes and the threshold box last showed of the data.
    uint32_t versionTempsMontree_ = ~0u;
    uint32_t versionSeuilMontree_ = ~0u;
    double dt0XMontre_ = -1;
    QSize tailleITe_;

    // --- The graph as a picture ---
    // Its commands (context menu of the screen, shortcuts), enabled as the
    // session's table says.
    void construitCommandesGraphique();
    void majCommandesGraphique();
    void copieGraphique();
    void enregistreGraphique();
    QAction* ACopierGraphique = nullptr;
    QAction* AEnregistrerGraphique = nullptr;
    QMenu* menuGraphique_ = nullptr;

    // --- The spectrum view (TFicheGVMixteSpectre.cpp) ---
    void construitSpectre();
    // The toolbar button pressed or released.
    void commandeSpectre();
    // Shows the spectrum over the screen's region while its button is down,
    // hides it otherwise (called by the one place that chooses the view).
    void montreOuCacheSpectre();
    bool spectreMontre() const;
    // Enabled as the session's table says (once a curve exists and no run
    // or panel holds the screen); released (the time view back) when there
    // is nothing left to analyse.
    void majBoutonSpectre();
    // Computes what changed and shows it (nothing when the view is hidden).
    void majSpectre();
    // The frame of the permanent mode copied for the view, analysed.
    void analyseTrameCopiee();
    // The spectra computed over `plage`, their names and colours, and the
    // harmonics of the curve chosen, handed to the view.
    void montreSpectre(const TPlageSpectre& plage);
    void placeSpectre();
    void enregistreSpectre();
    // The window and amplitude scale the user chose last time (reglages).
    void restaureChoixSpectre();
    QToolButton* SBSpectre = nullptr;
    TPanneauSpectre* PSpectre = nullptr;
    QTimer* suiviTrames_ = nullptr;
    std::unique_ptr<TSpectresCourbes> spectres_;
    TAnalyseHarmoniques harmoniques_;
    std::vector<std::string> nomsSpectre_;
    std::vector<TColor> couleursSpectre_;
    uint64_t versionSpectre_ = ~uint64_t(0);

    QImage feuilleBoutons_;
    int coteImagesBoutons_ = 0;

    // --- Automatic measurements and the XY view ---
    class TVuesMesuresAuto; // their panels, buttons and refresh
    TVuesMesuresAuto* vuesMesuresAuto_ = nullptr; // a child of the window
    // The views' toolbar buttons, after Quit.
    std::vector<QToolButton*> SBVues_;
    void construitMesuresAuto();
    // The one place that chooses what the screen region shows: the time
    // screen, the XY view while "Mode XY" is down, or the spectrum over the
    // screen while "Spectre" is down (the two buttons exclude each other).
    void choisitVueEcran();
    // The XY view is shown: the graph's picture is the XY one.
    bool vueXYMontree() const;
    // "Mode XY" released without its command (another view takes its place).
    void relacheModeXY();
    // The picture of what the screen region shows, for the clipboard and
    // for a file.
    QMimeData* donneesGraphiqueMontre();
    QByteArray octetsGraphiqueMontre(TFormatGraphique format);
};
