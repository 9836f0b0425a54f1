// The window as the settings controller's view: the panels and the toolbar
// show the controller's data (contents and enabled states), the typed boxes
// report their entering and leaving, and the screen does what the panels
// ask of it.
#include "app/TFicheGVMixte.h"

#include "app/GroupeRadio.h"
#include "app/Messages.h"
#include "display/DessinEcran.h"
#include "model/TCentrale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// Restores a flag on leaving a scope, whatever the way out.
class TBloqueur {
public:
    // Sets the flag to true for the object's lifetime and restores the value it had before, so
    // nested blockers leave it true until the outermost one is destroyed.
    explicit TBloqueur(bool& drapeau) : drapeau_(drapeau), ancien_(drapeau) { drapeau_ = true; }
    ~TBloqueur() { drapeau_ = ancien_; }
    TBloqueur(const TBloqueur&) = delete;
    TBloqueur& operator=(const TBloqueur&) = delete;

private:
    bool& drapeau_;
    bool ancien_;
};

// Entering a typed box remembers its value; leaving it applies its text.
// Focus moves to and from the list's popup, or to another window, are
// neither.
class TSuiviSaisie : public QObject {
public:
    // The control becomes the filter's parent, so the filter and its two callbacks are destroyed
    // along with the control.
    TSuiviSaisie(QWidget* controle, std::function<void()> entree, std::function<void()> sortie)
        : QObject(controle), entree_(std::move(entree)), sortie_(std::move(sortie))
    {
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::FocusIn || evenement->type() == QEvent::FocusOut) {
            // The cast is sound because only focus events reach it; a move into the list's popup
            // or a window switch calls neither callback, so the box is not treated as entered or
            // left.
            const Qt::FocusReason raison = static_cast<QFocusEvent*>(evenement)->reason();
            if (raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason)
                (evenement->type() == QEvent::FocusIn ? entree_ : sortie_)();
        }
        // The base filter returns false, so the control still receives every focus event after the
        // callback has run.
        return QObject::eventFilter(objet, evenement);
    }

private:
    std::function<void()> entree_;
    std::function<void()> sortie_;
};

void active(QWidget* controle, bool oui)
{
    // A null control is ignored, and the setter is called only when the state actually differs.
    if (controle && controle->isEnabled() != oui)
        controle->setEnabled(oui);
}

void coche(QAbstractButton* boite, bool oui)
{
    if (boite && boite->isChecked() != oui)
        boite->setChecked(oui);
}

void index(QComboBox* liste, int i)
{
    if (liste && liste->currentIndex() != i)
        liste->setCurrentIndex(i);
}

// A list's items, replaced only when they differ (its text goes with them).
bool items(QComboBox* liste, const std::vector<std::string>& textes)
{
    // The items are compared by count, then text by text, stopping at the first mismatch; for
    // example, a list holding "1","2" given {"1","2"} is left untouched and the function returns
    // false.
    bool pareils = liste->count() == int(textes.size());
    for (int i = 0; pareils && i < liste->count(); ++i)
        pareils = liste->itemText(i) == qs(textes[std::size_t(i)]);
    if (pareils)
        return false;
    // Clearing drops the current selection, so the true return tells the caller it must select an
    // item again.
    liste->clear();
    for (const std::string& t : textes)
        liste->addItem(qs(t));
    return true;
}

// The item of that text, else the text itself in an editable list.
void montreTexte(QComboBox* liste, const QString& texte)
{
    const int i = liste->findText(texte);
    // When the text is not found, index -1 leaves no item selected, and the text is then written
    // into the edit box instead.
    liste->setCurrentIndex(i);
    if (i < 0)
        liste->setEditText(texte);
}

} // namespace

QComboBox* TFicheGVMixte::listeDe(TBoite boite) const
{
    // Every box other than dureeTotale maps to CBNbPoints; the threshold box never gets here from
    // suitSaisie because its lambdas test for seuil first.
    return boite == TBoite::dureeTotale ? CBDureeTotale : CBNbPoints;
}

void TFicheGVMixte::suitSaisie(QWidget* boite, TBoite quoi)
{
    // An editable list's text box stands for the list, which takes the
    // focus on its behalf.
    QWidget* controle = boite;
    // The filter goes on the list rather than its line edit, because the list is the widget whose
    // focus changes.
    if (auto* liste = qobject_cast<QComboBox*>(boite->parentWidget()); liste && liste->lineEdit() == boite)
        controle = liste;
    auto texte = [this, quoi] {
        // The text is read when the box is left, not when the filter is installed.
        return (quoi == TBoite::seuil ? EditUSeuilDecl->text() : listeDe(quoi)->currentText()).toStdString();
    };
    auto entree = [this, quoi] {
        // Entering passes the list's current index so the controller can remember it; the
        // threshold box has no index and passes -1.
        controleur().entreDansBoite(quoi, quoi == TBoite::seuil ? -1 : listeDe(quoi)->currentIndex());
    };
    auto sortie = [this, quoi, texte] { controleur().quitteBoite(quoi, texte()); };
    controle->installEventFilter(new TSuiviSaisie(controle, entree, sortie));
    // Return applies the text while the focus stays put, so leaving the box afterwards applies the
    // same text a second time.
    if (auto* ligne = qobject_cast<QLineEdit*>(boite))
        connect(ligne, &QLineEdit::returnPressed, this, sortie);
}

