/*
 * A modal dialog asking whether a hand-over to EXCEL, REGRESSI or OpenOffice.org Calc makes a new
 * document or adds to the open one. The constructor takes its captions, object names and picture
 * from a table row chosen by the destination, lays them out, and wires the two radio buttons so
 * that OK is enabled only while one is checked. demande builds a dialog on the stack and runs it
 * through demandeChoix, which clears both choices first and returns choixPremier, choixSecond or
 * choixAnnule. The background is a horizontal gradient drawn one pixel column at a time.
 */
#include "app/TFicheChoixTransfert.h"

#include "app/Messages.h"
#include "model/UniteBaseCouleurs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Left end of the background gradient; couleurColonne lightens it toward the right edge, and
// qcouleur unpacks it for QPainter.
const int couleurGaucheDegrade = couleurRGB(224, 228, 224);
// Side of the square picture in pixels; the drawing coordinates in dessineImage stay inside it
// (the sheet spans 18..88 across and 10..88 down).
const int coteImage = 96;

enum class TImage { tableur, regressi };

// What tells the three questions apart.
struct TTextes {
    const char* titre;   // caption
    const char* texte;   // the sentence before the choices
    const char* choix1;
    const char* choix2;
    // Applied by index in the constructor to choixUn_, choixDeux_, boutonOK_ and boutonAnnuler_,
    // so their order must stay the same.
    const char* noms[4]; // object names: the two choices, OK, Cancel
    TImage image;
};

// In the order of TFicheChoixTransfert::TDestination.
const TTextes kTextes[] = {
    {"Transfert vers EXCEL...",
     "Lors du transfert vers EXCEL que vous souhaitez, vous pouvez, dans l'état actuel des choses, ",
     "créer un nouveau classeur EXCEL",
     "créer une nouvelle feuille dans le classeur EXCEL actif",
     {"RBNouveauClasseur", "RBNouvelleFeuille", "BChoixTEOK", "BChoixTEAnnuler"},
     TImage::tableur},
    {"Transfert vers REGRESSI...",
     "Lors du transfert vers REGRESSI que vous souhaitez, vous pouvez, dans l'état actuel des choses, ",
     "créer un nouveau document REGRESSI",
     "créer une nouvelle page dans REGRESSI actuellement en cours",
     {"RBNouveauFichier", "RBNouvellePage", "BChoixTROK", "BChoixTRAnnuler"},
     TImage::regressi},
    {"Transfert vers OpenOffice.org Calc",
     "Lors du transfert vers OpenOffice.org Calc que vous souhaitez, vous pouvez, dans l'état actuel des choses, ",
     "créer un nouveau classeur OpenOffice.org Calc",
     "créer une nouvelle feuille dans le classeur OpenOffice.org Calc actif",
     {"RBNouveauClasseurOO", "RBNouvelleFeuilleOO", "BChoixTOOOK", "BChoixTOOAnnuler"},
     TImage::tableur},
};

const TTextes& textesDe(TFicheChoixTransfert::TDestination destination)
{
    // The enum's value is the row index, so the destination must be one of the three rows above,
    // in the enum's order.
    return kTextes[static_cast<int>(destination)];
}

QColor qcouleur(int couleur)
{
    return QColor(rougeDe(couleur), vertDe(couleur), bleuDe(couleur));
}

