/*
 * Models the D2XX side of the bridge in front of a UniteV6. Each D2XX call takes verrou_ and,
 * apart from ouvre, checks its handle with verifie. The unit is then brought up to the current
 * steady-clock instant before the receive queue sortie_, which the unit fills, is measured or
 * emptied. Written bytes reach the unit at once, but only on the unit's own rate with 8N1; reads
 * wait on the queue. Test hooks plug and unplug the bridge, drop echoes, inject noise and pin run
 * starts.
 */
#include "simulators/v6/PontUsbV6.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

using namespace d2xx;

namespace {

// These are the only strings ouvre matches, by description or by serial number; they are the ones
// the umockdev bed shows.
constexpr char descriptionPont[] = "Sysam-V6";
constexpr char numeroSeriePont[] = "FTV6SIM1";
// The unit's UART only understands this line; any other setting garbles every
// byte, which the unit then ignores.
constexpr ULONG baudUnite = 1'250'000;
// What FTDI bridges start with when opened.
constexpr ULONG baudParDefaut = 9600;
// Range of rates the bridge can generate.
constexpr ULONG baudMin = 183;
constexpr ULONG baudMax = 3'000'000;
constexpr size_t longueurMaxTexte = 64;
constexpr auto pauseAttente = std::chrono::microseconds(250);

int64_t maintenantNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool texteEgal(PVOID argument, const char* attendu)
{
    const char* texte = static_cast<const char*>(argument);
    // A string longer than longueurMaxTexte is cut there and so never equals the short expected
    // text.
    return std::string(texte, strnlen(texte, longueurMaxTexte)) == attendu;
}

uintptr_t valeurPoignee(FT_HANDLE poignee)
{
    return reinterpret_cast<uintptr_t>(poignee);
}

} // namespace

PontUsbV6& PontUsbV6::instance()
{
    // Made on the first call; C++ initialises a function-local static once, even under concurrent
    // calls.
    static PontUsbV6 pont;
    return pont;
}

PontUsbV6::PontUsbV6()
    : unite_(sortie_)
    , prochainePoignee_(0x56360000)
{
    // The unit is powered at construction, so its clock starts before any open.
    unite_.metSousTension(maintenantNs());
    regleLigneParDefaut();
}

FT_STATUS PontUsbV6::verifie(FT_HANDLE poignee) const
{
    const uintptr_t valeur = valeurPoignee(poignee);
    if (valeur != 0 && valeur == poigneeOuverte_)
        return FT_OK;
    // Dead handles come only from unplugging while a handle is open, and they leave the list when
    // closed.
    if (valeur != 0 && std::find(poigneesMortes_.begin(), poigneesMortes_.end(), valeur) != poigneesMortes_.end())
        return FT_IO_ERROR;
    return FT_INVALID_HANDLE;
}

bool PontUsbV6::ligneComprise() const
{
    // Any other rate, word size, stop count or parity makes ecrit drop every byte.
    return baud_ == baudUnite && bits_ == FT_BITS_8 && stop_ == FT_STOP_BITS_1 && parite_ == FT_PARITY_NONE;
}

void PontUsbV6::regleLigneParDefaut()
{
    baud_ = baudParDefaut;
    bits_ = FT_BITS_8;
    stop_ = FT_STOP_BITS_1;
    parite_ = FT_PARITY_NONE;
    // 0: reads wait until every byte asked for has come.
    delaiLectureMs_ = 0;
}

FT_STATUS PontUsbV6::ouvre(PVOID argument, DWORD drapeaux, FT_HANDLE* poignee)
{
    if (poignee == nullptr)
        return FT_INVALID_PARAMETER;
    std::lock_guard verrou(verrou_);
    bool trouve = false;
    switch (drapeaux) {
    case FT_OPEN_BY_DESCRIPTION:
    case FT_OPEN_BY_SERIAL_NUMBER:
        if (argument == nullptr)
            return FT_INVALID_PARAMETER;
        trouve = texteEgal(argument, drapeaux == FT_OPEN_BY_DESCRIPTION ? descriptionPont : numeroSeriePont);
        break;
    case FT_OPEN_BY_LOCATION:
        // The flag is accepted, but trouve stays false, so opening by location gives
        // FT_DEVICE_NOT_FOUND.
        break;
    default:
        return FT_INVALID_PARAMETER;
    }
    if (!trouve || !branche_)
        return FT_DEVICE_NOT_FOUND;
    // Only one handle at a time: a second open gets FT_DEVICE_NOT_OPENED until the first is
    // closed.
    if (poigneeOuverte_ != 0)
        return FT_DEVICE_NOT_OPENED;
    // prochainePoignee_ only grows, so the value of a closed or dead handle never comes back.
    poigneeOuverte_ = ++prochainePoignee_;
    // Each open starts at 9600 baud, so the caller must set the unit's rate again before writing.
    regleLigneParDefaut();
    // A new handle starts with an empty receive queue; the unit itself carries on.
    unite_.avance(maintenantNs());
    sortie_.vide();
    *poignee = reinterpret_cast<FT_HANDLE>(poigneeOuverte_);
    return FT_OK;
}