// ---- Contents and enabled states ------------------------------------------------

void TFicheGVMixte::montre(const TPanneaux& p, const TActivations& a, const TDemandesEcran& ecran)
{
    montrePanneaux(p, a);
    // The screen after the panels, with the widgets' signals heard again.
    for (const TActionEcran action : ecran)
        demandeEcran(action);
}

void TFicheGVMixte::montrePanneaux(const TPanneaux& p, const TActivations& a)
{
    // bloque stays true until this method returns, including through any signals the widget
    // updates below set off.
    TBloqueur b(bloque);

    // Time base.
    const bool listesNouvelles = items(CBDureeTotale, p.durees) | items(CBNbPoints, p.points);
    // Selections are rewritten only after a rebuild or a new time version, so an unchanged refresh
    // leaves the lists' shown text alone.
    if (listesNouvelles || p.versionTemps != versionTempsMontree_) {
        versionTempsMontree_ = p.versionTemps;
        // An index of -1, or one past the last item, falls back to showing texteDuree.
        if (p.indexDuree >= 0 && p.indexDuree < CBDureeTotale->count())
            CBDureeTotale->setCurrentIndex(p.indexDuree);
        else
            montreTexte(CBDureeTotale, qs(p.texteDuree));
        montreTexte(CBNbPoints, qs(p.textePoints));
    }
    // The interval picture is redrawn only when dt0X or the label's size has changed, and it is
    // drawn at no less than 60×20.
    if (iTe && centrale() && (p.dt0X != dt0XMontre_ || iTe->size() != tailleITe_)) {
        dt0XMontre_ = p.dt0X;
        tailleITe_ = iTe->size();
        iTe->setPixmap(pixmapIntervalle(QSize(std::max(iTe->width(), 60), std::max(iTe->height(), 20)),
                                        iTe->devicePixelRatioF(), LIntervalle ? LIntervalle->font() : iTe->font(),
                                        p.dt0X));
    }

    // Trigger; the selected type stays when its first item is renamed.
    GBDeclenchement->show();
    GBDeclenchement->setTitle(p.modePermanent ? QStringLiteral("Synchronisation") : QStringLiteral("Déclenchement"));
    CBTypeDeclenchement->setItemText(0, p.modePermanent ? QStringLiteral("aucune") : QStringLiteral("manuel"));
    // The type is set after item 0 has been renamed, so the selection is kept.
    index(CBTypeDeclenchement, p.typeDecl);
    if (RGSensDeclenchement->itemIndex() != p.sensDecl)
        RGSensDeclenchement->setItemIndex(p.sensDecl);
    items(CBVoieSynchro, p.voiesSynchro);
    index(CBVoieSynchro, p.indexVoieSynchro);
    // The threshold text is replaced only on a new version, so text the user is typing survives
    // ordinary refreshes.
    if (p.versionSeuil != versionSeuilMontree_) {
        versionSeuilMontree_ = p.versionSeuil;
        EditUSeuilDecl->setText(qs(p.seuil));
    }
    index(CBPretrigX, p.indexPretrig);
    coche(CBAjouterCourbes, p.ajouterCoche);
    coche(CBModePermanent, p.modePermanentCoche);

    // Channels.
    for (std::size_t i = 0; i < voies.size(); ++i) {
        TLigneVoie& ligne = voies[i];
        // A channel row without a checkbox is skipped completely: its calibre, index and enabled
        // states are all left as they are.
        if (!ligne.active)
            continue;
        coche(ligne.active, p.voies[i].coche);
        if (ligne.calibre->itemIndex() != p.voies[i].calibre)
            ligne.calibre->setItemIndex(p.voies[i].calibre);
        // An empty index leaves the label's current text in place.
        if (!p.voies[i].indice.empty())
            ligne.indice->setText(qs(p.voies[i].indice));
        active(ligne.active, a.voieCochable[i]);
        active(ligne.calibre, a.calibre[i]);
        active(ligne.valeur, a.valeur[i]);
    }
    // The size of CBModeDiff sets the count, and p.modeDiff, a.modeDiff and GBCanaux are indexed
    // by that same c.
    for (std::size_t c = 0; c < CBModeDiff.size(); ++c) {
        coche(CBModeDiff[c], p.modeDiff[c]);
        active(CBModeDiff[c], a.modeDiff[c]);
        active(GBCanaux[c], a.canal[c]);
    }

    // Enabled states of the settings panel and the toolbar.
    for (QWidget* w : std::initializer_list<QWidget*>{CBDureeTotale, CBNbPoints, SBDureeTotalePlus, SBDureeTotaleMoins,
                                                      SBNbPointsPlus, SBNbPointsMoins})
        active(w, a.baseDeTemps);
    active(BAcquisitionPrecedente, a.acquisitionPrecedente);
    active(CBTypeDeclenchement, a.typeDecl);
    active(RGSensDeclenchement, a.sensDecl);
    active(CBVoieSynchro, a.voieSynchro);
    active(LVoieSynchro, a.libelleVoieSynchro);
    active(EditUSeuilDecl, a.seuil);
    active(LUSeuilDecl, a.libelleSeuil);
    active(CBPretrigX, a.pretrig);
    active(LPretrigX, a.libellePretrig);
    active(CBAjouterCourbes, a.ajouterCourbes);
    active(CBModePermanent, a.modePermanent);
    active(BAcquisition, a.demarrer);
    for (int o = 0; o < kNbBoutonsOutils; ++o)
        active(boutonsOutils_[std::size_t(o)], a.outils[std::size_t(o)]);
    // The unit buttons only count with two units or more.
    if (SBCentrales_.size() >= 2)
        for (QToolButton* bouton : SBCentrales_)
            active(bouton, a.centrales);
    // These updates run last, once every enabled state has been set.
    majBoutonSpectre();
    majCommandesGraphique();
    dessineLegendesVoies();
}

