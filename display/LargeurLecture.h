#pragma once
// Read-out boxes wide enough for every value their format writes: the
// width comes from the font and the longest texts the engineering format
// can give, so that a value is never shown cut, whatever the font, its
// size or the scale factor.
#include <QString>
#include <QStringList>

class QLineEdit;

// The texts `avant` + formatValeur(chiffres, styleIngenieur, x) + `unite`
// of the extreme values: negative, every place of the decimal separator,
// every prefix from femto to kilo (any voltage or time the program reads).
QStringList textesExtremes(int chiffres, const QString& avant, const QString& unite);

// Sets the box's minimum width so that each text (its digits written with
// the font's widest digit) fits inside the box's text area.
void ajusteLargeurLecture(QLineEdit& boite, const QStringList& textes);

// The width inside `boite` that its text has without scrolling.
int largeurTexteDisponible(const QLineEdit& boite);

// A box whose width the window's layout sets (the pointed point's, in the
// toolbar, narrower on a small screen): a text longer than it is written
// in a smaller font, down to a legible size, and if need be without its
// first parts, set apart by three spaces ("… u = -786.0 mV", the whole
// text then in the accessible description), rather than shown cut. The font the layout gives stays
// the one used when the text fits.
void suitTexteEntier(QLineEdit& boite);
