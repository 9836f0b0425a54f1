// Finding the installed units, choosing one, switching between them, and the
// presence poll that keeps the status box right.
#include "app/TFicheGVMixte.h"

#include "app/GroupeRadio.h"
#include "app/Messages.h"
#include "app/TFicheGVChoixCentrale.h"
#include "app/TFicheGVMixteTitre.h"
#include "model/TCentrale.h"
#include "model/UniteBaseChaines.h"
#include "platform/Bibliotheque.h"
#include "platform/PompeMessages.h"
#include "widgets/CommandeBouton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <exception>

namespace {

QString texte(const std::string& s)
{
    return QString::fromStdString(s);
}

const QString avertissementV6Campus = QStringLiteral(
    "\"Galvora\" a détecté une source potentielle de problèmes, à savoir que si une centrale SYSAM V6 est connectée "
    "à l'ordinateur, certaines fonctions de la centrale SYSAM CAMPUS sont perturbées, notamment le déclenchement "
    "sur seuil. \n\r\n\rIl y a également une interaction problématique entre ces deux centrales avec LatisPro "
    "(utilisation de la CAMPUS perturbée lorsqu'une V6 est connectée).\n\r\n\rIl est donc recommandé de débrancher "
    "la centrale SYSAM V6 connectée à l'ordinateur avant de cliquer sur [OK] pour continuer d'utiliser \"Galvora\" "
    "avec SYSAM CAMPUS.");

const QString messageAucuneCentrale = QStringLiteral(
    "Aucune centrale \n\r- SYSAM SP5\n\r- SYSAM V6\n\r- SYSAM CAMPUS \n\rn'est installée sur cet ordinateur.\n\r\n\r"
    "\"Galvora\" ne peut pas fonctionner.");

void afficheMaintenant(QWidget* controle)
{
    controle->repaint();
    plateforme::traiteMessages();
}

} // namespace

void TFicheGVMixte::choisitCentrale()
{
    TFicheGVMixteTitre* titre = contexte_.titre;
    const TArrayOfTCentraleInsPre& centrales = seance_.centrales();
    if (centrales.empty()) {
        setCentraleActive(-1, false);
        // The title window is hidden while the message box is open and shown again after it.
        if (titre)
            titre->hide();
        gv::boiteMessage(this, gv::TIconeMessage::Avertissement, messageAucuneCentrale);
        if (titre)
            titre->show();
        return;
    }
    size_t choisie = 0;
    if (centrales.size() >= 2) {
        if (titre)
            titre->hide();
        TFicheGVChoixCentrale* choix = contexte_.choix;
        // A dialog is created here only when the context provides none. It is destroyed when the
        // method returns.
        std::unique_ptr<TFicheGVChoixCentrale> choixLocal;
        if (!choix) {
            choixLocal = std::make_unique<TFicheGVChoixCentrale>(this);
            choix = choixLocal.get();
        }
        choix->PrepareChoixCentrale(seance_.typesCentrales());
        // Only simulated units are renamed in the dialog.
        for (const TCentraleInsPre& centrale : centrales)
            if (centrale.simulee)
                choix->nommeCentrale(centrale.typecentrale, texte(centrale.nom));
        choix->FormShow(seance_.typeCentraleActive());
        const int resultat = gv::executeDialogue(*choix);
        if (titre)
            titre->show();
        // A cancelled dialog, or one that activates no type (negative), leaves no active unit and
        // gives up the units.
        if (resultat != TFicheGVChoixCentrale::resultatOK || choix->typeCentraleAActiver1 < 0) {
            // Abandoned: the window only lets the user quit, without questions.
            setCentraleActive(-1, false);
            seance_.abandonneCentrales();
            return;
        }
        // Linear search for the chosen type. If the type is not found, the first unit is used.
        while (choisie < centrales.size() && centrales[choisie].typecentrale != choix->typeCentraleAActiver1)
            ++choisie;
        if (choisie == centrales.size())
            choisie = 0;
        construitBoutonsCentrales();
        // The warning appears only when CAMPUS is chosen while a V6 is connected.
        if (centrales[choisie].typecentrale == kSysamCampus && seance_.centralesConnectees().count(kSysamV6))
            gv::boiteMessage(this, gv::TIconeMessage::Avertissement, avertissementV6Campus);
    }
    // The unit is kept, then activated with avecCreation false.
    seance_.gardeCentrale(choisie);
    setCentraleActive(centrales[choisie].typecentrale, false);
}

