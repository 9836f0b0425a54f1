/*
 * Builds and runs the preferences dialog: five pages in a stacked widget, switched by a tab list,
 * each showing part of `donnees`, which is built from the settings and the unit. Edits flow one
 * way into `donnees`, through toggled handlers or through the exit check of the three editable
 * lists. Redisplay flows the other way through the `affiche…` methods, which block signals so that
 * showing a value never writes it back. `executeOptions` sets the order: `avantOptions` on the
 * host, `FormShow`, the modal run, then either `applique` or `BAnnulerClick`. Every button goes
 * through `BParametresActuelsClick`, which dispatches on the sender pointer.
 */
#include "app/TFicheGVMixteOptions.h"

#include "app/GuidesTransferts.h"
#include "app/Messages.h"
#include "app/THoteOptions.h"
#include "model/TCentrale.h"
#include "platform/ProgrammesWindows.h"
#include "platform/Systeme.h"
#include "widgets/CommandeBouton.h"
#include "widgets/ListeOnglets.h"
#include "widgets/PanneauCouleur.h"
#include "widgets/TComposantChoixCouleurCercleChro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QString qs(const std::string& texte)
{
    return QString::fromStdString(texte);
}

// The values of the transfer options, in the order of the three choices of
// each page ("une nouvelle page/feuille", "un nouveau fichier/classeur",
// "demander à chaque fois").
constexpr std::array<int, 3> valeursChoix = {gv::kTransfertNouvellePage, gv::kTransfertNouveauFichier,
                                            gv::kTransfertDemander};

// Unpacks a colour stored with red in the low byte, green in the next and blue in the third. For
// example, 0x00FF8000 gives red 0, green 128 and blue 255.
QColor couleurDe(gv::TCouleurGV c)
{
    return QColor(int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255));
}

// NoInsert keeps typed text out of the item list, so the items only ever come from `afficheListe`;
// what is typed is judged by the exit check.
QComboBox* listeEditable(QWidget* parent, const QString& nom)
{
    auto* liste = new QComboBox(parent);
    liste->setEditable(true);
    liste->setInsertPolicy(QComboBox::NoInsert);
    liste->setMaxVisibleItems(12);
    liste->setAccessibleName(nom);
    return liste;
}

QLabel* explication(const QString& texte, QWidget* parent)
{
    auto* l = new QLabel(texte, parent);
    l->setWordWrap(true);
    return l;
}

// The accessible name replaces line breaks with spaces, because the erase choices break their text
// over two lines.
QRadioButton* choix(const QString& texte, QWidget* parent)
{
    auto* b = new QRadioButton(texte, parent);
    b->setAccessibleName(QString(texte).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return b;
}

} // namespace

