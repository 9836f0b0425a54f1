// What the V6's presence check (every second, the link reopened each time)
// costs on each way to the unit: through the simulated D2XX library, and
// through the kernel's serial port (the unit's model on a pseudo-terminal,
// found in a sysfs tree as a USB bridge "Sysam-V6"). Also the choice of the
// way: listing the USB serial ports of this computer's own /sys, which the
// detection does once at start-up.
//
// The figures of the serial path include the pseudo-terminal's hand-over
// between two threads, which a real bridge replaces by its USB latency; the
// simulated D2XX library answers in the caller's own thread.
#include "ArbreSysfsV6.h"
#include "RatiosBenchmark.h"
#include "drivers/v6/LiaisonSerieV6.h"
#include "drivers/v6/TSYSAMV6.h"
#include "platform/PortSerie.h"
#include "simulators/v6/ServeurPtyV6.h"
#include "simulators/v6/SimV6.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const std::string kCheminSim = std::string(GALVORA_SIM_DIR) + "/FTD2XX-V6.DLL";

void BM_PresenceD2XX(benchmark::State& etat)
{
    TSYSAMV6 v6(kCheminSim, 1);
    if (!v6.CentralePresente) {
        etat.SkipWithError("simulated V6 absent");
        return;
    }
    for (auto _ : etat)
        benchmark::DoNotOptimize(v6.Presente());
    v6.free(true);
}
BENCHMARK(BM_PresenceD2XX)->Unit(benchmark::kMicrosecond);

void BM_PresencePortSerie(benchmark::State& etat)
{
    ServeurPtyV6 serveur;
    ArbreSysfsV6 arbre(serveur.cheminEsclave());
    TSYSAMV6 v6(kCheminLiaisonSerieV6, 1);
    if (!v6.CentralePresente) {
        etat.SkipWithError("V6 on the pseudo-terminal absent");
        return;
    }
    for (auto _ : etat)
        benchmark::DoNotOptimize(v6.Presente());
    v6.free(true);
}
BENCHMARK(BM_PresencePortSerie)->Unit(benchmark::kMicrosecond);

// The link alone reopened and set, as each presence check does, without
// the unit's answer: the transport's own part of a check.
void reouvre(benchmark::State& etat, const PointsEntreeD2XX& f)
{
    for (auto _ : etat) {
        char description[50] = "Sysam-V6";
        d2xx::FT_HANDLE h = nullptr;
        if (f.FT_OpenEx(description, d2xx::FT_OPEN_BY_DESCRIPTION, &h) != d2xx::FT_OK) {
            etat.SkipWithError("not opened");
            return;
        }
        f.FT_SetBaudRate(h, 1'250'000);
        f.FT_SetDataCharacteristics(h, d2xx::FT_BITS_8, d2xx::FT_STOP_BITS_1, d2xx::FT_PARITY_NONE);
        f.FT_SetFlowControl(h, d2xx::FT_FLOW_RTS_CTS, 0x11, 0x13);
        f.FT_SetChars(h, 0, 0, 0, 0);
        f.FT_SetTimeouts(h, 100, 1000);
        f.FT_SetRts(h);
        f.FT_Purge(h, d2xx::FT_PURGE_RX);
        f.FT_Purge(h, d2xx::FT_PURGE_TX);
        f.FT_Close(h);
    }
}

void BM_ReouvertureD2XX(benchmark::State& etat)
{
    const plateforme::HandleBibliotheque b = plateforme::chargeBibliotheque(kCheminSim);
    PointsEntreeD2XX f;
#define D2XX_RESOUS(x) f.FT_##x = plateforme::procedure<d2xx::PFT_##x>(b, "FT_" #x);
    D2XX_ENTREES(D2XX_RESOUS)
#undef D2XX_RESOUS
    reouvre(etat, f);
    plateforme::libereBibliotheque(b);
}
BENCHMARK(BM_ReouvertureD2XX)->Unit(benchmark::kMicrosecond);

void BM_ReouverturePortSerie(benchmark::State& etat)
{
    ServeurPtyV6 serveur;
    ArbreSysfsV6 arbre(serveur.cheminEsclave());
    reouvre(etat, pointsEntreeLiaisonSerie());
}
BENCHMARK(BM_ReouverturePortSerie)->Unit(benchmark::kMicrosecond);

// The choice of the way at start-up, on this computer's own sysfs.
void BM_ChoixDuCheminSysfsReel(benchmark::State& etat)
{
    plateforme::fixeRacineSysfs({});
    for (auto _ : etat)
        benchmark::DoNotOptimize(v6SurPortSerie());
}
BENCHMARK(BM_ChoixDuCheminSysfsReel)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TRapportRatios rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    // Checked every second, the whole check (reopening, ESC echoed, the
    // calibration block read back) within 1 % of the window's time; a real
    // bridge delivers each answer after up to its 16 ms latency timer on
    // either way, so the transport's own part, the reopening, has its own
    // ceiling.
    rapport.imprime({ { "presence check, serial path", "BM_PresencePortSerie", 10e-3 },
                      { "link reopened, serial path", "BM_ReouverturePortSerie", 0.5e-3 },
                      { "choice of the way (real /sys)", "BM_ChoixDuCheminSysfsReel", 1e-3 } },
                    {});
    benchmark::Shutdown();
    return 0;
}
