#pragma once
// A panel showing a colour that the user clicks, or reaches with Tab and
// presses with Space or Enter, to change it. To assistive technology it is a
// button named after its colour's use, whose "Press" acts as a click.
#include <QFrame>

class TPanneauCouleur : public QFrame {
    Q_OBJECT
public:
    // Built without a parent, then put into a layout: assistive technology
    // keeps the first interface it makes for a widget, which must be this
    // button's.
    TPanneauCouleur();

signals:
    // The user asks to change the colour.
    void active();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
