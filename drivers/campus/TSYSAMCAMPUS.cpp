/*
 * Builds and tears down the SYSAM CAMPUS driver. Create resets every CAMPUS field in one
 * assignment and loads the vendor library into the entry-point table `points`. It then fills the
 * fixed tables for four inputs and four calibres, installs the nominal coefficients, applies the
 * default settings and turns every LED blue. The other methods are thin wrappers that call a
 * library entry point only when it is present. Presence is judged from the serial number, and
 * attends waits while keeping messages flowing. After free(true) the table is cleared, so no
 * wrapper reaches the unloaded library.
 */
#include "drivers/campus/TSYSAMCAMPUS.h"

#include "platform/PompeMessages.h"
#include "platform/Temps.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// The four ranges, in volts, go from the widest (index 0) to the narrowest. The -1 entries fill
// the 8-slot arrays beyond the four calibres.
constexpr std::array<int32_t, 8> kCalsVoie { 30, 15, 10, 1, -1, -1, -1, -1 };
constexpr std::array<float, 8> kCalsVoieR { 30.0f, 15.0f, 10.0f, 1.0f, -1.0f, -1.0f, -1.0f, -1.0f };

} // namespace

TSYSAMCAMPUS::TSYSAMCAMPUS(const std::string& sDLL, int32_t logiUti1)
{
    Create(sDLL, logiUti1);
}

void TSYSAMCAMPUS::Create(const std::string& sDLL, int32_t logiUti1)
{
    TCentrale::Create(sDLL, logiUti1);
    // Resets all TDonneesCAMPUS fields, including the entry points and the coefficient table, so a
    // second Create starts from the defaults.
    static_cast<TDonneesCAMPUS&>(*this) = TDonneesCAMPUS {};
    calibrageFait = false;
    typeCentrale = kSysamCampus;
    nomCentrale = "SYSAM CAMPUS";
    CentraleInstallee = false;
    CentralePretePourAcq = false;
    LaCentraleGereDesCapteurs = true;
    synchroExterneDispo = true;
    detectionCapteurPdtAcqPossible = false;
    tRemanence = 0.15;
    FNomDLL = sDLL;

    // When loading raises, the lines below are not reached: DLL_Chargee and CentraleInstallee stay
    // false.
    adopteBibliotheque(ChargeDLLCampus(sDLL, points));
    DLL_Chargee = true;
    nbEAU = kNbEntreesCampus;

    CentraleInstallee = true;
    // The tables must exist before coefficients and defaults, since both index VoiesX and the
    // calibre arrays.
    prepareTablesCAMPUS();
    installeCoefficientsNominaux();
    MAJCalibrage();
    appliqueReglagesDefaut();
    // Blue marks an idle input; activeVoieA turns an input red.
    for (int32_t k = 0; k < kNbEntreesCampus; ++k)
        commandeLed(k, LED_BLEU);
}

