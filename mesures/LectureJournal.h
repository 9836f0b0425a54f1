#pragma once
// Reading a run's journal back: the measurements as they stood at its last
// complete record. A torn or altered record ends the reading there; a file
// that is not a journal gives nothing. Standard C++ only.
#include "mesures/JournalAcquisition.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TJournalLu {
    bool valide = false; // a journal whose description could be read
    TDescriptionRun description;
    // Every curve: those kept before the run, then the run's.
    std::vector<TVoieMesuree> voies;
    std::vector<std::vector<float>> courbes;
    TBaseDeTemps base; // the time base of the curves
    // Points of the run's curves delivered (the largest index written + 1).
    int64_t nbPointsRecus = 0;
    bool complet = false;    // the run ended normally
    bool enregistre = false; // then saved
    bool ecarte = false;     // then let go by the user
    std::size_t octetsValides = 0; // the bytes up to the last complete record
};

// The largest journal read (beyond it the journal is not ours).
inline constexpr std::size_t kTailleMaxJournal = std::size_t(1) << 31;

TJournalLu litJournal(std::string_view octets);

// Whether a journal's measurements wait for the user's decision, read from
// its last bytes only (the marks are the last records written).
bool journalMarque(std::string_view fin);
