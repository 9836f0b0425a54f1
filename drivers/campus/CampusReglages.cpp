// Inputs, trigger settings, and the settings handed to the library's
// PrepareAcquisition; live reading of the inputs.
#include "drivers/campus/TSYSAMCAMPUS.h"

#include "model/UniteMath.h"
#include "platform/PompeMessages.h"
#include "platform/Temps.h"

#include <algorithm>
#include <cmath>

// Rebuilds every PrepareAcquisition argument, then leaves the ready flag equal to applique. With
// applique true, prepareTousPRX has already called the library through prepareInterfacePourAcq.
// With false, the flag is cleared so that the next prepareInterfacePourAcq calls the library
// again.
void TSYSAMCAMPUS::termineReglage(bool applique)
{
    prepareTousPRX(applique);
    CentralePretePourAcq = applique;
}

void TSYSAMCAMPUS::activeVoieA(uint8_t numV, bool applique)
{
    if (!voieValide(numV))
        return;
    // The order matters. The input is marked active before determine_tSkipAcquisition re-runs the
    // time base, and before prepareTousPRX rebuilds the active list, so that both count this
    // input.
    TCentrale::activeVoieA(numV, applique);
    VoiesX[numV].active = true;
    commandeLed(numV, LED_ROUGE);
    determine_tSkipAcquisition();
    // An input with no channel entry is mapped to 0. setVoieCanal is given applique false because
    // prepareTousPRX runs once at the end.
    setVoieCanal(numV, uint8_t(VoiesDesCanaux[numV].empty() ? 0 : VoiesDesCanaux[numV][0]), false);
    setCal(numV, VoiesX[numV].idxCalibreUt, false);
    prepareTousPRX(applique);
}

void TSYSAMCAMPUS::desactiveVoieA(uint8_t numV, bool applique)
{
    if (!voieValide(numV))
        return;
    TCentrale::desactiveVoieA(numV, applique);
    VoiesX[numV].active = false;
    // Recounted here so the LED and termineReglage see the new count. prepareTousPRX recounts it
    // again from VoiesX.
    nbVoiesActivesX = int32_t(std::count_if(VoiesX.begin(), VoiesX.end(), [](const TVoie& v) { return v.active; }));
    commandeLed(numV, LED_BLEU);
    termineReglage(applique);
}

void TSYSAMCAMPUS::setVoieCanal(uint8_t canal1, uint8_t voieCanal1, bool applique)
{
    if (!voieValide(canal1))
        return;
    // Replaces any earlier mapping with a single entry. The R table maps the channel to itself.
    VoiesDesCanaux[canal1].assign(1, voieCanal1);
    VoiesRDesCanaux[canal1].assign(1, canal1);
    TVoie& voie = VoiesX[canal1];
    voie.idxCalibreUt = voie.idxCalibreEA;
    voie.calibreR = voie.calsVoieR[calibreUtilise(canal1)];
    if (applique)
        prepareTousPRX(true);
}

void TSYSAMCAMPUS::prepareCalibreAdapte(int32_t voie1, float v1max)
{
    if (!voieValide(voie1))
        return;
    const TCapteur& cap = VoiesX[voie1].cap;
    // Range needed for v1max in input units, with a 1% margin. Example: a=1, b=0, v1max 8 V gives
    // 8.08.
    const double necessaire = (v1max - cap.b[0]) / cap.a[0] * 1.01;
    int32_t calibre = 0;
    // Tries the calibres from the narrowest range up. With the tables of prepareTablesCAMPUS, 8.08
    // skips calibre 3 (1 V) and takes calibre 2 (10 V). When no range is wide enough, calibre 0
    // (30 V) is kept without a check.
    for (int32_t c : { 3, 2, 1 })
        if (VoiesX[voie1].calsVoieR[c] >= necessaire) {
            calibre = c;
            break;
        }
    setCal(uint8_t(voie1), calibre, false);
}

void TSYSAMCAMPUS::setModeDeclenchement(int32_t modeDecl1, bool applique)
{
    // Stored before setDurees because the time-base rule depends on the mode. A threshold trigger
    // adds one point and changes the interval's divisor.
    modeDecl = modeDecl1;
    setDurees(false);
    MAJTailleRAMAcq();
    termineReglage(applique);
}

