/*
 * Lays out and drives the XY view's panel around the TEcranXY it owns. The picture widget paints
 * xy_.image and passes pointer moves and keys on, while the list, the zoom buttons and the scroll
 * bars change the TEcranXY and then call redessine. redessine draws, copies the view's scroll and
 * zoom states back to the controls, then repaints. bloque_ stays set while the code itself changes
 * a control, so those changes are not taken as user actions. disposition places every child by
 * hand and resizes the drawing when the picture's size changes.
 */
#include "display/WidgetXY.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

TImageXY::TImageXY(TEcranXY& xy, QWidget* parent) : QWidget(parent), xy_(xy)
{
    setMouseTracking(true);
    // disposition keeps the image at the widget's size and paintEvent draws it at (0, 0), so Qt
    // need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("iEcranXY"));
    setAccessibleName(QStringLiteral("Graphique XY"));
}

void TImageXY::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, xy_.image);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // The rectangle is shrunk by one pixel so that the right and bottom edges of the focus
        // frame fall inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TImageXY::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    xy_.pointe(pos.x(), pos.y());
    if (surLectures)
        surLectures();
}

void TImageXY::leaveEvent(QEvent*)
{
    // When the pointer leaves, (-1, -1) is handed on as a point outside the picture, then the
    // read-outs are told.
    xy_.pointe(-1, -1);
    if (surLectures)
        surLectures();
}

void TImageXY::keyPressEvent(QKeyEvent* event)
{
    if (surTouche && surTouche(event->key())) {
        event->accept();
        return;
    }
    // Keys that surTouche does not use go to QWidget's default handling, so a parent can still get
    // them.
    QWidget::keyPressEvent(event);
}

namespace {

QToolButton* boutonZoom(const QString& texte, const char* nom, const QString& bulle, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(texte);
    b->setObjectName(QString::fromUtf8(nom));
    b->setToolTip(bulle);
    b->setAccessibleName(bulle);
    return b;
}

} // namespace

TWidgetXY::TWidgetXY(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PEcranXY"));
    image_ = new TImageXY(xy_, this);
    // The panel's callback is checked each time the relay runs, so it may be set after
    // construction.
    image_->surLectures = [this] {
        if (surLectures)
            surLectures();
    };
    image_->surTouche = [this](int cle) { return touche(cle); };
    LAbscisse = new QLabel(QStringLiteral("Abscisse"), this);
    CBAbscisse = new QComboBox(this);
    CBAbscisse->setObjectName(QStringLiteral("CBAbscisse"));
    CBAbscisse->setAccessibleName(QStringLiteral("Abscisse"));
    CBAbscisse->setToolTip(QStringLiteral("Courbe portée en abscisse ; les autres courbes sont tracées en fonction d'elle"));
    LAbscisse->setBuddy(CBAbscisse);
    SBZoomMoinsH = boutonZoom(QStringLiteral("-"), "SBZoomMoinsHXY", QStringLiteral("Réduire le zoom horizontal"), this);
    SBZoomPlusH = boutonZoom(QStringLiteral("+"), "SBZoomPlusHXY", QStringLiteral("Augmenter le zoom horizontal"), this);
    SBZoomPlusV = boutonZoom(QStringLiteral("+"), "SBZoomPlusVXY", QStringLiteral("Augmenter le zoom vertical"), this);
    SBZoomMoinsV = boutonZoom(QStringLiteral("-"), "SBZoomMoinsVXY", QStringLiteral("Réduire le zoom vertical"), this);
    SBHor = new QScrollBar(Qt::Horizontal, this);
    SBVert = new QScrollBar(Qt::Vertical, this);
    SBHor->setAccessibleName(QStringLiteral("Défilement horizontal du graphique XY"));
    SBVert->setAccessibleName(QStringLiteral("Défilement vertical du graphique XY"));

    connect(CBAbscisse, &QComboBox::currentIndexChanged, this, [this](int index) {
        // clear() in montre also emits an index of -1, which is ignored here.
        if (bloque_ || index < 0)
            return;
        xy_.setAbscisse(index);
        redessine();
        if (surAbscisse)
            surAbscisse(index);
    });
    // Axis 0 is the horizontal one and axis 1 the vertical one, as the H and V buttons below show.
    const auto zoom = [this](int axe, int pas) {
        xy_.zoom(axe, pas);
        redessine();
    };
    connect(SBZoomPlusH, &QToolButton::clicked, this, [zoom] { zoom(0, 1); });
    connect(SBZoomMoinsH, &QToolButton::clicked, this, [zoom] { zoom(0, -1); });
    connect(SBZoomPlusV, &QToolButton::clicked, this, [zoom] { zoom(1, 1); });
    connect(SBZoomMoinsV, &QToolButton::clicked, this, [zoom] { zoom(1, -1); });
    for (QScrollBar* barre : {SBHor, SBVert}) {
        connect(barre, &QScrollBar::valueChanged, this, [this, barre](int position) {
            if (bloque_)
                return;
            // The bar's value is handed on as the absolute scroll position, not as a step.
            xy_.defile(barre == SBHor ? 0 : 1, position);
            redessine();
        });
    }
    disposition();
}