FT_STATUS PontUsbV6::ferme(FT_HANDLE poignee)
{
    std::lock_guard verrou(verrou_);
    // A dead handle is closed by forgetting it: the call returns FT_OK, and afterwards the handle
    // is just invalid.
    const FT_STATUS etat = verifie(poignee);
    if (etat == FT_INVALID_HANDLE)
        return etat;
    if (etat == FT_IO_ERROR) {
        std::erase(poigneesMortes_, valeurPoignee(poignee));
        return FT_OK;
    }
    poigneeOuverte_ = 0;
    // The queue is emptied after the unit catches up, so unread output is dropped with the handle.
    unite_.avance(maintenantNs());
    sortie_.vide();
    return FT_OK;
}

// Waits until `nombre` bytes wait or the read time-out has passed, then takes
// what is there, as D2XX does.
FT_STATUS PontUsbV6::lit(FT_HANDLE poignee, LPVOID tampon, DWORD nombre, LPDWORD lus)
{
    std::unique_lock verrou(verrou_);
    FT_STATUS etat = verifie(poignee);
    if (etat != FT_OK)
        return etat;
    if (lus == nullptr || (tampon == nullptr && nombre > 0))
        return FT_INVALID_PARAMETER;
    *lus = 0;
    // With a zero time-out the loop ends only once nombre bytes wait. With 100 ms, a read for 10
    // bytes with 3 waiting returns those 3 after about 100 ms. A read of 0 bytes returns at once.
    const int64_t debut = maintenantNs();
    const int64_t delaiNs = static_cast<int64_t>(delaiLectureMs_) * 1'000'000;
    for (;;) {
        const int64_t instant = maintenantNs();
        unite_.avance(instant);
        if (sortie_.taille() >= nombre || (delaiNs > 0 && instant - debut >= delaiNs))
            break;
        // The lock is dropped while sleeping so that writes, plugging and other calls can proceed;
        // the unit's output grows through avance on the next pass.
        verrou.unlock();
        std::this_thread::sleep_for(pauseAttente);
        verrou.lock();
        // The unit may have been unplugged or the handle forgotten meanwhile.
        etat = verifie(poignee);
        if (etat != FT_OK)
            return etat;
    }
    *lus = static_cast<DWORD>(sortie_.lit(static_cast<uint8_t*>(tampon), nombre));
    return FT_OK;
}

FT_STATUS PontUsbV6::ecrit(FT_HANDLE poignee, LPVOID tampon, DWORD nombre, LPDWORD ecrits)
{
    std::lock_guard verrou(verrou_);
    const FT_STATUS etat = verifie(poignee);
    if (etat != FT_OK)
        return etat;
    if (ecrits == nullptr || (tampon == nullptr && nombre > 0))
        return FT_INVALID_PARAMETER;
    const auto* octets = static_cast<const uint8_t*>(tampon);
    // On a wrong line the bytes are still reported as written, but the unit never hears them and
    // no pending echo loss is used up.
    if (ligneComprise()) {
        const int64_t instant = maintenantNs();
        for (DWORD i = 0; i < nombre; ++i) {
            // The first echosAPerdre_ bytes, a count set by perdEchos, are passed with false as
            // the last argument of recoit.
            const bool echoPerdu = echosAPerdre_ > 0;
            if (echoPerdu)
                --echosAPerdre_;
            unite_.recoit(octets[i], instant, !echoPerdu);
        }
    }
    *ecrits = nombre;
    return FT_OK;
}

FT_STATUS PontUsbV6::regleVitesse(FT_HANDLE poignee, ULONG baud)
{
    std::lock_guard verrou(verrou_);
    const FT_STATUS etat = verifie(poignee);
    if (etat != FT_OK)
        return etat;
    // A rate in range but other than the unit's is kept; ligneComprise then fails.
    if (baud < baudMin || baud > baudMax)
        return FT_INVALID_BAUD_RATE;
    baud_ = baud;
    return FT_OK;
}

FT_STATUS PontUsbV6::regleFormat(FT_HANDLE poignee, UCHAR bits, UCHAR stop, UCHAR parite)
{
    std::lock_guard verrou(verrou_);
    const FT_STATUS etat = verifie(poignee);
    if (etat != FT_OK)
        return etat;
    // 7 data bits or 2 stop bits pass this check but still make ligneComprise false.
    const bool valide = (bits == FT_BITS_7 || bits == FT_BITS_8) && (stop == FT_STOP_BITS_1 || stop == FT_STOP_BITS_2)
        && parite <= FT_PARITY_SPACE;
    if (!valide)
        return FT_INVALID_PARAMETER;
    bits_ = bits;
    stop_ = stop;
    parite_ = parite;
    return FT_OK;
}

