/*
 * Hosts the frequency spectrum. TImageSpectre paints what the drawing object prepared, and turns
 * keys and mouse moves into zoom, scroll and pointing requests on TWidgetSpectre. TWidgetSpectre
 * holds the view (a zoom index, and a start as a fraction of the full range) and a zoom bar below
 * it. Each change goes through actualise, which prepares the drawing at the image's size, drops a
 * pointed point whose curve is gone, updates the bar and asks for a repaint limited by the drawing
 * cadence.
 */
#include "display/WidgetSpectre.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// Positions of the scroll bar per visible width.
constexpr int pasBarre = 100;

QToolButton* boutonZoom(const QString& texte, const char* nom, const char* bulle, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(texte);
    b->setObjectName(QString::fromUtf8(nom));
    b->setToolTip(QString::fromUtf8(bulle));
    b->setAccessibleName(QString::fromUtf8(bulle));
    return b;
}

} // namespace

TImageSpectre::TImageSpectre(TWidgetSpectre& spectre, QWidget* parent) : QWidget(parent), spectre_(spectre)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Takes the keyboard focus, so the zoom and scroll keys below reach it.
    setFocusPolicy(Qt::StrongFocus);
}

void TImageSpectre::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    spectre_.dessin().dessineEcran(p);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TImageSpectre::resizeEvent(QResizeEvent*)
{
    // A new size changes the drawing's layout, so the drawing is prepared again, not only
    // repainted.
    spectre_.actualise();
}

void TImageSpectre::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    spectre_.pointeEn(pos.x(), pos.y());
}

void TImageSpectre::leaveEvent(QEvent*)
{
    spectre_.oubliePointe();
}

void TImageSpectre::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Plus:
        spectre_.zoom(1);
        return;
    case Qt::Key_Minus:
        spectre_.zoom(-1);
        return;
    case Qt::Key_Left:
        spectre_.defile(-1);
        return;
    case Qt::Key_Right:
        spectre_.defile(1);
        return;
    default:
        // Other keys are passed to the base class, which lets them propagate to the parent widget.
        QWidget::keyPressEvent(event);
    }
}

TWidgetSpectre::TWidgetSpectre(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PSpectreGraphe"));
    image_ = new TImageSpectre(*this, this);
    image_->setObjectName(QStringLiteral("iSpectre"));
    image_->setAccessibleName(QStringLiteral("Spectre en fréquences"));
    image_->setAccessibleDescription(QStringLiteral(
        "Ctrl+C copie le spectre ; + et - changent le zoom des fréquences, les flèches le font défiler"));
    barre_ = new QWidget(this);
    SBZoomMoinsF = boutonZoom(QStringLiteral("-"), "SBZoomMoinsF", "Réduire le zoom des fréquences", barre_);
    SBZoomPlusF = boutonZoom(QStringLiteral("+"), "SBZoomPlusF", "Augmenter le zoom des fréquences", barre_);
    SBFrequences = new QScrollBar(Qt::Horizontal, barre_);
    SBFrequences->setObjectName(QStringLiteral("SBFrequences"));
    SBFrequences->setAccessibleName(QStringLiteral("Défilement des fréquences"));
    connect(SBZoomPlusF, &QToolButton::clicked, this, [this] { zoom(1); });
    connect(SBZoomMoinsF, &QToolButton::clicked, this, [this] { zoom(-1); });
    connect(SBFrequences, &QScrollBar::valueChanged, this, [this](int valeur) {
        if (bloque_)
            return;
        TVueSpectre& v = dessin_.vue;
        // Turns the slider value into a start. The range is (zoom − 1) × 100 for a visible width
        // of 100, so at zoom 4 a value of 150 gives debut = 150 / 400 = 0.375 of the full range.
        v.debut = valeur / (v.zoom() * pasBarre);
        actualise();
    });
    dessin_.police = font();
    dessin_.police.setPointSize(9);
    disposition();
}

void TWidgetSpectre::resizeEvent(QResizeEvent*)
{
    disposition();
}

