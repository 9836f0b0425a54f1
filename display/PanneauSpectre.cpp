/*
 * Builds the spectrum panel: the graph on the left takes the spare width, and a column fixed at
 * 300 pixels on the right holds the choices, the resolution and warning texts, the harmonics table
 * with its distortion, and the save button. montre() takes what was computed elsewhere, hands it
 * to the graph and the harmonics model and writes the texts. Changes of window, curve or scale
 * reach the owner through surChoix, the save button through surEnregistrer. The window and scale
 * choices are combo indices, so fenetre/setFenetre and echelle/setEchelle must follow the order in
 * which the lists are filled.
 */
#include "display/PanneauSpectre.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A combo box given its object name, the name assistive technology reads and its items.
QComboBox* liste(QWidget* parent, const char* nom, const char* nomAccessible, const QStringList& elements)
{
    auto* l = new QComboBox(parent);
    l->setObjectName(QString::fromUtf8(nom));
    l->setAccessibleName(QString::fromUtf8(nomAccessible));
    l->addItems(elements);
    return l;
}

// The buddy lets the label's & mnemonic, as in "&Fenêtre", move focus to the widget it names.
QLabel* etiquette(const QString& texte, QWidget* parent, QWidget* pour)
{
    auto* e = new QLabel(texte, parent);
    e->setBuddy(pour);
    return e;
}

} // namespace

TPanneauSpectre::TPanneauSpectre(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PSpectre"));
    setAutoFillBackground(true);
    graphe_ = new TWidgetSpectre(this);

    auto* cote = new QWidget(this);
    cote->setObjectName(QStringLiteral("PChoixSpectre"));
    // In the enumeration's order (setFenetre, fenetre).
    QStringList fenetres;
    // Index 0 sommetPlat, 1 hann, 2 rectangulaire, the order fenetre() and setFenetre() decode.
    for (TFenetreSpectre f : {TFenetreSpectre::sommetPlat, TFenetreSpectre::hann, TFenetreSpectre::rectangulaire})
        fenetres << QString::fromUtf8(nomFenetre(f));
    CBFenetreSpectre = liste(cote, "CBFenetreSpectre", "Fenêtre", fenetres);
    CBFenetreSpectre->setToolTip(QStringLiteral(
        "À sommet plat : amplitudes justes entre deux raies ; Hann : raies fines ; rectangulaire : aucune pondération"));
    // Index 0 volts, 1 dB; echelle() reads index 1 as decibels.
    CBEchelleSpectre = liste(cote, "CBEchelleSpectre", "Amplitude", {QStringLiteral("volts"), QStringLiteral("dB")});
    CBEchelleSpectre->setToolTip(QStringLiteral("Amplitude de crête de chaque composante, en volts ou en dB (0 dB = 1 V)"));
    LResolutionSpectre = new QLabel(cote);
    LResolutionSpectre->setObjectName(QStringLiteral("LResolutionSpectre"));
    LResolutionSpectre->setWordWrap(true);
    LAvertissementSpectre = new QLabel(cote);
    LAvertissementSpectre->setObjectName(QStringLiteral("LAvertissementSpectre"));
    LAvertissementSpectre->setAccessibleName(QStringLiteral("Avertissement du spectre"));
    LAvertissementSpectre->setWordWrap(true);
    LAvertissementSpectre->setStyleSheet(QStringLiteral("color: rgb(190, 0, 0); font-weight: bold;"));
    // Hidden until montre() is given a non-empty warning.
    LAvertissementSpectre->hide();
    // Empty here; choisitCourbes fills it.
    CBCourbeHarmoniques = liste(cote, "CBCourbeHarmoniques", "Courbe des harmoniques", {});
    TVHarmoniques = new QTableView(cote);
    TVHarmoniques->setObjectName(QStringLiteral("TVHarmoniques"));
    TVHarmoniques->setAccessibleName(QStringLiteral("Harmoniques"));
    TVHarmoniques->setAccessibleDescription(QStringLiteral("Ctrl+C copie le tableau"));
    TVHarmoniques->setModel(&modele_);
    TVHarmoniques->verticalHeader()->hide();
    TVHarmoniques->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    TVHarmoniques->setSelectionBehavior(QAbstractItemView::SelectRows);
    TVHarmoniques->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TVHarmoniques->setTabKeyNavigation(false);
    LDistorsion = new QLabel(cote);
    LDistorsion->setObjectName(QStringLiteral("LDistorsion"));
    BEnregistrerSpectre = new QPushButton(QStringLiteral("Enregistrer le spectre…"), cote);
    BEnregistrerSpectre->setObjectName(QStringLiteral("BEnregistrerSpectre"));
    BEnregistrerSpectre->setToolTip(QStringLiteral("Enregistrer le spectre dans un fichier texte (*.txt)"));

    auto* copier = new QAction(QStringLiteral("Copier le tableau"), TVHarmoniques);
    copier->setObjectName(QStringLiteral("ACopierHarmoniques"));
    // As a widget shortcut the copy is caught only while the table has focus, so Ctrl+C elsewhere
    // in the window is left alone.
    copier->setShortcut(QKeySequence::Copy);
    copier->setShortcutContext(Qt::WidgetShortcut);
    TVHarmoniques->addAction(copier);
    TVHarmoniques->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copier, &QAction::triggered, this, [this] { copieTableau(); });

    auto* colonne = new QVBoxLayout(cote);
    colonne->setContentsMargins(4, 4, 4, 4);
    colonne->addWidget(etiquette(QStringLiteral("&Fenêtre :"), cote, CBFenetreSpectre));
    colonne->addWidget(CBFenetreSpectre);
    colonne->addWidget(etiquette(QStringLiteral("A&mplitude :"), cote, CBEchelleSpectre));
    colonne->addWidget(CBEchelleSpectre);
    colonne->addWidget(LResolutionSpectre);
    colonne->addWidget(LAvertissementSpectre);
    colonne->addSpacing(6);
    colonne->addWidget(etiquette(QStringLiteral("&Harmoniques de :"), cote, CBCourbeHarmoniques));
    colonne->addWidget(CBCourbeHarmoniques);
    // Stretch 1: the table takes the column's spare height.
    colonne->addWidget(TVHarmoniques, 1);
    colonne->addWidget(LDistorsion);
    colonne->addWidget(BEnregistrerSpectre);
    cote->setFixedWidth(300);

    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(2);
    // Stretch 1: the graph takes all the width the fixed column leaves.
    rangee->addWidget(graphe_, 1);
    rangee->addWidget(cote);

    // The owner is told only of user changes (not while choisitCourbes refills the list) and only
    // when it has set a handler.
    auto choix = [this] {
        if (!bloque_ && surChoix)
            surChoix();
    };
    connect(CBFenetreSpectre, &QComboBox::currentIndexChanged, this, choix);
    connect(CBCourbeHarmoniques, &QComboBox::currentIndexChanged, this, choix);
    // A scale change redraws the graph at once; the harmonics table takes the new scale only when
    // montre() is next called.
    connect(CBEchelleSpectre, &QComboBox::currentIndexChanged, this, [this, choix] {
        graphe_->dessin().vue.echelle = echelle();
        graphe_->actualise();
        choix();
    });
    connect(BEnregistrerSpectre, &QPushButton::clicked, this, [this] {
        if (surEnregistrer)
            surEnregistrer();
    });
}

