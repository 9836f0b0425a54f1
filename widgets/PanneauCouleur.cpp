/*
 * Turns a framed panel into a control that asks for a colour change: a mouse press, Space, Return
 * or Enter, or an assistive technology's "Press" all end in the active signal. The accessible
 * interface is installed before anything else is set up.
 */
#include "widgets/PanneauCouleur.h"
#include "widgets/AccessibleAppui.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>

namespace {

class TAccessiblePanneauCouleur : public TAccessibleAppui {
public:
    explicit TAccessiblePanneauCouleur(TPanneauCouleur* panneau) : TAccessibleAppui(panneau, QAccessible::Button) {}

protected:
    // Queued, so active runs from the event loop after this call has returned.
    void appuie() override
    {
        // The colour chooser is modal: it opens once the assistive
        // technology has its answer, as Qt's own buttons click later.
        QMetaObject::invokeMethod(static_cast<TPanneauCouleur*>(widget()), &TPanneauCouleur::active,
                                  Qt::QueuedConnection);
    }
};

} // namespace

TPanneauCouleur::TPanneauCouleur() : QFrame(nullptr)
{
    installeAccessible<TPanneauCouleur, TAccessiblePanneauCouleur>();
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void TPanneauCouleur::mousePressEvent(QMouseEvent* event)
{
    // Accepted, so the press does not reach the parent widget.
    event->accept();
    emit active();
}

void TPanneauCouleur::keyPressEvent(QKeyEvent* event)
{
    const int touche = event->key();
    if (touche == Qt::Key_Space || touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        event->accept();
        emit active();
        return;
    }
    // Any other key keeps QFrame's handling.
    QFrame::keyPressEvent(event);
}
