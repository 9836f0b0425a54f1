/*
 * Builds the panel of on-screen cursor measurements: an axis chooser, six read-only read-outs and
 * a close button in a two-column grid. Every text shown comes from the TEcran given to the
 * constructor. MAJLectures copies the screen's strings into the read-outs and brings the axis
 * list's choice in line with the screen. MAJAxes refills the axis list from the screen's labels
 * and then calls MAJLectures. Only a user's choice in the list goes back to the screen, through
 * choisitAxeMesures; bloque_ is raised while the panel moves the list itself, so those moves are
 * not sent back.
 */
#include "display/PanelMesuresSurEcran.h"

#include "display/LargeurLecture.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// A read-out: its object name, the label's words that assistive technology
// reads for it, and its hint.
QLineEdit* lecture(QWidget* parent, const char* nom, const char* nomAccessible, const char* bulle)
{
    // Read-only and unable to take focus, so Tab passes over it; the accessible name is the same
    // text as the label set beside it in the grid.
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(nom));
    e->setAccessibleName(QString::fromUtf8(nomAccessible));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setToolTip(QString::fromUtf8(bulle));
    // Instants and voltages alike: three digits, any prefix.
    ajusteLargeurLecture(*e, textesExtremes(3, QStringLiteral("  "), QStringLiteral("V")));
    return e;
}

} // namespace

TPanelMesuresSurEcran::TPanelMesuresSurEcran(TEcran& ecran, QWidget* parent) : QWidget(parent), ecran_(ecran)
{
    setObjectName(QStringLiteral("PanelMesuresSurEcran"));
    // The panel paints its own background, so what lies behind it does not show through.
    setAutoFillBackground(true);
    auto* grille = new QGridLayout(this);
    // Kept in a variable because the axis label at the top of the grid carries the same hint.
    const char* bulleAxes = "Sélection de l'axe vertical sur lequel  \nportent les mesures de tension";
    CBAxes = new QComboBox(this);
    CBAxes->setObjectName(QStringLiteral("CBAxes"));
    CBAxes->setAccessibleName(QStringLiteral("Axe des mesures de tension"));
    CBAxes->setToolTip(QString::fromUtf8(bulleAxes));
    // Kept in a variable because the label loop below uses it again.
    const char* bulleT1 = "Indique l'instant correspondant à la position\ndu curseur vertical de gauche";
    EditT0M = lecture(this, "EditT0M", "t1", bulleT1);
    EditTFM = lecture(this, "EditTFM", "t2",
                      "Indique l'instant correspondant à la position\ndu curseur vertical de droite");
    EditDTM = lecture(this, "EditDTM", "t2 - t1", "Indique l'intervalle de temps entre les deux\ncurseurs verticaux");
    EditUmaxM = lecture(this, "EditUmaxM", "U1",
                        "Indique la valeur correspondant à la position\ndu curseur horizontal du haut");
    EditUMinM = lecture(this, "EditUMinM", "U2",
                        "Indique la valeur correspondant à la position\ndu curseur horizontal du bas");
    EditDUM = lecture(this, "EditDUM", "|U1 - U2|", "Indique l'intervalle de tension entre les \ndeux curseurs horizontaux");
    BFermerMesuresSurEcran = new QPushButton(QStringLiteral("Fermer"), this);
    BFermerMesuresSurEcran->setObjectName(QStringLiteral("BFermerMesuresSurEcran"));
    BFermerMesuresSurEcran->setAccessibleName(QStringLiteral("Fermer le panneau de mesures"));
    // Grid rows: the axis on row 0, the six read-outs on rows 1 to 6, and the button on row 7.
    int ligne = 0;
    auto* libelleAxes = new QLabel(QStringLiteral("Axe"), this);
    libelleAxes->setToolTip(QString::fromUtf8(bulleAxes));
    grille->addWidget(libelleAxes, ligne, 0);
    grille->addWidget(CBAxes, ligne++, 1);
    // Each pair is a label's text and its read-out, in display order.
    const std::pair<const char*, QLineEdit*> lignes[] = {
        {"t1", EditT0M}, {"t2", EditTFM}, {"t2 - t1", EditDTM},
        {"U1", EditUmaxM}, {"U2", EditUMinM}, {"|U1 - U2|", EditDUM},
    };
    for (auto [texte, edit] : lignes) {
        auto* libelle = new QLabel(QString::fromUtf8(texte), this);
        // The second instant's label carries the first instant's hint.
        libelle->setToolTip(edit == EditTFM ? QString::fromUtf8(bulleT1) : edit->toolTip());
        grille->addWidget(libelle, ligne, 0);
        grille->addWidget(edit, ligne++, 1);
    }
    // The button takes one row and both columns.
    grille->addWidget(BFermerMesuresSurEcran, ligne, 0, 1, 2);

    // The list also signals when clear() empties it (index -1) and when the first item is added;
    // axe >= 0 drops the first case, and bloque_ drops every change MAJAxes and MAJLectures make.
    connect(CBAxes, &QComboBox::currentIndexChanged, this, [this](int axe) {
        if (!bloque_ && axe >= 0)
            ecran_.choisitAxeMesures(axe);
    });
}

void TPanelMesuresSurEcran::MAJAxes()
{
    // clear(), addItem() and setCurrentIndex() can each change the index and emit; bloque_ keeps
    // those changes from reaching choisitAxeMesures.
    bloque_ = true;
    CBAxes->clear();
    for (const std::string& libelle : ecran_.libellesAxes())
        CBAxes->addItem(QString::fromStdString(libelle));
    CBAxes->setCurrentIndex(ecran_.geometrie.axeQuadrilleX);
    bloque_ = false;
    // The read-outs are refreshed once the list is rebuilt.
    MAJLectures();
}

void TPanelMesuresSurEcran::MAJLectures()
{
    auto montre = [](QLineEdit* e, const std::string& t) {
        e->setText(QString::fromStdString(t));
        // repaint() paints at once instead of waiting for the next update pass.
        e->repaint();
    };
    montre(EditT0M, ecran_.EditT0M);
    montre(EditTFM, ecran_.EditTFM);
    montre(EditDTM, ecran_.EditDTM);
    montre(EditUmaxM, ecran_.EditUmaxM);
    montre(EditUMinM, ecran_.EditUMinM);
    montre(EditDUM, ecran_.EditDUM);
    bloque_ = true;
    // The index is set only when it differs, so an unchanged axis emits nothing.
    if (CBAxes->currentIndex() != ecran_.geometrie.axeQuadrilleX)
        CBAxes->setCurrentIndex(ecran_.geometrie.axeQuadrilleX);
    bloque_ = false;
}