void TFicheGVMixte::creeOuRecreeCentrale(int32_t type)
{
    // Neither the screen nor the panels ever read a freed unit.
    if (widgetEcran)
        ecran().setCentrale(nullptr, nullptr);
    seance_.recreeCentrale(type);
}

void TFicheGVMixte::panneauVoiesVide()
{
    // Empty state. The four groups are titled "Voie/Canal 1" to "4" and their differential boxes
    // are hidden. Only the first four rows that have controls are shown, each with the two fixed
    // calibres, the value " 0,00 V" and the value box disabled.
    for (int canal = 0; canal < 4; ++canal) {
        if (!GBCanaux[canal])
            continue;
        GBCanaux[canal]->setTitle(QStringLiteral(" Voie/Canal %1 ").arg(canal + 1));
        GBCanaux[canal]->show();
        CBModeDiff[canal]->hide();
    }
    for (int i = 0; i < 8; ++i) {
        TLigneVoie& ligne = voies[i];
        if (!ligne.active)
            continue;
        const bool montre = i < 4;
        for (QWidget* controle : std::initializer_list<QWidget*>{ligne.active, ligne.calibre, ligne.nom, ligne.indice,
                                                                 ligne.egal, ligne.valeur, ligne.legende})
            controle->setVisible(montre);
        ligne.titre->hide();
        ligne.calibre->setItems({QStringLiteral("-10V / +10V"), QStringLiteral("-5V / +5V")});
        ligne.indice->setText(QString::number(i + 1));
        ligne.valeur->setText(QStringLiteral(" 0,00 V"));
        ligne.valeur->setEnabled(false);
    }
}