void TFicheGVMixte::montreValeur(int voie, const std::string& texte)
{
    // A channel out of range, or one without a value label, is ignored.
    if (voie >= 0 && voie < int(voies.size()) && voies[std::size_t(voie)].valeur)
        voies[std::size_t(voie)].valeur->setText(qs(texte));
}

void TFicheGVMixte::information(const std::string& texte)
{
    gv::boiteMessage(this, gv::TIconeMessage::Information, qs(texte));
}

void TFicheGVMixte::modeGeneralChange(TModeGeneral)
{
    majCommandesGraphique();
    majBoutonSpectre();
}

void TFicheGVMixte::dessineLegendesVoies()
{
    for (std::size_t i = 0; i < voies.size(); ++i) {
        QLabel* legende = voies[i].legende;
        if (!legende)
            continue;
        // Each legend is drawn at its label's current size and pixel ratio, in the colour stored
        // for that channel in reglages.clsVX.
        legende->setPixmap(
            pixmapLegende(legende->size(), legende->devicePixelRatioF(), static_cast<TColor>(reglages.clsVX[i])));
    }
}

void TFicheGVMixte::TimerRedimGeneTimer()
{
    // Stopping the timer makes it fire once per burst of resizes; the legends are then redrawn at
    // their new sizes and the table is updated.
    TimerRedimGene.stop();
    redimensionnement();
    dessineLegendesVoies();
    MAJTableau();
}

// ---- What the panels ask of the screen ----------------------------------------------

void TFicheGVMixte::demandeEcran(TActionEcran action)
{
    // Without the screen widget, every request is dropped.
    if (!widgetEcran)
        return;
    TGeometrieEcran& g = ecran().geometrie;
    switch (action) {
    case TActionEcran::redessine:
        redessineEcran(true);
        return;
    case TActionEcran::dessinePretrig:
        dessinePretrig();
        return;
    // The two zoom cases break out to the common tail below; every other case returns directly.
    case TActionEcran::zoomsAZero:
        g.setZoomHX(0);
        g.setZoomVX(0);
        break;
    case TActionEcran::zoomsReappliques:
        // The stored indices are applied again, restoring the zooms in use before they were reset.
        g.setZoomHX(g.zoomIndexH);
        g.setZoomVX(g.ZoomIndexV);
        break;
    case TActionEcran::modeDessin:
        setModeDessinVM();
        return;
    case TActionEcran::curseursMesureAuxBornes:
        // The controller has put them there in the measurements: the screen
        // only follows.
        g.t0M = mesures.t0;
        g.tFinM = mesures.tFin;
        // Cursor pixels are recomputed from the new times so that the drawn cursors match them.
        g.calculePixelsCurseurs();
        return;
    case TActionEcran::zoomsDesactives:
        g.DesactiverZooms();
        widgetEcran->MAJBarres();
        return;
    case TActionEcran::tableauPerime:
        tableauPerime();
        return;
    case TActionEcran::zoomsPlusSeulement:
        g.boutonsZoom.plusH = g.boutonsZoom.plusV = true;
        g.boutonsZoom.moinsH = g.boutonsZoom.moinsV = false;
        widgetEcran->MAJBarres();
        return;
    }
    // After a zoom change: buttons disabled during a run.
    if (enAcquisition(modeGeneral()))
        g.DesactiverZooms();
    else
        g.activerZooms();
    widgetEcran->MAJBarres();
}

void TFicheGVMixte::redessineEcran(bool avecCourbes)
{
    // While the session is opening, nothing is drawn.
    if (!widgetEcran || seance_.phase() == TPhaseSeance::ouverture)
        return;
    TEcran& e = ecran();
    // The X axes, the four axes and the empty screen are all prepared before the curves are drawn
    // over them.
    e.prepareAxesX();
    e.prepareQuadAxes();
    e.prepareEcranVide();
    e.dessineEcranN(avecCourbes);
}

void TFicheGVMixte::dessinePretrig()
{
    // This follows the same rule as redessineEcran: no widget, or a session still opening, means
    // no drawing.
    if (!widgetEcran || seance_.phase() == TPhaseSeance::ouverture)
        return;
    ecran().dessinePretrig();
}
