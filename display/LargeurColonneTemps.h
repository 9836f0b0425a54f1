#pragma once
// The width of the table's time column: wide enough for every time it
// lists, never narrower than "9,99999".
#include <QFontMetrics>

class TModeleTableau;

int largeurColonneTemps(const TModeleTableau& modele, const QFontMetrics& fm);