// The transfer radio buttons are created with the dialog as parent before each
// `construitPageTransfert` call, because `choixREGRESSI()` and the others read these members;
// created later, they would be passed as null. The page builder then reparents them into its group
// box.
TFicheGVMixteOptions::TFicheGVMixteOptions(TCentrale& unite, gv::TReglagesGV& reglages, QWidget* parent)
    : QDialog(parent), donnees(reglages, unite)
{
    setWindowTitle(QStringLiteral("Galvora - Préférences"));
    setAccessibleName(windowTitle());

    pages = new QStackedWidget(this);
    // The REGRESSI title keeps a leading space in the tab; each page's accessible name takes the
    // trimmed title.
    const QString titres[5] = {QStringLiteral("Paramètres temporels par défaut et autres"),
                               QStringLiteral(" Transfert vers REGRESSI"), QStringLiteral("Transfert vers EXCEL"),
                               QStringLiteral("Transfert vers Open/LibreOffice Calc"),
                               QStringLiteral("Couleurs des courbes")};
    // The selectors: a tab list to assistive technology, five buttons to
    // the keyboard.
    auto* barre = new TListeOnglets(QStringList(std::begin(titres), std::end(titres)));
    barre->setAccessibleName(QStringLiteral("Pages des préférences"));
    barre->setParent(this);
    // `onglets` keeps the tab list's button group, which is distinct from the stacked pages.
    onglets = barre->groupe();
    for (int i = 0; i < 5; ++i) {
        auto* page = new QWidget(pages);
        page->setAccessibleName(titres[i].trimmed());
        pages->addWidget(page);
    }
    connect(barre, &TListeOnglets::pageChoisie, pages, &QStackedWidget::setCurrentIndex);
    barre->setCurrentIndex(0);

    construitPageTemps(pages->widget(0));
    RBTransfertREGNouvellePage = choix(QStringLiteral("une nouvelle page"), this);
    RBTransfertREGNouveauFichier = choix(QStringLiteral("un nouveau fichier"), this);
    RBTransfertREGDemander = choix(QStringLiteral("demander à chaque fois"), this);
    construitPageTransfert(pages->widget(1), QStringLiteral("REGRESSI"), choixREGRESSI(), guideREGRESSI,
                           gv::guideTransfertREGRESSI(), true);
    RBTransfertEXCELNouvelleFeuille = choix(QStringLiteral("une nouvelle feuille"), this);
    RBTransfertEXCELNouveauClasseur = choix(QStringLiteral("un nouveau classeur"), this);
    RBTransfertEXCELDemander = choix(QStringLiteral("demander à chaque fois"), this);
    construitPageTransfert(pages->widget(2), QStringLiteral("EXCEL"), choixEXCEL(), guideEXCEL,
                           gv::guideTransfertEXCEL(), false);
    RBTransfertOONouvelleFeuille = choix(QStringLiteral("une nouvelle feuille"), this);
    RBTransfertOONouveauClasseur = choix(QStringLiteral("un nouveau classeur"), this);
    RBTransfertOODemander = choix(QStringLiteral("demander à chaque fois"), this);
    construitPageTransfert(pages->widget(3), QStringLiteral("Open/LibreOffice Calc"), choixOO(), guideOO,
                           gv::guideTransfertCalc(), false);
    construitPageCouleurs(pages->widget(4));

    BAppliquer = new QPushButton(QStringLiteral("Appliquer"), this);
    BAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    // Apply is the default button. Return in the duration or points box is taken by `eventFilter`
    // and only moves focus, so it reaches this button only from the pretrig box or from the
    // buttons.
    BAppliquer->setDefault(true);
    BAnnuler->setAutoDefault(false);
    for (QPushButton* b : {BAppliquer, BAnnuler}) {
        b->setAccessibleName(b->text());
        // Both dialog buttons share the dispatcher with the page buttons; it tells them apart by
        // the pointer passed here.
        connect(b, &QPushButton::clicked, this, [this, b] { BParametresActuelsClick(b); });
    }
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(BAppliquer);
    boutons->addWidget(BAnnuler);

    auto* fenetre = new QVBoxLayout(this);
    fenetre->addWidget(barre);
    fenetre->addWidget(pages, 1);
    fenetre->addLayout(boutons);

    // The colour chooser runs its dialog through `gv::executeDialogue`, like the window's other
    // dialogs.
    ccccc = new TComposantChoixCouleurCercleChro(this);
    ccccc->executeur = [](QDialog& dialogue) { return gv::executeDialogue(dialogue); };
    resize(900, 480);
}

std::array<QRadioButton*, 3> TFicheGVMixteOptions::choixREGRESSI() const
{
    return {RBTransfertREGNouvellePage, RBTransfertREGNouveauFichier, RBTransfertREGDemander};
}

std::array<QRadioButton*, 3> TFicheGVMixteOptions::choixEXCEL() const
{
    return {RBTransfertEXCELNouvelleFeuille, RBTransfertEXCELNouveauClasseur, RBTransfertEXCELDemander};
}

std::array<QRadioButton*, 3> TFicheGVMixteOptions::choixOO() const
{
    return {RBTransfertOONouvelleFeuille, RBTransfertOONouveauClasseur, RBTransfertOODemander};
}

