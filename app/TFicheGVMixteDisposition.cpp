// The layout of the main window, redone whenever its size or the reduced
// state of a panel changes.
#include "app/TFicheGVMixte.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>

namespace {

// Converts the layout's rectangle, field by field, into a Qt rectangle.
QRect rectangle(const gv::TRectangle& r)
{
    return QRect(r.x, r.y, r.largeur, r.hauteur);
}

void hauteurPolice(QWidget* controle, int pixels)
{
    QFont police = controle->font();
    // Fonts never go below 6 pixels.
    police.setPixelSize(std::max(pixels, 6));
    controle->setFont(police);
}

// A low window narrows the settings panel with its height (a netbook's 600
// rows, where its controls also scroll): rather than being cut at its right
// edge, they take a smaller font, as the unit buttons of the toolbar do, down
// to what stays readable; the buttons whose captions still do not fit go on
// alone.
void ajustePoliceReglages(QScrollArea* boite, QWidget* contenu, std::initializer_list<QWidget*> boutons, int pixels)
{
    const QMargins marges = contenu->layout()->contentsMargins();
    int disponible = 0;
    // One try sets the content font and puts the buttons back on the default font. The usable
    // width is the box width minus the side margins, and minus the scroll bar if the content is
    // taller than the box. Each button then loses one pixel at a time, down to 9, until it fits.
    // The result says whether the content fits in that width.
    const auto essaie = [&](int taille) {
        hauteurPolice(contenu, taille);
        for (QWidget* bouton : boutons)
            bouton->setFont(QFont());
        const bool defile = contenu->minimumSizeHint().height() > boite->height();
        disponible = boite->width() - (defile ? boite->verticalScrollBar()->sizeHint().width() : 0) - marges.left() -
                     marges.right();
        for (QWidget* bouton : boutons)
            for (int p = taille; p > 9 && bouton->sizeHint().width() > disponible;)
                hauteurPolice(bouton, --p);
        return contenu->minimumSizeHint().width() - marges.left() - marges.right() <= disponible;
    };
    // Starting at 14 and never fitting, the tries are 14, 13, 12 and 11, and the loop stops at 11.
    // A start at 11 or below is tried once.
    while (!essaie(pixels) && pixels > 11)
        --pixels;
}

} // namespace

void TFicheGVMixte::setZoneEcran(int largeur, int hauteur)
{
    // These values become the window's maximum size in redimensionnement.
    larScr = largeur;
    hauScr = hauteur;
}

void TFicheGVMixte::redimensionnement()
{
    // While this flag is set, size changes leave the layout as it is.
    if (bloqueRedim)
        return;
    // The maximum never drops below the minimum size.
    setMaximumSize(std::max(larScr, minimumWidth()), std::max(hauScr, minimumHeight()));
    gv::TEntreeDisposition entree;
    const QRect cadre = frameGeometry();
    entree.largeurFenetre = cadre.width();
    entree.hauteurFenetre = cadre.height();
    entree.largeurClient = width();
    entree.hauteurClient = height();
    entree.pParametresReduit = pParametresReduit;
    entree.pVoiesReduit = pVoiesReduit;
    entree.nbBoutonsCentrales = static_cast<int>(SBCentrales_.size());
    // The spectrum button counts as one more view button.
    entree.nbBoutonsVues = static_cast<int>(SBVues_.size()) + (SBSpectre ? 1 : 0);
    disposition = gv::calculeDisposition(entree);
    appliqueDisposition();
    // With a table present, the splitter handle and the table's minimum width follow the layout. A
    // hidden table gets minimum width 0.
    if (PTableau) {
        PTableau->setVisible(PTableauVisible);
        Splitter1->setHandleWidth(disposition.largeurSplitter);
        PTableau->setMinimumWidth(PTableauVisible ? disposition.tailleMinSplitter : 0);
        limiteLargeurTableau();
    }
    // The screen takes its size coefficients last, from the layout just computed.
    redimensionnementEcran();
}

