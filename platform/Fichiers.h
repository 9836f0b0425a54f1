#pragma once
// Small files kept safe across a crash: an append-only file synced on
// request, whole files read back, and the folder operations around them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plateforme {

// A file written only at its end. Every write goes to the system at once
// (a killed program loses nothing written); synchronise() puts it on the
// disk (a power cut loses nothing synced).
class FichierAjout {
public:
    FichierAjout() = default;
    ~FichierAjout();
    FichierAjout(const FichierAjout&) = delete;
    FichierAjout& operator=(const FichierAjout&) = delete;

    // Opens `chemin` for appending, created when absent. 0, or the
    // system's error number.
    int ouvre(const std::string& chemin);
    bool ouvert() const { return descripteur_ >= 0; }
    // 0, or the system's error number.
    int ajoute(const char* octets, std::size_t taille);
    // Pieces written one after the other in one call, without gathering
    // them first.
    struct Morceau {
        const char* octets;
        std::size_t taille;
    };
    int ajoute(const std::vector<Morceau>& morceaux);
    // Safe from another thread than the writer's.
    int synchronise();
    void ferme();

private:
    int descripteur_ = -1;
};

// The first `limite` bytes of a file. False when it cannot be read.
bool litFichier(const std::string& chemin, std::string& octets, std::size_t limite);

// The last `taille` bytes of a file (all of a shorter one).
bool litFinFichier(const std::string& chemin, std::string& octets, std::size_t taille);

// The names (not paths) of the ordinary files of a folder, sorted.
std::vector<std::string> fichiersDuDossier(const std::string& dossier);

// The folder and its parents; true when it exists afterwards.
bool creeDossiers(const std::string& dossier);

// Renames within one file system, replacing the target. 0 or errno.
int renommeFichier(const std::string& ancien, const std::string& nouveau);
int supprimeFichier(const std::string& chemin);
// The folder's entries put on the disk (after a creation or a rename).
void synchroniseDossier(const std::string& dossier);

} // namespace plateforme