// A sheet of cells, or a REGRESSI graph, receiving the measured curve.
QPixmap dessineImage(TImage genre)
{
    QPixmap pixmap(coteImage, coteImage);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF feuille(18, 10, 70, 78);
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(feuille);
    // Spreadsheet: a blue header row and a yellow row of 13 px each, then a grid of rows every 13
    // px and columns every 23 px below the header, e.g. columns at x = 41, 64 and 87, before the
    // sheet's right edge at 88.
    if (genre == TImage::tableur) {
        p.fillRect(QRectF(feuille.left(), feuille.top(), feuille.width(), 13), QColor(149, 201, 255));
        p.fillRect(QRectF(feuille.left(), feuille.top() + 13, feuille.width(), 13), QColor(255, 245, 199));
        p.setPen(QPen(QColor(150, 150, 150), 1));
        for (double y = feuille.top() + 13; y < feuille.bottom(); y += 13)
            p.drawLine(QPointF(feuille.left(), y), QPointF(feuille.right(), y));
        for (double x = feuille.left() + 23; x < feuille.right(); x += 23)
            p.drawLine(QPointF(x, feuille.top() + 13), QPointF(x, feuille.bottom()));
    } else {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.drawLine(QPointF(26, 80), QPointF(82, 80));
        p.drawLine(QPointF(26, 80), QPointF(26, 18));
        QPainterPath courbe(QPointF(26, 50));
        // One full sine period across the 56 px axis, 24 px either side of y = 50: at x = 14 the
        // point is (40, 26), the top of the wave.
        for (int x = 0; x <= 56; ++x)
            courbe.lineTo(26 + x, 50 - 24 * std::sin(x / 56.0 * 2 * 3.14159265));
        p.setPen(QPen(QColor(144, 0, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(courbe);
    }
    // The arrow of the hand-over.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(36, 120, 28));
    // The tip at x = 24 reaches just past the sheet's left edge at 18, so the arrow points into
    // it.
    const QPointF fleche[] = {{2, 44}, {14, 44}, {14, 38}, {24, 50}, {14, 62}, {14, 56}, {2, 56}};
    p.drawPolygon(fleche, 7);
    return pixmap;
}

QLabel* etiquette(const QString& texte, QWidget* parent)
{
    auto* label = new QLabel(texte, parent);
    // Trimmed so that the spaces around a sentence are not part of its accessible name.
    label->setAccessibleName(texte.trimmed());
    return label;
}

} // namespace

TFicheChoixTransfert::TFicheChoixTransfert(TDestination destination, QWidget* parent)
    : QDialog(parent), destination_(destination)
{
    const TTextes& textes = textesDe(destination);
    const QString titre = QString::fromUtf8(textes.titre);
    setWindowTitle(titre);
    auto* texte = etiquette(QString::fromUtf8(textes.texte), this);
    texte->setWordWrap(true);
    QFont gras = texte->font();
    gras.setBold(true);
    texte->setFont(gras);

    choixUn_ = new QRadioButton(QString::fromUtf8(textes.choix1), this);
    choixDeux_ = new QRadioButton(QString::fromUtf8(textes.choix2), this);
    boutonOK_ = new QPushButton(QStringLiteral("OK"), this);
    boutonAnnuler_ = new QPushButton(QStringLiteral("Annuler"), this);
    auto* image = new QLabel(this);
    image->setPixmap(dessineImage(textes.image));
    image->setAccessibleName(titre);

    QWidget* const controles[] = {choixUn_, choixDeux_, boutonOK_, boutonAnnuler_};
    for (int i = 0; i < 4; ++i)
        controles[i]->setObjectName(QString::fromUtf8(textes.noms[i]));
    choixUn_->setAccessibleName(choixUn_->text());
    choixDeux_->setAccessibleName(choixDeux_->text());
    boutonOK_->setAccessibleName(QStringLiteral("OK"));
    boutonAnnuler_->setAccessibleName(QStringLiteral("Annuler"));

    auto* choixLayout = new QVBoxLayout;
    choixLayout->addWidget(choixUn_);
    choixLayout->addWidget(etiquette(QStringLiteral("ou bien"), this), 0, Qt::AlignHCenter);
    choixLayout->addWidget(choixDeux_);

    auto* boutons = new QGridLayout;
    boutons->addWidget(etiquette(QStringLiteral("Choisissez en cochant ci-dessus, puis cliquez sur -->"), this), 0, 0,
                       Qt::AlignRight);
    boutons->addWidget(boutonOK_, 0, 1);
    boutons->addWidget(etiquette(QStringLiteral("Sinon: -->"), this), 1, 0, Qt::AlignRight);
    boutons->addWidget(boutonAnnuler_, 1, 1);

    auto* droite = new QVBoxLayout;
    droite->addWidget(texte);
    droite->addSpacing(6);
    droite->addLayout(choixLayout);
    droite->addSpacing(10);
    droite->addLayout(boutons);

    auto* principal = new QHBoxLayout(this);
    principal->addWidget(image, 0, Qt::AlignTop);
    principal->addSpacing(8);
    principal->addLayout(droite, 1);
    // The dialog keeps the size its layout asks for and cannot be resized; the 420 px minimum of
    // the wrapped sentence sets most of its width.
    principal->setSizeConstraint(QLayout::SetFixedSize);
    texte->setMinimumWidth(420);

    // Chosen by a click, Space or an assistive technology's toggle (which
    // does not click).
    connect(choixUn_, &QRadioButton::toggled, this, [this] { choixClique(); });
    connect(choixDeux_, &QRadioButton::toggled, this, [this] { choixClique(); });
    connect(boutonOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(boutonAnnuler_, &QPushButton::clicked, this, &QDialog::reject);
    // Enter triggers OK, which it can only do while a choice has enabled it.
    boutonOK_->setDefault(true);
    reinitialise();
}

int TFicheChoixTransfert::choix() const
{
    // No button checked gives choixAnnule, which is also what keeps OK disabled in choixClique.
    if (choixUn_->isChecked())
        return choixPremier;
    if (choixDeux_->isChecked())
        return choixSecond;
    return choixAnnule;
}

void TFicheChoixTransfert::choixClique()
{
    boutonOK_->setEnabled(choix() != choixAnnule);
}

void TFicheChoixTransfert::reinitialise()
{
    // Two radio buttons of one parent exclude each other and never let the
    // last one be unchecked: the program clears both with the rule lifted.
    choixUn_->setAutoExclusive(false);
    choixDeux_->setAutoExclusive(false);
    choixUn_->setChecked(false);
    choixDeux_->setChecked(false);
    // Exclusivity comes back only after both buttons are cleared, so the user again sees them
    // exclude each other.
    choixUn_->setAutoExclusive(true);
    choixDeux_->setAutoExclusive(true);
    // Set here directly, since unchecking buttons that were not checked emits no toggled to call
    // choixClique.
    boutonOK_->setEnabled(false);
    choixUn_->setFocus();
}

int TFicheChoixTransfert::demande(TDestination destination, QWidget* parent)
{
    TFicheChoixTransfert dialogue(destination, parent);
    return dialogue.demandeChoix();
}

int TFicheChoixTransfert::demandeChoix()
{
    // A choice left from an earlier showing would otherwise come back checked with OK enabled.
    reinitialise();
    // Any result other than Accepted, such as Annuler, Escape or the close button, counts as
    // cancelled, whatever is checked.
    if (gv::executeDialogue(*this) != QDialog::Accepted)
        return choixAnnule;
    return choix();
}

int TFicheChoixTransfert::couleurColonne(int i, int largeur)
{
    // Column i's share of the width, 0 to 100: with largeur 101, i = 50 gives 50 and i = 100 gives
    // 100; a width of 0 or 1 gives 0 and avoids dividing by zero.
    const float pourcent = largeur > 1 ? float(i) / float(largeur - 1) * 100.0f : 0.0f;
    return eclaircirCouleur(couleurGaucheDegrade, pourcent);
}

void TFicheChoixTransfert::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int largeur = width();
    // One vertical line per pixel column covers the whole dialog before its child widgets are
    // drawn over it.
    for (int i = 0; i < largeur; ++i) {
        p.setPen(qcouleur(couleurColonne(i, largeur)));
        p.drawLine(i, 0, i, height() - 1);
    }
}
