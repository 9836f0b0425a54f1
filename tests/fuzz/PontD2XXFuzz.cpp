// A D2XX library whose device says whatever the fuzz input says.
#include "drivers/v6/D2XX.h"
#include "tests/fuzz/BibliothequesFuzz.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

using namespace d2xx;

namespace {

// One simulated bridge: the unit's stream and read position, the echoes queue and its read
// position, the behaviour bits, the open state and open count, the write count, the field whose
// address is the handle, and the unplugged latch.
struct Pont {
    std::vector<uint8_t> flux;
    size_t lu = 0;
    std::vector<uint8_t> echos; // bytes written, coming back before the stream
    size_t echosLus = 0;
    uint32_t comportement = 0;
    bool ouvert = false;
    int ouvertures = 0;
    uint32_t ecritures = 0;
    int poignee = 0;
    bool debranche = false;
};

// One static bridge shared by every entry point; PontFuzz_Donne resets it for each input.
Pont& pont()
{
    static Pont p;
    return p;
}

// A handle is valid only while the bridge is open and only if it is the address of poignee.
bool valide(FT_HANDLE h)
{
    return pont().ouvert && h == &pont().poignee;
}

// Bytes waiting: unread echoes plus unread stream; 2 echoes unread and a 5-byte stream with 3 read
// give 4.
size_t enAttente()
{
    const Pont& p = pont();
    return (p.echos.size() - p.echosLus) + (p.flux.size() - p.lu);
}

// Whether the unit is gone: it is, from the first look at an empty queue on,
// unless the input keeps it plugged in and silent.
bool debranche()
{
    Pont& p = pont();
    // The latch is set once and cleared only by the next PontFuzz_Donne; all three mute bits are
    // needed to keep the unit plugged in.
    if (!p.debranche && enAttente() == 0 && (p.comportement & kPontMuetALaFin) != kPontMuetALaFin)
        p.debranche = true;
    return p.debranche;
}

// Echoes go out before the stream; callers take no more bytes than enAttente() reports.
uint8_t prendOctet()
{
    Pont& p = pont();
    if (p.echosLus < p.echos.size())
        return p.echos[p.echosLus++];
    return p.flux[p.lu++];
}

} // namespace

FUZZ_EXPORTE void PontFuzz_Donne(const uint8_t* flux, size_t taille, uint32_t comportement)
{
    // Everything as new but the buffers, which keep their room: an input
    // that grew them would otherwise leave more allocations than releases,
    // which libFuzzer's leak check answers by running it a second time.
    Pont& p = pont();
    std::vector<uint8_t> fluxGarde = std::move(p.flux);
    std::vector<uint8_t> echosGardes = std::move(p.echos);
    p = Pont {};
    p.flux = std::move(fluxGarde);
    p.echos = std::move(echosGardes);
    // The input is copied, so the fuzzer's buffer need not outlive the call; old echoes are
    // dropped.
    p.flux.assign(flux, flux + taille);
    p.echos.clear();
    p.comportement = comportement;
}

FUZZ_EXPORTE FT_STATUS FT_OpenEx(void* description, DWORD drapeaux, FT_HANDLE* poignee)
{
    Pont& p = pont();
    // Refuses a null description or handle, other open flags, and a second open while open.
    if (description == nullptr || drapeaux != FT_OPEN_BY_DESCRIPTION || poignee == nullptr || p.ouvert)
        return FT_DEVICE_NOT_FOUND;
    // With this bit only the first open succeeds, even after a close.
    if ((p.comportement & kPontOuvertureRefusee) && p.ouvertures > 0)
        return FT_DEVICE_NOT_FOUND;
    if (p.debranche)
        return FT_DEVICE_NOT_FOUND;
    ++p.ouvertures;
    p.ouvert = true;
    *poignee = &p.poignee;
    return FT_OK;
}

FUZZ_EXPORTE FT_STATUS FT_Close(FT_HANDLE h)
{
    if (!valide(h))
        return FT_INVALID_HANDLE;
    pont().ouvert = false;
    return FT_OK;
}

