#!/usr/bin/env bash
# Builds the benchmarks (the test command builds them too, but never runs
# them) and runs them one after the other, each printing its figures, the
# targets they should meet and the ratios between benchmarks of the same run.
# Meant for a quiet machine: the figures are wall times.
#
#   scripts/mesurer.sh [benchmark...]
#     benchmarks: bench_export bench_calc bench_ecran bench_acquisition
#                 bench_tableau bench_tableau_fenetre bench_cercle
#                 bench_sim_sp5 bench_sim_v6 bench_mesures_auto_xy bench_liaison_v6
#                 bench_spectre (default: all)
#
# Everything printed is also kept in build-tests/mesures.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/installer-dependances.sh --tests
export QT_QPA_PLATFORM=offscreen
# The benchmarks redirect nothing themselves: give them an empty home.
export HOME="$(mktemp -d)"

programmes=("$@")
[ ${#programmes[@]} -gt 0 ] || programmes=(bench_export bench_calc bench_ecran bench_acquisition bench_tableau
                                        bench_tableau_fenetre bench_cercle bench_sim_sp5 bench_sim_v6
                                        bench_mesures_auto_xy bench_liaison_v6 bench_spectre)

cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGALVORA_WERROR=ON -DGALVORA_BENCHMARKS=ON >/dev/null
cmake --build build-tests -j "$(nproc)" --target "${programmes[@]}" >/dev/null

journal=build-tests/mesures.txt
: >"$journal"
for programme in "${programmes[@]}"; do
  chemin="$(find build-tests/tests -type f -name "$programme" -perm -u+x | head -n 1)"
  if [ -z "$chemin" ]; then
    echo "$programme: not built (the Calc benchmark needs the LibreOffice SDK)" | tee -a "$journal"
    continue
  fi
  echo "== $programme" | tee -a "$journal"
  (cd "$(dirname "$chemin")" && "./$programme") 2>&1 | tee -a "$journal"
done
