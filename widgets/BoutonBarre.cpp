#include "widgets/BoutonBarre.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>

namespace {

class TAccessibleBoutonBarre : public QAccessibleWidget {
public:
    explicit TAccessibleBoutonBarre(TBoutonBarre* bouton) : QAccessibleWidget(bouton, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        QString texte = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && texte.isEmpty())
            texte = bouton()->text();
        return texte;
    }

    QAccessible::State state() const override
    {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.checkable = bouton()->isCheckable();
        etat.checked = bouton()->isChecked();
        etat.pressed = bouton()->isDown();
        return etat;
    }

    QStringList actionNames() const override
    {
        QStringList noms;
        if (bouton()->isEnabled())
            noms << (bouton()->isCheckable() ? toggleAction() : pressAction());
        return noms + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction() && action != toggleAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // A click, as the mouse gives it: the command runs once, later.
        if (bouton()->isEnabled())
            QMetaObject::invokeMethod(bouton(), &QAbstractButton::click, Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == pressAction() || action == toggleAction() ? QStringList{QStringLiteral("Space")}
                                                                   : QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    TBoutonBarre* bouton() const { return static_cast<TBoutonBarre*>(widget()); }
};

QAccessibleInterface* roleBoutonBarre(const QString& classe, QObject* objet)
{
    if (classe == QLatin1String("TBoutonBarre"))
        return new TAccessibleBoutonBarre(static_cast<TBoutonBarre*>(objet));
    return nullptr;
}

} // namespace

TBoutonBarre::TBoutonBarre() : QToolButton(nullptr)
{
    static const bool roleInstalle = [] {
        QAccessible::installFactory(roleBoutonBarre);
        return true;
    }();
    (void)roleInstalle;
}
