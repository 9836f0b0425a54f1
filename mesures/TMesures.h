#pragma once
// The measurements: the one home of the acquired curves, read by the screen,
// the table and every exporter, changed only by the operations below (and,
// block by block, by the acquisition loop through a TEcritureMesures).
// Standard C++ only: no Qt, no window.
#include "mesures/NommageSeries.h"
#include "model/BaseDeTemps.h"

#include <cstdint>
#include <string>
#include <vector>

// A colour as the settings store it: red + 256 × green + 65536 × blue (the
// high byte may carry a flag and is ignored when drawing).
using TColor = int32_t;

// One measured curve; its samples are TMesures::tv2() at the same index.
struct TVoieMesuree {
    float multVM = 1;       // volts to display unit: 1, 1000 or 1000000
    float max = -120;       // greatest sample, V
    float min = 120;        // smallest sample, V
    int32_t calVM = -1;     // calibre index of the input at acquisition
    std::string sEnteteVM;  // series name
    std::string sUniteVM;   // "V", "mV" or "µV"
    TColor clVM = 0;
    bool ModeDiffVM = false;
    std::string capCommRegvoie1VM;
    std::string capCommRegvoie2VM;
};

// What the end of a run knows of each of its curves (one per signal), from
// the unit, the screen and the settings.
struct TDescriptionCourbe {
    std::string sEnteteVM; // base name of the series
    bool ModeDiffVM = false;
    std::string capCommRegvoie1VM;
    std::string capCommRegvoie2VM;
    int32_t calVM = 0;
    TColor clVM = 0;
};

class TEcritureMesures;
class TMesures;

// Whoever keeps a copy of what a run writes (the run's journal): told of
// every reshaping of the run's arrays and of every block written, once per
// block, never per sample.
class TJournalisation {
public:
    virtual ~TJournalisation() = default;
    // The arrays are about to be prepared: curves `premiere` ..
    // `premiere + nbSignaux - 1` of `longueur` zeros each.
    virtual void prepare(int32_t premiere, int32_t nbSignaux, int64_t longueur) = 0;
    // Samples `premier` .. `dernier` of curves `c0` .. `c1` were written
    // (called once per block: it must cost next to nothing).
    virtual void ecrit(const TMesures& mesures, std::size_t c0, std::size_t c1, int64_t premier, int64_t dernier) = 0;
};

class TMesures {
public:
    // Sample k of curve i is tv2()[i][k], in volts, at k × dtAX seconds.
    // Curves 0 .. nbVoiesMesurees()-1 are complete; during a run the run's
    // curves follow them.
    const std::vector<std::vector<float>>& tv2() const { return tv2_; }
    const std::vector<TVoieMesuree>& voiesMesurees() const { return voiesMesurees_; }
    int32_t nbVoiesMesurees() const { return nbVoiesMesurees_; }
    double dtAX = 0;          // sample interval of the curves shown, s
    double dureeTotaleAX = 0; // their total duration, s
    int64_t nbPtsAX = 0;      // their points per curve
    // Of those, the points shown: the threshold trigger acquires one sample
    // more than it shows, for the interpolation of the trigger instant.
    int64_t nbPtsAffAX = 0;

    // What the table and every export give of the curves: the points
    // 0 .. dernierPointMesure(), the last one shown (the extra sample of a
    // threshold run only serves the interpolation of the trigger instant: it
    // is no measurement), and of each curve the samples it holds there.
    int64_t dernierPointMesure() const { return nbPtsAffAX - 1; }
    // Sample k of curve c, or nullptr where that curve has none (a curve
    // kept from a shorter run): the writers leave that cell empty.
    const float* echantillon(int32_t c, int64_t k) const;
    // How many of them curve c has: samples 0 .. nbEchantillons(c) - 1, for
    // loops over every point that read the curve's array straight.
    int64_t nbEchantillons(int32_t c) const;

    // The green cursors: "t = 0" and the end of what is exported, s.
    double t0 = 0;
    double tFin = 0.002;

    // The naming lists (sUMesurees, nbUMesurees, nPrem).
    TNommageSeries nommage;

    // Every operation that changes the curves or the cursors counts one
    // change; the screen and the table compare it with what they last drew.
    // The counts are drawn from one sequence for the whole program: two
    // measurements at the same count hold the same curves (a copy keeps its
    // count, and a screen given other measurements sees another count).
    uint64_t version() const { return version_; }
    void modifie();
    // The count of the changes of the curves alone (their samples, their
    // number, their records), not of the cursors: what the screen's kept
    // drawings of the samples depend on. Drawn from the same sequence.
    uint64_t versionCourbes() const { return versionCourbes_; }

