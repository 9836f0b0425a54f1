#pragma once
// A control as assistive technology sees it when pressing it runs its
// command: one action, offered while the control is enabled, bound to Space
// as the keyboard has it. Each control says what its press does.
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
