/*
 * Holds two process-wide hooks in function-local statics, each replaced by assignment and run
 * through a copy when not empty. dorsEnTraitantMessages alternates the message hook with sleeps
 * until the tick counter shows the time has passed.
 */
#include "platform/PompeMessages.h"

#include "platform/Temps.h"

#include <algorithm>

namespace plateforme {

namespace {
PompeMessages& pompeInstallee()
{
    static PompeMessages pompe;
    return pompe;
}

PompeMessages& pompeAffichage()
{
    static PompeMessages pompe;
    return pompe;
}
} // namespace

void installePompeAffichage(PompeMessages pompe)
{
    pompeAffichage() = std::move(pompe);
}

void traiteAffichage()
{
    PompeMessages pompe = pompeAffichage();
    if (pompe)
        pompe();
}

void installePompeMessages(PompeMessages pompe)
{
    pompeInstallee() = std::move(pompe);
}

void traiteMessages()
{
    // A copy, so that a hook may replace itself while it runs.
    PompeMessages pompe = pompeInstallee();
    if (pompe)
        pompe();
}

void dorsEnTraitantMessages(uint32_t millisecondes, uint32_t tranche)
{
    tranche = std::max<uint32_t>(tranche, 1);
    const uint32_t debut = compteurTicks();
    for (;;) {
        // The hook runs before the first check, so a zero wait still processes messages once.
        traiteMessages();
        // Unsigned subtraction keeps the elapsed time right across a wrap of the tick counter.
        const uint32_t ecoule = compteurTicks() - debut;
        if (ecoule >= millisecondes)
            break;
        // The last slice is cut short: 25 ms in slices of 10 sleeps 10, 10, then 5.
        dors(std::min(tranche, millisecondes - ecoule));
    }
}

} // namespace plateforme
