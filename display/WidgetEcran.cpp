/*
 * Hosts the oscilloscope screen. TImageEcran shows the TEcran picture and forwards mouse events to
 * it, while TWidgetEcran lays out that image with two scroll bars and four zoom buttons scaled by
 * coDimV. The buttons and the end of a scroll call into TEcran, which calls back through
 * surRepeint and surEtatBarres to repaint and to copy its bar state onto the widgets. bloque_ is
 * raised during that copy so the valueChanged signals it causes are not sent back as scrolls.
 */
#include "display/WidgetEcran.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

TImageEcran::TImageEcran(TEcran& ecran, QWidget* parent) : QWidget(parent), ecran_(ecran)
{
    setMouseTracking(true);
    // The picture is drawn over the whole widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImageEcran::paintEvent(QPaintEvent*)
{
    // Moved to a screen of another density: the picture is made again at
    // the new one before it is shown.
    if (devicePixelRatio() != ecran_.ratioPixels()) {
        ecran_.setRatioPixels(devicePixelRatio());
        ecran_.redimensionnementEcran(width(), height());
    }
    QPainter p(this);
    // The picture has the display's own pixels: shown one for one.
    p.drawImage(0, 0, ecran_.iEcranX);
    // Reached from the keyboard (Ctrl+C copies the graph): framed.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TImageEcran::mousePressEvent(QMouseEvent* event)
{
    QPoint pos = event->position().toPoint();
    // Every button other than the right one, the middle one included, is reported as left.
    TBoutonSouris bouton = event->button() == Qt::RightButton ? TBoutonSouris::droit : TBoutonSouris::gauche;
    ecran_.sourisEnfoncee(bouton, pos.x(), pos.y());
}

void TImageEcran::mouseMoveEvent(QMouseEvent* event)
{
    QPoint pos = event->position().toPoint();
    // Passes whether the left button is held, whatever other buttons are down.
    ecran_.sourisDeplacee(pos.x(), pos.y(), event->buttons() & Qt::LeftButton);
}

void TImageEcran::mouseReleaseEvent(QMouseEvent*)
{
    ecran_.sourisRelachee();
}

namespace {

QToolButton* boutonZoom(const QString& texte, const char* nom, const char* bulle, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(texte);
    b->setObjectName(QString::fromUtf8(nom));
    b->setToolTip(QString::fromUtf8(bulle));
    // Trimmed, so spaces around a tooltip do not reach the accessible name.
    b->setAccessibleName(QString::fromUtf8(bulle).trimmed());
    b->setAutoRaise(false);
    return b;
}

} // namespace

TWidgetEcran::TWidgetEcran(QWidget* parent) : QWidget(parent)
{
    image_ = new TImageEcran(ecran_, this);
    PanelSBH = new QWidget(this);
    PanelSBV = new QWidget(this);
    SBZoomMoinsH = boutonZoom("-", "SBZoomMoinsH", "Reduire le zoom horizontal", PanelSBH);
    SBZoomPlusH = boutonZoom("+", "SBZoomPlusH", "Augmenter le zoom horizontal", PanelSBH);
    SBHor = new QScrollBar(Qt::Horizontal, PanelSBH);
    SBZoomPlusV = boutonZoom("+", "SBZoomPlusV", "Augmenter le zoom vertical", PanelSBV);
    SBZoomMoinsV = boutonZoom("-", "SBZoomMoinsV", "Reduire le zoom vertical ", PanelSBV);
    SBVert = new QScrollBar(Qt::Vertical, PanelSBV);
    SBHor->setAccessibleName(QStringLiteral("Défilement horizontal de l'écran"));
    SBVert->setAccessibleName(QStringLiteral("Défilement vertical de l'écran"));

    connect(SBZoomPlusH, &QToolButton::clicked, this, [this] { ecran_.zoomHorizontal(1); });
    connect(SBZoomMoinsH, &QToolButton::clicked, this, [this] { ecran_.zoomHorizontal(-1); });
    connect(SBZoomPlusV, &QToolButton::clicked, this, [this] { ecran_.zoomVertical(1); });
    connect(SBZoomMoinsV, &QToolButton::clicked, this, [this] { ecran_.zoomVertical(-1); });
    // Only the end of a scroll redraws: the release of the thumb, or a
    // click on the arrows or the track.
    for (QScrollBar* barre : {SBHor, SBVert}) {
        // While the thumb is dragged, valueChanged fires on each step with the slider down and is
        // ignored; the release then reports the final value once.
        connect(barre, &QScrollBar::sliderReleased, this, [this, barre] { finDefilement(barre); });
        connect(barre, &QScrollBar::valueChanged, this, [this, barre](int) {
            if (!barre->isSliderDown())
                finDefilement(barre);
        });
    }
    // TEcran holds no widget; these callbacks are how it asks for a repaint and for the bars to be
    // refreshed.
    ecran_.surRepeint = [this] { image_->update(); };
    ecran_.surEtatBarres = [this] { MAJBarres(); };
    disposition();
}

void TWidgetEcran::finDefilement(QScrollBar* barre)
{
    // Ignores the value changes caused by MAJBarres, which would otherwise send the engine's own
    // position back to it as a user scroll.
    if (bloque_)
        return;
    ecran_.finDefilement(barre == SBHor, barre->value());
}

void TWidgetEcran::setCoefficientsTaille(float coDIMH, float coDimV)
{
    ecran_.setCoefficientsTaille(coDIMH, coDimV);
    disposition();
}

void TWidgetEcran::MAJBarres()
{
    const TGeometrieEcran& g = ecran_.geometrie;
    // setRange can clamp and change the value by itself, so the block covers every step of the
    // copy, not only setValue.
    bloque_ = true;
    auto copie = [](QScrollBar* barre, const TBarreDefilement& etat) {
        barre->setRange(etat.Min, etat.Max);
        barre->setPageStep(etat.LargeChange);
        barre->setSingleStep(etat.SmallChange);
        barre->setValue(etat.Position);
        barre->setEnabled(etat.Enabled);
    };
    copie(SBHor, g.SBHor);
    copie(SBVert, g.SBVert);
    SBZoomPlusH->setEnabled(g.boutonsZoom.plusH);
    SBZoomMoinsH->setEnabled(g.boutonsZoom.moinsH);
    SBZoomPlusV->setEnabled(g.boutonsZoom.plusV);
    SBZoomMoinsV->setEnabled(g.boutonsZoom.moinsV);
    bloque_ = false;
}

void TWidgetEcran::resizeEvent(QResizeEvent*)
{
    disposition();
}

void TWidgetEcran::disposition()
{
    const float coDimV = ecran_.geometrie.coDimV;
    // At coDimV = 1.5 the bars are 24 pixels thick and the buttons 21 + 2 = 23 pixels square. The
    // font is 19 pixels (13 × 1.5 truncated) and never below 6.
    const int epaisseur = static_cast<int>(std::nearbyint(16 * coDimV));
    const int cote = static_cast<int>(std::nearbyint(14 * coDimV)) + 2;
    QFont police = font();
    police.setPixelSize(std::max(6, static_cast<int>(13 * coDimV)));
    for (QToolButton* b : {SBZoomMoinsH, SBZoomPlusH, SBZoomPlusV, SBZoomMoinsV}) {
        b->setFont(police);
        b->setFixedSize(cote, cote);
    }
    // The picture gets what the bars leave, at least 40 × 40 even when the widget is smaller.
    const int larg = std::max(width() - epaisseur, 40);
    const int haut = std::max(height() - epaisseur, 40);
    PanelSBH->setGeometry(0, haut, larg, epaisseur);
    SBZoomMoinsH->move(0, 0);
    SBZoomPlusH->move(cote, 0);
    SBHor->setGeometry(2 * cote, 1, std::max(larg - 2 * cote, 10), epaisseur - 1);
    PanelSBV->setGeometry(larg, 0, epaisseur, haut);
    SBZoomPlusV->move(0, 0);
    SBZoomMoinsV->move(0, cote);
    SBVert->setGeometry(0, 2 * cote, epaisseur, std::max(haut - 2 * cote, 10));
    image_->setGeometry(0, 0, larg, haut);
    const QSize taille = tailleEcran(ecran_.iEcranX);
    const bool autreDensite = devicePixelRatio() != ecran_.ratioPixels();
    ecran_.setRatioPixels(devicePixelRatio());
    // The picture is rebuilt only when its size, the density or the engine's recorded width
    // differs, so a layout pass that changes nothing keeps the current picture.
    if (autreDensite || taille.width() != larg || taille.height() != haut || ecran_.geometrie.larT != larg)
        ecran_.redimensionnementEcran(larg, haut);
    // Refreshed last, so the bars follow the geometry the engine holds after any rebuild.
    MAJBarres();
}
