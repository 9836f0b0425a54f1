// Inputs, the time base of the unit's two modes, trigger and pre-trigger.
//
// Fast mode (start "F", total duration up to 0.999995 s): the interval is a
// count of 50 ns clock steps per input, at most 65536 of them. Slow mode
// (start "G"): a whole number of milliseconds, at most 65536 ms.
#include "drivers/v6/TSYSAMV6.h"
#include "model/Pretrig.h"

#include <algorithm>
#include <cmath>

namespace {

// Total durations above this use the slow mode.
constexpr double kDureeMaxModeRapide = 0.999995;
// Every duration is clamped between 1e-4 s and 36000 s before use.
constexpr double kDureeMax = 36000.0;
constexpr double kDureeMinDemandee = 1e-4;
// Longest interval the period field can express.
constexpr double kPasMaxRapideParVoie = 65536 * 50e-9;
// 65536 ms, the slow mode's longest interval.
constexpr double kIntervalleMaxLent = 65.536;

bool estModeLent(double dureeTotale)
{
    return dureeTotale > kDureeMaxModeRapide;
}

double dureeBornee(double dureeTotale)
{
    return std::max(std::min(dureeTotale, kDureeMax), kDureeMinDemandee);
}

} // namespace

// Marks an input active or not, rebuilds the lists and re-applies the time
// base with `nbPts1` points.
void TSYSAMV6::changeActivationVoie(uint8_t numV, bool active, int64_t nbPts1, bool applique)
{
    // An input number beyond VoiesX or nbEAU is ignored.
    if (numV >= VoiesX.size() || numV >= nbEAU)
        return;
    CentralePretePourAcq = false;
    VoiesX[numV].active = active;
    // Active input numbers in order, then -1 padding up to nbEAU+1 entries: inputs 0 and 2 of
    // three active give {0, 2, -1, -1}.
    VoiesActivesX.assign(std::size_t(nbEAU) + 1, -1);
    nbVoiesActivesX = 0;
    for (int v = 0; v < nbEAU; ++v)
        if (VoiesX[v].active)
            VoiesActivesX[nbVoiesActivesX++] = v;
    VoiesActivesSignaux = VoiesActivesX;
    nbVoiesSignaux = nbVoiesActivesX;
    ccV_VoiesAAcqMod = true;
    // tSkipAcq depends on the active count, so it is recomputed before setDurees uses it.
    determine_tSkipAcquisition();
    setDurees(dureeTotale0X, nbPts1, applique);
    CentralePretePourAcq = false;
    prepareTousPRX(applique);
}

void TSYSAMV6::activeVoieA(uint8_t numV, bool applique)
{
    changeActivationVoie(numV, true, nbPtsAffX, applique);
}

void TSYSAMV6::desactiveVoieA(uint8_t numV, bool applique)
{
    // The count the user chose: the acquired one carries the trigger's extra
    // point, which setDurees adds again.
    changeActivationVoie(numV, false, nbPtsAffX, applique);
}

void TSYSAMV6::setCal(uint8_t numV, int32_t cal1, bool applique)
{
    (void)applique;
    // Only inputs 0 to 2 take a calibre, its index kept within 0 to 3.
    if (numV < 3 && numV < VoiesX.size())
        VoiesX[numV].idxCalibreEA = std::clamp(cal1, 0, 3);
}

void TSYSAMV6::prepareCalibreAdapte(int32_t voie1, float v1max)
{
    (void)v1max;
    if (voie1 >= 0 && voie1 < int(VoiesX.size()))
        VoiesX[voie1].idxCalibreEA = 0;
}

void TSYSAMV6::setModeDiff(int32_t canal1, bool mode1, bool applique)
{
    (void)mode1, (void)applique;
    if (canal1 >= 0 && canal1 < int(canauxDiff.size()))
        canauxDiff[canal1] = true;
}

bool TSYSAMV6::SelectionModeDiffPossible(uint8_t canal)
{
    (void)canal;
    return true;
}

uint8_t TSYSAMV6::Capteur(uint8_t canal)
{
    (void)canal;
    return 0;
}

void TSYSAMV6::determine_tSkipAcquisition()
{
    // Ten microseconds per active input, at least one: three inputs give 30 µs and FeAcq about
    // 33333 Hz.
    const int n = std::max(1, nbVoiesActivesX);
    tSkipAcq = n * 10e-6;
    tSkipSA.assign(2, tSkipAcq);
    FeAcq = 1.0 / tSkipAcq;
}

