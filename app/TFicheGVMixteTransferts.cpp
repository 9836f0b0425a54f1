// The toolbar commands that hand the measurements on or change the
// preferences: the text file, the workbook ("Excel"), REGRESSI, Calc and the
// options dialog. The writers and transfers live in export/; here is what
// only the window has: its state during a transfer, its controls, its
// dialogs.
#include "app/TFicheGVMixte.h"

#include "app/DialoguesFenetre.h"
#include "app/HoteTransfertExcelQt.h"
#include "app/Messages.h"
#include "app/TFicheChoixTransfert.h"
#include "app/TFicheGVMixteOptions.h"
#include "app/THoteOptions.h"
#include "app/TransfertREGFenetre.h"
#include "export/CommandeEnregistrementTXT.h"
#include "export/TransfertRegressi.h"
#include "model/TCentrale.h"
#include "platform/ProgrammesWindows.h"
#include "platform/RegistreUtilisateur.h"
#include "platform/Systeme.h"
#ifdef GALVORA_AVEC_CALC
#include "export/calc/TransfertCalc.h"
#endif

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

// Deleter for the Calc transfer: only builds with GALVORA_AVEC_CALC delete the object; in other
// builds the body is empty and the parameter goes unused, hence maybe_unused.
void TSuppressionCalc::operator()([[maybe_unused]] TTransfertCalc* transfert) const
{
#ifdef GALVORA_AVEC_CALC
    delete transfert;
#endif
}

namespace {

QString qs(const std::string& s)
{
    // Qt reads the std::string bytes as UTF-8.
    return QString::fromStdString(s);
}

QString nomCentraleDe(const TCentrale* centrale)
{
    // A null unit gives an empty name, so callers need not test for a unit.
    return centrale ? qs(centrale->nomCentrale) : QString();
}

} // namespace

// ---- At start-up -------------------------------------------------------------------

void TFicheGVMixte::prepareTransferts()
{
    // The settings, the documents folder and the deletion list go to the REGRESSI transfer, which
    // setTransfertREG hands to the séance as a unique_ptr.
    seance_.setTransfertREG(std::make_unique<TTransfertRegressi>(
        TLiensTransfertREG{reglages.versionRegressiDefaut, reglages.cheminREGRESSINonDefautX,
                           reglages.optionTransfertREGRESSI, seance_.emplacements().dossierDocuments,
                           seance_.aSupprimer()},
        // REGRESSI's settings are those of the Wine prefix it is installed in.
        plateforme::registreWine([this] {
            const TTransfertRegressi* t = seance_.transfertREG();
            return plateforme::prefixeWineDe(t ? t->cheminRegressiUt : std::string());
        })));
    // The REGRESSI in use first: the program is declared in its prefix.
    seance_.transfertREG()->chercheRegressi();
    seance_.transfertREG()->declareProgramme(QCoreApplication::applicationFilePath().toStdString());
    // reglages keeps copies of both paths; commandeOptions and transfertRegressi copy
    // cheminRegressiUt from the transfer again around each use.
    reglages.cheminOfficielREGRESSI_ = seance_.transfertREG()->cheminOfficielREGRESSI;
    reglages.cheminRegressiUt = seance_.transfertREG()->cheminRegressiUt;
#ifdef GALVORA_AVEC_CALC
    // A factory from the context builds the Calc transfer when one is set; otherwise a default
    // TTransfertCalc is made.
    if (contexte_.fabriqueCalc)
        transfertCalc.reset(contexte_.fabriqueCalc().release());
    else
        transfertCalc.reset(new TTransfertCalc);
#endif
}

void TFicheGVMixte::suitTransfertREGPossible()
{
    // No transfer object counts as not possible; the controller gets the flag and suitEtat brings
    // its state up to date.
    const bool possible = seance_.transfertREG() && seance_.transfertREG()->transfertPossible();
    controleur().environnement.transfertREGPossible = possible;
    controleur().suitEtat();
}

void TFicheGVMixte::montrePresence(bool visible)
{
    // The presence box and the progress bar share one place, and exactly one of them is shown.
    EditPresence->setVisible(visible);
    PBarExcel->setVisible(!visible);
}

// ---- Text file -------------------------------------------------------------------------

