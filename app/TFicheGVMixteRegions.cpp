// The regions of the main window, the controls they hold, and the wiring of
// the panels' controls to the settings controller. Events that the window
// itself causes while it fills its controls (bloque) are not the user's.
#include "app/TFicheGVMixte.h"

#include "app/GroupeRadio.h"
#include "app/ListesTemporelles.h"
#include "display/LargeurLecture.h"
#include "display/VueTableau.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A named, raised, styled frame; every region of the window starts as one of these.
QFrame* panneau(QWidget* parent, const char* nom)
{
    auto* cadre = new QFrame(parent);
    cadre->setObjectName(QString::fromUtf8(nom));
    cadre->setFrameShape(QFrame::StyledPanel);
    cadre->setFrameShadow(QFrame::Raised);
    return cadre;
}

// A scroll area whose content stretches to its size. Its two scroll bars get names built from the
// area's name, so assistive technology can tell the bars of the two panels apart.
QScrollArea* boiteDefilement(QWidget* parent, const char* nom, const QString& nomAccessible)
{
    auto* boite = new QScrollArea(parent);
    boite->setObjectName(QString::fromUtf8(nom));
    boite->setAccessibleName(nomAccessible);
    boite->horizontalScrollBar()->setAccessibleName(QStringLiteral("Défilement horizontal : ") + nomAccessible);
    boite->verticalScrollBar()->setAccessibleName(QStringLiteral("Défilement vertical : ") + nomAccessible);
    boite->setWidgetResizable(true);
    boite->setFrameShape(QFrame::NoFrame);
    return boite;
}

// A control's signal sent on to the controller, unless the window itself is
// filling its controls (`bloque`). A check box is followed by its toggled
// signal, which a click, Space and an assistive technology's toggle all
// emit (the last one emits no clicked).
template <class Emetteur, class Signal, class Action>
void relie(QObject* fenetre, const bool& bloque, Emetteur* emetteur, Signal signal, Action action)
{
    // bloque is captured by reference, so each emission reads its value at that moment, not at
    // connection time. Because fenetre is the context, the connection ends with the window that
    // owns the flag. The signal's arguments, such as the index from activated, go on to the action
    // unchanged.
    QObject::connect(emetteur, signal, fenetre, [&bloque, action](auto... valeurs) {
        if (!bloque)
            action(valeurs...);
    });
}

// Replaces `ancien` by `nouveau` in the splitter, deleting the old one
// unless it is to be kept (`garde`): then it leaves the splitter hidden,
// under `garde` as its parent.
QWidget* remplaceDansSeparateur(QSplitter* separateur, QWidget* ancien, QWidget* nouveau, QWidget* garde = nullptr)
{
    // When ancien is not in the splitter, when nouveau is null, or when it is ancien itself,
    // nothing changes and ancien is returned.
    const int index = separateur->indexOf(ancien);
    if (index < 0 || !nouveau || nouveau == ancien)
        return ancien;
    // Read before the swap: the newcomer then takes the old widget's shown or hidden state, so a
    // hidden table stays hidden.
    const bool visible = ancien->isVisibleTo(separateur);
    // The new widget takes the region's name with its place.
    if (nouveau->objectName().isEmpty())
        nouveau->setObjectName(ancien->objectName());
    separateur->replaceWidget(index, nouveau);
    // The old widget's name is cleared, so a lookup by the region's name finds only the new
    // widget.
    ancien->setObjectName(QString());
    nouveau->setVisible(visible);
    if (garde) {
        ancien->hide();
        ancien->setParent(garde);
    } else {
        ancien->deleteLater();
    }
    // The caller stores this as the region's widget: the new one, or the old one when nothing was
    // replaced.
    return nouveau;
}

} // namespace