void TSYSAMV6::DetermineNBPt0XMAx(int32_t nbVA2, int64_t& nbPts0XMax2)
{
    // 30000 values shared among the inputs, plus one: three inputs give 10001 points.
    nbPts0XMax2 = 30000 / std::max(nbVA2, 1) + 1;
}

void TSYSAMV6::SetNdt(double dt1, double tSkipAcq1, int64_t& ndt1)
{
    (void)tSkipAcq1;
    // Uses the member tSkipAcq: dt 1 ms over 30 µs gives 33.3, so 33.
    ndt1 = std::max<int64_t>(1, std::llrint(dt1 / tSkipAcq));
}

void TSYSAMV6::setDureesGeneriques(double& dureeTotale1, double& dt1, int64_t& nbPts1, int64_t& nbPtsAff1,
                                   int64_t& nbPts0XMax1, int64_t& ndt1, double tSkipAcq1)
{
    dureeTotale1 = dureeBornee(dureeTotale1);
    DetermineNBPt0XMAx(nbVoiesActivesX, nbPts0XMax1);
    // The requested count, kept between 5 and the maximum.
    int64_t m = std::max<int64_t>(5, std::min(std::max<int64_t>(nbPtsAff1, 1), nbPts0XMax1));
    // The period field has 16 bits: an interval beyond it takes more points
    // over the same duration rather than a malformed command.
    const double intervalleMax = estModeLent(dureeTotale1)
                                     ? kIntervalleMaxLent
                                     : kPasMaxRapideParVoie * std::max(1, nbVoiesActivesX);
    // Fast mode with two inputs allows 65536 × 50 ns × 2 = 6.5536 ms; 0.9 s over 100 points is
    // 9.09 ms, too long, so m becomes ceil(137.33) + 1 = 139. The 1e-9 keeps an exact quotient
    // from adding a point.
    if (dureeTotale1 / double(m - 1) > intervalleMax)
        m = std::max<int64_t>(m, int64_t(std::ceil(dureeTotale1 / intervalleMax - 1e-9)) + 1);
    if (!estModeLent(dureeTotale1)) {
        // The interval is never shorter than tSkipAcq1; the point count then follows from it.
        dt1 = std::max(tSkipAcq1, dureeTotale1 / double(m - 1));
        nbPtsAff1 = std::max<int64_t>(5, std::llrint(dureeTotale1 / dt1) + 1);
    } else {
        dt1 = dureeTotale1 / double(m - 1);
        // Whole milliseconds, the 0.9995 factor pulling halves down: 2.5 ms becomes 2.49875, so 2
        // ms.
        dt1 = double(std::max<int64_t>(1, std::llrint(dt1 * 0.9995 / 0.001))) * 0.001;
        nbPtsAff1 = std::min(std::max<int64_t>(5, std::llrint(dureeTotale1 / dt1) + 1), nbPts0XMax1);
    }
    // The duration becomes exactly what the points cover.
    dureeTotale1 = double(nbPtsAff1 - 1) * dt1;
    // Trigger modes 1 and 2 take one point more than the user chose.
    nbPts1 = (modeDecl == 1 || modeDecl == 2) ? nbPtsAff1 + 1 : nbPtsAff1;
    SetNdt(dt1, tSkipAcq1, ndt1);
}

bool TSYSAMV6::commenceDurees(double dureeTotale1, int64_t nbPts1)
{
    nbVoiesActivesES = nbVoiesActivesX;
    CentralePretePourAcq = false;
    // The negated comparison also rejects a NaN duration.
    if (!(dureeTotale1 >= 1e-10) || nbPts1 < 3)
        return false;
    determine_tSkipAcquisition();
    // The same test on the same clamped duration as setDureesGeneriques, so mode and interval
    // agree.
    modeAcq = estModeLent(dureeBornee(dureeTotale1)) ? 1 : 0;
    return true;
}

void TSYSAMV6::termineDurees(bool applique)
{
    setPretrig(tauxPretrig, false);
    prepareTousPRX(applique);
    // 2.7 values per point and active input: two inputs and 1000 points give 5400; declencheTout
    // enlarges it when a run needs more.
    tailleRAMAcq = int32_t(double(std::max(nbVoiesActivesES, 0)) * 2.7 * double(nbPts0X));
    RAMAcq.assign(std::size_t(tailleRAMAcq), 0);
}

void TSYSAMV6::MAJCoNbPPP()
{
    coNbPPP = 10.78;
    BaseNbPtsSpectre = 4096;
}

void TSYSAMV6::setPretrigCache()
{
    // Modes 1 and 2 read 4 hidden pre-trigger rows more, which declencheTout adds to the run's
    // size.
    pretrigCache = (modeDecl == 1 || modeDecl == 2) ? 4 : 0;
    coDecalPtsRecup = 0;
    coDecalPtsFifo = 0;
}