void TSYSAMCAMPUS::prepareTablesCAMPUS()
{
    nbEAU = kNbEntreesCampus;
    nbCanaux_ = kNbEntreesCampus;
    nbCanauxUt = kNbEntreesCampus;
    nbCalEA = kNbCalibresCampus;
    nbCalCap = kNbCalibresCampus;
    nbCalEAGV = kNbCalibresCampus;
    calibresEAStandard = { 30.0f, 15.0f, 10.0f, 1.0f };
    calibresDispo = kCalsVoie;
    sCalibres = { "-30V/+30V", "-15V/+15V", "-10V/+10V", "-1V/+1V" };
    sCalibresSIMPL = { "30 V", "15 V", "10 V", "1 V" };
    twCals_ = { " +30.0 ", " +15.00 ", " +10.00 ", " +1.00 " };
    sEntrees = { "V1", "V2", "V3", "V4" };
    GBCanauxCaption = { "V1", "V2", "V3", "V4" };
    ChxModeDiff = 2;
    chxSensDeclExterne = false;
    canauxDiff.assign(kNbEntreesCampus, false);
    ResoCANPts = 4096;
    ResoCAN = 1.0 / 4096.0;
    // 20·log10(1/4096) ≈ -72.2 dB for the 12-bit converter.
    ResoCANdB = 20.0 * std::log10(1.0 / 4096.0);
    TeCAN = 100e-9;
    TeCNA = 100e-9;
    CoNbSensibs = { 100 };
    nbMaxDeSensibs = 9;
    const std::vector<float> sensibs { 10.0f, 5.0f, 2.0f, 1.0f, 0.5f, 0.2f, 0.1f, 0.05f, 0.02f };
    const std::vector<std::string> sSensibs { "10 V", "5 V", "2 V", "1 V", "500 mV", "200 mV",
                                              "100 mV", "50 mV", "20 mV" };
    SensibsNorm.assign(1, sensibs);
    sSensibsNorm.assign(1, sSensibs);
    SensibsUt.assign(kNbEntreesCampus, sensibs);
    sSensibsUt.assign(kNbEntreesCampus, sSensibs);
    // No input ever carries a sensor: one entry per channel, 0.
    VoiesDesCanaux.assign(kNbEntreesCampus, { 0 });
    VoiesRDesCanaux.clear();
    // Each channel maps to itself.
    for (int32_t c = 0; c < kNbEntreesCampus; ++c)
        VoiesRDesCanaux.push_back({ c });
    LaCentraleGereDesCapteurs = true;
    synchroExterneDispo = true;
    detectionCapteurPdtAcqPossible = false;
    tRemanence = 0.15;
    tSkipAcq = 100e-9;
    FeAcq = 1e7;
    tSkipAcqPerfMax = 100e-9f;
    // 4000 points per input; 16000 words for all four inputs. prepareTousPRX rounds words to whole
    // blocks of 180.
    nbPts0XMax = 4000;
    taRAMAcqMax = 16000;
    NbPtsFifo = 180;
    nbPtsFifoMin = 1;
    coPretrigCache = 0;
    tauxPreTrigSupp = 1.0f;
    // Each side of a threshold trigger keeps at least 4 extra rows.
    pscMin = 4;
    dureeMin = 1e-6;
    nbPtsMax01 = 4000;
    nbPtsMin01 = 11;
    idxDureeTotaleMinGV = 0;
    idxDureeTotaleMaxGV = 29;
    idxNbPointsMinGV = 0;
    idxNbPointsMaxGV = 7;
    tAttenteMaxDecl = 0.25f;
    ITeHINT = "Intervalle de temps entre deux points de mesures: \n\rvous ne pouvez pas le modifier. "
              "Il s'agit\n\rd'un multiple entier de 100 ns.";
    capteurs_CAMPUS_Actives.assign(kNbEntreesCampus, false);

    a1.assign(kNbEntreesCampus, std::vector<double>(kNbCalibresCampus, 0.0));
    b1 = a1;
    b1diff = a1;
    nbSA = 2;
    a1S.assign(2, 0.0);
    b1S.assign(2, 0.0);

    VoiesX.assign(kNbEntreesCampus, TVoie {});
    for (int32_t k = 0; k < kNbEntreesCampus; ++k) {
        TVoie& voie = VoiesX[k];
        voie.active = false;
        voie.idxCalibreEA = 0;
        voie.idxCalibreUt = 0;
        voie.CalsVoie = kCalsVoie;
        voie.calsVoieR = kCalsVoieR;
        // Every input starts on calibre 0, the 30 V range.
        voie.calibreR = voie.calsVoieR[voie.idxCalibreUt];
        voie.cap = capteurTensionNue();
        voie.cap.sGrandeur = "u[" + std::to_string(k) + "M]";
    }
    // Lists of input numbers, followed by -1 entries.
    VoiesActivesX.assign(kNbEntreesCampus + 1, -1);
    VoiesActivesSignaux.assign(kNbEntreesCampus + 1, -1);
    idxTraitGV.assign(kNbEntreesCampus, -1);
    OrdreTraitt.assign(kNbEntreesCampus, -1);
}

