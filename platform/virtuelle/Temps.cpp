/*
 * Simulates time with one global nanosecond counter that moves only when the code reads or sleeps.
 * Each tick reading adds 10 ms, each performance or seconds reading adds 1 µs, and each sleep adds
 * its full length at once. fixeTempsVirtuel sets the counter and tempsVirtuel reads it without
 * moving it.
 */
#include "platform/HorlogeVirtuelle.h"
#include "platform/Temps.h"

namespace plateforme {

namespace {
uint64_t g_nanosecondes = 0;
constexpr uint64_t kMilliseconde = 1'000'000;
constexpr uint64_t kMicroseconde = 1'000;
// Time taken by one reading of the tick counter.
constexpr uint64_t kPasTicks = 10 * kMilliseconde;
} // namespace

void fixeTempsVirtuel(uint64_t nanosecondes)
{
    g_nanosecondes = nanosecondes;
}

uint64_t tempsVirtuel()
{
    return g_nanosecondes;
}

uint32_t compteurTicks()
{
    g_nanosecondes += kPasTicks;
    // Starting from 0, the first reading gives 10, the second 20, and so on.
    return static_cast<uint32_t>(g_nanosecondes / kMilliseconde);
}

int64_t compteurPerformance()
{
    // The microsecond step makes two readings in a row always differ.
    g_nanosecondes += kMicroseconde;
    return static_cast<int64_t>(g_nanosecondes);
}

int64_t frequencePerformance()
{
    return 1'000'000'000;
}

double secondesMonotones()
{
    g_nanosecondes += kMicroseconde;
    return double(g_nanosecondes) * 1e-9;
}

void dors(uint32_t millisecondes)
{
    g_nanosecondes += uint64_t(millisecondes) * kMilliseconde;
}

void dorsMicrosecondes(uint32_t microsecondes)
{
    g_nanosecondes += uint64_t(microsecondes) * kMicroseconde;
}

} // namespace plateforme
