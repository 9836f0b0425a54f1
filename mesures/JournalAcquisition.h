#pragma once
// The journal of a run: what the unit delivered, kept on disk as it comes,
// so that a crash, a killed program or a power cut loses at most the last
// second of a run. Told by the measurements' writer of every block, it only
// notes what was written; once a second the samples go from the curves to the
// file in one call and are synced to the disk by a thread of its own (at
// most once a second, and at the end of the run). In a single run, whose
// samples are written once and never again, that thread also reads them and
// writes them: the run's own thread only hands it the range, without a
// wait. Nothing is allocated per sample.
#include "mesures/JournalFormat.h"
#include "mesures/TMesures.h"
#include "model/BaseDeTemps.h"
#include "platform/Fichiers.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What the journal says of its run, written when the run starts.
struct TDescriptionRun {
    std::string date;        // its start, local time, "AAAA-MM-JJTHH:MM:SS"
    std::string nomCentrale; // "SYSAM SP5"
    std::string numeroSerie;
    bool permanent = false;
    bool ajouter = false;    // its curves follow those kept before it
    TBaseDeTemps base;       // the time base the unit granted
    int32_t modeDecl = 0;    // trigger: immediate, threshold, external
    double seuil = 0;        // threshold, V
    bool montant = true;     // rising direction
    int32_t voieSynchro = 0; // input the threshold watches
    int32_t idxPretrig = 0;  // pre-trigger item
    std::vector<int32_t> voies; // the inputs acquired, in curve order
    // The run's curves as named when it starts: name, calibre,
    // differential mode, colour.
    std::vector<TVoieMesuree> courbes;
    // The names of the curves kept before it as its end makes them (their
    // own names where this is shorter).
    std::vector<std::string> nomsGardees;
};

class TJournalAcquisition final : public TJournalisation {
public:
    // With `minuterie`, a thread of its own says every second that the
    // blocks waiting may go to the file, and another puts what was written
    // on the disk; without (tests), tic() says it.
    explicit TJournalAcquisition(bool minuterie = true);
    ~TJournalAcquisition() override;
    TJournalAcquisition(const TJournalAcquisition&) = delete;
    TJournalAcquisition& operator=(const TJournalAcquisition&) = delete;

    // A new journal at `chemin`: the description, the curves kept before
    // the run (records and samples) and the shape of the run's arrays,
    // written at once and synced within the second. 0, or the system's
    // error number (then nothing is journaled).
    int ouvre(const std::string& chemin, const TDescriptionRun& description, const TMesures& mesures);
    // An existing journal (recovered measurements), to mark it later.
    int reprend(const std::string& chemin);

    // Before the arrays change: what waits of them goes first.
    void prepare(int32_t premiere, int32_t nbSignaux, int64_t longueur) override;
    // Per block: only the range of what was written is noted; the samples
    // themselves are read from the curves when they go to the file.
    void ecrit(const TMesures& mesures, std::size_t c0, std::size_t c1, int64_t premier, int64_t dernier) override;

    // The run ended: what waits, then the records of every curve and their
    // lengths, synced.
    void termine(const TMesures& mesures);
    // The measurements were saved, or let go: a mark, synced.
    void marque(journal::TTypeEnregistrement marque);

    const std::string& chemin() const { return chemin_; }
    bool marqueEnregistre() const { return enregistre_; }
    // The first write that failed (the journal stops there), 0 when none.
    int erreur() const { return erreur_; }

    // What waits goes to the system; with `synchroniser`, to the disk at once.
    void vide(bool synchroniser);
    // A second has passed (what the thread says with `minuterie`).
    void tic() { du_.store(true, std::memory_order_relaxed); }

private:
    // What the blocks wrote since the last time: curves c0 .. c1, samples
    // premier .. dernier.
    struct TPlage {
        std::size_t c0 = 0, c1 = 0;
        int64_t premier = 0, dernier = -1;
    };
    // One record of those samples, read from the curves, in one call.
    int ecritPlage(const TMesures& mesures, const TPlage& plage, std::string& tampon,
                   std::vector<plateforme::FichierAjout::Morceau>& morceaux);
    // The range handed to the thread is written (the file is ours again).
    void attendsLot();
    void ecritEnAttente();
    void ecritTampon();
    void minuterie();
    void synchroniseur();

    std::string chemin_;
    plateforme::FichierAjout fichier_;
    std::string tampon_;
    int erreur_ = 0;
    bool enregistre_ = false;

    // The samples written since they last went to the file.
    const TMesures* mesures_ = nullptr;
    TPlage plage_;
    std::vector<plateforme::FichierAjout::Morceau> morceaux_;

    // A single run's samples are written by the thread (with `minuterie`).
    bool parLeFil_ = false;
    // The range handed over and not written yet: the run's thread reads it
    // with no lock, to hand the next one only once this one is done.
    std::atomic<bool> lotEnCours_ {false};
    // Under the lock: the range handed over, and the thread's own buffers.
    bool lotDonne_ = false;
    TPlage lot_;
    const TMesures* mesuresLot_ = nullptr;
    int erreurLot_ = 0;
    std::string tamponLot_;
    std::vector<plateforme::FichierAjout::Morceau> morceauxLot_;

    std::atomic<bool> du_ {false};
    std::mutex verrou_;
    std::condition_variable reveil_;
    bool fin_ = false;
    bool syncDemandee_ = false;
    std::string dossier_; // whose entries the thread syncs too
    std::thread minuterie_;
    std::thread synchroniseur_;
};

// A run's journal file name made from its start date, "AAAAMMJJ-HHMMSS".
std::string nomJournal(const std::string& date);