    // Only the first n curves count as measured (0: none, when they belong
    // to another unit); the arrays stay for the next run.
    void gardeCourbes(int32_t n);
    // The colour of curve c, chosen by the user.
    void changeCouleur(int32_t c, TColor couleur);

    // The arrays of the next run: without `ajouter` the curves kept so far
    // are dropped; `nbSignaux` new curves follow, of `nbPts` zeros (twice as
    // many when the arrays hold two frames), their extremes at -120 / +120.
    void PrepareTV2(int32_t nbSignaux, int64_t nbPts, bool ajouter, bool modeDoubleTrame = false);

    // The copies kept for the previous acquisition take this time base.
    void suitBaseDeTemps(const TBaseDeTemps& base);

    // The end of a run: the time base of the curves shown, then the records
    // of the run's curves (those after the nbVoiesMesurees() kept ones, one per
    // description), their display units and names. Returns the new count.
    // The unit follows the larger extreme in size.
    int32_t finAcquisition(const TBaseDeTemps& base, const std::vector<TDescriptionCourbe>& courbes, bool ajouter);

    // The names every curve would have at the end of a run (finAcquisition),
    // known as it starts: those kept (the first of a series is lettered
    // when the run's curve joins it), then the run's.
    std::vector<std::string> nomsDuRun(const std::vector<TDescriptionCourbe>& courbes, bool ajouter) const;

    // Deletes series i: the following ones move down one place, the arrays
    // are shortened to the new count and the series are named again
    // (MAJEntetesVM). With none left, no previous acquisition remains.
    void supprimeSerie(int32_t i);
    void MAJEntetesVM();

    // The green cursors back at 0 and at the duration.
    void curseursAuxBornes(double dureeTotale0X);

    // A new experiment: no curve, the naming lists empty, the cursors at
    // the bounds. The caller prepares the arrays of the next run.
    void videPourNouvelleExperience(double dureeTotale0X);

    // Measurements brought back (from a journal or a file): these curves,
    // all counted as measured, with this time base; the cursors at the
    // bounds. Each record's extremes follow its samples. The curves keep
    // their names, and the next run's series follow them.
    void restaure(const TBaseDeTemps& base, std::vector<TVoieMesuree> voies, std::vector<std::vector<float>> courbes);

    // The journal told of every block written (nullptr: none).
    void journalise(TJournalisation* journal) { journal_ = journal; }
    TJournalisation* journal() const { return journal_; }

private:
    friend class TEcritureMesures;
    std::vector<std::vector<float>> tv2_;
    std::vector<TVoieMesuree> voiesMesurees_;
    int32_t nbVoiesMesurees_ = 0;
    uint64_t version_ = 0;
    uint64_t versionCourbes_ = 0;
    TJournalisation* journal_ = nullptr;

    // A change of the curves, counted in both counts.
    void modifieCourbes();
};

// The way the acquisition writes samples: opened for one block (or one
// frame's clearing), it hands out the arrays and counts one change when it
// closes, never one per sample. Nothing is allocated.
class TEcritureMesures {
public:
    explicit TEcritureMesures(TMesures& mesures) : mesures_(mesures) {}
    ~TEcritureMesures();
    TEcritureMesures(const TEcritureMesures&) = delete;
    TEcritureMesures& operator=(const TEcritureMesures&) = delete;

    std::size_t nbCourbes() const { return mesures_.tv2_.size(); }
    // The samples of curve c, to write (the frame loop also shortens them).
    std::vector<float>& echantillons(std::size_t c) { return mesures_.tv2_[c]; }
    // The record of curve c: its extremes follow the samples written.
    TVoieMesuree& voie(std::size_t c) { return mesures_.voiesMesurees_[c]; }
    // The arrays as a whole (prepared data; nothing in a block resizes them).
    std::vector<std::vector<float>>& courbes() { return mesures_.tv2_; }
    std::vector<TVoieMesuree>& voies() { return mesures_.voiesMesurees_; }

    // What the block wrote, for the journal: samples `premier` .. `dernier`
    // of curves `c0` .. `c1` (several calls make one range covering them).
    void ecrits(std::size_t c0, std::size_t c1, int64_t premier, int64_t dernier);

private:
    TMesures& mesures_;
    std::size_t c0_ = 0, c1_ = 0;
    int64_t premier_ = 0, dernier_ = -1;
};