void TSYSAMCAMPUS::appliqueReglagesDefaut()
{
    // 0.1 s over 1001 points gives 0.1/(1001-1) = 1e-4 s, and 1e-4 / 100 ns gives ndt 1000.
    nbPts0X = 1001;
    nbPtsAffX = 1001;
    // A coherent time base for a unit that does not answer yet; setDurees
    // replaces it as soon as the unit confirms the interval.
    dureeTotale0X = 0.1;
    dt0X = 1e-4;
    ndt = 1000;
    epsNbPts = 1;
    modeRecuperation = 1;
    setDurees(0.1, 1001, false);
    // The int32_t braces select the index overload of setPretrig.
    setPretrig(int32_t { 0 }, false);
    modeDecl = kDeclImmediat;
    sensDeclSeuil = 0;
    sensDeclEchelon = 0;
    acquisitionFaite = false;
    acqPeriodiqueEnCours = false;
}

void TSYSAMCAMPUS::libereDLL()
{
    libereBibliotheque();
    DLL_Chargee = false;
    // Value-initialises the entry table after unloading.
    points = TPointsEntreeCampus {};
}

void TSYSAMCAMPUS::free(bool libererDLL)
{
    // free(false) does nothing.
    if (!libererDLL)
        return;
    // Outputs and LEDs are reset while the library is still loaded, then the USB link is closed
    // before unloading.
    reseteSorties();
    for (int32_t k = 0; k < kNbEntreesCampus; ++k)
        commandeLed(k, LED_BLEU);
    RAMAcq.clear();
    ptTableauInt.clear();
    if (points.FermeConnectionUSB != nullptr)
        points.FermeConnectionUSB();
    libereDLL();
}

void TSYSAMCAMPUS::Reset()
{
    TCentrale::Reset();
    reseteSorties();
}

bool TSYSAMCAMPUS::Presente()
{
    // The unit counts as present only when it returns a non-empty serial number, which is kept in
    // numeroSerie.
    numeroSerie = numeroSerieUnite();
    CentralePresente = !numeroSerie.empty();
    return CentralePresente;
}

std::string TSYSAMCAMPUS::numeroSerieUnite()
{
    if (points.DonneNumeroSerieCentrale == nullptr)
        return {};
    return texteCampus(points.DonneNumeroSerieCentrale());
}

void TSYSAMCAMPUS::commandeLed(int32_t voie, TEtatLED etat)
{
    if (points.CommandeLed != nullptr)
        points.CommandeLed(voie, etat);
}

// Stopping the outputs is a courtesy to the unit: whatever fails is ignored.
void TSYSAMCAMPUS::reseteSorties()
{
    if (points.ReseteSortie == nullptr)
        return;
    for (int32_t sortie : { kSortieSA1, kSortieSA2 }) {
        try {
            (void)texteCampus(points.ReseteSortie(sortie));
        } catch (const std::exception&) {
        }
    }
}

double TSYSAMCAMPUS::calibreTeBibliotheque(double te)
{
    // Without the entry point, the request comes back unchanged. allongeIntervalle then takes its
    // own next interval.
    if (points.CalibreTe == nullptr)
        return te;
    return points.CalibreTe(te, aTabOrdreVoies1.data());
}

bool TSYSAMCAMPUS::SelectionModeDiffPossible(uint8_t canal)
{
    (void)canal;
    // Differential input is never offered on this unit.
    return false;
}

// Sleeps in slices while processing messages; a run stopped meanwhile ends
// the wait. Returns false when it was ended that way.
bool TSYSAMCAMPUS::attends(uint32_t millisecondes)
{
    // The user's input is handled at least this often (ms).
    constexpr uint32_t kTranche = 10;
    // Only a run already in progress at the call ends the wait when it stops. A run started during
    // the wait does not.
    const bool enCours = acqPeriodiqueEnCours;
    const uint32_t debut = plateforme::compteurTicks();
    for (;;) {
        plateforme::traiteMessages();
        if (enCours && !acqPeriodiqueEnCours)
            return false;
        // Unsigned subtraction still gives the elapsed time when the tick counter wraps.
        const uint32_t ecoule = plateforme::compteurTicks() - debut;
        if (ecoule >= millisecondes)
            return true;
        // Example: 25 ms sleeps 10, 10 and then 5 ms, processing messages before each slice.
        plateforme::dors(std::min(kTranche, millisecondes - ecoule));
    }
}
