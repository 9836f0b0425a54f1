#include "app/PlacementFenetre.h"

#include "app/CapacitesFenetres.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>

void placeDansZoneDeTravail(QWidget& fenetre, const QRect& zone)
{
    const QPoint coin(zone.left() + 5, zone.top() + 5);
    // What the window manager adds around the client area; nothing while
    // the window has not been shown.
    const QRect cadre = fenetre.frameGeometry();
    const QRect client = fenetre.geometry();
    const int bords = std::max(cadre.width() - client.width(), 0);
    const int titreEtBords = std::max(cadre.height() - client.height(), 0);
    fenetre.resize(zone.width() - 10 - bords, zone.height() - 50 - titreEtBords);
    // A Wayland compositor chooses where the window opens.
    if (!gv::placementFenetresPossible())
        return;
    // Placing the client area there would push the title bar above the top
    // of the screen: the position given is the frame's. A window not made
    // yet takes move() as the frame's position; a native window is told so.
    if (QWindow* fenetreNative = fenetre.windowHandle())
        fenetreNative->setFramePosition(coin);
    else
        fenetre.move(coin);
}