void TFicheGVMixteOptions::construitPageTemps(QWidget* page)
{
    auto* defauts = new QGroupBox(QStringLiteral(" Durée totale et nombre de points par défaut "), page);
    CBDureeTotaledft = listeEditable(defauts, QStringLiteral("Durée totale par défaut"));
    CBNbPointsdft = listeEditable(defauts, QStringLiteral("Nombre de points par défaut"));
    BParametresActuels = new QPushButton(QStringLiteral("Paramètres actuels"), defauts);
    BParametresActuels->setAccessibleName(BParametresActuels->text());
    BParametresActuels->setAutoDefault(false);
    auto* grille = new QGridLayout(defauts);
    auto* lDuree = new QLabel(QStringLiteral("Durée totale :"), defauts);
    auto* lPoints = new QLabel(QStringLiteral("Nombre de points :"), defauts);
    lDuree->setBuddy(CBDureeTotaledft);
    lPoints->setBuddy(CBNbPointsdft);
    grille->addWidget(lDuree, 0, 0);
    grille->addWidget(CBDureeTotaledft, 0, 1);
    grille->addWidget(lPoints, 1, 0);
    grille->addWidget(CBNbPointsdft, 1, 1);
    // The "Paramètres actuels" button spans both rows beside the two lists, and column 3 takes the
    // spare width.
    grille->addWidget(BParametresActuels, 0, 2, 2, 1);
    grille->setColumnStretch(3, 1);

    GBPretrig = new QGroupBox(QStringLiteral(" Pretrig "), page);
    CBSeuilPretrig = listeEditable(GBPretrig, QStringLiteral("Limite de la durée totale pour le pretrig"));
    BtSeuilPretrigDefaut = new QPushButton(QStringLiteral("Valeur par défaut"), GBPretrig);
    BtSeuilPretrigDefaut->setAccessibleName(BtSeuilPretrigDefaut->text());
    BtSeuilPretrigDefaut->setAutoDefault(false);
    auto* pretrig = new QHBoxLayout(GBPretrig);
    pretrig->addWidget(explication(QStringLiteral("L'utilisation du pretrig n'a pas de sens lorsque les durées "
                                                  "d'acquisition sont (très) longues. Sélectionner ci-contre la "
                                                  "limite de la durée totale en-dessous de laquelle le pretrig "
                                                  "doit être disponible."),
                                   GBPretrig),
                       1);
    auto* colonne = new QVBoxLayout;
    colonne->addWidget(CBSeuilPretrig);
    colonne->addWidget(BtSeuilPretrigDefaut);
    pretrig->addLayout(colonne);

    GBEffacer = new QGroupBox(QStringLiteral(" Effacer ...  "), page);
    RBEffacerTrame = choix(QStringLiteral("effacer les valeurs et le graphe acquis lors du balayage précédent\n"
                                          "dès le début du balayage courant"),
                           GBEffacer);
    RBNePasEffacerTrame = choix(QStringLiteral("effacer les valeurs et le graphe progressivement, au fur et à\n"
                                               "mesure de la récupération des valeurs"),
                                GBEffacer);
    auto* effacer = new QVBoxLayout(GBEffacer);
    effacer->addWidget(explication(QStringLiteral("En mode permanent, lorsque la durée totale est supérieure ou "
                                                  "égale à 0,200 s, \"Galvora\" peut :"),
                                   GBEffacer));
    effacer->addWidget(RBEffacerTrame);
    effacer->addWidget(RBNePasEffacerTrame);
    // Only one button of the pair is connected. Both share the group box as parent and are
    // auto-exclusive, so checking the other one unchecks this one, which emits toggled(false) and
    // keeps `effacerTrame` right for either click.
    connect(RBEffacerTrame, &QRadioButton::toggled, this, [this](bool coche) { donnees.effacerTrame = coche; });

    auto* l = new QVBoxLayout(page);
    l->addWidget(defauts);
    l->addWidget(GBPretrig);
    l->addWidget(GBEffacer);
    l->addStretch(1);

    // The filter lets a box that loses focus validate its text, and lets Return move between
    // boxes; see `eventFilter`.
    for (QComboBox* boite : {CBDureeTotaledft, CBNbPointsdft, CBSeuilPretrig})
        boite->installEventFilter(this);
    for (QPushButton* b : {BParametresActuels, BtSeuilPretrigDefaut})
        connect(b, &QPushButton::clicked, this, [this, b] { BParametresActuelsClick(b); });
}

