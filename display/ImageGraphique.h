#pragma once
// The graph as a picture for a lab report: the screen's own drawing
// (TDessinEcran, through one painter) on a white background, at twice the
// screen's resolution (PNG: the clipboard and image files) or as vectors
// (SVG: each curve one path, the labels texts).
#include "mesures/ModeGeneral.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

class QMimeData;
class QPainter;
class TEcran;

enum class TFormatGraphique { png, svg };

// Resolution written into the PNG: twice a 96 dpi screen, so that the
// picture pastes at the size it had on the screen and prints sharply.
inline constexpr int resolutionGraphique = 192;

// The graph twice the screen's size on white. While a run goes on (states
// 3 and 5) it is the screen's image as last shown, doubled, its grey made
// white: the curves' arrays are being overwritten there, and a fast frame
// reaches the screen only when complete.
QImage imageGraphique(TEcran& ecran);
QByteArray pngGraphique(TEcran& ecran);
// What the clipboard gets (new, for QClipboard::setMimeData): the PNG as
// "image/png", and the image itself for programs that take another format.
QMimeData* donneesGraphique(TEcran& ecran);
// The graph as an SVG document of the screen's size in pixels.
QByteArray svgGraphique(TEcran& ecran);

// The file's bytes of the graph in `format`; empty if it could not be made.
QByteArray octetsGraphique(TEcran& ecran, TFormatGraphique format);

// What every picture of the screen's views shares (the time screen, the
// spectrum, the XY view): the resolution written into it, its PNG bytes,
// the clipboard's data, and an SVG document of `taille` pixels drawn by
// `dessine`.
QImage avecResolutionGraphique(QImage image);
QByteArray octetsPNG(const QImage& image);
QMimeData* donneesImage(const QImage& image);
QByteArray octetsSVG(QSize taille, const QString& titre, const std::function<void(QPainter&)>& dessine);