// Builds the toolbar, then the screen and table region, then the two setting panels. PBoutons is
// made first because the tool buttons are parented to it.
void TFicheGVMixte::construitRegions()
{
    PBoutons = panneau(this, "PBoutons");
    construitBoutonsOutils();

    PanelEcranTab = panneau(this, "PanelEcranTab");
    PanelEcranTab->setFrameShape(QFrame::NoFrame);
    Splitter1 = new QSplitter(Qt::Horizontal, PanelEcranTab);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // A region can't be dragged to zero width, so neither the screen nor the table can vanish
    // under the splitter handle.
    Splitter1->setChildrenCollapsible(false);
    auto* dispositionEcranTab = new QHBoxLayout(PanelEcranTab);
    dispositionEcranTab->setContentsMargins(0, 0, 0, 0);
    dispositionEcranTab->addWidget(Splitter1);
    // Until the graduated screen is put in its place, a plain dark panel.
    PEcran = panneau(nullptr, "PEcran");
    PEcran->setAutoFillBackground(true);
    QPalette paletteEcran = PEcran->palette();
    paletteEcran.setColor(QPalette::Window, QColor(250, 250, 246));
    PEcran->setPalette(paletteEcran);
    PTableau = panneau(nullptr, "PTableau");
    Splitter1->addWidget(PEcran);
    Splitter1->addWidget(PTableau);
    // Extra width is shared three to one: the screen takes three quarters and the table one
    // quarter.
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 1);
    // The table region starts hidden; remplaceTableau carries that state over to whatever takes
    // its place.
    PTableau->hide();

    construitPanneauParametres();
    construitPanneauVoies();
}