TFenetreSpectre TPanneauSpectre::fenetre() const
{
    // Any other index, -1 included, gives sommetPlat.
    switch (CBFenetreSpectre->currentIndex()) {
    case 1:
        return TFenetreSpectre::hann;
    case 2:
        return TFenetreSpectre::rectangulaire;
    default:
        return TFenetreSpectre::sommetPlat;
    }
}

void TPanneauSpectre::setFenetre(TFenetreSpectre fenetre)
{
    // The inverse of fenetre(): hann 1, rectangulaire 2, anything else 0.
    CBFenetreSpectre->setCurrentIndex(fenetre == TFenetreSpectre::hann            ? 1
                                      : fenetre == TFenetreSpectre::rectangulaire ? 2
                                                                                  : 0);
}

TEchelleAmplitude TPanneauSpectre::echelle() const
{
    return CBEchelleSpectre->currentIndex() == 1 ? TEchelleAmplitude::decibels : TEchelleAmplitude::volts;
}

void TPanneauSpectre::setEchelle(TEchelleAmplitude echelle)
{
    CBEchelleSpectre->setCurrentIndex(echelle == TEchelleAmplitude::decibels ? 1 : 0);
}

int TPanneauSpectre::courbeHarmoniques() const
{
    // -1 while the list is empty.
    return CBCourbeHarmoniques->currentIndex();
}

int TPanneauSpectre::choisitCourbes(const std::vector<std::string>& noms)
{
    // The list is filled again only when the names change, so that the
    // choice stays; the curve chosen keeps its name when the others come
    // or go (the end of the permanent mode shows the curves kept before).
    if (noms != nomsListe_) {
        bloque_ = true;
        const int avant = CBCourbeHarmoniques->currentIndex();
        const QString nomAvant = CBCourbeHarmoniques->currentText();
        CBCourbeHarmoniques->clear();
        for (const std::string& nom : noms)
            CBCourbeHarmoniques->addItem(QString::fromStdString(nom));
        // Example: "B" chosen at index 1 in {A, B, C}; new list {B, C} finds "B" at 0; new list
        // {D, E} finds nothing and keeps index 1; new list {D} falls to 0. An empty name skips the
        // search.
        int choix = nomAvant.isEmpty() ? -1 : CBCourbeHarmoniques->findText(nomAvant, Qt::MatchExactly);
        if (choix < 0)
            choix = avant >= 0 && avant < CBCourbeHarmoniques->count() ? avant : 0;
        // With no names at all the list is empty and its index stays -1.
        CBCourbeHarmoniques->setCurrentIndex(choix);
        // Remembered so that the same names in the same order leave the list and its choice alone.
        nomsListe_ = noms;
        bloque_ = false;
    }
    return CBCourbeHarmoniques->currentIndex();
}

void TPanneauSpectre::montre(const TSpectresCourbes* spectres, const std::vector<std::string>& noms,
                             const std::vector<TColor>& couleurs, const TAnalyseHarmoniques& analyse)
{
    TDessinSpectre& d = graphe_->dessin();
    d.spectres = spectres;
    d.noms = noms;
    d.couleurs = couleurs;
    // The graph's scale is read from the combo on every call.
    d.vue.echelle = echelle();
    graphe_->actualise();

    // The return value is not needed here: the analysis handed in is the one that is shown.
    choisitCourbes(noms);
    // A default grid stands in when there are no spectra.
    LResolutionSpectre->setText(QString::fromStdString(texteResolution(spectres ? spectres->grille()
                                                                                : TGrilleSpectre{})));
    const std::string avertissement = texteAvertissementPeriodes(analyse);
    LAvertissementSpectre->setText(QString::fromStdString(avertissement));
    // A hidden label takes no room in the layout, so the column closes up when there is no
    // warning.
    LAvertissementSpectre->setVisible(!avertissement.empty());
    modele_.montre(analyse, echelle());
    LDistorsion->setText(QString::fromStdString(texteDistorsion(analyse)));
}

void TPanneauSpectre::copieTableau()
{
    // The same clipboard text the context-menu action and Ctrl+C produce.
    QGuiApplication::clipboard()->setText(modele_.texteTabule());
}
