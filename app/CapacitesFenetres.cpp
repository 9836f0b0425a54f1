#include "app/CapacitesFenetres.h"

#include <QGuiApplication>
#include <QString>

namespace gv {

bool opaciteFenetresPossible(const QString& plateforme)
{
    // The platforms whose plugin sets a window's opacity; any other one
    // (Wayland, a framebuffer, offscreen) would warn or do nothing.
    return plateforme == QLatin1String("xcb") || plateforme == QLatin1String("windows") ||
           plateforme == QLatin1String("cocoa");
}

bool opaciteFenetresPossible()
{
    static const bool possible = opaciteFenetresPossible(QGuiApplication::platformName());
    return possible;
}

bool placementFenetresPossible(const QString& plateforme)
{
    // "wayland", "wayland-egl", "wayland-brcm"...
    return !plateforme.startsWith(QLatin1String("wayland"));
}

bool placementFenetresPossible()
{
    static const bool possible = placementFenetresPossible(QGuiApplication::platformName());
    return possible;
}

} // namespace gv