void TFicheGVMixte::panneauVoiesCentrale()
{
    TCentrale* SP5 = centrale();
    for (int canal = 0; canal < 4; ++canal) {
        if (!GBCanaux[canal])
            continue;
        // Groups beyond the unit's channel count are hidden and skipped.
        const bool montre = canal < SP5->nbCanaux_;
        GBCanaux[canal]->setVisible(montre);
        if (!montre)
            continue;
        // An empty caption is used when the unit lists fewer captions than channels.
        const QString legende = canal < static_cast<int>(SP5->GBCanauxCaption.size())
                                    ? texte(SP5->GBCanauxCaption[canal])
                                    : QString();
        GBCanaux[canal]->setTitle(legende);
        // The differential boxes and the row titles show only when ChxModeDiff is exactly 1.
        CBModeDiff[canal]->setVisible(SP5->ChxModeDiff == 1);
        CBModeDiff[canal]->setToolTip(QStringLiteral("Cochez si vous voulez que le canal ") + legende.toLower() +
                                      QStringLiteral("\n") + QStringLiteral("soit utilisé en mode différentiel"));
    }
    for (int i = 0; i < 8; ++i) {
        TLigneVoie& ligne = voies[i];
        if (!ligne.active)
            continue;
        // Rows at or beyond nbEAU are hidden and left untouched.
        const bool montre = i < SP5->nbEAU;
        for (QWidget* controle : std::initializer_list<QWidget*>{ligne.titre, ligne.active, ligne.calibre, ligne.nom,
                                                                 ligne.indice, ligne.egal, ligne.valeur, ligne.legende})
            controle->setVisible(montre);
        if (!montre)
            continue;
        const QString entree = i < static_cast<int>(SP5->sEntrees.size()) ? texte(SP5->sEntrees[i]) : QString();
        ligne.titre->setText(entree);
        ligne.titre->setVisible(SP5->ChxModeDiff == 1);
        QString bulleActive = QStringLiteral("Cochez si vous voulez activer l'entrée ") + entree;
        // On SP5 units, real or simulated, only rows 5 to 8 (i > 3) get the 2 µs note.
        if ((SP5->typeCentrale == kSysamSP5 || SP5->typeCentrale == kSimulationSP5) && i > 3)
            bulleActive += QStringLiteral("\nSi cette voie est activée, le temps \nd'échantillonnage minimal est de 2 µs");
        ligne.active->setToolTip(bulleActive);
        QStringList calibres;
        // The calibre count is bounded by both nbCalEAGV and the number of calibre names.
        for (int k = 0; k < SP5->nbCalEAGV && k < static_cast<int>(SP5->sCalibres.size()); ++k)
            calibres << texte(SP5->sCalibres[k]);
        ligne.calibre->setItems(calibres);
        ligne.calibre->setToolTip(QStringLiteral("Sélection du calibre de l'entrée ") + entree);
        ligne.nom->setText(texte(SP5->GetCapU(i)));
        ligne.indice->setText(texte(SP5->GetCapUInd(i)));
        ligne.valeur->clear();
        ligne.valeur->setEnabled(true);
        ligne.valeur->setToolTip(QStringLiteral("Affiche la tension actuellement \nmesurée sur l'entrée") + entree);
        const gv::TCouleurGV couleur = reglages.clsVX[i];
        QPalette palette = ligne.legende->palette();
        // The colour value holds red in its low byte, then green, then blue. For example, 0x0000FF
        // gives pure red.
        palette.setColor(QPalette::Window, QColor(couleur & 0xFF, (couleur >> 8) & 0xFF, (couleur >> 16) & 0xFF));
        ligne.legende->setPalette(palette);
        // The panel mirrors the driver's default state (input 0 alone).
        gv::sansCommande(ligne.active, i < static_cast<int>(SP5->VoiesX.size()) && SP5->VoiesX[i].active);
    }
}

void TFicheGVMixte::setCentraleActive(int32_t NouveauTypeCentrale1, bool avecCreation)
{
    // Activating the type already active does nothing, not even the wait cursor.
    if (NouveauTypeCentrale1 == seance_.typeCentraleActive())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A negative type means no unit: the session deactivates it and the panel goes back to its
    // empty state.
    if (NouveauTypeCentrale1 < 0) {
        seance_.activeCentrale(-1);
        panneauVoiesVide();
        if (iTe)
            iTe->setToolTip(QString());
    } else {
        // The inputs box stays hidden while its rows are rebuilt and is shown again afterwards.
        ScrollBoxVoies->hide();
        for (QToolButton* bouton : SBCentrales_) {
            // Button tags are the unit type plus 6000. Only the matching button is checked and
            // bold.
            const bool choisi = bouton->property("tag").toInt() == NouveauTypeCentrale1 + 6000;
            gv::sansCommande(bouton, choisi);
            QFont police = bouton->font();
            police.setBold(choisi);
            bouton->setFont(police);
        }
        // The unit is rebuilt only when the caller asks for it. choisitCentrale passes false.
        if (avecCreation)
            creeOuRecreeCentrale(NouveauTypeCentrale1);
        seance_.activeCentrale(NouveauTypeCentrale1);
        if (TCentrale* SP5 = centrale()) {
            panneauVoiesCentrale();
            // The hint explains the sampling interval: it belongs to its picture.
            if (iTe)
                iTe->setToolTip(gv::texteAffichable(texte(SP5->ITeHINT)));
            if (contexte_.titre) {
                contexte_.titre->afficheUnitePage(true);
                contexte_.titre->afficheNumeroSerie(texte(SP5->numeroSerie));
            }
            // The session put the measurement cursors at the new unit's bounds.
            demandeEcran(TActionEcran::curseursMesureAuxBornes);
        }
        ScrollBoxVoies->show();
    }
    // --- Acquisition run ---
    if (widgetEcran) {
        // The screen is rebound even when no unit is left, in which case it gets a null unit.
        ecran().setCentrale(centrale(), &controleur().baseDeTemps());
        // No redraw while the session is still opening.
        if (seance_.phase() != TPhaseSeance::ouverture)
            ecran().dessineEcranN(true);
    }
    // --- end of acquisition run ---
    repaint();
    controleur().prepareComposants();
    seance_.setAEnregistrer(false);
    // The curves are gone: a table shown would list nothing, behind a button
    // that can no longer hide it.
    cacheTableau();
    // Every path that gets past the first test ends here: direct measurements resume and the wait
    // cursor is restored.
    seance_.setMesuresDirectesEnCours(true);
    seance_.suspendMesuresDirectes(false);
    QApplication::restoreOverrideCursor();
}

