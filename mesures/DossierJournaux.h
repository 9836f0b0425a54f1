#pragma once
// The folder of the runs' journals ($XDG_DATA_HOME/Galvora/journal): a new
// journal's place, the newest whose measurements wait for the user's
// decision, the journals the user set aside (its "ecartes" sub-folder, kept
// until the user deletes them) and the bound on how many it keeps. Nothing
// unsaved is ever deleted here: only journals whose measurements were saved
// or let go by the user go, the oldest first.
#include "mesures/LectureJournal.h"

#include <cstddef>
#include <optional>
#include <string>

struct TJournalTrouve {
    std::string chemin;
    TJournalLu contenu;
};

class TDossierJournaux {
public:
    static constexpr std::size_t kMaxJournaux = 20;
    static constexpr const char* kExtension = ".gvj";
    static constexpr const char* kSousDossierEcartes = "ecartes";

    explicit TDossierJournaux(std::string dossier) : dossier_(std::move(dossier)) {}
    const std::string& dossier() const { return dossier_; }

    // A free path for a run started at `date` (the folder made when missing);
    // empty when the folder cannot be made.
    std::string nouveauChemin(const std::string& date) const;

    // The newest journal holding measurements neither saved nor let go,
    // with what it holds (a journal with no point is skipped).
    std::optional<TJournalTrouve> dernierEnAttente() const;

    // Moved to the set-aside folder; false when it could not be.
    bool metDeCote(const std::string& chemin) const;

    // Deletes the oldest journals already saved or let go while the folder
    // holds more than `maximum`.
    void limite(std::size_t maximum = kMaxJournaux) const;

private:
    std::vector<std::string> journaux() const; // names, oldest first
    std::string dossier_;
};
