#pragma once
// A button of the toolbar. To assistive technology its action ("Press", or
// "Toggle" for a button that stays down) clicks it once the action has been
// answered, as Qt's push buttons do: a command that shows a modal dialog
// (options, a message) would otherwise hold the answer, and the screen
// reader with it, until the dialog closes.
#include <QToolButton>

class TBoutonBarre : public QToolButton {
    Q_OBJECT
public:
    // Built without a parent, then given one: assistive technology keeps the
    // first interface it makes for a widget, which must be this button's.
    TBoutonBarre();
};
