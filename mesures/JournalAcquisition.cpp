#include "mesures/JournalAcquisition.h"

#include "platform/Temps.h"

#include <algorithm>
#include <bit>

using journal::TTypeEnregistrement;

namespace {

static_assert(std::endian::native == std::endian::little,
              "the samples are copied as they are in memory: little-endian IEEE 754");

// Above this much waiting, it goes to the system before the second is up.
constexpr std::size_t kTailleVidage = 256 * 1024;
constexpr double kIntervalleSync = 1.0; // s

} // namespace

TJournalAcquisition::TJournalAcquisition(THorloge horloge)
    : horloge_(horloge ? horloge : plateforme::secondesMonotones)
{
}

int TJournalAcquisition::ouvre(const std::string& chemin, const TDescriptionRun& d, const TMesures& mesures)
{
    chemin_ = chemin;
    erreur_ = fichier_.ouvre(chemin);
    if (erreur_)
        return erreur_;
    tampon_.clear();
    tampon_.reserve(kTailleVidage + 64 * 1024);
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
    const std::size_t gardees = std::size_t(std::max(mesures.nbVoiesMesurees(), 0));
    e.u32(uint32_t(gardees));
    for (std::size_t c = 0; c < gardees && c < mesures.tv2().size(); ++c) {
        journal::ecritVoie(e, mesures.voiesMesurees()[c]);
        const std::vector<float>& u = mesures.tv2()[c];
        e.i64(int64_t(u.size()));
        e.octets(reinterpret_cast<const char*>(u.data()), u.size() * sizeof(float));
    }
    e.fin();
    // The run's arrays as they stand (prepared before the journal opened).
    const std::size_t total = mesures.tv2().size();
    prepare(int32_t(gardees), int32_t(total > gardees ? total - gardees : 0),
            total > gardees ? int64_t(mesures.tv2().back().size()) : 0);
    vide(true);
    plateforme::synchroniseDossier(chemin.substr(0, chemin.find_last_of('/')));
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
    journal::TEcrivain e(tampon_);
    e.debut(TTypeEnregistrement::preparation);
    e.i32(premiere);
    e.i32(nbSignaux);
    e.i64(longueur);
    e.fin();
    enregistrementPret();
}

void TJournalAcquisition::ecrit(const TMesures& mesures, std::size_t c0, std::size_t c1, int64_t premier,
                                int64_t dernier)
{
    const auto& tv2 = mesures.tv2();
    if (tv2.empty())
        return;
    c1 = std::min(c1, tv2.size() - 1);
    if (c0 > c1 || premier < 0)
        return;
    for (std::size_t c = c0; c <= c1; ++c)
        dernier = std::min<int64_t>(dernier, int64_t(tv2[c].size()) - 1);
    if (dernier < premier)
        return;
    const std::size_t n = std::size_t(dernier - premier + 1);
    journal::TEcrivain e(tampon_);
    e.debut(TTypeEnregistrement::bloc);
    e.u32(uint32_t(c0));
    e.u32(uint32_t(c1 - c0 + 1));
    e.i64(premier);
    e.u32(uint32_t(n));
    for (std::size_t c = c0; c <= c1; ++c)
        e.octets(reinterpret_cast<const char*>(tv2[c].data() + premier), n * sizeof(float));
    e.fin();
    enregistrementPret();
}

void TJournalAcquisition::termine(const TMesures& mesures)
{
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
    vide(true);
}

void TJournalAcquisition::marque(TTypeEnregistrement marque)
{
    journal::TEcrivain e(tampon_);
    e.debut(marque);
    e.fin();
    if (marque == TTypeEnregistrement::enregistre)
        enregistre_ = true;
    vide(true);
}

void TJournalAcquisition::enregistrementPret()
{
    if (tampon_.size() >= kTailleVidage)
        vide(false);
    if (horloge_() - dernierSync_ >= kIntervalleSync)
        vide(true);
}

void TJournalAcquisition::vide(bool synchroniser)
{
    if (erreur_ == 0 && !tampon_.empty())
        erreur_ = fichier_.ajoute(tampon_.data(), tampon_.size());
    // Not written: dropped all the same, the run goes on without its journal.
    tampon_.clear();
    if (synchroniser) {
        if (erreur_ == 0)
            erreur_ = fichier_.synchronise();
        dernierSync_ = horloge_();
    }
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