// Builds one transfer page. `boutons[i]` stands for `valeursChoix[i]`, and `guide` is a reference
// to the member that receives the guide text box.
void TFicheGVMixteOptions::construitPageTransfert(QWidget* page, const QString& nom, std::array<QRadioButton*, 3> boutons,
                                                  QPlainTextEdit*& guide, const QString& texteGuide,
                                                  bool versionREGRESSI)
{
    auto* destination = new QGroupBox(QStringLiteral(" Destination des mesures "), page);
    auto* groupe = new QButtonGroup(page);
    auto* l = new QVBoxLayout(destination);
    // The option written is picked by the REGRESSI flag first, then by the name "EXCEL"; any other
    // name writes the Calc option.
    int* option = versionREGRESSI ? &donnees.transfertREGRESSI
                  : nom == QLatin1String("EXCEL") ? &donnees.transfertEXCEL
                                                  : &donnees.transfertOOo;
    for (size_t i = 0; i < boutons.size(); ++i) {
        boutons[i]->setParent(destination);
        boutons[i]->setAccessibleName(QStringLiteral("Transfert vers ") + nom + QStringLiteral(" : ") +
                                      boutons[i]->text());
        groupe->addButton(boutons[i]);
        l->addWidget(boutons[i]);
        // Only the button being checked writes its value; the toggled(false) of the one unchecked
        // is ignored, so each click writes once.
        connect(boutons[i], &QRadioButton::toggled, this, [option, i](bool coche) {
            if (coche)
                *option = valeursChoix[i];
        });
    }
    auto* colonne = new QVBoxLayout;
    colonne->addWidget(destination);
    // Only the REGRESSI page gets the version box, so these members are set only by the call made
    // with `versionREGRESSI` true.
    if (versionREGRESSI) {
        GBVersionREG = new QGroupBox(QStringLiteral("Version de REGRESSI "), page);
        CBREGDEfaut = new QCheckBox(QStringLiteral("par défaut"), GBVersionREG);
        CBREGDEfaut->setAccessibleName(QStringLiteral("Version de REGRESSI par défaut"));
        EditCheminVersionREG = new QLineEdit(GBVersionREG);
        EditCheminVersionREG->setReadOnly(true);
        EditCheminVersionREG->setAccessibleName(QStringLiteral("Chemin de la version de REGRESSI"));
        BVersionRegressi = new QPushButton(QStringLiteral("Changer"), GBVersionREG);
        BVersionRegressi->setAccessibleName(QStringLiteral("Changer de version de REGRESSI"));
        BVersionRegressi->setAutoDefault(false);
        auto* v = new QVBoxLayout(GBVersionREG);
        v->addWidget(CBREGDEfaut);
        v->addWidget(EditCheminVersionREG);
        v->addWidget(BVersionRegressi, 0, Qt::AlignLeft);
        colonne->addWidget(GBVersionREG);
        gv::surCommande(CBREGDEfaut, this, [this] { BParametresActuelsClick(CBREGDEfaut); });
        connect(BVersionRegressi, &QPushButton::clicked, this, [this] { BParametresActuelsClick(BVersionRegressi); });
    }
    colonne->addStretch(1);
    guide = new QPlainTextEdit(texteGuide, page);
    guide->setReadOnly(true);
    guide->setAccessibleName(QStringLiteral("Guide du transfert vers ") + nom);
    auto* h = new QHBoxLayout(page);
    h->addLayout(colonne);
    h->addWidget(guide, 1);
}

