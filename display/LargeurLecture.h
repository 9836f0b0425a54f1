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
