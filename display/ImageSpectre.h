#pragma once
// The spectrum as a picture for a lab report, as the graph of the time view
// is (ImageGraphique.h): its own drawing on white, at twice the screen's
// resolution (PNG) or as vectors (SVG).
#include "display/ImageGraphique.h"

class TDessinSpectre;

QImage imageSpectre(const TDessinSpectre& dessin);
QMimeData* donneesSpectre(const TDessinSpectre& dessin);
QByteArray octetsSpectre(const TDessinSpectre& dessin, TFormatGraphique format);