// Four group boxes, one per channel, each hold two inputs: input i = c + 4 × row. Channel 0 shows
// EA0 and EA4, and channel 3 shows EA3 and EA7. `pCVoies` and `lbs` are indexed by input, not by
// channel.
void TFicheGVMixteOptions::construitPageCouleurs(QWidget* page)
{
    auto* grille = new QGridLayout;
    for (int c = 0; c < 4; ++c) {
        gbCanaux[size_t(c)] = new QGroupBox(QStringLiteral(" Canal %1 ").arg(c), page);
        auto* g = new QGridLayout(gbCanaux[size_t(c)]);
        for (int ligne = 0; ligne < 2; ++ligne) {
            const int i = c + 4 * ligne;
            lbs[size_t(i)] = new QLabel(QStringLiteral("Voie EA%1").arg(i), gbCanaux[size_t(c)]);
            auto* panneau = new TPanneauCouleur;
            panneau->setFixedSize(64, 24);
            panneau->setToolTip(gv::texteAffichable(
                QStringLiteral("Cliquez ici pour modifier la couleur des courbes des \n\rtensions acquises sur "
                               "l'entrée EA%1")
                    .arg(i)));
            panneau->setAccessibleName(QStringLiteral("Couleur des courbes de la voie EA%1").arg(i));
            // Each panel passes its input number to `clic`; disabled panels are also refused
            // there.
            connect(panneau, &TPanneauCouleur::active, this, [this, i] { clic(i); });
            lbs[size_t(i)]->setBuddy(panneau);
            pCVoies[size_t(i)] = panneau;
            g->addWidget(lbs[size_t(i)], ligne, 0);
            g->addWidget(panneau, ligne, 1);
        }
        grille->addWidget(gbCanaux[size_t(c)], 0, c);
    }
    CBCouleursRegressi = new QCheckBox(
        QStringLiteral("Utiliser comme couleurs des courbes dans REGRESSI les couleurs des courbes de Galvora"), page);
    CBEnregistrerCouleurs =
        new QCheckBox(QStringLiteral("Utiliser les nouvelles couleurs au prochain démarrage de Galvora "), page);
    BReinitialiserCouleurs = new QPushButton(QStringLiteral("Réinitialiser"), page);
    BReinitialiserCouleurs->setAutoDefault(false);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{CBCouleursRegressi, CBEnregistrerCouleurs,
                                                                      BReinitialiserCouleurs})
        b->setAccessibleName(b->text().trimmed());
    connect(CBCouleursRegressi, &QCheckBox::toggled, this, [this](bool coche) { donnees.couleursRegressi = coche; });
    connect(CBEnregistrerCouleurs, &QCheckBox::toggled, this,
            [this](bool coche) { donnees.enregistrerCouleurs = coche; });
    connect(BReinitialiserCouleurs, &QPushButton::clicked, this,
            [this] { BParametresActuelsClick(BReinitialiserCouleurs); });

    auto* l = new QVBoxLayout(page);
    l->addWidget(new QLabel(QStringLiteral("cliquez sur la couleur à modifier"), page));
    l->addLayout(grille);
    l->addWidget(CBCouleursRegressi);
    l->addWidget(CBEnregistrerCouleurs);
    l->addWidget(BReinitialiserCouleurs, 0, Qt::AlignLeft);
    l->addStretch(1);
}

// Reloads `donnees`, then shows it; `bloqueExit_` is cleared so that a fresh showing validates
// boxes again.
void TFicheGVMixteOptions::FormShow()
{
    bloqueExit_ = false;
    donnees.FormShow();
    afficheDonnees();
}

// `bloqueExit_` stays set while the box is refilled, so that focus changes during the refill do
// not run the exit check. The items are replaced only when they differ. The edit text is set after
// the index because it can differ from the item chosen.
void TFicheGVMixteOptions::afficheListe(QComboBox* boite, const gv::TListeEditable& liste)
{
    bloqueExit_ = true;
    const QSignalBlocker bloqueur(boite);
    QStringList items;
    for (const std::string& item : liste.items)
        items << qs(item);
    QStringList actuels;
    for (int i = 0; i < boite->count(); ++i)
        actuels << boite->itemText(i);
    if (actuels != items) {
        boite->clear();
        boite->addItems(items);
    }
    boite->setCurrentIndex(liste.index);
    boite->setEditText(qs(liste.texte));
    bloqueExit_ = false;
}

// Signals are blocked so that displaying a value does not write it back through the toggled
// handlers. For example, `kTransfertDemander` checks only the third button.
void TFicheGVMixteOptions::afficheChoix(const std::array<QRadioButton*, 3>& boutons, int valeur)
{
    QButtonGroup* groupe = boutons[0]->group();
    // An option outside the three choices checks none of them.
    groupe->setExclusive(false);
    for (size_t i = 0; i < boutons.size(); ++i) {
        const QSignalBlocker bloqueur(boutons[i]);
        boutons[i]->setChecked(valeursChoix[i] == valeur);
    }
    groupe->setExclusive(true);
}

// Setting the check box can reach its command handler; the flag makes `BParametresActuelsClick`
// return at once, so displaying does not count as a user click. The path field is shown only when
// the default version is off.
void TFicheGVMixteOptions::afficheVersion()
{
    bloqueCBREGDefaut = true;
    CBREGDEfaut->setChecked(donnees.versionParDefaut);
    CBREGDEfaut->setEnabled(donnees.versionParDefautActive);
    EditCheminVersionREG->setText(qs(donnees.cheminVersionREG));
    EditCheminVersionREG->setVisible(!donnees.versionParDefaut);
    bloqueCBREGDefaut = false;
}

