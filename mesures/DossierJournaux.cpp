/*
 * Lists the run journals in one folder and manages their life. It picks a free file name for a new
 * run, finds the newest journal still waiting for a decision, moves a journal into the set-aside
 * sub-folder, and deletes the oldest decided journals beyond a bound. Each query rereads the
 * folder through journaux(), so no state is kept besides the folder path.
 */
#include "mesures/DossierJournaux.h"

#include "platform/Fichiers.h"

#include <algorithm>

namespace {

bool finitPar(const std::string& s, const std::string& fin)
{
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

// A journal counts as decided when its last 9 bytes satisfy journalMarque. A file whose tail
// cannot be read counts as undecided, so it is kept.
bool marque(const std::string& chemin)
{
    std::string fin;
    return plateforme::litFinFichier(chemin, fin, 9) && journalMarque(fin);
}

} // namespace

std::vector<std::string> TDossierJournaux::journaux() const
{
    std::vector<std::string> noms = plateforme::fichiersDuDossier(dossier_);
    noms.erase(std::remove_if(noms.begin(), noms.end(), [](const std::string& n) { return !finitPar(n, kExtension); }),
               noms.end());
    return noms; // the names begin with the date: sorted, oldest first
}

std::string TDossierJournaux::nouveauChemin(const std::string& date) const
{
    if (!plateforme::creeDossiers(dossier_))
        return {};
    const std::vector<std::string> existants = journaux();
    const std::string base = nomJournal(date);
    std::string nom = base + kExtension;
    // Suffixes start at 2. If B.gvj and B-2.gvj both exist, the loop stops at B-3.gvj.
    for (int n = 2; std::find(existants.begin(), existants.end(), nom) != existants.end(); ++n)
        nom = base + "-" + std::to_string(n) + kExtension;
    return dossier_ + "/" + nom;
}

std::optional<TJournalTrouve> TDossierJournaux::dernierEnAttente() const
{
    const std::vector<std::string> noms = journaux();
    // Walking backwards from the end of the sorted list returns the newest pending journal first.
    for (auto it = noms.rbegin(); it != noms.rend(); ++it) {
        const std::string chemin = dossier_ + "/" + *it;
        // The cheap tail check comes before reading the whole file.
        if (marque(chemin))
            continue;
        std::string octets;
        // Files that cannot be read, or that exceed kTailleMaxJournal, are passed over rather than
        // reported.
        if (!plateforme::litFichier(chemin, octets, kTailleMaxJournal))
            continue;
        TJournalLu lu = litJournal(octets);
        // A run cut short before any point and with no curve kept: nothing.
        if (!lu.valide || lu.enregistre || lu.ecarte || lu.courbes.empty())
            continue;
        return TJournalTrouve {chemin, std::move(lu)};
    }
    return std::nullopt;
}

bool TDossierJournaux::metDeCote(const std::string& chemin) const
{
    const std::string ecartes = dossier_ + "/" + kSousDossierEcartes;
    if (!plateforme::creeDossiers(ecartes))
        return false;
    // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is used
    // as the name.
    const std::string nom = chemin.substr(chemin.find_last_of('/') + 1);
    if (plateforme::renommeFichier(chemin, ecartes + "/" + nom) != 0)
        return false;
    // Both folders are synced so the rename itself reaches the disk.
    plateforme::synchroniseDossier(ecartes);
    plateforme::synchroniseDossier(dossier_);
    return true;
}

void TDossierJournaux::limite(std::size_t maximum) const
{
    const std::vector<std::string> noms = journaux();
    // For example, 25 journals with a maximum of 20 gives 5 to delete.
    std::size_t enTrop = noms.size() > maximum ? noms.size() - maximum : 0;
    for (std::size_t i = 0; i < noms.size() && enTrop > 0; ++i) {
        const std::string chemin = dossier_ + "/" + noms[i];
        // Undecided journals are skipped, and a failed deletion is not counted, so newer decided
        // journals may go in their place.
        if (marque(chemin) && plateforme::supprimeFichier(chemin) == 0)
            --enTrop;
    }
}
