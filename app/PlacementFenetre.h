#pragma once
// Where the main window opens: its frame, title bar included, inside the
// desktop's work area.
#include <QRect>

class QWidget;

// The frame's top left corner 5 pixels inside the work area `zone`; the
// frame zone.width() - 10 wide and zone.height() - 50 high, as far as the
// frame's borders are known (before the window is shown they are not, and
// the client area takes that size).
void placeDansZoneDeTravail(QWidget& fenetre, const QRect& zone);