void TFicheGVMixte::SBChoixCentraleClick(QToolButton* bouton)
{
    // Direct measurements and both timers are stopped before switching. They are restarted at the
    // end, after a 500 ms pause during which messages are still handled.
    seance_.suspendMesuresDirectes(true);
    seance_.timerMesuresDirectes().stop();
    seance_.timerPresence().stop();
    TCentrale* SP5 = centrale();
    // This is computed before the switch, because centrale() then returns the new unit.
    const bool v6Presente = SP5 && SP5->typeCentrale == kSysamV6 && SP5->Presente();
    EditMessageX->clear();
    EditPresence->clear();
    const int tag = bouton->property("tag").toInt();
    if (tag == 6000 + kSysamCampus && v6Presente)
        gv::boiteMessage(this, gv::TIconeMessage::Avertissement, avertissementV6Campus);
    const int32_t ancienType = seance_.typeCentraleActive();
    // The tag minus 6000 gives the unit type, as set up in setCentraleActive.
    setCentraleActive(tag - 6000, true);
    // The button stays down even when clicked again on the active unit.
    gv::sansCommande(bouton, true);
    // The layout is redone only when the active type really changed.
    if (seance_.typeCentraleActive() != ancienType)
        redimensionnement();
    bouton->repaint();
    plateforme::dorsEnTraitantMessages(500);
    seance_.suspendMesuresDirectes(false);
    seance_.timerMesuresDirectes().start();
    seance_.timerPresence().start();
}

// ---- The session's view: the presence box and the title window ------------------------

void TFicheGVMixte::textePresence(const std::string& texte, bool maintenant)
{
    EditPresence->setText(QString::fromStdString(texte));
    if (maintenant)
        afficheMaintenant(EditPresence);
}

void TFicheGVMixte::titreUnitePresente(bool presente)
{
    if (contexte_.titre)
        contexte_.titre->afficheUnitePage(presente);
}

void TFicheGVMixte::titreCentraleRevenue()
{
    if (contexte_.titre && centrale()) {
        contexte_.titre->afficheNumeroSerie(texte(centrale()->numeroSerie));
        contexte_.titre->afficheCaracteristiques();
    }
}

void TFicheGVMixte::titreCaracteristiques()
{
    if (contexte_.titre)
        contexte_.titre->afficheCaracteristiques();
}

TFicheGVMixte::TEtatTitre TFicheGVMixte::etatPourTitre() const
{
    TEtatTitre etat;
    TCentrale* SP5 = centrale();
    // Without a unit, the state keeps its default values.
    if (!SP5)
        return etat;
    // Simulated SP5 units count as SP5.
    etat.estSP5 = SP5->typeCentrale == kSysamSP5 || SP5->typeCentrale == kSimulationSP5;
    etat.installeeEtPresente = SP5->CentraleInstallee && SP5->Presente();
    return etat;
}