void TWidgetXY::montre(const TCourbesMontrees& courbes)
{
    QStringList noms;
    for (const TCourbeMontree& c : courbes.courbes)
        noms << QString::fromStdString(c.nom);
    QStringList avant;
    for (int i = 0; i < CBAbscisse->count(); ++i)
        avant << CBAbscisse->itemText(i);
    // clear, addItems and setCurrentIndex all emit currentIndexChanged; bloque_ keeps the slot
    // from setting the abscissa and calling surAbscisse for each of them.
    bloque_ = true;
    if (noms != avant) {
        const QString choisie = CBAbscisse->currentText();
        CBAbscisse->clear();
        CBAbscisse->addItems(noms);
        // The same curve keeps the abscissa when it is still shown, else
        // the first one takes it.
        CBAbscisse->setCurrentIndex(std::max(static_cast<int>(noms.indexOf(choisie)), 0));
    }
    bloque_ = false;
    xy_.setCourbes(courbes);
    // With no curves the index is -1, and max turns it into 0.
    xy_.setAbscisse(std::max(CBAbscisse->currentIndex(), 0));
    redessine();
}

bool TWidgetXY::touche(int cle)
{
    switch (cle) {
    case Qt::Key_Plus:
    case Qt::Key_Minus: {
        const int pas = cle == Qt::Key_Plus ? 1 : -1;
        xy_.zoom(0, pas);
        // Both axes take the same step, then the break leads to the redessine below.
        xy_.zoom(1, pas);
        break;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool horizontal = cle == Qt::Key_Left || cle == Qt::Key_Right;
        QScrollBar* barre = horizontal ? SBHor : SBVert;
        // A bar that is off leaves the key unused, so it goes on to default handling.
        if (!barre->isEnabled())
            return false;
        const int sens = cle == Qt::Key_Left || cle == Qt::Key_Up ? -1 : 1;
        // Each press moves half a page: with a pageStep of 100 the value moves by 50. setValue
        // clamps the value and emits valueChanged, whose slot scrolls and redraws, so no redessine
        // is needed here.
        barre->setValue(barre->value() + sens * barre->pageStep() / 2);
        return true;
    }
    default:
        return false;
    }
    redessine();
    return true;
}

void TWidgetXY::redessine()
{
    xy_.dessine();
    // The bars are updated after drawing so that they show the state of the new view.
    majBarres();
    image_->update();
}

void TWidgetXY::majBarres()
{
    // setRange and setValue emit valueChanged; without bloque_ each copy would call defile and
    // redraw again.
    bloque_ = true;
    const auto copie = [](QScrollBar* barre, const TBarreDefilement& etat) {
        barre->setRange(etat.Min, etat.Max);
        barre->setPageStep(etat.LargeChange);
        barre->setSingleStep(etat.SmallChange);
        barre->setValue(etat.Position);
        barre->setEnabled(etat.Enabled);
    };
    copie(SBHor, xy_.barre(0));
    copie(SBVert, xy_.barre(1));
    const TBoutonsZoom b = xy_.boutonsZoom();
    SBZoomPlusH->setEnabled(b.plusH);
    SBZoomMoinsH->setEnabled(b.moinsH);
    SBZoomPlusV->setEnabled(b.plusV);
    SBZoomMoinsV->setEnabled(b.moinsV);
    bloque_ = false;
}

void TWidgetXY::resizeEvent(QResizeEvent*)
{
    disposition();
}

void TWidgetXY::disposition()
{
    const int cote = 18;
    const int epaisseur = 16;
    const int hautBas = std::max(CBAbscisse->sizeHint().height(), cote) + 2;
    // For example, with a 400×300 panel and a bottom strip of 24, the picture is 384×276; neither
    // side goes below 60.
    const int larg = std::max(width() - epaisseur, 60);
    const int haut = std::max(height() - hautBas, 60);
    image_->setGeometry(0, 0, larg, haut);
    int x = 2;
    LAbscisse->adjustSize();
    LAbscisse->move(x, haut + (hautBas - LAbscisse->height()) / 2);
    x += LAbscisse->width() + 4;
    // The list is at least 90 wide and at most max(larg/3, 90): with larg 384 and a hint of 150 it
    // takes 128, and with a hint of 70 it takes 90.
    const int largeurListe = std::min(std::max(CBAbscisse->sizeHint().width(), 90), std::max(larg / 3, 90));
    CBAbscisse->setGeometry(x, haut + 1, largeurListe, hautBas - 2);
    x += largeurListe + 8;
    SBZoomMoinsH->setGeometry(x, haut + (hautBas - cote) / 2, cote, cote);
    SBZoomPlusH->setGeometry(x + cote, haut + (hautBas - cote) / 2, cote, cote);
    x += 2 * cote + 2;
    SBHor->setGeometry(x, haut + (hautBas - epaisseur) / 2, std::max(larg - x, 10), epaisseur);
    SBZoomPlusV->setGeometry(larg, 0, epaisseur, cote);
    SBZoomMoinsV->setGeometry(larg, cote, epaisseur, cote);
    SBVert->setGeometry(larg, 2 * cote, epaisseur, std::max(haut - 2 * cote, 10));
    // A resize that leaves the picture's size unchanged causes no new drawing.
    if (xy_.image.width() != larg || xy_.image.height() != haut) {
        xy_.redimensionne(larg, haut);
        redessine();
    }
}
