#pragma once
// The measurements of the exports' worked example: unit SYSAM SP5, two
// curves u[EA0] (0, 0.5, 1, 1.5, 2 V) and u[EA1] (-1.25 V), 5 points 2.5 ms
// apart, cursors at 0 and 10 ms, acquisition ended 08/12/2025 at 14:03:27.
#include "mesures/TMesures.h"

#include <QDateTime>

inline TVoieMesuree courbe(const char* nom)
{
    TVoieMesuree vm;
    vm.sEnteteVM = nom;
    return vm;
}

inline TMesures mesuresExemple()
{
    TMesures m;
    TEcritureMesures(m).courbes() = { { 0, 0.5f, 1, 1.5f, 2 }, std::vector<float>(5, -1.25f) };
    TEcritureMesures(m).voies() = { courbe("u[EA0]"), courbe("u[EA1]") };
    m.gardeCourbes(2);
    m.dtAX = 0.0025;
    m.nbPtsAX = 5;
    m.nbPtsAffAX = 5;
    m.dureeTotaleAX = 0.0125;
    m.t0 = 0;
    m.tFin = 0.01;
    return m;
}

// The example after a threshold-triggered run: one sample more than the 5
// shown (7.5 V, only for the interpolation of the trigger instant), beside
// u[EA1] kept from a shorter run (4 samples), and "t[Fin]" dragged to the
// end of what the arrays hold. Every writer gives the rows of points 0 to 4
// and leaves u[EA1]'s cell of point 4 empty.
inline TMesures mesuresApresSeuil()
{
    TMesures m = mesuresExemple();
    TEcritureMesures(m).echantillons(0).push_back(7.5f);
    TEcritureMesures(m).echantillons(1).resize(4);
    m.nbPtsAX = 6;
    m.tFin = 0.0125;
    return m;
}

inline const QDateTime heureAcqExemple { QDate(2025, 12, 8), QTime(14, 3, 27) };
