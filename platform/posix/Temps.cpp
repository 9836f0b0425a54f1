#include "platform/Temps.h"

#include <ctime>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace plateforme {

namespace {
int64_t nanosecondesMonotones()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}
} // namespace

uint32_t compteurTicks()
{
    return static_cast<uint32_t>(nanosecondesMonotones() / 1'000'000);
}

int64_t compteurPerformance()
{
    return nanosecondesMonotones();
}

int64_t frequencePerformance()
{
    return 1'000'000'000;
}

double secondesMonotones()
{
    return double(nanosecondesMonotones()) * 1e-9;
}

void dorsMicrosecondes(uint32_t microsecondes)
{
#ifdef __linux__
    // Linux may end a sleep up to the thread's timer slack late, 50 µs by
    // default: as long as the waits asked here. The slack is narrowed for
    // this wait only, so that the rest of the thread keeps its own.
    constexpr unsigned long kMargeNs = 1'000;
    const int avant = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    const bool resserree = avant > 0 && static_cast<unsigned long>(avant) > kMargeNs
        && prctl(PR_SET_TIMERSLACK, kMargeNs, 0, 0, 0) == 0;
#endif
    timespec attente {};
    attente.tv_sec = microsecondes / 1'000'000;
    attente.tv_nsec = long(microsecondes % 1'000'000) * 1'000;
    while (nanosleep(&attente, &attente) != 0) {
    }
#ifdef __linux__
    if (resserree)
        prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(avant), 0, 0, 0);
#endif
}

void dors(uint32_t millisecondes)
{
    timespec attente {};
    attente.tv_sec = millisecondes / 1000;
    attente.tv_nsec = long(millisecondes % 1000) * 1'000'000;
    while (nanosleep(&attente, &attente) != 0) {
    }
}

} // namespace plateforme
