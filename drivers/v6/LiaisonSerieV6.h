#pragma once
// The V6 through the kernel's own USB serial driver (its bridge as
// /dev/ttyUSBn), when neither FTDI's D2XX library nor the simulated one is
// there: the same twelve entry points as D2XX, so that the link and the
// protocol above it do not know which one they call.
#include "drivers/v6/LiaisonV6.h"

// The "library path" that names this transport in the list of places the
// V6 is looked for; no file has this name.
inline constexpr char kCheminLiaisonSerieV6[] = "tty:Sysam-V6";

// The entry points over the kernel's serial port.
PointsEntreeD2XX pointsEntreeLiaisonSerie();

// A V6 is plugged in and seen through the kernel's driver (its bridge's USB
// product string is the description D2XX opens it by).
bool v6SurPortSerie();