// Builds the settings column: time base, previous-acquisition button, trigger, the two check boxes
// and the start button, all inside a scroll area. Each control's signal goes to the controller,
// except while bloque is set.
void TFicheGVMixte::construitPanneauParametres()
{
    panelParametres = panneau(this, "panelParametres");
    LTitreParametres = new QLabel(QStringLiteral("Réglages"), panelParametres);
    LTitreParametres->setAlignment(Qt::AlignCenter);
    LTitreParametres->setAutoFillBackground(true);
    QPalette palette = LTitreParametres->palette();
    palette.setColor(QPalette::Window, QColor(196, 212, 232));
    LTitreParametres->setPalette(palette);
    SBReduirePParametres = new QToolButton(panelParametres);
    SBReduirePParametres->setObjectName(QStringLiteral("SBReduirePParametres"));
    SBReduirePParametres->setArrowType(Qt::RightArrow);
    SBReduirePParametres->setToolTip(QStringLiteral("Réduire/Restaurer le panneau des réglages temporels"));
    SBReduirePParametres->setAccessibleName(SBReduirePParametres->toolTip());
    // Both collapse buttons go through SBRedRegVoiesClick, which tells the panels apart by the
    // button passed in.
    connect(SBReduirePParametres, &QToolButton::clicked, this, [this] { SBRedRegVoiesClick(SBReduirePParametres); });
    ScrollBoxParametres = boiteDefilement(panelParametres, "ScrollBoxParametres", QStringLiteral("Réglages"));
    // The panel is narrow: its controls shrink to its width rather than
    // scrolling sideways.
    ScrollBoxParametres->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Has no parent until setWidget at the end of this method, which hands it to the scroll area.
    ContenuParametres = new QWidget;
    ContenuParametres->setObjectName(QStringLiteral("ContenuParametres"));
    auto* colonne = new QVBoxLayout(ContenuParametres);
    colonne->setContentsMargins(3, 3, 3, 3);
    colonne->setSpacing(4);

    // Time base: duration and points, each with its "-" and "+" buttons.
    auto* groupeTemps = new QGroupBox(QStringLiteral("Base de temps"), ContenuParametres);
    auto* grille = new QGridLayout(groupeTemps);
    grille->setContentsMargins(3, 2, 3, 3);
    grille->setHorizontalSpacing(1);
    grille->setVerticalSpacing(2);
    // Each control's object name, and the words assistive technology reads.
    auto boutonPasAPas = [this](const char* nom, const char* nomAccessible, Qt::ArrowType fleche, const char* bulle,
                                TBoite boite, int sens) {
        auto* bouton = new QToolButton;
        bouton->setObjectName(QString::fromUtf8(nom));
        bouton->setAccessibleName(QString::fromUtf8(nomAccessible));
        bouton->setArrowType(fleche);
        bouton->setToolTip(QString::fromUtf8(bulle));
        // The arrow takes no focus, so clicking it leaves the focus on the list being edited.
        bouton->setFocusPolicy(Qt::NoFocus);
        connect(bouton, &QToolButton::clicked, this, [this, boite, sens] {
            if (bloque)
                return;
            // The list's item when one is shown, else the typed text.
            QComboBox* liste = listeDe(boite);
            const int index = liste->currentIndex();
            // The index counts only if its item's text is what the box shows. For example, if item
            // 2 reads "10 s" but "12 s" was typed, -1 and "12 s" are sent instead of index 2.
            const bool item = index >= 0 && liste->itemText(index) == liste->currentText();
            // The first argument is true only for the total-duration list; the other list using
            // these arrows is the number of points.
            controleur().pasAPas(boite == TBoite::dureeTotale, sens, item ? index : -1,
                                liste->currentText().toStdString());
        });
        return bouton;
    };
    const char* bullePlus = "Valeur immédiatement supérieure de la liste";
    const char* bulleMoins = "Valeur immédiatement inférieure de la liste";
    // An editable list whose typed values are never added to its items. Its typing is limited to
    // caracteres characters: 12 for the duration and 6 for the points.
    auto listeSaisissable = [this](const char* nom, const char* nomAccessible, int caracteres, const QString& bulle,
                                   TBoite boite) {
        auto* liste = new QComboBox;
        liste->setObjectName(QString::fromUtf8(nom));
        liste->setAccessibleName(QString::fromUtf8(nomAccessible));
        liste->setEditable(true);
        liste->setInsertPolicy(QComboBox::NoInsert);
        liste->setMaxVisibleItems(12);
        liste->lineEdit()->setMaxLength(caracteres);
        liste->setToolTip(bulle);
        liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        liste->setMinimumContentsLength(3);
        suitSaisie(liste->lineEdit(), boite);
        // activated fires only when the user picks an item. Whether the list still has the focus
        // goes along with the text.
        connect(liste, &QComboBox::activated, this, [this, liste, boite] {
            if (!bloque)
                controleur().choisitDansListe(boite, liste->currentText().toStdString(), liste->hasFocus());
        });
        // textEdited fires for the user's typing but not for text the window sets, so only typing
        // reaches the controller, together with the list's current index.
        connect(liste->lineEdit(), &QLineEdit::textEdited, this, [this, liste, boite] {
            if (!bloque)
                controleur().texteModifie(boite, liste->currentIndex());
        });
        return liste;
    };
    grille->addWidget(new QLabel(QStringLiteral("Durée totale")), 0, 0, 1, 3);
    CBDureeTotale = listeSaisissable("CBDureeTotale", "Durée totale", 12,
                                     QStringLiteral("Sélectionnez une durée\ntotale pour la série\nde mesures. Vous "
                                                    "pouvez\nsaisir d'autres valeurs\nque celles de la liste"),
                                     TBoite::dureeTotale);
    SBDureeTotaleMoins = boutonPasAPas("SBDureeTotaleMoins", "Durée totale : valeur précédente", Qt::LeftArrow,
                                       bulleMoins, TBoite::dureeTotale, -1);
    SBDureeTotalePlus = boutonPasAPas("SBDureeTotalePlus", "Durée totale : valeur suivante", Qt::RightArrow, bullePlus,
                                      TBoite::dureeTotale, 1);
    grille->addWidget(CBDureeTotale, 1, 0);
    grille->addWidget(SBDureeTotaleMoins, 1, 1);
    grille->addWidget(SBDureeTotalePlus, 1, 2);
    grille->addWidget(new QLabel(QStringLiteral("Nombre de points")), 2, 0, 1, 3);
    CBNbPoints = listeSaisissable("CBNbPoints", "Nombre de points", 6,
                                  QStringLiteral("Sélectionnez le\nnombre de mesures\nsouhaité. Vous pouvez\nsaisir "
                                                 "d'autres valeurs\nque celles de la liste"),
                                  TBoite::nbPoints);
    SBNbPointsMoins = boutonPasAPas("SBNbPointsMoins", "Nombre de points : valeur précédente", Qt::LeftArrow,
                                    bulleMoins, TBoite::nbPoints, -1);
    SBNbPointsPlus = boutonPasAPas("SBNbPointsPlus", "Nombre de points : valeur suivante", Qt::RightArrow, bullePlus,
                                   TBoite::nbPoints, 1);
    grille->addWidget(CBNbPoints, 3, 0);
    grille->addWidget(SBNbPointsMoins, 3, 1);
    grille->addWidget(SBNbPointsPlus, 3, 2);
    LIntervalle = new QLabel(QStringLiteral("Intervalle:"));
    LIntervalle->setObjectName(QStringLiteral("LIntervalle"));
    grille->addWidget(LIntervalle, 4, 0, 1, 3);
    iTe = new QLabel;
    iTe->setObjectName(QStringLiteral("iTe"));
    iTe->setFixedHeight(24);
    // Its picture follows its width, never the other way round.
    iTe->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    grille->addWidget(iTe, 5, 0, 1, 3);
    colonne->addWidget(groupeTemps);

    BAcquisitionPrecedente = new QPushButton(QStringLiteral("Acquisition précédente"));
    BAcquisitionPrecedente->setObjectName(QStringLiteral("BAcquisitionPrecedente"));
    BAcquisitionPrecedente->setToolTip(QStringLiteral(
        "Permet de revenir \naux réglages de l'acquisition\nprécédente et donc d'ajouter\nles courbes"));
    // Off at start; nothing in this method turns it on.
    BAcquisitionPrecedente->setEnabled(false);
    BAcquisitionPrecedente->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(BAcquisitionPrecedente, &QPushButton::clicked, this, [this] {
        if (!bloque)
            controleur().acquisitionPrecedente();
    });
    colonne->addWidget(BAcquisitionPrecedente);

    // Trigger.
    GBDeclenchement = new QGroupBox(QStringLiteral("Déclenchement"), ContenuParametres);
    GBDeclenchement->setObjectName(QStringLiteral("GBDeclenchement"));
    auto* grilleDecl = new QGridLayout(GBDeclenchement);
    grilleDecl->setContentsMargins(3, 2, 3, 3);
    grilleDecl->setHorizontalSpacing(3);
    grilleDecl->setVerticalSpacing(2);
    CBTypeDeclenchement = new QComboBox;
    CBTypeDeclenchement->setObjectName(QStringLiteral("CBTypeDeclenchement"));
    CBTypeDeclenchement->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBTypeDeclenchement->setMinimumContentsLength(3);
    // The item order is the index sent to choisitTypeDecl: 0 manuel, 1 sur seuil, 2 externe.
    CBTypeDeclenchement->addItems({QStringLiteral("manuel"), QStringLiteral("sur seuil"), QStringLiteral("externe")});
    grilleDecl->addWidget(CBTypeDeclenchement, 0, 0, 1, 2);
    RGSensDeclenchement = new TGroupeRadio(QStringLiteral("Sens"));
    RGSensDeclenchement->setObjectName(QStringLiteral("RGSensDeclenchement"));
    RGSensDeclenchement->setItems({QStringLiteral("montant"), QStringLiteral("descendant")});
    // "montant" is selected until the controller says otherwise.
    RGSensDeclenchement->setItemIndex(0);
    grilleDecl->addWidget(RGSensDeclenchement, 1, 0, 1, 2);
    LVoieSynchro = new QLabel(QStringLiteral("Voie"));
    LVoieSynchro->setObjectName(QStringLiteral("LVoieSynchro"));
    CBVoieSynchro = new QComboBox;
    CBVoieSynchro->setObjectName(QStringLiteral("CBVoieSynchro"));
    CBVoieSynchro->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBVoieSynchro->setMinimumContentsLength(3);
    grilleDecl->addWidget(LVoieSynchro, 2, 0);
    grilleDecl->addWidget(CBVoieSynchro, 2, 1);
    LUSeuilDecl = new QLabel(QStringLiteral("Seuil (V)"));
    LUSeuilDecl->setObjectName(QStringLiteral("LUSeuilDecl"));
    EditUSeuilDecl = new QLineEdit(QStringLiteral("0"));
    EditUSeuilDecl->setObjectName(QStringLiteral("EditUSeuilDecl"));
    EditUSeuilDecl->setMaxLength(6);
    suitSaisie(EditUSeuilDecl, TBoite::seuil);
    // As with the lists, only typing is reported; -1 says there is no list index.
    connect(EditUSeuilDecl, &QLineEdit::textEdited, this, [this] {
        if (!bloque)
            controleur().texteModifie(TBoite::seuil, -1);
    });
    grilleDecl->addWidget(LUSeuilDecl, 3, 0);
    grilleDecl->addWidget(EditUSeuilDecl, 3, 1);
    LPretrigX = new QLabel(QStringLiteral("Prétrig."));
    LPretrigX->setObjectName(QStringLiteral("LPretrigX"));
    CBPretrigX = new QComboBox;
    CBPretrigX->setObjectName(QStringLiteral("CBPretrigX"));
    CBPretrigX->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBPretrigX->setMinimumContentsLength(3);
    CBPretrigX->addItems(
        {QStringLiteral("0 %"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%")});
    grilleDecl->addWidget(LPretrigX, 4, 0);
    grilleDecl->addWidget(CBPretrigX, 4, 1);
    // The second column takes the spare width, so the trigger's values widen and their labels keep
    // their size.
    grilleDecl->setColumnStretch(1, 1);
    colonne->addWidget(GBDeclenchement);
    relie(this, bloque, CBTypeDeclenchement, &QComboBox::activated,
          [this](auto index) { controleur().choisitTypeDecl(index); });
    relie(this, bloque, RGSensDeclenchement, &TGroupeRadio::itemClique,
          [this](auto index) { controleur().choisitSensDecl(index); });
    relie(this, bloque, CBVoieSynchro, &QComboBox::activated,
          [this](auto index) { controleur().choisitVoieSynchro(index); });
    relie(this, bloque, CBPretrigX, &QComboBox::activated, [this](auto index) { controleur().choisitPretrig(index); });

    CBAjouterCourbes = new QCheckBox(QStringLiteral("Ajouter les courbes"));
    CBAjouterCourbes->setObjectName(QStringLiteral("CBAjouterCourbes"));
    // Off at start; nothing in this method turns it on.
    CBAjouterCourbes->setEnabled(false);
    CBModePermanent = new QCheckBox(QStringLiteral("Mode permanent"));
    CBModePermanent->setObjectName(QStringLiteral("CBModePermanent"));
    relie(this, bloque, CBAjouterCourbes, &QCheckBox::toggled,
          [this](auto coche) { controleur().cocheAjouterCourbes(coche); });
    relie(this, bloque, CBModePermanent, &QCheckBox::toggled,
          [this](auto coche) { controleur().cocheModePermanent(coche); });
    colonne->addWidget(CBAjouterCourbes);
    colonne->addWidget(CBModePermanent);

    // The stretch pushes the start button to the bottom of the column when the panel is taller
    // than its controls.
    colonne->addStretch(1);
    BAcquisition = new QPushButton(QStringLiteral("Démarrer l'acquisition"));
    BAcquisition->setObjectName(QStringLiteral("BAcquisition"));
    // The start button gets its layout here, but no handler.
    BAcquisition->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    colonne->addWidget(BAcquisition);
    ScrollBoxParametres->setWidget(ContenuParametres);
}

// Builds four channel boxes in a row inside a scroll area. Each box has a differential-mode check
// box and two input columns, eight inputs in all, each wired to the controller by its input
// number.
void TFicheGVMixte::construitPanneauVoies()
{
    PanelVoies = panneau(this, "PanelVoies");
    // Its caption lies behind its controls, seen only where they leave room.
    LPatience = new QLabel(QStringLiteral("La patience est la clé du paradis..."), PanelVoies);
    LPatience->setObjectName(QStringLiteral("LPatience"));
    LPatience->setAlignment(Qt::AlignCenter);
    // Sent to the bottom of the stacking order, so every other child of the panel is drawn over
    // it.
    LPatience->lower();
    SBReduirePVoies = new QToolButton(PanelVoies);
    SBReduirePVoies->setObjectName(QStringLiteral("SBReduirePVoies"));
    SBReduirePVoies->setArrowType(Qt::DownArrow);
    SBReduirePVoies->setToolTip(QStringLiteral("Réduire/Restaurer le panneau de réglage des voies"));
    SBReduirePVoies->setAccessibleName(SBReduirePVoies->toolTip());
    connect(SBReduirePVoies, &QToolButton::clicked, this, [this] { SBRedRegVoiesClick(SBReduirePVoies); });
    ScrollBoxVoies = boiteDefilement(PanelVoies, "ScrollBoxVoies", QStringLiteral("Voies"));

    ContenuVoies = new QWidget;
    ContenuVoies->setObjectName(QStringLiteral("ContenuVoies"));
    auto* rangee = new QHBoxLayout(ContenuVoies);
    rangee->setContentsMargins(2, 0, 2, 0);
    rangee->setSpacing(4);
    // Channels 0 to 3. Their boxes are titled 1 to 4.
    for (int canal = 0; canal < 4; ++canal) {
        GBCanaux[canal] = new QGroupBox(QStringLiteral(" Voie/Canal %1 ").arg(canal + 1), ContenuVoies);
        GBCanaux[canal]->setObjectName(QStringLiteral("gbCanaux%1").arg(canal));
        GBCanaux[canal]->setFont(QFont(QStringLiteral("Arial Narrow")));
        auto* grille = new QGridLayout(GBCanaux[canal]);
        grille->setContentsMargins(3, 0, 3, 1);
        grille->setHorizontalSpacing(6);
        grille->setVerticalSpacing(0);
        CBModeDiff[canal] = new TCaseCompacte(QStringLiteral("mode différentiel"));
        CBModeDiff[canal]->setObjectName(QStringLiteral("CBModeDiff%1").arg(canal));
        // The tag is 200 plus the channel: channel 2 gets 202. Inputs use 100 plus input for
        // activation and 300 plus input for calibres.
        CBModeDiff[canal]->setProperty("tag", 200 + canal);
        CBModeDiff[canal]->setToolTip(QStringLiteral("Cochez si vous voulez que le canal %1\nsoit utilisé en mode "
                                                     "différentiel")
                                          .arg(canal));
        relie(this, bloque, CBModeDiff[canal], &QCheckBox::toggled,
              [this, canal](auto coche) { controleur().cocheModeDiff(canal, coche); });
        grille->addWidget(CBModeDiff[canal], 0, 0, 1, 2);
        // Input c and input c + 4 share channel c: one column each, with its
        // name, activation, calibres, then its live value and colour.
        for (int rang = 0; rang < 2; ++rang) {
            // The input number: channel 1 holds inputs 1 (first column) and 5 (second column).
            const int i = canal + 4 * rang;
            // The input's row in voies, filled here and read by the code that updates the panel.
            TLigneVoie& ligne = voies[size_t(i)];
            auto* colonne = new QVBoxLayout;
            colonne->setSpacing(0);
            ligne.titre = new QLabel;
            QFont gras = ligne.titre->font();
            gras.setBold(true);
            ligne.titre->setFont(gras);
            ligne.active = new TCaseCompacte(QStringLiteral("Activée"));
            ligne.active->setObjectName(QStringLiteral("CBVoiesActives%1").arg(i));
            ligne.active->setProperty("tag", 100 + i);
            relie(this, bloque, ligne.active, &QCheckBox::toggled,
                  [this, i](auto coche) { controleur().cocheVoie(i, coche); });
            ligne.calibre = new TGroupeRadio(QStringLiteral(" calibre (V) "));
            ligne.calibre->setObjectName(QStringLiteral("RGCalsEA%1").arg(i));
            ligne.calibre->setProperty("tag", 300 + i);
            relie(this, bloque, ligne.calibre, &TGroupeRadio::itemClique,
                  [this, i](auto calibre) { controleur().choisitCalibre(i, calibre); });
            ligne.nom = new QLabel(QStringLiteral("u"));
            ligne.nom->setFont(gras);
            ligne.indice = new QLabel;
            ligne.egal = new QLabel(QStringLiteral("="));
            ligne.valeur = new QLineEdit;
            ligne.valeur->setObjectName(QStringLiteral("EditValU%1").arg(i));
            ligne.valeur->setReadOnly(true);
            // Read-only with no focus: Tab passes over the live values.
            ligne.valeur->setFocusPolicy(Qt::NoFocus);
            // Sized from textesExtremes, so the value box stays one width as its value changes.
            ajusteLargeurLecture(*ligne.valeur, textesExtremes(4, QStringLiteral("  "), QStringLiteral("V")));
            ligne.valeur->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
            ligne.legende = new QLabel;
            // A fixed 24 by 12 label for the input's curve colour.
            ligne.legende->setFixedSize(24, 12);
            auto* entete = new QHBoxLayout;
            entete->setSpacing(4);
            entete->addWidget(ligne.titre);
            entete->addWidget(ligne.active, 1);
            colonne->addLayout(entete);
            colonne->addWidget(ligne.calibre);
            auto* mesure = new QHBoxLayout;
            mesure->setSpacing(1);
            mesure->addWidget(ligne.nom);
            mesure->addWidget(ligne.indice, 0, Qt::AlignBottom);
            mesure->addWidget(ligne.egal);
            mesure->addWidget(ligne.valeur, 1);
            mesure->addSpacing(3);
            mesure->addWidget(ligne.legende);
            colonne->addLayout(mesure);
            colonne->addStretch(1);
            // Row 1 of the channel box, under its differential-mode box, in column rang.
            grille->addLayout(colonne, 1, rang);
        }
        rangee->addWidget(GBCanaux[canal]);
    }
    rangee->addStretch(1);
    ScrollBoxVoies->setWidget(ContenuVoies);
}

// Puts ecran where the screen region is. The window's own screen, widgetEcran, is kept hidden
// under PanelEcranTab rather than deleted; any other widget being replaced is deleted. The layout
// is redone unless bloqueRedim is set.
void TFicheGVMixte::remplaceEcran(QWidget* ecran)
{
    // The window's own screen outlives a widget put in its place: the run,
    // the measurement panel and the table keep drawing on it and reading it.
    QWidget* garde = PEcran == widgetEcran ? PanelEcranTab : nullptr;
    PEcran = remplaceDansSeparateur(Splitter1, PEcran, ecran, garde);
    // Shown whatever state the old screen was in.
    PEcran->show();
    if (!bloqueRedim)
        redimensionnement();
}

// Same as remplaceEcran for the table region: the window's own table, tableau_, is kept under
// PanelEcranTab, and any other widget is deleted. Unlike the screen, the region keeps its shown or
// hidden state.
void TFicheGVMixte::remplaceTableau(QWidget* tableau)
{
    QWidget* garde = PTableau == tableau_ ? PanelEcranTab : nullptr;
    PTableau = remplaceDansSeparateur(Splitter1, PTableau, tableau, garde);
    if (!bloqueRedim)
        redimensionnement();
}

// Flips the collapsed flag of one panel: true for the settings, false for the channels. The layout
// is then always redone, so that the new size takes effect.
void TFicheGVMixte::reduitPanneau(bool parametres)
{
    if (parametres)
        pParametresReduit = !pParametresReduit;
    else
        pVoiesReduit = !pVoiesReduit;
    redimensionnement();
}

void TFicheGVMixte::SBRedRegVoiesClick(QObject* sender)
{
    // Only the settings button collapses the settings panel; any other sender toggles the channels
    // panel.
    reduitPanneau(sender == SBReduirePParametres);
}
