#pragma once
// A control as assistive technology sees it when pressing it runs its
// command: one action, offered while the control is enabled, bound to Space
// as the keyboard has it. Each control says what its press does.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>

class TAccessibleAppui : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QStringList actionNames() const override
    {
        QStringList noms;
        if (widget()->isEnabled())
            noms << actionOfferte();
        return noms + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (!estAppui(action)) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (widget()->isEnabled())
            appuie();
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        return estAppui(action) ? QStringList{QStringLiteral("Space")} : QAccessibleWidget::keyBindingsForAction(action);
    }

protected:
    // The action offered: Press, or Toggle for a control that stays down.
    virtual QString actionOfferte() const { return pressAction(); }
    virtual void appuie() = 0;

private:
    bool estAppui(const QString& action) const { return action == actionOfferte() || action == pressAction(); }
};

// Assistive technology sees each `Controle` (a class with Q_OBJECT) through
// `Interface`, built on the control; the factory is installed once, when the
// first control is made.
template <class Controle, class Interface>
QAccessibleInterface* fabriqueAccessible(const QString& classe, QObject* objet)
{
    if (classe == QLatin1String(Controle::staticMetaObject.className()))
        return new Interface(static_cast<Controle*>(objet));
    return nullptr;
}

template <class Controle, class Interface>
void installeAccessible()
{
    static const bool installe = [] {
        QAccessible::installFactory(&fabriqueAccessible<Controle, Interface>);
        return true;
    }();
    (void)installe;
}
