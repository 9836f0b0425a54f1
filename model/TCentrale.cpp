#include "model/TCentrale.h"

#include "model/UniteMath.h"

#include <algorithm>
#include <cmath>

void TCentrale::Create(const std::string& sDLL, int32_t logiUti1)
{
    (void)sDLL;
    // Every field back to its default: applied to an existing object, Create
    // re-initialises it completely, not only its library. The handle is
    // forgotten with the fields, so the library loaded before goes first.
    libereBibliotheque();
    static_cast<TDonneesCentrale&>(*this) = TDonneesCentrale {};
    LogiUtilisateur = logiUti1;
    acquisitionUtilisateur = false;
    coPretrigCache = 0;
    chronometre = TChronometreTicks {};
    tAcqRecup = -1.0;
    CentralePCI = false;
    pretrigDispo = true;
    tAttenteMaxDecl = 31557599232.0f;
    LaCentraleGereDesCapteurs = false;
    synchroExterneDispo = false;
    detectionCapteurPdtAcqPossible = false;
    for (int sa = 0; sa < 2; ++sa) {
        uPer[sa] = std::make_shared<TuPer>();
        uSalve[sa] = std::make_shared<TuSalve>();
        uImp[sa] = std::make_shared<TuImpulsion>();
    }
    UBodeZ = std::make_shared<TuPer>();
}

void TCentrale::setDurees(double dureeTotale1, int64_t nbPts1, bool applique)
{
    if (!commenceDurees(dureeTotale1, nbPts1))
        return;
    double duree = dureeTotale1;
    double dt = dt0X;
    int64_t nbAcquis = nbPts1;
    int64_t nbAffiches = nbPts1;
    int64_t nbMax = nbPts0XMax;
    int64_t n = ndt;
    setDureesGeneriques(duree, dt, nbAcquis, nbAffiches, nbMax, n, tSkipAcq);
    if (!retientDurees(nbPts1))
        return;
    dureeTotale0X = duree;
    dt0X = dt;
    nbPts0X = nbAcquis;
    nbPtsAffX = nbAffiches;
    nbPts0XMax = nbMax;
    ndt = n;
    // Short records are read back once they are over, long ones while they run.
    modeRecuperation = tRemanence >= dureeTotale0X ? 1 : 0;
    termineDurees(applique);
}

TBaseDeTemps TCentrale::regleBaseDeTemps(const TDemandeBaseDeTemps& demande)
{
    setDurees(demande.duree, demande.nbPtsAff, demande.applique);
    return baseDeTemps();
}

TBaseDeTemps TCentrale::baseDeTemps() const
{
    TBaseDeTemps base;
    base.dt = dt0X;
    base.nbPts = nbPts0X;
    base.nbPtsAff = nbPtsAffX;
    base.duree = dureeTotale0X;
    base.nbPtsMax = nbPts0XMax;
    base.quantum = tSkipAcq;
    base.pretrig = {tauxPretrig, nbPtsPretrig, double(tPretrig)};
    return base;
}

plateforme::HandleBibliotheque TCentrale::adopteBibliotheque(plateforme::HandleBibliotheque handle)
{
    bibliotheque_.reset(handle);
    HandleDLL = reinterpret_cast<intptr_t>(handle);
    return handle;
}

void TCentrale::libereBibliotheque()
{
    bibliotheque_.reset();
    HandleDLL = 0;
}

void TCentrale::LiberationBibliotheque::operator()(void* handle) const
{
    plateforme::libereBibliotheque(handle);
}

namespace {
// The sample interval in nanoseconds: exact enough to tell two timings apart,
// immune to the last bits of a computed double.
int64_t intervalleEnNanosecondes(double dt)
{
    return std::llround(dt * 1e9);
}
} // namespace

void TCentrale::memoriseParametresTemporels()
{
    acqPerPrec.RTnbPts = nbPts0X;
    acqPerPrec.RTndt = intervalleEnNanosecondes(dt0X);
    acqPerPrec.RTmodeTe = -1; // the interval is stored in nanoseconds, not in quanta
}

