#pragma once
// What the desktop's windowing system lets a program do with its windows.
// An X11 desktop lets it make a window translucent and place it; a Wayland
// compositor does neither (it places every window itself, and Qt's Wayland
// plugin answers each opacity change with a warning in the log); the
// offscreen and minimal platforms of the tests have no screen to show it.
class QString;

namespace gv {

// A window's opacity can be changed (the title window's fading, the main
// window half transparent while it is built).
bool opaciteFenetresPossible();
bool opaciteFenetresPossible(const QString& plateforme);

// A program may choose where its windows open on the screen.
bool placementFenetresPossible();
bool placementFenetresPossible(const QString& plateforme);

} // namespace gv
