#include "mesures/JournalAcquisition.h"


#include <algorithm>
#include <bit>
#include <chrono>
#include <utility>

using journal::TTypeEnregistrement;

namespace {

static_assert(std::endian::native == std::endian::little,
              "the samples are copied as they are in memory: little-endian IEEE 754");

constexpr auto kIntervalle = std::chrono::seconds(1);

} // namespace

TJournalAcquisition::TJournalAcquisition(bool minuterie)
{
    if (minuterie) {
        minuterie_ = std::thread([this] { this->minuterie(); });
        synchroniseur_ = std::thread([this] { this->synchroniseur(); });
    }
}

TJournalAcquisition::~TJournalAcquisition()
{
    {
        std::lock_guard<std::mutex> l(verrou_);
        fin_ = true;
    }
    reveil_.notify_all();
    if (minuterie_.joinable())
        minuterie_.join();
    if (synchroniseur_.joinable())
        synchroniseur_.join();
}

// Every second, whatever the disk does.
void TJournalAcquisition::minuterie()
{
    std::unique_lock<std::mutex> l(verrou_);
    while (!fin_) {
        reveil_.wait_for(l, kIntervalle, [this] { return fin_; });
        if (!fin_)
            tic();
    }
}

// What was written goes to the disk, at most once a second: the disk's wait
// is this thread's, never the run's, and never delays the next second's
// writing either.
void TJournalAcquisition::synchroniseur()
{
    std::unique_lock<std::mutex> l(verrou_);
    while (true) {
        reveil_.wait(l, [this] { return fin_ || syncDemandee_ || lotDonne_; });
        if (lotDonne_) {
            // A single run's samples of the last second: read from the
            // curves (written once, never again during the run), then
            // synced with the rest.
            l.unlock();
            const int erreur = erreurLot_ ? erreurLot_ : ecritPlage(*mesuresLot_, lot_, tamponLot_, morceauxLot_);
            l.lock();
            erreurLot_ = erreur;
            lotDonne_ = false;
            syncDemandee_ = true;
            lotEnCours_.store(false, std::memory_order_release);
            reveil_.notify_all();
        }
        if (fin_)
            break;
        if (!syncDemandee_)
            continue;
        syncDemandee_ = false;
        const std::string dossier = std::exchange(dossier_, std::string());
        l.unlock();
        const auto debut = std::chrono::steady_clock::now();
        fichier_.synchronise();
        if (!dossier.empty())
            plateforme::synchroniseDossier(dossier);
        l.lock();
        // A range handed over meanwhile is written at once; the next sync
        // waits for the second.
        reveil_.wait_until(l, debut + kIntervalle, [this] { return fin_ || lotDonne_; });
    }
}

void TJournalAcquisition::attendsLot()
{
    if (!lotEnCours_.load(std::memory_order_acquire))
        return;
    std::unique_lock<std::mutex> l(verrou_);
    reveil_.wait(l, [this] { return !lotDonne_; });
    if (erreur_ == 0)
        erreur_ = erreurLot_;
}