FT_STATUS PontUsbV6::regleControleFlux(FT_HANDLE poignee, USHORT controle)
{
    std::lock_guard verrou(verrou_);
    const FT_STATUS etat = verifie(poignee);
    if (etat != FT_OK)
        return etat;
    const bool valide = controle == FT_FLOW_NONE || controle == FT_FLOW_RTS_CTS || controle == FT_FLOW_DTR_DSR
        || controle == FT_FLOW_XON_XOFF;
    // Flow control is only checked, never stored, so it has no effect on the model.
    return valide ? FT_OK : FT_INVALID_PARAMETER;
}

FT_STATUS PontUsbV6::leveRts(FT_HANDLE poignee)
{
    std::lock_guard verrou(verrou_);
    // Only the handle is checked; nothing else is modelled.
    return verifie(poignee);
}

FT_STATUS PontUsbV6::regleCaracteres(FT_HANDLE poignee)
{
    std::lock_guard verrou(verrou_);
    return verifie(poignee);
}

FT_STATUS PontUsbV6::purge(FT_HANDLE poignee, ULONG masque)
{
    std::lock_guard verrou(verrou_);
    const FT_STATUS etat = verifie(poignee);
    if (etat != FT_OK)
        return etat;
    // Writes reach the unit at once, so only the receive side holds anything.
    if (masque & FT_PURGE_RX) {
        // Catching up first means what the unit had sent by now is emptied as well.
        unite_.avance(maintenantNs());
        sortie_.vide();
    }
    return FT_OK;
}

FT_STATUS PontUsbV6::regleDelais(FT_HANDLE poignee, ULONG lectureMs, ULONG)
{
    std::lock_guard verrou(verrou_);
    const FT_STATUS etat = verifie(poignee);
    if (etat != FT_OK)
        return etat;
    // Stored for lit, where 0 waits for every byte asked for; the write time-out is ignored.
    delaiLectureMs_ = lectureMs;
    return FT_OK;
}

FT_STATUS PontUsbV6::etatFile(FT_HANDLE poignee, DWORD* enAttente)
{
    std::lock_guard verrou(verrou_);
    const FT_STATUS etat = verifie(poignee);
    if (etat != FT_OK)
        return etat;
    if (enAttente == nullptr)
        return FT_INVALID_PARAMETER;
    // The unit catches up first so bytes it was due to send by now are counted; the size is capped
    // at the DWORD maximum.
    unite_.avance(maintenantNs());
    *enAttente = static_cast<DWORD>(std::min<uint64_t>(sortie_.taille(), UINT32_MAX));
    return FT_OK;
}

void PontUsbV6::branche(bool branche)
{
    std::lock_guard verrou(verrou_);
    // Repeating the current state does nothing, so a second unplug cannot list the handle twice.
    if (branche == branche_)
        return;
    branche_ = branche;
    sortie_.vide();
    // Once unplugged, the open handle turns dead: its later calls get FT_IO_ERROR, while new opens
    // get FT_DEVICE_NOT_FOUND.
    if (!branche_) {
        if (poigneeOuverte_ != 0)
            poigneesMortes_.push_back(poigneeOuverte_);
        poigneeOuverte_ = 0;
        return;
    }
    unite_.metSousTension(maintenantNs());
}

void PontUsbV6::perdEchos(int32_t nombre)
{
    std::lock_guard verrou(verrou_);
    echosAPerdre_ = std::max(0, nombre);
}

void PontUsbV6::reinitialise()
{
    std::lock_guard verrou(verrou_);
    // Old handles, open or dead, become FT_INVALID_HANDLE, while prochainePoignee_ keeps counting.
    branche_ = true;
    poigneeOuverte_ = 0;
    poigneesMortes_.clear();
    echosAPerdre_ = 0;
    regleLigneParDefaut();
    sortie_.vide();
    // -1 clears both the pinned run start and the switch delay before the unit is powered up
    // again.
    unite_.fixeDebutRuns(-1);
    unite_.fermeInterrupteurApres(-1);
    unite_.metSousTension(maintenantNs());
}

void PontUsbV6::fixeDebutRuns(int64_t ns)
{
    std::lock_guard verrou(verrou_);
    unite_.fixeDebutRuns(ns);
}

void PontUsbV6::fermeInterrupteurApres(int64_t ns)
{
    std::lock_guard verrou(verrou_);
    unite_.fermeInterrupteurApres(ns);
}

int64_t PontUsbV6::debutRun()
{
    std::lock_guard verrou(verrou_);
    return unite_.debutRun();
}

void PontUsbV6::ajouteParasites(const char* octets, int32_t nombre)
{
    std::lock_guard verrou(verrou_);
    // The call is ignored when unplugged, with no bytes, or with a count of zero or less.
    if (!branche_ || octets == nullptr || nombre <= 0)
        return;
    // The unit is brought up to now first, so the noise lands after what it has sent by then.
    unite_.avance(maintenantNs());
    sortie_.ajouteOctets(std::string(octets, static_cast<size_t>(nombre)));
}
