#include "widgets/PanneauCouleur.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>

namespace {

class TAccessiblePanneauCouleur : public QAccessibleWidget {
public:
    explicit TAccessiblePanneauCouleur(TPanneauCouleur* panneau) : QAccessibleWidget(panneau, QAccessible::Button) {}

    QStringList actionNames() const override
    {
        QStringList noms;
        if (widget()->isEnabled())
            noms << pressAction();
        return noms + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // The colour chooser is modal: it opens once the assistive
        // technology has its answer, as Qt's own buttons click later.
        if (widget()->isEnabled())
            QMetaObject::invokeMethod(static_cast<TPanneauCouleur*>(widget()), &TPanneauCouleur::active,
                                      Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == pressAction() ? QStringList{QStringLiteral("Space")}
                                       : QAccessibleWidget::keyBindingsForAction(action);
    }
};

QAccessibleInterface* rolePanneauCouleur(const QString& classe, QObject* objet)
{
    if (classe == QLatin1String("TPanneauCouleur"))
        return new TAccessiblePanneauCouleur(static_cast<TPanneauCouleur*>(objet));
    return nullptr;
}

} // namespace

TPanneauCouleur::TPanneauCouleur() : QFrame(nullptr)
{
    static const bool roleInstalle = [] {
        QAccessible::installFactory(rolePanneauCouleur);
        return true;
    }();
    (void)roleInstalle;
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void TPanneauCouleur::mousePressEvent(QMouseEvent* event)
{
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
    QFrame::keyPressEvent(event);
}