FUZZ_EXPORTE FT_STATUS FT_Read(FT_HANDLE h, void* tampon, DWORD aLire, DWORD* lus)
{
    *lus = 0;
    if (!valide(h))
        return FT_INVALID_HANDLE;
    if (debranche())
        return FT_IO_ERROR;
    // Never waits: gives at most what is queued, and 0 bytes with FT_OK when a silent unit has
    // nothing left.
    const auto n = DWORD(std::min<size_t>(aLire, enAttente()));
    auto* octets = static_cast<uint8_t*>(tampon);
    for (DWORD i = 0; i < n; ++i)
        octets[i] = prendOctet();
    *lus = n;
    return FT_OK;
}

FUZZ_EXPORTE FT_STATUS FT_Write(FT_HANDLE h, void* tampon, DWORD aEcrire, DWORD* ecrits)
{
    *ecrits = 0;
    Pont& p = pont();
    if (!valide(h))
        return FT_INVALID_HANDLE;
    if (p.debranche)
        return FT_IO_ERROR;
    // The write count moves only when the bit is set; writes 7, 14, 21 and so on fail, and their
    // bytes are not echoed.
    if ((p.comportement & kPontEcrituresPerdues) && ++p.ecritures % 7 == 0)
        return FT_IO_ERROR;
    if (p.comportement & kPontEcho) {
        const auto* octets = static_cast<const uint8_t*>(tampon);
        p.echos.insert(p.echos.end(), octets, octets + aEcrire);
    }
    *ecrits = aEcrire;
    return FT_OK;
}

// The setters only check the handle and store nothing.
FUZZ_EXPORTE FT_STATUS FT_SetBaudRate(FT_HANDLE h, ULONG) { return valide(h) ? FT_OK : FT_INVALID_HANDLE; }
FUZZ_EXPORTE FT_STATUS FT_SetDataCharacteristics(FT_HANDLE h, UCHAR, UCHAR, UCHAR)
{
    return valide(h) ? FT_OK : FT_INVALID_HANDLE;
}
FUZZ_EXPORTE FT_STATUS FT_SetFlowControl(FT_HANDLE h, USHORT, UCHAR, UCHAR)
{
    return valide(h) ? FT_OK : FT_INVALID_HANDLE;
}
FUZZ_EXPORTE FT_STATUS FT_SetRts(FT_HANDLE h) { return valide(h) ? FT_OK : FT_INVALID_HANDLE; }
FUZZ_EXPORTE FT_STATUS FT_SetChars(FT_HANDLE h, UCHAR, UCHAR, UCHAR, UCHAR)
{
    return valide(h) ? FT_OK : FT_INVALID_HANDLE;
}
FUZZ_EXPORTE FT_STATUS FT_SetTimeouts(FT_HANDLE h, ULONG, ULONG) { return valide(h) ? FT_OK : FT_INVALID_HANDLE; }

// Purging drops the echoes waiting; the unit's stream is what it sends
// afterwards.
FUZZ_EXPORTE FT_STATUS FT_Purge(FT_HANDLE h, ULONG masque)
{
    if (!valide(h))
        return FT_INVALID_HANDLE;
    Pont& p = pont();
    if (masque & FT_PURGE_RX) {
        p.echos.clear();
        p.echosLus = 0;
    }
    return FT_OK;
}

FUZZ_EXPORTE FT_STATUS FT_GetQueueStatus(FT_HANDLE h, DWORD* nombre)
{
    *nombre = 0;
    if (!valide(h))
        return FT_INVALID_HANDLE;
    if (debranche())
        return FT_IO_ERROR;
    size_t n = enAttente();
    const uint32_t c = pont().comportement;
    // The cap applies first: 10 bytes waiting with both bits set reports 3 + 64 = 67.
    if ((c & kPontParPetitsBouts) && n > 3)
        n = 3;
    if ((c & kPontCompteFaux) && n > 0)
        n += 64;
    *nombre = DWORD(n);
    return FT_OK;
}

// Checks at compile time that each entry point listed by D2XX_ENTREES has the pointer type the
// driver loads it as.
#define PONT_MEME_TYPE(x) \
    static_assert(std::is_same_v<decltype(&FT_##x), PFT_##x>, "FT_" #x " differs from its declared type");
D2XX_ENTREES(PONT_MEME_TYPE)
#undef PONT_MEME_TYPE