void TFicheGVMixte::enregistreTexteTXT()
{
    // Only a successful save marks the measurements as saved in the séance; a cancelled or failed
    // save leaves that state unchanged.
    const TSourceTexte source{&mesures, contexte_.version, nomCentraleDe(centrale()), seance_.heureAcq(), QLocale::system()};
    TDialoguesFenetre dialogues(this, qs(seance_.emplacements().dossierDocuments));
    if (enregistreTexte(source, seance_.etatEnregistrement(), dialogues))
        seance_.mesuresEnregistrees();
}

// ---- Workbook ---------------------------------------------------------------------------

// State 7 while the workbook is written: closing is refused, Start and the
// settings wait, the progress bar stands in the presence box's place.
class TFicheGVMixte::THoteExcel : public THoteTransfertExcelQt {
public:
    explicit THoteExcel(TFicheGVMixte& fiche) : THoteTransfertExcelQt(&fiche), fiche_(fiche) {}

    // The direct measurements stop, the current mode is kept in modeAvant_ for finTransfert, then
    // state 7 is set, the wait cursor pushed and the zooms disabled.
    void debutTransfert() override
    {
        fiche_.seance_.timerMesuresDirectes().stop();
        modeAvant_ = fiche_.modeGeneral();
        fiche_.setModeGeneral(TModeGeneral::transfertExcel);
        message(QStringLiteral("Connexion à Excel..."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        fiche_.demandeEcran(TActionEcran::zoomsDesactives);
    }

    void message(const QString& texte) override
    {
        fiche_.EditMessageX->setText(texte);
        fiche_.EditMessageX->repaint();
    }

    // The first progress report swaps the presence box for the bar; finTransfert swaps them back.
    void progression(int pourcent) override
    {
        fiche_.montrePresence(false);
        fiche_.PBarExcel->setValue(pourcent);
        fiche_.PBarExcel->repaint();
        // The window keeps answering: a closing asked now is refused.
        QCoreApplication::processEvents();
    }

    void finTransfert() override
    {
        // The direct-measurement timer restarts only if the séance has not suspended the direct
        // measurements.
        if (!fiche_.seance_.mesuresDirectesSuspendues())
            fiche_.seance_.timerMesuresDirectes().start();
        fiche_.setModeGeneral(modeAvant_);
        fiche_.controleur().rendPanneaux();
        fiche_.PBarExcel->setValue(0);
        fiche_.montrePresence(true);
        // Pops the wait cursor pushed by debutTransfert; Qt keeps override cursors on a stack, so
        // each push needs its own restore.
        QApplication::restoreOverrideCursor();
    }

private:
    TFicheGVMixte& fiche_;
    // Read by finTransfert; this default applies only if finTransfert runs without debutTransfert.
    TModeGeneral modeAvant_ = TModeGeneral::acquisitionFinie;
};

void TFicheGVMixte::transfertExcel()
{
    // Both methods of the Windows program (optionTTE) write the workbook here.
    const TSourceClasseur source{&mesures, nomCentraleDe(centrale()), seance_.heureAcq(), qs(seance_.sDateAcq0()), qs(seance_.sdateAcqX()),
                                 QLocale::system()};
    // hote and bureau are locals, so TransfertExcel has to be done with both before this method
    // returns.
    THoteExcel hote(*this);
    TOuvreurBureau bureau;
    // The document opener given by the context is used when there is one; otherwise the local
    // desktop opener.
    TOuvreurDocuments& ouvreur = contexte_.ouvreurDocuments ? *contexte_.ouvreurDocuments : bureau;
    TransfertExcel(source, reglages.optionTransfertEXCEL, qs(seance_.emplacements().dossierDocuments), etatExcel, hote, ouvreur);
}

// ---- REGRESSI ---------------------------------------------------------------------------

TSourceRegressi TFicheGVMixte::sourceRegressi() const
{
    TSourceRegressi source;
    source.mesures = &mesures;
    // Without a unit, the name and the standard calibres are left as they are in a fresh
    // TSourceRegressi.
    if (centrale()) {
        source.nomCentrale = qs(centrale()->nomCentrale);
        source.calibresEAStandard.assign(centrale()->calibresEAStandard.begin(), centrale()->calibresEAStandard.end());
    }
    source.heureAcq = seance_.heureAcq();
    source.maintenant = QDateTime::currentDateTime();
    source.OptionCouleursRegressi = reglages.OptionCouleursRegressi;
    // REGRESSI reads the program that made the file as Windows names it:
    // the name it is declared under (under Wine, on drive Z:).
    source.cheminProgramme =
        QString::fromStdString(plateforme::cheminPourWindows(QCoreApplication::applicationFilePath().toStdString()));
    source.locale = QLocale::system();
    return source;
}

void TFicheGVMixte::transfertRegressi()
{
    // Maps the choice dialog: the first button to a new document, the second to a new page, any
    // other result, such as closing the dialog, to cancel.
    auto choix = [this] {
        switch (TFicheChoixTransfert::demande(TFicheChoixTransfert::TDestination::regressi, this)) {
        case TFicheChoixTransfert::choixPremier:
            return TChoixTransfertREG::NouveauDocument;
        case TFicheChoixTransfert::choixSecond:
            return TChoixTransfertREG::NouvellePage;
        default:
            return TChoixTransfertREG::Annuler;
        }
    };
    // The window interface is given suitTransfertREGPossible as its callback, so it can refresh
    // the REGRESSI availability.
    TInterfaceTransfertREGFenetre ui(this, choix, [this] { suitTransfertREGPossible(); });
    seance_.transfertREG()->TransfertRegressiFichier(sourceRegressi(), seance_.sdateAcqX(), ui);
    // The transfer may have changed the REGRESSI path in use: the settings take a copy of it and
    // the toolbar state follows.
    reglages.cheminRegressiUt = seance_.transfertREG()->cheminRegressiUt;
    suitTransfertREGPossible();
}

// ---- Calc --------------------------------------------------------------------------------

#ifdef GALVORA_AVEC_CALC
// State 8 while Calc is filled.
class TFicheGVMixte::TVueCalc : public TVueTransfertCalc {
public:
    explicit TVueCalc(TFicheGVMixte& fiche) : fiche_(fiche) {}

    // Called with true at the start and false at the end; the mode kept at the start is put back
    // at the end, as THoteExcel does.
    void etatTransfert(bool enCours) override
    {
        // Start: the timer stops, the mode is kept, state 8 is set, the window repainted and the
        // zooms disabled.
        if (enCours) {
            fiche_.seance_.timerMesuresDirectes().stop();
            modeAvant_ = fiche_.modeGeneral();
            fiche_.setModeGeneral(TModeGeneral::transfertCalc);
            fiche_.repaint();
            fiche_.demandeEcran(TActionEcran::zoomsDesactives);
            return;
        }
        if (!fiche_.seance_.mesuresDirectesSuspendues())
            fiche_.seance_.timerMesuresDirectes().start();
        fiche_.setModeGeneral(modeAvant_);
        fiche_.controleur().rendPanneaux();
    }

    void afficheMessage(const std::string& texte) override
    {
        fiche_.EditMessageX->setText(qs(texte));
        fiche_.EditMessageX->repaint();
    }

    void information(const std::string& texte) override
    {
        gv::boiteMessage(&fiche_, gv::TIconeMessage::Information, qs(texte));
    }

    void avertissement(const std::string& texte) override
    {
        gv::boiteMessage(&fiche_, gv::TIconeMessage::Avertissement, qs(texte));
    }

    void messageSimple(const std::string& texte) override
    {
        gv::boiteMessage(&fiche_, gv::TIconeMessage::Aucune, qs(texte));
    }

    TChoixCalc choixCible() override
    {
        // The same mapping as for REGRESSI: the first button to a new workbook, the second to a
        // new sheet, anything else to cancel.
        switch (TFicheChoixTransfert::demande(TFicheChoixTransfert::TDestination::calc, &fiche_)) {
        case TFicheChoixTransfert::choixPremier:
            return TChoixCalc::nouveauClasseur;
        case TFicheChoixTransfert::choixSecond:
            return TChoixCalc::nouvelleFeuille;
        default:
            return TChoixCalc::annule;
        }
    }

    void progression(int pourcent) override
    {
        fiche_.PBarExcel->setValue(pourcent);
        fiche_.PBarExcel->repaint();
    }

    void presenceVisible(bool visible) override { fiche_.montrePresence(visible); }

    void sablier(bool actif) override
    {
        // Each true must be matched by a false, since the override cursors form a stack.
        if (actif)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }

    // The séance records that the Calc transfer has failed.
    void desactiveBoutonCalc() override { fiche_.seance().transfertCalcEchoue(); }

private:
    TFicheGVMixte& fiche_;
    TModeGeneral modeAvant_ = TModeGeneral::acquisitionFinie;
};
#endif

void TFicheGVMixte::transfertOOCalc()
{
#ifdef GALVORA_AVEC_CALC
    // Nothing happens without a Calc transfer object.
    if (!transfertCalc)
        return;
    TVueCalc vue(*this);
    transfertCalc->TransfertOOCalcPP(TSourceCalc{&mesures, centrale() ? centrale()->nomCentrale : std::string(), seance_.heureAcq(),
                                                 QLocale::system()},
                                     reglages.optionTransfertOOo, vue);
    // The bar goes back to 0 after each transfer, whatever its outcome.
    PBarExcel->setValue(0);
#endif
}

// ---- Options -----------------------------------------------------------------------------

class TFicheGVMixte::THoteOptionsFenetre : public gv::THoteOptions {
public:
    explicit THoteOptionsFenetre(TFicheGVMixte& fiche) : fiche_(fiche) {}

    void avantOptions() override
    {
        // The presence timer stops while the dialog is open, and the points count typed in the
        // combo box is committed through quitteBoite.
        fiche_.seance_.timerPresence().stop();
        fiche_.controleur().quitteBoite(TBoite::nbPoints, fiche_.CBNbPoints->currentText().toStdString());
    }

    int nbCourbes() const override { return fiche_.mesures.nbVoiesMesurees(); }

    gv::TCouleurGV couleurCourbe(int courbe) const override
    {
        // courbe indexes the measured channels, so it must lie between 0 and nbCourbes() − 1.
        return static_cast<gv::TCouleurGV>(fiche_.mesures.voiesMesurees()[std::size_t(courbe)].clVM);
    }

    void setCouleurCourbe(int courbe, gv::TCouleurGV couleur) override
    {
        fiche_.mesures.changeCouleur(courbe, static_cast<TColor>(couleur));
    }

    void activeNouveau() override
    {
        // A preference changed is a setting changed: New is offered, as
        // after any other setting.
        if (fiche_.modeGeneral() == TModeGeneral::rienAcquis)
            fiche_.setModeGeneral(TModeGeneral::reglageModifie);
    }

    void fermeREGRESSI() override { plateforme::fermeProcessus(kProcessusRegressi); }

    void prepareComposantsDeclenchement() override { fiche_.controleur().prepareComposantsDeclenchement(); }

    void redessineLegendesEtEcran() override
    {
        // The legends are drawn first, then the screen is resized, then redrawn.
        fiche_.dessineLegendesVoies();
        fiche_.redimensionnementEcran();
        fiche_.redessineEcran(true);
    }

private:
    TFicheGVMixte& fiche_;
};

void TFicheGVMixte::commandeOptions()
{
    // Without a unit no options dialog opens.
    if (!centrale())
        return;
    // The REGRESSI in use may have changed since start-up (chosen in the
    // open dialog, or forgotten after a failed start).
    reglages.cheminRegressiUt = seance_.transfertREG()->cheminRegressiUt;
    THoteOptionsFenetre hote(*this);
    // A false result leaves the transfer as it was; only an accepted dialog pushes the REGRESSI
    // choices back into it.
    if (!executeOptions(this, *centrale(), reglages, hote))
        return;
    // The official path goes first, then the default version and chosen path are applied; the path
    // in use that results is copied back and the availability updated.
    seance_.transfertREG()->cheminOfficielREGRESSI = reglages.cheminOfficielREGRESSI_;
    seance_.transfertREG()->appliqueChoixRegressi(reglages.versionRegressiDefaut, reglages.cheminREGRESSINonDefautX);
    reglages.cheminRegressiUt = seance_.transfertREG()->cheminRegressiUt;
    suitTransfertREGPossible();
}
