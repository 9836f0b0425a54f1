/*
 * Gives toolbar buttons their accessible interface: the constructor installs, once per process, a
 * factory that wraps each button in an interface offering Toggle when the button is checkable and
 * Press otherwise. The interface reports the checkable, checked and pressed state, and falls back
 * to the button's text when no accessible name is set. The action queues a click, so the call
 * returns before the command runs.
 */
#include "widgets/BoutonBarre.h"

#include "widgets/AccessibleAppui.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>

namespace {

class TAccessibleBoutonBarre : public TAccessibleAppui {
public:
    explicit TAccessibleBoutonBarre(TBoutonBarre* bouton) : TAccessibleAppui(bouton, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        QString texte = QAccessibleWidget::text(t);
        // Only the Name falls back to the visible text; other kinds of text keep whatever the base
        // class gives.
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

protected:
    QString actionOfferte() const override { return bouton()->isCheckable() ? toggleAction() : pressAction(); }

    // A click, as the mouse gives it: the command runs once, later.
    void appuie() override { QMetaObject::invokeMethod(bouton(), &QAbstractButton::click, Qt::QueuedConnection); }

private:
    TBoutonBarre* bouton() const { return static_cast<TBoutonBarre*>(widget()); }
};

} // namespace

TBoutonBarre::TBoutonBarre() : QToolButton(nullptr)
{
    installeAccessible<TBoutonBarre, TAccessibleBoutonBarre>();
}