int32_t TSYSAMCAMPUS::setVoieSynchro(int32_t voie1, bool applique)
{
    voieSynchro = voie1;
    voieSynchroVA = 0;
    int32_t premiere = -1;
    int32_t position = -1;
    int32_t rang = 0;
    // Finds the first active input and the rank of voie1 among the active ones. Example: with
    // inputs 1 and 3 active, voie1=3 gives rank 1. voie1=2 falls back to input 1 with rank 0. When
    // no input is active, input 0 is used.
    for (int32_t k = 0; k < nbEAU; ++k) {
        if (!VoiesX[k].active)
            continue;
        if (premiere < 0)
            premiere = k;
        if (k == voie1)
            position = rang;
        ++rang;
    }
    if (premiere < 0) {
        voieSynchro = 0;
    } else if (position >= 0) {
        voieSynchroVA = position;
    } else {
        voieSynchro = premiere;
    }
    unitevSeuil = VoiesX[voieSynchro].cap.sUnite;
    termineReglage(applique);
    return voieSynchro;
}

void TSYSAMCAMPUS::setSensDeclSeuil(int32_t sensDecl1, bool applique)
{
    sensDeclSeuil = sensDecl1;
    termineReglage(applique);
}

void TSYSAMCAMPUS::setSensDeclEchelon(int32_t sensDecl1, bool applique)
{
    sensDeclEchelon = sensDecl1;
    termineReglage(applique);
}

void TSYSAMCAMPUS::setSeuilDecl(float ValSeuilDecl1)
{
    // The threshold is held to ±90% of the sync input's calibre. Example: calibre 10 V with a
    // request of 12 gives 9. It reaches the library only at the next prepareTousPRX.
    const int32_t voie = voieValide(voieSynchro) ? voieSynchro : 0;
    const float limite = 0.9f * VoiesX[voie].calibreR;
    USeuilDecl = std::clamp(ValSeuilDecl1, -limite, limite);
    vSeuilDecl = float(VoiesX[voie].cap.a[0] * USeuilDecl + VoiesX[voie].cap.b[0]);
}

float TSYSAMCAMPUS::filtreUSeuilAuto()
{
    return 0.15f;
}

void TSYSAMCAMPUS::prepareTousPRX(bool applique)
{
    // Active inputs in order, followed by -1 entries. The extra slot keeps at least one -1 at the
    // end.
    VoiesActivesX.assign(nbEAU + 1, -1);
    nbVoiesActivesX = 0;
    for (int32_t k = 0; k < nbEAU; ++k)
        if (VoiesX[k].active)
            VoiesActivesX[nbVoiesActivesX++] = k;
    nbVoiesSignaux = nbVoiesActivesX;
    // With no active input, the PrepareAcquisition arguments are left as they were and the library
    // is not called.
    if (nbVoiesActivesX == 0) {
        VoiesActivesSignaux.assign(nbEAU + 1, -1);
        return;
    }
    VoiesActivesSignaux = VoiesActivesX;
    PrepareIdxTraitGV();

    // Words are rounded up to whole FIFO blocks. Example: 2 inputs × 1001 points = 2002 words, and
    // blocks of 180 give 2160. nbPtsR becomes 2160/2 + 1 = 1081.
    const int64_t parRang = std::max(1, nbVoiesSignaux);
    const int64_t mots = parRang * nbPts0X;
    const int64_t bloc = std::max(1, NbPtsFifo);
    const int64_t arrondi = (mots + bloc - 1) / bloc * bloc;
    nbValTVx = int32_t(arrondi);
    nbPtsR = int32_t(arrondi / parRang + (arrondi != mots ? 1 : 0));

    aTabOrdreVoies1.fill(-1);
    // Only the first four inputs fit the order table. Each entry holds its own input number, or -1
    // when that input is inactive.
    for (int32_t k = 0; k < nbEAU && k < 4; ++k)
        if (VoiesX[k].active)
            aTabOrdreVoies1[k] = k;
    aTe1 = dt0X;
    // The requested record includes the extra rows psc1 and psc2 on each side of a threshold
    // trigger.
    aNombreDePoint1 = int32_t(nbPts0X + psc1 + psc2);
    switch (modeDecl) {
    case kDeclSeuil:
        // The sync input is clamped to 0..3 to select one of the four analog sources.
        // sensDeclSeuil 0 means rising; any other value means falling. In the other modes the
        // direction argument keeps its previous value.
        aSourceTrigger1 = _SOURCE_EA1 + std::clamp(voieSynchro, 0, 3);
        asensDeclenchement1 = sensDeclSeuil == 0 ? _MONTANT : _DESCENDANT;
        break;
    case kDeclExterne:
        aSourceTrigger1 = _SOURCE_EXTERNE;
        break;
    default:
        aSourceTrigger1 = _SOURCE_AUCUNE;
        break;
    }
    aSeuil1 = USeuilDecl;
    // Pre-trigger as a percentage of the whole record. Example: 100 pre-trigger points, psc 4+4
    // and 1001 points give 104 × 100.001 / 1009 ≈ 10.31, which rounds to 10.
    aPreTrig1 = arrondiEntier((nbPtsPretrig + psc1) * 100.001L / (nbPts0X + psc1 + psc2));
    aModePermanent1 = false;
    if (applique) {
        // The flag is cleared so that prepareInterfacePourAcq does not return early.
        CentralePretePourAcq = false;
        prepareInterfacePourAcq(false);
    }
}

