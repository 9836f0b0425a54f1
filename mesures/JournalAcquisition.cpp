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
    while (!fin_) {
        reveil_.wait(l, [this] { return fin_ || syncDemandee_; });
        if (fin_)
            break;
        syncDemandee_ = false;
        const std::string dossier = std::exchange(dossier_, std::string());
        l.unlock();
        const auto debut = std::chrono::steady_clock::now();
        fichier_.synchronise();
        if (!dossier.empty())
            plateforme::synchroniseDossier(dossier);
        l.lock();
        reveil_.wait_until(l, debut + kIntervalle, [this] { return fin_; });
    }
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
    ecritEnAttente();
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
    if (dernier_ < premier_) {
        c0_ = c0;
        c1_ = c1;
        premier_ = premier;
        dernier_ = dernier;
    } else {
        c0_ = std::min(c0_, c0);
        c1_ = std::max(c1_, c1);
        premier_ = std::min(premier_, premier);
        dernier_ = std::max(dernier_, dernier);
    }
    if (du_.load(std::memory_order_relaxed)) {
        du_.store(false, std::memory_order_relaxed);
        ecritEnAttente();
        {
            std::lock_guard<std::mutex> l(verrou_);
            syncDemandee_ = true;
        }
        reveil_.notify_all();
    }
}

// The samples noted since the last time, read from the curves as they are
// now, in one record written in one call: its head, each curve's samples
// where they lie, its CRC.
void TJournalAcquisition::ecritEnAttente()
{
    if (dernier_ < premier_ || !mesures_)
        return;
    const auto& tv2 = mesures_->tv2();
    std::size_t c1 = tv2.empty() ? 0 : std::min(c1_, tv2.size() - 1);
    int64_t dernier = dernier_;
    const int64_t premier = std::max<int64_t>(premier_, 0);
    premier_ = 0;
    dernier_ = -1;
    if (tv2.empty() || c0_ > c1)
        return;
    for (std::size_t c = c0_; c <= c1; ++c)
        dernier = std::min<int64_t>(dernier, int64_t(tv2[c].size()) - 1);
    if (dernier < premier || erreur_)
        return;
    const std::size_t n = std::size_t(dernier - premier + 1);
    const std::size_t nc = c1 - c0_ + 1;
    tampon_.clear();
    journal::TEcrivain e(tampon_);
    e.u8(uint8_t(TTypeEnregistrement::bloc));
    e.u32(uint32_t(20 + nc * n * sizeof(float)));
    e.u32(uint32_t(c0_));
    e.u32(uint32_t(nc));
    e.i64(premier);
    e.u32(uint32_t(n));
    uint32_t crc = journal::crc32(tampon_.data(), tampon_.size());
    morceaux_.clear();
    morceaux_.push_back({tampon_.data(), tampon_.size()});
    for (std::size_t c = c0_; c <= c1; ++c) {
        const char* p = reinterpret_cast<const char*>(tv2[c].data() + premier);
        crc = journal::crc32(p, n * sizeof(float), crc);
        morceaux_.push_back({p, n * sizeof(float)});
    }
    const char fin[4] = {char(crc), char(crc >> 8), char(crc >> 16), char(crc >> 24)};
    morceaux_.push_back({fin, 4});
    erreur_ = fichier_.ajoute(morceaux_);
    tampon_.clear();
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
