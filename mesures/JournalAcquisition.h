#pragma once
// The journal of a run: what the unit delivered, kept on disk as it comes,
// so that a crash, a killed program or a power cut loses at most the last
// second of a run. Written at the measurements' writer, block by block:
// nothing is allocated per sample, the file is synced at most once a second
// and at the end of the run.
#include "mesures/JournalFormat.h"
#include "mesures/TMesures.h"
#include "model/BaseDeTemps.h"
#include "platform/Fichiers.h"

#include <cstdint>
#include <string>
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
};

class TJournalAcquisition final : public TJournalisation {
public:
    using THorloge = double (*)(); // monotonic seconds
    explicit TJournalAcquisition(THorloge horloge = nullptr);

    // A new journal at `chemin`: the description, the curves kept before
    // the run (records and samples) and the shape of the run's arrays,
    // synced. 0, or the system's error number (then nothing is journaled).
    int ouvre(const std::string& chemin, const TDescriptionRun& description, const TMesures& mesures);
    // An existing journal (recovered measurements), to mark it later.
    int reprend(const std::string& chemin);

    void prepare(int32_t premiere, int32_t nbSignaux, int64_t longueur) override;
    void ecrit(const TMesures& mesures, std::size_t c0, std::size_t c1, int64_t premier, int64_t dernier) override;

    // The run ended: the records of every curve and their lengths, synced.
    void termine(const TMesures& mesures);
    // The measurements were saved, or let go: a mark, synced.
    void marque(journal::TTypeEnregistrement marque);

    const std::string& chemin() const { return chemin_; }
    bool marqueEnregistre() const { return enregistre_; }
    // The first write that failed (the journal stops there), 0 when none.
    int erreur() const { return erreur_; }

    // What is waiting is handed to the system; with `synchroniser`, to the disk.
    void vide(bool synchroniser);

private:
    void enregistrementPret();

    THorloge horloge_;
    std::string chemin_;
    plateforme::FichierAjout fichier_;
    std::string tampon_;
    double dernierSync_ = 0;
    int erreur_ = 0;
    bool enregistre_ = false;
};

// A run's journal file name made from its start date, "AAAAMMJJ-HHMMSS".
std::string nomJournal(const std::string& date);
