// Creation and destruction of the main window, and the handler of its
// timers.
#include "app/TFicheGVMixte.h"

#include "app/CapacitesFenetres.h"
#include "app/Messages.h"
#include "app/PlacementFenetre.h"
#include "app/TFicheGVMixteTitre.h"
#include "model/TCentrale.h"
#include "platform/Systeme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QShortcut>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

TFicheGVMixte::TFicheGVMixte(const TContexteGV& contexte, QWidget* parent)
    : QWidget(parent)
    , contexte_(contexte)
    , seance_(*this, *this, contexte_.fabrique, contexte_.emplacements)
    , mesures(seance_.mesures())
    , drapeaux(seance_.drapeaux())
    , reglages(seance_.reglages())
{
    TimerTransfertREGRESSI.setInterval(2000);
    // A child found by its name: tests see that a resize waits for it.
    TimerRedimGene.setParent(this);
    TimerRedimGene.setObjectName(QStringLiteral("TimerRedimGene"));
    TimerRedimGene.setInterval(100);
    TimerRedimGene.setSingleShot(true);
    connect(&TimerRedimGene, &QTimer::timeout, this, &TFicheGVMixte::TimerRedimGeneTimer);
    if (contexte_.titre)
        contexte_.titre->etatCentrale = [this] {
            const TEtatTitre etat = etatPourTitre();
            return TFicheGVMixteTitre::TEtatCentrale{etat.estSP5, etat.installeeEtPresente};
        };
    construitRegions();
    construitEcran();
    construitTableau();
    construitMesuresAuto();
    // "Ouvrir des mesures...", from the keyboard too.
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this,
            &TFicheGVMixte::commandeOuvrirMesures);
    construitSpectre();
    FormCreate();
}

TFicheGVMixte::~TFicheGVMixte()
{
    if (contexte_.titre)
        contexte_.titre->etatCentrale = nullptr;
    FormDestroy();
}

void TFicheGVMixte::messageTitre(const std::string& ligne)
{
    if (contexte_.titre)
        contexte_.titre->ajouteLigneMemo(QString::fromStdString(ligne));
}

void TFicheGVMixte::FormCreate()
{
    seance_.setPhase(TPhaseSeance::ouverture);
    bloqueRedim = true;
    setWindowTitle(QStringLiteral("Galvora : pilotage des interfaces SYSAM SP5, SYSAM V6 et SYSAM CAMPUS"));
    // Drawn half transparent while it is built.
    const bool avecOpacite = gv::opaciteFenetresPossible();
    if (avecOpacite)
        setWindowOpacity(200 / 255.0);

    const QRect zone = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    larScr = zone.width();
    hauScr = zone.height();
    setMinimumSize(640, 480);
    placeDansZoneDeTravail(*this, zone);
    pParametresReduit = false;
    pVoiesReduit = false;

    reglages.clsV0 = gv::couleursDefaut();
    reglages.clsVX = reglages.clsV0;

    seance_.detectionCentrales();

    lireReglages();
    prepareTransferts();
    // Counted and kept with the settings, not shown: the number of starts on
    // this account tells a pupil or a teacher nothing.
    gv::compteDemarrage(reglages);
    seance_.aSupprimer().clear();
    seance_.aMemoriser().clear();

    choisitCentrale();

    if (seance_.nbCentralesGerees() > 0 && centrale()) {
        bloqueRedim = false;
        redimensionnement();
        bloqueRedim = true;
        controleur().prepareComposants();
        seance_.setMesuresDirectesEnCours(true);
        plateforme::listeApplications();
        const bool OOInstalle =
            plateforme::applicationInstallee("OPENOFFICE") || plateforme::applicationInstallee("OpenOffice.org");
        const bool LOInstalle =
            plateforme::applicationInstallee("LIBREOFFICE") || plateforme::applicationInstallee("LibreOffice.org");
        // Calc is offered only where its transfer is built.
        controleur().environnement.OOInstalle = OOInstalle && transfertCalc;
        controleur().environnement.LOInstalle = LOInstalle && transfertCalc;
        controleur().environnement.msOfficeInstalle = plateforme::applicationInstallee("Microsoft Office") ||
                                                      plateforme::applicationInstallee("Microsoft 365");
        controleur().suitEtat();
        seance_.timerMesuresDirectes().start();
        seance_.timerPresence().start();
    } else {
        bloqueRedim = false;
        redimensionnement();
        bloqueRedim = true;
        controleur().prepareComposants();
        seance_.timerMesuresDirectes().stop();
        seance_.timerPresence().stop();
        demandeEcran(TActionEcran::zoomsDesactives);
    }

    // Hints stay ten seconds.
    for (QWidget* controle : findChildren<QWidget*>())
        controle->setToolTipDuration(10000);
    controleur().premiereAcq = true;
    initialiseAcquisition();
    TimerRedimGene.stop();
    if (avecOpacite)
        setWindowOpacity(1.0);
    if (seance_.phase() == TPhaseSeance::ouverture)
        seance_.setPhase(TPhaseSeance::ouverte);
}

void TFicheGVMixte::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (bloqueRedim) {
        bloqueRedim = false;
        redimensionnement();
    }
}

void TFicheGVMixte::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TFicheGVMixte::FormResize()
{
    // The layout waits until the user stops resizing.
    if (!bloqueRedim)
        TimerRedimGene.start();
}

void TFicheGVMixte::FormDestroy()
{
    // The office keeps running; only this program's hold on it goes.
    transfertCalc.reset();
    for (QTimer* timer : {&TimerTransfertREGRESSI, &TimerRedimGene})
        timer->stop();
    // The screen never draws a unit the session frees after this.
    if (widgetEcran)
        ecran().setCentrale(nullptr, nullptr);
    ecrireReglages();
    nettoieFichiersTemporaires();
    // The session stops a run and frees the units as it goes.
}