// The panels are painted through their Window palette role, one entry of `donnees.couleurs` per
// input, 0 to 7.
void TFicheGVMixteOptions::afficheCouleurs()
{
    for (int i = 0; i < 8; ++i) {
        QPalette palette = pCVoies[size_t(i)]->palette();
        palette.setColor(QPalette::Window, couleurDe(donnees.couleurs[size_t(i)]));
        pCVoies[size_t(i)]->setPalette(palette);
        // Only the unit's inputs take their colours when the dialog is applied.
        pCVoies[size_t(i)]->setEnabled(i < donnees.nbVoiesUnite);
        lbs[size_t(i)]->setEnabled(i < donnees.nbVoiesUnite);
    }
}

// The erase pair and the two colour check boxes are set with signals blocked, for the same reason
// as `afficheChoix`.
void TFicheGVMixteOptions::afficheDonnees()
{
    afficheListe(CBDureeTotaledft, donnees.dureeTotale);
    afficheListe(CBNbPointsdft, donnees.nbPoints);
    afficheListe(CBSeuilPretrig, donnees.seuilPretrig);
    GBPretrig->setVisible(donnees.pretrigVisible);
    {
        const QSignalBlocker b1(RBEffacerTrame), b2(RBNePasEffacerTrame);
        RBEffacerTrame->setChecked(donnees.effacerTrame);
        RBNePasEffacerTrame->setChecked(!donnees.effacerTrame);
    }
    afficheChoix(choixREGRESSI(), donnees.transfertREGRESSI);
    afficheChoix(choixEXCEL(), donnees.transfertEXCEL);
    afficheChoix(choixOO(), donnees.transfertOOo);
    afficheVersion();
    {
        const QSignalBlocker b1(CBCouleursRegressi), b2(CBEnregistrerCouleurs);
        CBCouleursRegressi->setChecked(donnees.couleursRegressi);
        CBEnregistrerCouleurs->setChecked(donnees.enregistrerCouleurs);
    }
    afficheCouleurs();
}

// Validates the text of the box being left through `donnees`. Duration and points return an error
// text, while the pretrig threshold returns nothing, so it always passes. It returns true when the
// text is accepted or the check is suspended.
bool TFicheGVMixteOptions::CBDureeTotaledftExit(QComboBox* boite)
{
    if (bloqueExit_)
        return true;
    const std::string texte = boite->currentText().toStdString();
    std::string erreur;
    if (boite == CBDureeTotaledft)
        erreur = donnees.CBDureeTotaledftExit(texte);
    else if (boite == CBNbPointsdft)
        erreur = donnees.CBNbPointsdftExit(texte);
    else
        donnees.CBSeuilPretrigExit(texte);
    // On success, all three lists are shown again from `donnees`, as `donnees` holds them after
    // the change.
    if (erreur.empty()) {
        afficheListe(CBDureeTotaledft, donnees.dureeTotale);
        afficheListe(CBNbPointsdft, donnees.nbPoints);
        afficheListe(CBSeuilPretrig, donnees.seuilPretrig);
        return true;
    }
    // While the message is up and focus is set back, `bloqueExit_` keeps any FocusOut raised
    // meanwhile from running the check again and stacking messages.
    bloqueExit_ = true;
    gv::boiteMessage(this, gv::TIconeMessage::Information, qs(erreur));
    // The duration box returns to the current default; a points box keeps
    // its text for correction.
    if (boite == CBDureeTotaledft)
        boite->setEditText(qs(donnees.dureeTotale.texte));
    boite->setFocus(Qt::OtherFocusReason);
    bloqueExit_ = false;
    return false;
}