int TJournalAcquisition::ouvre(const std::string& chemin, const TDescriptionRun& d, const TMesures& mesures)
{
    chemin_ = chemin;
    erreur_ = fichier_.ouvre(chemin);
    if (erreur_)
        return erreur_;
    tampon_.clear();
    journal::TEcrivain e(tampon_);
    e.octets(journal::kEntete.data(), journal::kEntete.size());
    e.debut(TTypeEnregistrement::description);
    e.texte(d.date);
    e.texte(d.nomCentrale);
    e.texte(d.numeroSerie);
    e.u8(d.permanent ? 1 : 0);
    e.u8(d.ajouter ? 1 : 0);
    e.f64(d.base.dt);
    e.i64(d.base.nbPts);
    e.i64(d.base.nbPtsAff);
    e.f64(d.base.duree);
    e.i32(d.modeDecl);
    e.f64(d.seuil);
    e.u8(d.montant ? 1 : 0);
    e.i32(d.voieSynchro);
    e.i32(d.idxPretrig);
    e.u32(uint32_t(d.voies.size()));
    for (const int32_t v : d.voies)
        e.i32(v);
    e.u32(uint32_t(d.courbes.size()));
    for (const TVoieMesuree& vm : d.courbes)
        journal::ecritVoie(e, vm);
    // The curves kept before the run: they go back with it.
    const std::size_t gardees = std::min(std::size_t(std::max(mesures.nbVoiesMesurees(), 0)), mesures.tv2().size());
    e.u32(uint32_t(gardees));
    for (std::size_t c = 0; c < gardees; ++c) {
        TVoieMesuree vm = mesures.voiesMesurees()[c];
        if (c < d.nomsGardees.size())
            vm.sEnteteVM = d.nomsGardees[c];
        journal::ecritVoie(e, vm);
        const std::vector<float>& u = mesures.tv2()[c];
        e.i64(int64_t(u.size()));
        e.octets(reinterpret_cast<const char*>(u.data()), u.size() * sizeof(float));
    }
    e.fin();
    // The run's arrays as they stand (prepared before the journal opened).
    const std::size_t total = mesures.tv2().size();
    prepare(int32_t(gardees), int32_t(total > gardees ? total - gardees : 0),
            total > gardees ? int64_t(mesures.tv2().back().size()) : 0);
    // Room for the pieces of a block of every curve, made once.
    morceaux_.reserve(total + 2);
    morceauxLot_.reserve(total + 2);
    tamponLot_.reserve(64);
    parLeFil_ = synchroniseur_.joinable() && !d.permanent;
    vide(false);
    // The run starts without waiting for the disk: the thread puts the
    // head and the folder's new entry there within the second.
    {
        std::lock_guard<std::mutex> l(verrou_);
        syncDemandee_ = true;
        dossier_ = chemin.substr(0, chemin.find_last_of('/'));
    }
    reveil_.notify_all();
    if (!minuterie_.joinable()) {
        fichier_.synchronise();
        plateforme::synchroniseDossier(std::exchange(dossier_, std::string()));
    }
    return erreur_;
}

int TJournalAcquisition::reprend(const std::string& chemin)
{
    chemin_ = chemin;
    tampon_.clear();
    erreur_ = fichier_.ouvre(chemin);
    return erreur_;
}

void TJournalAcquisition::prepare(int32_t premiere, int32_t nbSignaux, int64_t longueur)
{
    // What the thread writes is read from the arrays about to change.
    ecritEnAttente();
    // Room for the pieces of a record of every curve, made once per shape.
    morceaux_.reserve(std::size_t(std::max(premiere + nbSignaux, 0)) + 2);
    morceauxLot_.reserve(std::size_t(std::max(premiere + nbSignaux, 0)) + 2);
    journal::TEcrivain e(tampon_);
    e.debut(TTypeEnregistrement::preparation);
    e.i32(premiere);
    e.i32(nbSignaux);
    e.i64(longueur);
    e.fin();
    ecritTampon();
}

void TJournalAcquisition::ecrit(const TMesures& mesures, std::size_t c0, std::size_t c1, int64_t premier,
                                int64_t dernier)
{
    mesures_ = &mesures;
    TPlage& p = plage_;
    if (p.dernier < p.premier) {
        p = {c0, c1, premier, dernier};
    } else {
        p.c0 = std::min(p.c0, c0);
        p.c1 = std::max(p.c1, c1);
        p.premier = std::min(p.premier, premier);
        p.dernier = std::max(p.dernier, dernier);
    }
    if (!du_.load(std::memory_order_relaxed))
        return;
    if (!parLeFil_) {
        du_.store(false, std::memory_order_relaxed);
        ecritEnAttente();
        {
            std::lock_guard<std::mutex> l(verrou_);
            syncDemandee_ = true;
        }
        reveil_.notify_all();
        return;
    }
    // The thread still writes the last range (a slow disk): the next block
    // hands this one, grown meanwhile.
    if (lotEnCours_.load(std::memory_order_acquire))
        return;
    du_.store(false, std::memory_order_relaxed);
    // A write that failed stops the journal (the run goes on without it).
    if (erreur_ == 0)
        erreur_ = erreurLot_;
    if (erreur_) {
        plage_ = {};
        return;
    }
    lotEnCours_.store(true, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> l(verrou_);
        lot_ = std::exchange(plage_, TPlage {});
        mesuresLot_ = &mesures;
        lotDonne_ = true;
    }
    reveil_.notify_all();
}

