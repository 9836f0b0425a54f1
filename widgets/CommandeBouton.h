#pragma once
// A button's command, run once whichever way the user changes the button:
// the mouse or Space click it, while an assistive technology's "Toggle"
// action (Qt's accessible interface of a check box, a radio button or a
// checkable button) calls toggle(), which emits toggled but never clicked.
// A checkable button therefore runs its command on toggled; the program
// changes such a button's state with sansCommande, so that its own updates
// run nothing.
#include <QAbstractButton>
#include <QObject>
#include <QSignalBlocker>
#include <utility>

namespace gv {

// commande(checked) on every change of a checkable button's state, or on
// every click of a plain one. The button is made checkable before.
template <class Commande>
QMetaObject::Connection surCommande(QAbstractButton* bouton, const QObject* contexte, Commande commande)
{
    if (bouton->isCheckable())
        return QObject::connect(bouton, &QAbstractButton::toggled, contexte, std::move(commande));
    return QObject::connect(bouton, &QAbstractButton::clicked, contexte, std::move(commande));
}

// commande() when an item of an exclusive choice becomes the checked one,
// however it was chosen; never when it is unchecked because another was.
template <class Commande>
QMetaObject::Connection surChoix(QAbstractButton* bouton, const QObject* contexte, Commande commande)
{
    return QObject::connect(bouton, &QAbstractButton::toggled, contexte, [commande = std::move(commande)](bool coche) {
        if (coche)
            commande();
    });
}

// The program's own change of a button's state: no command runs.
inline void sansCommande(QAbstractButton* bouton, bool coche)
{
    const QSignalBlocker bloqueur(bouton);
    bouton->setChecked(coche);
}

} // namespace gv
