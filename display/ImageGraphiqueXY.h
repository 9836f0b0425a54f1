#pragma once
// The XY view as a picture for a lab report, as the time screen's graph is
// (ImageGraphique.h): twice its size on white for PNG and the clipboard, or
// an SVG document of its size holding that picture.
#include "display/EcranXY.h"
#include "display/ImageGraphique.h"

#include <QByteArray>
#include <QImage>

class QMimeData;

QImage imageGraphiqueXY(const TEcranXY& xy);
QMimeData* donneesGraphiqueXY(const TEcranXY& xy);
QByteArray octetsGraphiqueXY(const TEcranXY& xy, TFormatGraphique format);