// The samples noted since the last time, read from the curves as they are
// now, in one record written in one call: its head, each curve's samples
// where they lie, its CRC.
void TJournalAcquisition::ecritEnAttente()
{
    attendsLot();
    const TPlage plage = std::exchange(plage_, TPlage {});
    if (plage.dernier < plage.premier || !mesures_ || erreur_)
        return;
    erreur_ = ecritPlage(*mesures_, plage, tampon_, morceaux_);
    tampon_.clear();
}

int TJournalAcquisition::ecritPlage(const TMesures& mesures, const TPlage& plage, std::string& tampon,
                                    std::vector<plateforme::FichierAjout::Morceau>& morceaux)
{
    const auto& tv2 = mesures.tv2();
    if (tv2.empty() || plage.dernier < plage.premier)
        return 0;
    const std::size_t c0 = plage.c0;
    const std::size_t c1 = std::min(plage.c1, tv2.size() - 1);
    const int64_t premier = std::max<int64_t>(plage.premier, 0);
    int64_t dernier = plage.dernier;
    if (c0 > c1)
        return 0;
    for (std::size_t c = c0; c <= c1; ++c)
        dernier = std::min<int64_t>(dernier, int64_t(tv2[c].size()) - 1);
    if (dernier < premier)
        return 0;
    const std::size_t n = std::size_t(dernier - premier + 1);
    const std::size_t nc = c1 - c0 + 1;
    tampon.clear();
    journal::TEcrivain e(tampon);
    e.u8(uint8_t(TTypeEnregistrement::bloc));
    e.u32(uint32_t(20 + nc * n * sizeof(float)));
    e.u32(uint32_t(c0));
    e.u32(uint32_t(nc));
    e.i64(premier);
    e.u32(uint32_t(n));
    uint32_t crc = journal::crc32(tampon.data(), tampon.size());
    morceaux.clear();
    morceaux.push_back({tampon.data(), tampon.size()});
    for (std::size_t c = c0; c <= c1; ++c) {
        const char* p = reinterpret_cast<const char*>(tv2[c].data() + premier);
        crc = journal::crc32(p, n * sizeof(float), crc);
        morceaux.push_back({p, n * sizeof(float)});
    }
    const char fin[4] = {char(crc), char(crc >> 8), char(crc >> 16), char(crc >> 24)};
    morceaux.push_back({fin, 4});
    return fichier_.ajoute(morceaux);
}

void TJournalAcquisition::ecritTampon()
{
    if (erreur_ == 0 && !tampon_.empty())
        erreur_ = fichier_.ajoute(tampon_.data(), tampon_.size());
    // Not written: dropped all the same, the run goes on without its journal.
    tampon_.clear();
}

void TJournalAcquisition::termine(const TMesures& mesures)
{
    ecritEnAttente();
    journal::TEcrivain e(tampon_);
    e.debut(TTypeEnregistrement::fin);
    e.f64(mesures.dtAX);
    e.i64(mesures.nbPtsAX);
    e.i64(mesures.nbPtsAffAX);
    e.f64(mesures.dureeTotaleAX);
    const std::size_t n = std::min(std::size_t(std::max(mesures.nbVoiesMesurees(), 0)), mesures.tv2().size());
    e.u32(uint32_t(n));
    for (std::size_t c = 0; c < n; ++c) {
        journal::ecritVoie(e, mesures.voiesMesurees()[c]);
        e.i64(int64_t(mesures.tv2()[c].size()));
    }
    e.fin();
    mesures_ = nullptr;
    vide(true);
}

void TJournalAcquisition::marque(TTypeEnregistrement marque)
{
    ecritEnAttente();
    journal::TEcrivain e(tampon_);
    e.debut(marque);
    e.fin();
    if (marque == TTypeEnregistrement::enregistre)
        enregistre_ = true;
    vide(true);
}

void TJournalAcquisition::vide(bool synchroniser)
{
    ecritEnAttente();
    ecritTampon();
    if (synchroniser && erreur_ == 0)
        erreur_ = fichier_.synchronise();
}

std::string nomJournal(const std::string& date)
{
    // "AAAAMMJJ-HHMMSS" from the digits of "AAAA-MM-JJTHH:MM:SS".
    std::string chiffres;
    for (const char c : date)
        if (c >= '0' && c <= '9')
            chiffres.push_back(c);
    return chiffres.size() > 8 ? chiffres.substr(0, 8) + "-" + chiffres.substr(8) : chiffres;
}