void TFicheGVMixte::appliqueDisposition()
{
    const gv::TDisposition& d = disposition;
    // Toolbar.
    PBoutons->setGeometry(0, 0, width(), d.hauteurOutils);
    appliqueImagesBoutons();
    for (int b = 0; b < kNbBoutonsOutils; ++b)
        boutonsOutils_[std::size_t(b)]->setGeometry(rectangle(d.boutons[b]));
    for (size_t i = 0; i < SBCentrales_.size() && i < d.boutonsCentrales.size(); ++i) {
        QToolButton* bouton = SBCentrales_[i];
        bouton->setGeometry(rectangle(d.boutonsCentrales[i]));
        // A long unit name gets a smaller font rather than being cut.
        QFont police = bouton->font();
        int pixels = std::max(d.policeBoutonsCentrales, 6);
        police.setPixelSize(pixels);
        // The font shrinks one pixel at a time, down to 6, until the caption fits within the
        // button width minus 8 pixels.
        while (pixels > 6 && QFontMetrics(police).horizontalAdvance(bouton->text()) > bouton->width() - 8)
            police.setPixelSize(--pixels);
        bouton->setFont(police);
    }
    // The spectrum's button first, then the other views'.
    const size_t premiereVue = SBSpectre ? 1 : 0;
    for (size_t i = 0; i < SBVues_.size() && i + premiereVue < d.boutonsVues.size(); ++i)
        SBVues_[i]->setGeometry(rectangle(d.boutonsVues[i + premiereVue]));
    majBoutonSpectre();
    PPointage->setGeometry(rectangle(d.PPointage));
    hauteurPolice(LSerieP, d.policeLabelsPointage);
    hauteurPolice(LPointP, d.policeLabelsPointage);
    hauteurPolice(EditSerieP, d.policeEditsPointage);
    hauteurPolice(EditPointP, d.policeEditsPointage);
    // The boxes are at most cote - 2 high and centred vertically. With cote 24 and a 22-pixel
    // hint, the height is 22 and y is 1.
    const int hauteurBoite = std::min(EditSerieP->sizeHint().height(), d.cote - 2);
    const int yBoite = (d.cote - hauteurBoite) / 2;
    // Labels and boxes are placed left to right, with the label margin before each pair.
    int x = d.margeLabelsPointage;
    LSerieP->setGeometry(x, 0, LSerieP->sizeHint().width(), d.cote);
    x += LSerieP->width();
    EditSerieP->setGeometry(x, yBoite, d.largeurEditSerieP, hauteurBoite);
    x += d.largeurEditSerieP + d.margeLabelsPointage;
    LPointP->setGeometry(x, 0, LPointP->sizeHint().width(), d.cote);
    x += LPointP->width();
    EditPointP->setGeometry(x, yBoite, d.largeurEditPointP, hauteurBoite);

    PMessages->setGeometry(rectangle(d.PMessages));
    hauteurPolice(EditMessageX, d.policeEditsPointage);
    hauteurPolice(EditPresence, d.policeEditsPointage);
    EditMessageX->setGeometry(2, yBoite, d.largeurEditMessageX, hauteurBoite);
    // The presence box is right-aligned, 2 pixels from the panel's edge.
    EditPresence->setGeometry(d.PMessages.largeur - d.largeurEditPresence - 2, yBoite, d.largeurEditPresence,
                              hauteurBoite);
    // PBarExcel takes exactly the presence box's place.
    PBarExcel->setGeometry(EditPresence->geometry());

    // Settings panel: title strip with its reduce button, then the scroll box.
    panelParametres->setGeometry(rectangle(d.panelParametres));
    const int largeurParametres = d.panelParametres.largeur;
    LTitreParametres->setGeometry(0, 0, largeurParametres, d.hauteurTitreParametres);
    hauteurPolice(LTitreParametres, d.policeTitreParametres);
    LTitreParametres->setVisible(!pParametresReduit);
    // The reduce button sits at the right with a 2-pixel margin, but never at x below 1.
    SBReduirePParametres->setGeometry(std::max(largeurParametres - d.coteBoutonReduitParametres - 2, 1), 2,
                                      d.coteBoutonReduitParametres, d.coteBoutonReduitParametres);
    SBReduirePParametres->setArrowType(pParametresReduit ? Qt::LeftArrow : Qt::RightArrow);
    ScrollBoxParametres->setGeometry(0, d.hauteurTitreParametres, largeurParametres,
                                     d.panelParametres.hauteur - d.hauteurTitreParametres);
    ScrollBoxParametres->setVisible(!pParametresReduit);
    ajustePoliceReglages(ScrollBoxParametres, ContenuParametres, {BAcquisition, BAcquisitionPrecedente},
                         d.policeTitreParametres);

    // Channel panel: the reduce button at (1, 1), the scroll box to its right.
    PanelVoies->setGeometry(rectangle(d.PanelVoies));
    SBReduirePVoies->setGeometry(1, 1, d.coteBoutonReduitVoies, d.coteBoutonReduitVoies);
    hauteurPolice(SBReduirePVoies, d.policeBoutonReduitVoies);
    SBReduirePVoies->setArrowType(pVoiesReduit ? Qt::UpArrow : Qt::DownArrow);
    // The inputs box starts 3 pixels to the right of the reduce button.
    const int xVoies = d.coteBoutonReduitVoies + 3;
    ScrollBoxVoies->setGeometry(xVoies, 1, std::max(d.PanelVoies.largeur - xVoies - 2, 0),
                                std::max(d.PanelVoies.hauteur - 2, 0));
    ScrollBoxVoies->setVisible(!pVoiesReduit);
    // LPatience covers the whole channel panel and is hidden with the inputs box when the panel is
    // reduced.
    LPatience->setGeometry(0, 0, d.PanelVoies.largeur, d.PanelVoies.hauteur);
    LPatience->setVisible(!pVoiesReduit);
    hauteurPolice(ContenuVoies, d.policeBoutonReduitVoies);

    PanelEcranTab->setGeometry(rectangle(d.PanelEcranTab));
}