void TWidgetSpectre::disposition()
{
    const int epaisseur = std::max(SBZoomPlusF->sizeHint().height(), 16);
    const int haut = std::max(height() - epaisseur, 40);
    barre_->setGeometry(0, haut, width(), epaisseur);
    SBZoomMoinsF->setGeometry(0, 0, epaisseur, epaisseur);
    SBZoomPlusF->setGeometry(epaisseur, 0, epaisseur, epaisseur);
    SBFrequences->setGeometry(2 * epaisseur, 1, std::max(width() - 2 * epaisseur, 10), epaisseur - 1);
    image_->setGeometry(0, 0, width(), haut);
}

void TWidgetSpectre::actualise()
{
    dessin_.prepare(image_->size());
    // With no spectra, or a curve index past the new count, the pointed point refers to nothing,
    // so it is cleared.
    if (dessin_.pointe && (!dessin_.spectres || dessin_.pointe->courbe >= dessin_.spectres->nbCourbes()))
        dessin_.pointe.reset();
    MAJBarre();
    redessine();
}

bool TWidgetSpectre::dessinImmediat() const
{
    // True when no repaint is waiting on the timer and the cadence allows one right away.
    return !dessinEnAttente_ && cadence_.attente(TCadenceDessin::THorloge::now()).count() == 0;
}

void TWidgetSpectre::redessine()
{
    // Only one delayed repaint is pending at a time; later requests fold into it, since it paints
    // the latest state when it fires.
    if (dessinEnAttente_)
        return;
    const auto maintenant = TCadenceDessin::THorloge::now();
    if (cadence_.permis(maintenant)) {
        image_->update();
        return;
    }
    dessinEnAttente_ = true;
    QTimer::singleShot(cadence_.attente(maintenant), this, [this] {
        dessinEnAttente_ = false;
        redessine();
    });
}

void TWidgetSpectre::MAJBarre()
{
    const TVueSpectre& v = dessin_.vue;
    bloque_ = true;
    // The range is (zoom − 1) × 100 with a page of 100. At zoom 1 the maximum is 0 and the bar is
    // disabled; at zoom 3 it runs from 0 to 200 and the page covers a third of the total.
    const int maximum = static_cast<int>(std::lround((v.zoom() - 1) * pasBarre));
    SBFrequences->setRange(0, maximum);
    SBFrequences->setPageStep(pasBarre);
    SBFrequences->setSingleStep(pasBarre / 10);
    SBFrequences->setValue(static_cast<int>(std::lround(v.debut * v.zoom() * pasBarre)));
    SBFrequences->setEnabled(maximum > 0);
    SBZoomPlusF->setEnabled(v.zoomIndex < nbZoomsSpectre - 1);
    SBZoomMoinsF->setEnabled(v.zoomIndex > 0);
    bloque_ = false;
}

void TWidgetSpectre::zoom(int pas)
{
    TVueSpectre& v = dessin_.vue;
    // Keeps the centre of the visible part still. At start 0.2 and zoom 2 the centre is 0.45; at
    // zoom 4 the start becomes 0.45 − 0.125 = 0.325, before borne.
    const double milieu = v.debut + 0.5 / v.zoom();
    v.zoomIndex = std::clamp(v.zoomIndex + pas, 0, nbZoomsSpectre - 1);
    v.debut = milieu - 0.5 / v.zoom();
    v.borne();
    actualise();
}

void TWidgetSpectre::defile(int pas)
{
    TVueSpectre& v = dessin_.vue;
    // Each step moves a tenth of the visible width, which matches the bar's single step of 10 out
    // of 100.
    v.debut += pas * 0.1 / v.zoom();
    v.borne();
    actualise();
}

void TWidgetSpectre::pointeEn(int x, int y)
{
    dessin_.pointe = dessin_.pointeEn(x, y);
    std::string serie, point;
    if (dessin_.pointe) {
        const auto i = static_cast<std::size_t>(dessin_.pointe->courbe);
        // A curve index without a name gives an empty series text instead of a read past the list.
        serie = i < dessin_.noms.size() ? dessin_.noms[i] : std::string();
        point = dessin_.textePoint(*dessin_.pointe);
    }
    image_->update();
    if (surPointe)
        surPointe(serie, point);
}

void TWidgetSpectre::oubliePointe()
{
    // Leaving the image with nothing pointed causes no repaint and no callback.
    if (!dessin_.pointe)
        return;
    dessin_.pointe.reset();
    image_->update();
    if (surPointe)
        surPointe({}, {});
}
