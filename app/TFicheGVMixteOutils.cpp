// The toolbar: the table of its square buttons and their commands, their
// pictures, the unit buttons, the pointed-sample, message and presence
// boxes, and the dispatcher.
#include "app/TFicheGVMixte.h"

#include "app/IconesBoutons.h"
#include "app/Messages.h"
#include "app/TFicheGVMixteTitre.h"
#include "display/LargeurLecture.h"
#include "model/TCentrale.h"
#include "widgets/BoutonBarre.h"
#include "widgets/CommandeBouton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

// The toolbar's table: each button, in its order on the bar (that of the
// pictures too), and the named command it runs. A command still to come is
// nullptr; it becomes the member that runs it.
const TFicheGVMixte::TCommandeOutil TFicheGVMixte::commandesOutils[kNbBoutonsOutils] = {
    {TBoutonOutil::nouveau, "SBNouveau",
     "Commencer une nouvelle expérience \n\r(effacement des données acquises et \n\rréinitialisation des réglages).",
     false, &TFicheGVMixte::nouvelleExperience},
    {TBoutonOutil::enregistrerRW3, "SBenregistrerRW3",
     "Enregistrer les mesures dans un \n\rfichier au format REGRESSI (*.rw3)", false,
     &TFicheGVMixte::enregistreRegressiRW3},
    {TBoutonOutil::enregistrerTXT, "SBenregistrerTXT",
     "Enregistrer les mesures dans un \n\rfichier au format texte standard (*.txt)", false,
     &TFicheGVMixte::enregistreTexteTXT},
    {TBoutonOutil::transfertREG, "SBTransfertDirectREG",
     "Transférer directement les mesures dans REGRESSI \n\r(en ouvrant REGRESSI, si les paramètres sont corrects)",
     false, &TFicheGVMixte::transfertRegressi},
    {TBoutonOutil::transfertExcel, "SBTransfertDirectExcel",
     "Transférer directement les mesures dans Microsoft EXCEL \n\r(si Microsoft EXCEL est installé)", false,
     &TFicheGVMixte::transfertExcel},
    {TBoutonOutil::transfertOOLO, "SBtransfertDirectOOLO",
     "Transférer directement les mesures dans OpenOffice \n\rou LibreOffice (suivant celui qui est installé)", false,
     &TFicheGVMixte::transfertOOCalc},
    {TBoutonOutil::mesures, "SBMesures", "Ouvrir la boite de dialogue de mesures sur le graphique", true,
     &TFicheGVMixte::commandeMesures},
    {TBoutonOutil::voirTableau, "SBVoirTableau", "Afficher le tableau de mesures", true,
     &TFicheGVMixte::commandeVoirTableau},
    {TBoutonOutil::options, "SBOptions", "Choisir les paramètres de configuration", false,
     &TFicheGVMixte::commandeOptions},
    {TBoutonOutil::aproposDe, "SBAproposDe", "Informations générales", false, &TFicheGVMixte::commandeAPropos},
    {TBoutonOutil::quitter, "SBQuitter", "Sysam, ferme-toi !", false, &TFicheGVMixte::commandeQuitter},
    {TBoutonOutil::ouvrirMesures, "SBOuvrirMesures",
     "Ouvrir des mesures… \n\r(un fichier REGRESSI *.rw3 ou texte *.txt enregistré par Galvora) \n\rCtrl+O", false,
     &TFicheGVMixte::commandeOuvrirMesures},
};

