#pragma once
// A benchmark program's main that, after the usual table, prints the ratios
// between its benchmarks measured in this same run (wall time), each against
// the figure it should meet, so that a comparison never mixes two runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <map>
#include <string>
#include <vector>

struct TRatioBenchmark {
    const char* nom;
    std::string numerateur;   // full benchmark names, as the table shows them
    std::string denominateur;
    double borne;             // the ratio should stay at or below it
    bool auMoins = false;     // or at or above it
};

// A figure that should stay at or below a value, in the unit the table uses.
struct TPlafondBenchmark {
    const char* nom;
    std::string benchmark;
    double plafondSecondes;
};

// A counter of a benchmark that should stay at or above a value.
struct TPlancherCompteur {
    const char* nom;
    std::string benchmark;
    std::string compteur;
    double plancher;
};

class TRapportRatios : public benchmark::ConsoleReporter {
public:
    TRapportRatios() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration) {
                secondes_[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
                for (const auto& [nom, compteur] : r.counters)
                    compteurs_[r.benchmark_name() + "|" + nom] = compteur.value;
            }
    }

    void imprime(const std::vector<TPlancherCompteur>& planchers) const
    {
        for (const TPlancherCompteur& p : planchers) {
            const auto it = compteurs_.find(p.benchmark + "|" + p.compteur);
            if (it != compteurs_.end())
                std::printf("%-44s %10.3f    (target >= %.3f: %s)\n", p.nom, it->second, p.plancher,
                            it->second >= p.plancher ? "met" : "NOT met");
        }
        std::fflush(stdout);
    }

    void imprime(const std::vector<TPlafondBenchmark>& plafonds, const std::vector<TRatioBenchmark>& ratios) const
    {
        for (const TPlafondBenchmark& p : plafonds) {
            const auto it = secondes_.find(p.benchmark);
            if (it != secondes_.end())
                std::printf("%-44s %10.3f ms  (target <= %.3f ms: %s)\n", p.nom, it->second * 1e3, p.plafondSecondes * 1e3,
                            it->second <= p.plafondSecondes ? "met" : "NOT met");
        }
        for (const TRatioBenchmark& r : ratios) {
            const auto a = secondes_.find(r.numerateur);
            const auto b = secondes_.find(r.denominateur);
            if (a == secondes_.end() || b == secondes_.end() || b->second <= 0)
                continue;
            const double ratio = a->second / b->second;
            const bool atteint = r.auMoins ? ratio >= r.borne : ratio <= r.borne;
            std::printf("%-44s %10.3f    (target %s %.3f: %s)\n", r.nom, ratio, r.auMoins ? ">=" : "<=", r.borne,
                        atteint ? "met" : "NOT met");
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> secondes_;
    std::map<std::string, double> compteurs_;
};

inline int principalAvecRatios(int argc, char** argv, const std::vector<TPlafondBenchmark>& plafonds,
                               const std::vector<TRatioBenchmark>& ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TRapportRatios rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    rapport.imprime(plafonds, ratios);
    benchmark::Shutdown();
    return 0;
}