// The dispatcher acts on whichever sender is passed, not only "Paramètres actuels". Each case
// changes `donnees` and then redisplays only what it touches.
void TFicheGVMixteOptions::BParametresActuelsClick(QObject* sender)
{
    if (sender == BParametresActuels) {
        donnees.BParametresActuelsClick();
        afficheDonnees();
    } else if (sender == BAppliquer) {
        accept();
    } else if (sender == BAnnuler) {
        reject();
    } else if (sender == BReinitialiserCouleurs) {
        donnees.BReinitialiserCouleursClick();
        afficheCouleurs();
    } else if (sender == BtSeuilPretrigDefaut) {
        donnees.BtSeuilPretrigDefautClick();
        afficheDonnees();
    } else if (sender == CBREGDEfaut) {
        // Ignores the click produced when `afficheVersion` sets the box.
        if (bloqueCBREGDefaut)
            return;
        donnees.CBREGDEfautClick(CBREGDEfaut->isChecked());
        afficheVersion();
    } else if (sender == BVersionRegressi) {
        // Starts in the Wine prefix's drive_c when that folder exists. A cancelled dialog still
        // calls `BVersionRegressiClick`, with an empty path.
        QFileDialog dialogue(this, QStringLiteral("Recherche du programme REGRESSI"));
        dialogue.setFileMode(QFileDialog::ExistingFile);
        dialogue.setNameFilter(QStringLiteral("REGRESSI (*REGRESSI*.EXE *Regressi*.exe *regressi*.exe)"));
        const QString lecteur = qs(plateforme::prefixeWine() + "/drive_c");
        if (QDir(lecteur).exists())
            dialogue.setDirectory(lecteur);
        std::string choisi;
        if (gv::executeDialogue(dialogue) == QDialog::Accepted && !dialogue.selectedFiles().isEmpty())
            choisi = dialogue.selectedFiles().constFirst().toStdString();
        donnees.BVersionRegressiClick(choisi);
        afficheVersion();
    }
}

// Inputs beyond the unit's count are refused, matching their disabled panels. The colour is stored
// only when the chooser reports acceptance.
void TFicheGVMixteOptions::clic(int voie)
{
    if (voie < 0 || voie >= donnees.nbVoiesUnite)
        return;
    ccccc->setCouleur(donnees.couleurs[size_t(voie)]);
    ccccc->setTitre(QStringLiteral("Couleur de la courbe de la voie EA%1").arg(voie));
    if (ccccc->execute()) {
        donnees.couleurs[size_t(voie)] = ccccc->couleur();
        afficheCouleurs();
    }
}

void TFicheGVMixteOptions::accept()
{
    // A box still being typed in (Enter, or "Appliquer" reached from the
    // keyboard) is taken as if it were left; a refused text keeps the dialog open.
    for (QComboBox* boite : {CBDureeTotaledft, CBNbPointsdft, CBSeuilPretrig})
        if (boite->hasFocus() && !CBDureeTotaledftExit(boite))
            return;
    // Reached only when no focused box refused its text.
    QDialog::accept();
}

void TFicheGVMixteOptions::reject()
{
    // Escape and the close box act as "Annuler".
    bloqueExit_ = true;
    // Set first so that focus leaving a box as the dialog closes does not validate, or show a
    // message for, a text being thrown away.
    donnees.BAnnulerClick();
    QDialog::reject();
}

void TFicheGVMixteOptions::surEntree(QComboBox* boite)
{
    // Enter moves from the duration box to the points box and back.
    if (boite == CBDureeTotaledft)
        CBNbPointsdft->setFocus(Qt::TabFocusReason);
    else if (boite == CBNbPointsdft)
        CBDureeTotaledft->setFocus(Qt::TabFocusReason);
}

// Validates on FocusOut except when focus goes to a popup, such as the list's own drop-down, or
// when another window is activated, and only while the dialog is visible. The event still goes on
// to the base filter.
bool TFicheGVMixteOptions::eventFilter(QObject* objet, QEvent* event)
{
    if (auto* boite = qobject_cast<QComboBox*>(objet)) {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason raison = static_cast<QFocusEvent*>(event)->reason();
            if (raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason && isVisible())
                CBDureeTotaledftExit(boite);
        } else if (event->type() == QEvent::KeyPress && boite != CBSeuilPretrig) {
            const int touche = static_cast<QKeyEvent*>(event)->key();
            // Return in the duration or points box is consumed, so it neither applies the dialog
            // nor reaches the box. In the pretrig box it falls through to the default button.
            if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
                surEntree(boite);
                return true;
            }
        }
    }
    return QDialog::eventFilter(objet, event);
}

// Returns true only when the dialog was accepted and `applique` has run on the host.
bool executeOptions(QWidget* parent, TCentrale& unite, gv::TReglagesGV& reglages, gv::THoteOptions& hote)
{
    hote.avantOptions();
    TFicheGVMixteOptions fiche(unite, reglages, parent);
    fiche.FormShow();
    // Every way out other than Apply (Annuler, Escape, the close box) ends here and calls
    // `BAnnulerClick`.
    if (gv::executeDialogue(fiche) != QDialog::Accepted) {
        fiche.donnees.BAnnulerClick();
        return false;
    }
    fiche.donnees.applique(hote);
    return true;
}