void TSYSAMV6::setModeDeclenchement(int32_t modeDecl1, bool applique)
{
    modeDecl = modeDecl1;
    CentralePretePourAcq = false;
    setDurees(false);
    setPretrigCache();
    prepareTousPRX(applique);
}

int32_t TSYSAMV6::setVoieSynchro(int32_t voie1, bool applique)
{
    return setVoieSynchro(voie1, 0, applique);
}

int32_t TSYSAMV6::setVoieSynchro(int32_t voie1, int32_t grPhys1, bool applique)
{
    voieSynchro = voie1;
    // Only groups 0 and 1 exist.
    grPhys1 = std::clamp(grPhys1, 0, 1);
    if (nbVoiesActivesX <= 0) {
        voieSynchro = voieSynchroVA = GrPhysSynchroX = idxgrSynchro = 0;
    } else {
        int position = -1;
        for (int p = 0; p < nbVoiesActivesX && p < int(VoiesActivesX.size()); ++p)
            if (VoiesActivesX[p] == voie1)
                position = p;
        GrPhysSynchroX = grPhys1;
        // voieSynchroVA is the position in a row of RAMAcq that codeSynchro reads the trigger
        // input from.
        if (position >= 0) {
            voieSynchroVA = position;
            idxgrSynchro = grPhys1;
            // idxgrSynchro counts the groups of every active input before it, plus grPhys1.
            for (int p = 0; p < position; ++p)
                idxgrSynchro += VoiesX[VoiesActivesX[p]].cap.nbGrPhyX;
        } else {
            // A requested input that is not active falls back to the first active one.
            voieSynchroVA = 0;
            voieSynchro = VoiesActivesX[0];
            idxgrSynchro = 0;
        }
    }
    if (voieSynchro >= 0 && voieSynchro < int(VoiesX.size()))
        unitevSeuil = VoiesX[voieSynchro].cap.sUnite;
    if (applique || voieSynchro != -1)
        prepareTousPRX(true);
    return voieSynchro;
}

void TSYSAMV6::setSensDeclSeuil(int32_t sensDecl1, bool applique)
{
    sensDeclSeuil = sensDecl1;
    prepareTousPRX(applique);
}

void TSYSAMV6::setSeuilDecl(float ValSeuilDecl1)
{
    // Only inputs 0 to 2 with sensor code 0 take a threshold; any other leaves it unchanged.
    if (voieSynchro < 0 || voieSynchro > 2 || voieSynchro >= int(VoiesX.size()))
        return;
    if (VoiesX[voieSynchro].cap.CodeCapteur != 0)
        return;
    // Within 95 % of the first standard calibre, 25 V when the list is empty: 30 V asked gives
    // 23.75 V.
    const float pleineEchelle = calibresEAStandard.empty() ? 25.0f : calibresEAStandard[0];
    const float v = std::clamp(ValSeuilDecl1, -0.95f * pleineEchelle, 0.95f * pleineEchelle);
    USeuilDecl = vSeuilDecl = VSeuilDeclNom = v;
    // The code etapeAlignementPretrig compares the rows with.
    VNESeuilDecl = ValUx(voieSynchro, v);
}

void TSYSAMV6::setPretrig(int32_t idxPretrig1, bool applique)
{
    idxPretrig = idxPretrig1;
    tauxPretrig = tauxPretrigDIndex(idxPretrig1);
    // 50 % of 8 points is 3.5 points; the 0.9999 factor makes it 3.49965, so 3 rather than 4.
    nbPtsPretrig = int32_t(std::llrint(double(tauxPretrig) * 0.9999 * double(nbPtsAffX - 1) / 100.0));
    tPretrig = float(nbPtsPretrig * dt0X);
    prepareTousPRX(applique);
}

void TSYSAMV6::setPretrig(float tauxPretrig1, bool applique)
{
    // A rate that falls on an item of the list becomes that item's exactly.
    idxPretrig = indexPretrigDeTaux(tauxPretrig1);
    // A rate that matches no item, giving a negative index, is kept as given.
    tauxPretrig = idxPretrig >= 0 ? tauxPretrigDIndex(idxPretrig) : tauxPretrig1;
    nbPtsPretrig = int32_t(std::llrint(double(tauxPretrig) * 0.99999 * double(nbPtsAffX - 1) / 100.0));
    tPretrig = float(nbPtsPretrig * dt0X);
    prepareTousPRX(applique);
}