bool TSYSAMCAMPUS::prepareInterfacePourAcq(bool forceV6)
{
    (void)forceV6;
    // Settings already sent: no library call. The flag is set before the call, so a failed call is
    // not retried until a setting clears it.
    if (CentralePretePourAcq)
        return true;
    CentralePretePourAcq = true;
    if (points.PrepareAcquisition != nullptr) {
        // Copies are passed because the library writes the granted values back; adopteBaseAccordee
        // then decides what to keep.
        double te = aTe1;
        int32_t nbPoints = aNombreDePoint1;
        CampusTexte message = nullptr;
        points.PrepareAcquisition(aTabOrdreVoies1.data(), &te, &nbPoints, aSourceTrigger1,
                                  asensDeclenchement1, aSeuil1, aPreTrig1, aModePermanent1, &message);
        aStrMessageErreur1 = texteCampus(message);
        adopteBaseAccordee(te, nbPoints);
    }
    plateforme::dorsEnTraitantMessages(20);
    return true;
}

// The library writes back the interval and the point count it will really
// use. The unit samples at the interval it granted, whatever was asked: the
// time axis, the table and the files take that one. A shorter record is
// taken too, or the run would wait for samples that never come; a longer one
// is only read as far as asked. An answer that is no interval the unit can
// sample at (the call failed and wrote nothing sensible, or a value beyond
// its clock's step and its longest run) changes nothing.
void TSYSAMCAMPUS::adopteBaseAccordee(double te, int32_t nbPoints)
{
    // An hour over the fewest points the unit records: its longest interval.
    constexpr double kIntervalleMax = 3600.0 / 10.0;
    const bool possible = std::isfinite(te) && te >= tSkipAcq && te <= kIntervalleMax;
    // The relative tolerance ignores an echo of the same interval. Example: asked 1e-4 and granted
    // 1.2e-4 gives rapport 1.2 and ndt 1200 at 100 ns. tPretrig scales by 1.2, so it still spans
    // the same number of points.
    if (possible && std::fabs(te - aTe1) > 1e-9 * aTe1) {
        const double rapport = te / dt0X;
        dt0X = te;
        aTe1 = te;
        ndt = std::max<int64_t>(1, arrondiEntier64(dt0X / tSkipAcq));
        tPretrig = float(double(tPretrig) * rapport);
        dureeTotale0X = double(nbPtsAffX - epsNbPts) * dt0X;
    }
    const int32_t autour = psc1 + psc2;
    const int64_t accordes = int64_t(nbPoints) - autour;
    // A shorter grant is kept only if it still leaves more displayed points than epsNbPts and more
    // than the pre-trigger. Example: asked 1009 with psc 4+4 and granted 1000 gives 992 points, of
    // which 991 are shown with a threshold trigger.
    if (nbPoints < aNombreDePoint1 && accordes - ptDePlus > epsNbPts && accordes > nbPtsPretrig) {
        nbPts0X = accordes;
        nbPtsAffX = nbPts0X - ptDePlus;
        NBValTrame = nbPts0X * nbVoiesActivesX;
        aNombreDePoint1 = nbPoints;
        dureeTotale0X = double(nbPtsAffX - epsNbPts) * dt0X;
    }
}

// A code the converter cannot give (the library answers -1 without a unit)
// ends the reading like a failure would.
void TSYSAMCAMPUS::MesureDirecte()
{
    if (points.LitValeurVoie == nullptr)
        return;
    // Bounded by the vector too, since nbVoiesActivesX can be set elsewhere.
    for (int32_t j = 0; j < nbVoiesActivesX && j < int32_t(VoiesActivesX.size()); ++j) {
        const int32_t k = VoiesActivesX[j];
        if (!voieValide(k))
            break;
        const int32_t code = points.LitValeurVoie(k);
        // 0..4095 is the 12-bit code range, matching ResoCANPts.
        if (code < 0 || code > 4095)
            break;
        VoiesX[k].mesDir = uint16_t(code);
        VoiesX[k].mesDirR = float(Ux(k, code));
    }
}
