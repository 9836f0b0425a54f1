#!/usr/bin/env bash
# Builds the fuzz targets (a configuration of their own in build-fuzz: clang,
# libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer, virtual time) and
# runs each of them from the corpus kept in tests/fuzz/corpus.
#
#   scripts/fuzzer.sh [options] [target...]
#     --secondes S     run each target S seconds (default 5)
#     --executions N   run each target for N inputs instead
#     --garder         merge what the run found into the kept corpus,
#                      minimised (for a long run by hand, not in CI)
#     --independance   instead of fuzzing, check that each input of the kept
#                      corpus gives the same result replayed alone as after
#                      all the others in one process (the targets keep some
#                      objects from one input to the next)
#     --construire     only build the targets (the test command builds them
#                      ahead, while its other tests run)
#   targets: valeur_texte liaison_v6 port_serie_v6 campus sp5 lecture_mesures (default: all)
#
# A crash, a hang (10 s for one input) or a sanitizer report fails the script
# and leaves the input in build-fuzz/trouvailles/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

secondes=5
executions=""
garder=0
independance=0
construire=0
cibles=()
while [ $# -gt 0 ]; do
  case "$1" in
    --secondes) secondes="$2"; shift 2 ;;
    --executions) executions="$2"; shift 2 ;;
    --garder) garder=1; shift ;;
    --independance) independance=1; shift ;;
    --construire) construire=1; shift ;;
    *) cibles+=("$1"); shift ;;
  esac
done
[ ${#cibles[@]} -gt 0 ] || cibles=(valeur_texte liaison_v6 port_serie_v6 campus sp5 lecture_mesures)

lanceur=()
command -v ccache >/dev/null && lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# One build at a time in build-fuzz: the test command's own, made ahead in
# the background, may still be going when its runs start.
mkdir -p build-fuzz
exec 9>build-fuzz/.construction
flock 9
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGALVORA_FUZZ=ON "${lanceur[@]}" >/dev/null
# Only the programs asked for (their hostile libraries come with them).
cmake --build build-fuzz -j "$(nproc)" --target "${cibles[@]/#/fuzz_}" >/dev/null
flock -u 9
[ "$construire" = 1 ] && exit 0

# The digest each input's run writes (GALVORA_FUZZ_EMPREINTE), by input,
# once: libFuzzer runs an input again when it allocated more than it freed
# (its leak check), which must give the same digest.
empreintes() {
  GALVORA_FUZZ_EMPREINTE=1 "$@" 2>&1 | awk '/^Running: /{f=$2} /^EMPREINTE /{print f, $2}' | sort -u
}

if [ "$independance" = 1 ]; then
  for cible in "${cibles[@]}"; do
    { [ "$cible" = valeur_texte ] || [ "$cible" = lecture_mesures ]; } && continue
    programme="build-fuzz/fuzz/fuzz_$cible"
    mapfile -t entrees < <(ls -d "tests/fuzz/corpus/$cible"/* | sort -r)
    ensemble="$(empreintes "$programme" "${entrees[@]}" | sort)"
    seules="$(for e in "${entrees[@]}"; do empreintes "$programme" "$e"; done | sort)"
    if [ "$ensemble" != "$seules" ] || [ -z "$seules" ]; then
      diff <(echo "$ensemble") <(echo "$seules") | head -n 20
      echo "ÉCHEC: fuzz_$cible gives another result for an input replayed alone" >&2
      exit 1
    fi
    echo "$cible: ${#entrees[@]} inputs, each the same alone as after the others"
  done
  exit 0
fi

# AddressSanitizer with all its checks, without three costs paid on each
# allocation (together about 8 % of an input): the first 4 KB of each new
# block filled with a marker (that shows reads of unset memory, which is
# another sanitizer's work); a quarantine of 256 MB of freed blocks, of which
# 16 MB still holds what hundreds of inputs free (an input allocates 14 to
# 45 KB on average), so that a block freed during an input stays unusable
# until long after it; and allocation stacks 30 calls deep, where 5 name the
# driver's function (replaying the input alone without this setting gives
# them whole). The caller's own settings come last and win.
export ASAN_OPTIONS="max_malloc_fill_size=0:quarantine_size_mb=16:malloc_context_size=5${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

bilan=()
for cible in "${cibles[@]}"; do
  programme="build-fuzz/fuzz/fuzz_$cible"
  garde="tests/fuzz/corpus/$cible"
  nouveau="build-fuzz/corpus/$cible"
  trouvailles="build-fuzz/trouvailles/$cible"
  rm -rf "$nouveau" "$trouvailles"
  mkdir -p "$nouveau" "$trouvailles" "$garde"
  # libFuzzer looks every feature an input reaches up in its list of rare
  # features, which it prunes to the 100 rarest only once one of them has
  # been seen more often than this threshold (255 by default) and a new
  # feature comes: from a kept corpus that no longer grows, every feature
  # stayed "rare" and that look-up took up to 40 % of each input. With 8, the list
  # is pruned as the corpus loads; the schedule still favours the inputs
  # that reach the 100 rarest.
  # Inputs are not shrunk as the run goes (-reduce_inputs=0): finding the
  # features an input shares with the corpus entry it could replace cost
  # about 6 % of every input, and the kept corpus is minimised when merged
  # (--garder) all the same.
  options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "-artifact_prefix=$trouvailles/"
    -entropic_feature_frequency_threshold=8 -reduce_inputs=0)
  [ -f "tests/fuzz/$cible.dict" ] && options+=("-dict=tests/fuzz/$cible.dict")
  if [ -n "$executions" ]; then
    options+=("-runs=$executions")
  else
    options+=("-max_total_time=$secondes")
  fi
  journal="build-fuzz/fuzz-$cible.log"
  # New inputs go to the first folder; the kept corpus is only read.
  if ! "$programme" "${options[@]}" "$nouveau" "$garde" >"$journal" 2>&1; then
    tail -n 40 "$journal"
    echo "ÉCHEC: fuzz_$cible found a fault; the input is in $trouvailles/" >&2
    exit 1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$journal")"
  temps="$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$journal")"
  couverture="$(grep -o 'cov: [0-9]*' "$journal" | tail -1)"
  bilan+=("$(printf '%-14s %12s inputs in %5s s, %s, no fault' "$cible" "$runs" "$temps" "$couverture")")
  if [ "$garder" = 1 ]; then
    minimal="build-fuzz/corpus/$cible.minimal"
    rm -rf "$minimal"
    mkdir -p "$minimal"
    "$programme" -merge=1 "$minimal" "$garde" "$nouveau" >>"$journal" 2>&1
    rm -rf "$garde"
    mv "$minimal" "$garde"
    echo "$garde: $(ls "$garde" | wc -l) inputs kept"
  fi
done
echo "Fuzz runs:"
printf '  %s\n' "${bilan[@]}"
