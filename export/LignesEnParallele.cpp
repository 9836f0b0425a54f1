#include "export/LignesEnParallele.h"

#include "platform/Disque.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Bytes of rows per block: large enough that the disk sees few writes, small
// enough that each thread's buffer stays in cache.
constexpr std::size_t kOctetsBloc = 1 << 18;
// More threads than this gain nothing on a disk's speed.
constexpr unsigned kFilsMax = 4;

struct TTravail {
    int descripteur;
    int64_t position;
    int64_t nbLignes;
    std::size_t longueur;
    std::size_t debord;
    int64_t lignesParBloc;
    int64_t nbBlocs;
    unsigned nbFils;
    const TFabriqueLignes* fabrique;
    std::atomic<int> erreur {0};
};

// Blocks premier, premier + nbFils, …: made, checked and written at their
// place (and handed to the disk); stops at the first failure, its own or another
// thread's.
void ecritBlocs(TTravail& t, unsigned premier)
{
    std::vector<char> tampon;
    try {
        tampon.resize(std::size_t(t.lignesParBloc) * t.longueur + t.debord);
    } catch (const std::bad_alloc&) {
        int aucune = 0;
        t.erreur.compare_exchange_strong(aucune, ENOMEM);
        return;
    }
    for (int64_t b = premier; b < t.nbBlocs && t.erreur.load(std::memory_order_relaxed) == 0; b += t.nbFils) {
        const int64_t debut = b * t.lignesParBloc;
        const int64_t fin = std::min(debut + t.lignesParBloc, t.nbLignes);
        const std::size_t taille = std::size_t(fin - debut) * t.longueur;
        const char* bout = (*t.fabrique)(debut, fin, tampon.data());
        int erreur = bout == tampon.data() + taille ? 0 : EINVAL;
        const int64_t position = t.position + debut * int64_t(t.longueur);
        if (erreur == 0)
            erreur = plateforme::ecritA(t.descripteur, tampon.data(), taille, position);
        if (erreur != 0) {
            int aucune = 0;
            t.erreur.compare_exchange_strong(aucune, erreur);
            return;
        }
    }
}

} // namespace

int ecritLignesEnParallele(int descripteur, int64_t position, int64_t nbLignes, std::size_t longueur,
                           std::size_t debord, const TFabriqueLignes& fabrique)
{
    if (nbLignes <= 0)
        return 0;
    if (longueur == 0)
        return EINVAL;
    TTravail t;
    t.descripteur = descripteur;
    t.position = position;
    t.nbLignes = nbLignes;
    t.longueur = longueur;
    t.debord = debord;
    t.lignesParBloc = std::max<int64_t>(1, int64_t(kOctetsBloc / longueur));
    t.nbBlocs = (nbLignes + t.lignesParBloc - 1) / t.lignesParBloc;
    t.nbFils = unsigned(std::clamp<int64_t>(std::thread::hardware_concurrency(), 1, std::min<int64_t>(kFilsMax, t.nbBlocs)));
    t.fabrique = &fabrique;
    std::vector<std::thread> fils;
    std::vector<unsigned> sansFil; // the system gave no thread: their blocks are made here
    for (unsigned i = 1; i < t.nbFils; ++i) {
        try {
            fils.emplace_back(ecritBlocs, std::ref(t), i);
        } catch (const std::system_error&) {
            sansFil.push_back(i);
        }
    }
    ecritBlocs(t, 0);
    for (unsigned i : sansFil)
        ecritBlocs(t, i);
    for (std::thread& f : fils)
        f.join();
    return t.erreur.load();
}