bool TCentrale::memesParametresTemporels()
{
    return acqPerPrec.RTmodeTe == -1 && acqPerPrec.RTnbPts == nbPts0X && nbPts0X > 0
        && acqPerPrec.RTndt == intervalleEnNanosecondes(dt0X);
}

void TCentrale::devientActive()
{
    traiterAliasing = false;
    acquisitionUtilisateur = true;
}

void TCentrale::repondALActivation()
{
    RecupereCalibration();
    if (typeCentrale == kSysamCampus)
        tAttenteCAMPUSAuDeclX = 50;
}

void TCentrale::determineNbPtsMax()
{
    DetermineNBPt0XMAx(std::max(nbVoiesSignaux, 1), nbPts0XMax);
}

void TCentrale::rendNbPoints(int64_t nbPts, int64_t nbPtsAff)
{
    nbPts0X = nbPts;
    nbPtsAffX = nbPtsAff;
}

void TCentrale::choisitCalibre(int32_t voie, int32_t calibre)
{
    if (voie < 0 || voie >= static_cast<int32_t>(VoiesX.size()))
        return;
    VoiesX[std::size_t(voie)].idxCalibreUt = calibre;
    setCal(static_cast<uint8_t>(voie), calibre, false);
}

void TCentrale::regleBlocsFifo(const TBaseDeTemps& base, bool trameRapide)
{
    NbPtsFifo = trameRapide ? tailleBlocTrameRapide(*this, base) : tailleBlocFifo(*this, base);
}

void TCentrale::acquisitionTerminee()
{
    acquisitionFaite = true;
    memoriseParametresTemporels();
}

void TCentrale::commenceAttenteDeclenchement()
{
    attenteDeclenchement = true;
    trameTerminee = false;
}

void TCentrale::premieresDonneesRecues()
{
    attenteDeclenchement = false;
    getDTPretrig();
    acqPeriodiqueEnCours = true;
}

double TCentrale::mesureAttenteDeclenchement()
{
    tAcqAttDecl = double(chronometre.Mesure());
    return tAcqAttDecl;
}

int32_t tailleBlocFifo(const TCentrale& centrale, const TBaseDeTemps& base)
{
    const int64_t en100ms = base.dt > 0 ? arrondiEntier64(0.1L / base.dt) : kTailleFifoSP5;
    const int32_t taille = int32_t(std::min<int64_t>(en100ms, kTailleFifoSP5));
    return std::max({ taille, centrale.nbVoiesSignaux, centrale.nbPtsFifoMin });
}

int32_t tailleBlocTrameRapide(const TCentrale& centrale, const TBaseDeTemps& base)
{
    // The unit records whole blocks: with a frame of words that are not a
    // whole number of blocks, it takes up to a block of samples more than
    // the frame holds, and the frame is only complete once it has them
    // (256 words: 24 samples more for 1001 points, 157 more for 100). A
    // block that divides the frame's words leaves none over; one smaller
    // than a quarter of the usual would multiply the reads.
    const int32_t taille = tailleBlocFifo(centrale, base);
    const int64_t mots = int64_t(std::max(centrale.nbVoiesSignaux, 1)) * base.nbPts;
    const int32_t minimum = std::max({ taille / 4, centrale.nbVoiesSignaux, centrale.nbPtsFifoMin, 1 });
    if (mots <= 0)
        return taille;
    // A frame within one block: one block.
    if (mots <= taille)
        return std::max(int32_t(mots), std::max(centrale.nbPtsFifoMin, 1));
    for (int32_t bloc = taille; bloc >= minimum; --bloc)
        if (mots % bloc == 0)
            return bloc;
    return taille;
}

void libereCentrale(TCentrale*& centrale, bool libererDLL)
{
    if (centrale == nullptr)
        return;
    centrale->free(libererDLL);
    delete centrale;
    centrale = nullptr;
}