namespace {

// Turns a table hint into tooltip text. The hints break their lines with "\n\r", and each pair
// becomes a single "\n". For example, "Enregistrer les mesures dans un \n\rfichier…" becomes two
// lines with no stray carriage return.
QString bulle(const char* texte)
{
    return QString::fromUtf8(texte).replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

// What assistive technology reads for a picture button: its hint's first line.
QString nomAccessible(const char* texte)
{
    // Takes the text up to the first line break, once the hint has been through bulle, then trims
    // the spaces around it. The "nouveau" hint gives "Commencer une nouvelle expérience", with its
    // trailing space removed.
    return bulle(texte).section(QLatin1Char('\n'), 0, 0).trimmed();
}

// A read-only line edit for the bar's display boxes: the window writes into it, and the user can
// read and select its text but cannot type in it.
QLineEdit* boiteTexte(QWidget* parent, const char* nom, const char* nomAccessible, const char* bulleTexte)
{
    auto* boite = new QLineEdit(parent);
    boite->setObjectName(QString::fromUtf8(nom));
    boite->setAccessibleName(QString::fromUtf8(nomAccessible));
    boite->setReadOnly(true);
    boite->setToolTip(bulle(bulleTexte));
    return boite;
}

} // namespace

// Builds one button per row of commandesOutils, in table order, under PBoutons, which must exist
// already. appliqueImagesBoutons later reads boutonsOutils_ and feuilleBoutons_, so this must run
// first.
void TFicheGVMixte::construitBoutonsOutils()
{
    // If the picture table and the command table had different counts, gv::ligneSprite[b] in
    // appliqueImagesBoutons could run past its end; this check stops the build instead.
    static_assert(kNbBoutonsOutils == gv::nbBoutonsOutils, "one picture per toolbar button");
    // The whole picture sheet is kept, so that each button's picture can be cut again at a new
    // side without loading it anew.
    feuilleBoutons_ = gv::feuilleBoutons();
    for (const TCommandeOutil& ligne : commandesOutils) {
        QToolButton* b = new TBoutonBarre;
        b->setParent(PBoutons);
        b->setObjectName(QString::fromUtf8(ligne.nom));
        b->setAccessibleName(nomAccessible(ligne.bulle));
        b->setToolTip(bulle(ligne.bulle));
        b->setAutoRaise(true);
        // Reached with Tab and pressed with Space; a click leaves the focus
        // where it was, as on a toolbar.
        b->setFocusPolicy(Qt::TabFocus);
        // Only the rows marked basculant stay down when pressed: "mesures" and "voirTableau".
        b->setCheckable(ligne.basculant);
        // The slot is chosen by the button's enum value, not by its row, so bouton(ligne.bouton)
        // finds it whatever order the table is in.
        boutonsOutils_[std::size_t(ligne.bouton)] = b;
        // A stay-down button's command also runs for an assistive
        // technology's toggle, which does not click.
        gv::surCommande(b, this, [this, b] { SBNouveauClick(b); });
    }
    // Flat picture buttons show no focus of their own: the one Tab reached
    // is framed, so that a keyboard user sees where Space acts.
    PBoutons->setStyleSheet(QStringLiteral("QToolButton:focus { border: 2px solid palette(highlight); "
                                           "border-radius: 3px; }"));
    // The guide button has no action and stays hidden.
    SBGuide = new QToolButton(PBoutons);
    // Named like the other buttons, so it can be found by name, though it is never shown.
    SBGuide->setObjectName(QStringLiteral("SBGuide"));
    SBGuide->setAccessibleName(QStringLiteral("Guide"));
    SBGuide->hide();

    // The pointed-sample box: the series and the point under the mouse on the graph, each as a
    // label and a read-only box.
    PPointage = new QFrame(PBoutons);
    PPointage->setObjectName(QStringLiteral("PPointage"));
    PPointage->setFrameShape(QFrame::StyledPanel);
    LSerieP = new QLabel(QStringLiteral("Série "), PPointage);
    EditSerieP = boiteTexte(PPointage, "EditSerieP", "Série pointée",
                            "Indique la série de mesures correspondant à la courbe pointée par la souris sur le graphique.");
    LPointP = new QLabel(QStringLiteral("Point"), PPointage);
    EditPointP = boiteTexte(PPointage, "EditPointP", "Point pointé",
                            "Indique les coordonnées du point de la courbe pointé par la souris sur le graphique.");
    suitTexteEntier(*EditPointP);

    // The message box: current operations, the interface's presence, and a progress bar that
    // starts hidden.
    PMessages = new QFrame(PBoutons);
    PMessages->setObjectName(QStringLiteral("PMessages"));
    PMessages->setFrameShape(QFrame::StyledPanel);
    EditMessageX = boiteTexte(PMessages, "EditMessageX", "Opérations en cours",
                              "Donne quelques indications sur les opérations en cours.");
    EditPresence = boiteTexte(PMessages, "EditPresence", "État de la centrale",
                              "Indique si l'interface est installée et connectée.");
    PBarExcel = new QProgressBar(PMessages);
    PBarExcel->setObjectName(QStringLiteral("PBarExcel"));
    PBarExcel->setAccessibleName(QStringLiteral("Avancement du transfert"));
    PBarExcel->hide();
}

// Adds one stay-down button per interface known to the session, in the session's order. Each press
// goes to SBChoixCentraleClick with the button itself. The controller is told how many buttons
// were made.
void TFicheGVMixte::construitBoutonsCentrales()
{
    for (const TCentraleInsPre& centrale : seance_.centrales()) {
        // The name comes from the attached interface object when there is one, else from the name
        // stored in the session entry.
        const QString nom = QString::fromStdString(centrale.Centrale1 ? centrale.Centrale1->nomCentrale : centrale.nom);
        QToolButton* bouton = new TBoutonBarre;
        bouton->setParent(PBoutons);
        // The type number names and tags the button. For example, type 3 gives "SBCentrale3" with
        // tag 6003.
        bouton->setObjectName(QStringLiteral("SBCentrale%1").arg(centrale.typecentrale));
        bouton->setText(nom);
        bouton->setProperty("tag", centrale.typecentrale + 6000);
        bouton->setCheckable(true);
        bouton->setToolTip(QStringLiteral("Sélection de la centrale ") + nom);
        // A plain, non-bold Arial, whatever font the bar would give its children.
        QFont police(QStringLiteral("arial"));
        police.setBold(false);
        bouton->setFont(police);
        gv::surCommande(bouton, this, [this, bouton] { SBChoixCentraleClick(bouton); });
        bouton->show();
        SBCentrales_.push_back(bouton);
    }
    // Counts the buttons actually made, which is the number of session entries.
    controleur().environnement.nbBoutonsCentrales = SBCentrales_.size();
}

// Cuts each tool button's picture from the sheet at the current side, disposition.cote.
// coteImagesBoutons_ remembers the last side applied, so a call at an unchanged side does nothing.
void TFicheGVMixte::appliqueImagesBoutons()
{
    const int cote = disposition.cote;
    if (cote == coteImagesBoutons_)
        return;
    coteImagesBoutons_ = cote;
    for (int b = 0; b < kNbBoutonsOutils; ++b) {
        QToolButton* bouton = boutonsOutils_[std::size_t(b)];
        // Button b takes row gv::ligneSprite[b] of the sheet. The table's order is the pictures'
        // order, so table row b and picture b go together.
        const QImage image = gv::imageBouton(feuilleBoutons_, gv::ligneSprite[b], cote);
        bouton->setIcon(gv::iconeBouton(image, cote));
        bouton->setIconSize(QSize(cote, cote));
    }
}

// Runs the command of whichever tool button was pressed, not only "nouveau". It looks the button
// up by comparing pointers across the table. A row with no command does nothing, and a button not
// in the table does nothing.
void TFicheGVMixte::SBNouveauClick(QToolButton* b)
{
    for (const TCommandeOutil& ligne : commandesOutils)
        if (bouton(ligne.bouton) == b && ligne.commande)
            (this->*ligne.commande)();
}

// Shows the title window in its "about" role. When the context has no title window, the press does
// nothing.
void TFicheGVMixte::commandeAPropos()
{
    if (contexte_.titre)
        contexte_.titre->montrePourAPropos();
}
