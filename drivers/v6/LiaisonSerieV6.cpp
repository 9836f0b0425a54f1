// The D2XX calls of the V6 link answered by the kernel's serial port: the
// device found by its USB product string (or serial number) among the USB
// serial ports, the line set as FTDI's calls ask, reads and writes kept
// within the time-outs the link sets. A vanished device answers
// FT_IO_ERROR, as D2XX does for an unplugged bridge.
#include "drivers/v6/LiaisonSerieV6.h"

#include "platform/PortSerie.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

using namespace d2xx;
using plateforme::EtatPort;

namespace {

constexpr char kDescriptionV6[] = "Sysam-V6";
// D2XX only sees FTDI's bridges.
constexpr char kVendeurFTDI[] = "0403";
constexpr std::size_t kLongueurMaxTexte = 64;

// What an open handle stands for.
struct PortD2XX {
    std::unique_ptr<plateforme::PortSerie> port;
    plateforme::ReglagesLigne ligne;
    // Until the link sets its own.
    ULONG delaiLectureMs = 300;
    ULONG delaiEcritureMs = 300;
};

FT_STATUS statut(EtatPort etat)
{
    switch (etat) {
    case EtatPort::ok:
        return FT_OK;
    case EtatPort::absent:
        return FT_DEVICE_NOT_FOUND;
    case EtatPort::occupe:
        return FT_DEVICE_NOT_OPENED;
    case EtatPort::perdu:
        return FT_IO_ERROR;
    case EtatPort::nonPrisEnCharge:
        return FT_NOT_SUPPORTED;
    case EtatPort::erreur:
        break;
    }
    return FT_OTHER_ERROR;
}

PortD2XX* portDe(FT_HANDLE h)
{
    return static_cast<PortD2XX*>(h);
}

bool vendeurFTDI(const std::string& id)
{
    std::string minuscules = id;
    std::transform(minuscules.begin(), minuscules.end(), minuscules.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return minuscules == kVendeurFTDI;
}

FT_STATUS regleLigne(PortD2XX& p, const plateforme::ReglagesLigne& ligne)
{
    const FT_STATUS s = statut(p.port->regle(ligne));
    if (s == FT_OK)
        p.ligne = ligne;
    return s;
}

FT_STATUS ouvreEx(PVOID argument, DWORD drapeaux, FT_HANDLE* poignee)
{
    if (poignee == nullptr || argument == nullptr)
        return FT_INVALID_PARAMETER;
    if (drapeaux != FT_OPEN_BY_DESCRIPTION && drapeaux != FT_OPEN_BY_SERIAL_NUMBER)
        return FT_INVALID_PARAMETER;
    const char* texte = static_cast<const char*>(argument);
    const std::string cherche(texte, strnlen(texte, kLongueurMaxTexte));
    FT_STATUS resultat = FT_DEVICE_NOT_FOUND;
    for (const plateforme::PeripheriqueSerieUsb& u : plateforme::peripheriquesSerieUsb()) {
        const std::string& nom = drapeaux == FT_OPEN_BY_DESCRIPTION ? u.produit : u.numeroSerie;
        if (nom != cherche || !vendeurFTDI(u.idVendeur))
            continue;
        auto p = std::make_unique<PortD2XX>();
        resultat = statut(plateforme::PortSerie::ouvre(u.noeud, p->port));
        // A port that vanished between the listing and the opening counts
        // as not found.
        if (resultat == FT_IO_ERROR)
            resultat = FT_DEVICE_NOT_FOUND;
        if (resultat == FT_OK) {
            p->ligne = p->port->reglages();
            *poignee = p.release();
            return FT_OK;
        }
    }
    return resultat;
}

FT_STATUS ferme(FT_HANDLE h)
{
    if (h == nullptr)
        return FT_INVALID_HANDLE;
    delete portDe(h);
    return FT_OK;
}

// A read or a write: the same checks of the caller's arguments, the port's
// call held to the time-out the link set for that direction, and the count
// of bytes moved given back even when the call failed part-way.
template <typename Octet>
FT_STATUS transfere(FT_HANDLE h, LPVOID tampon, DWORD nombre, LPDWORD faits, ULONG PortD2XX::*delaiMs,
                    EtatPort (plateforme::PortSerie::*appel)(Octet*, size_t, uint32_t, size_t&))
{
    if (h == nullptr)
        return FT_INVALID_HANDLE;
    if (faits == nullptr || (tampon == nullptr && nombre > 0))
        return FT_INVALID_PARAMETER;
    PortD2XX& p = *portDe(h);
    std::size_t n = 0;
    const FT_STATUS s = statut(((*p.port).*appel)(static_cast<Octet*>(tampon), nombre, p.*delaiMs, n));
    *faits = DWORD(n);
    return s;
}

FT_STATUS lit(FT_HANDLE h, LPVOID tampon, DWORD nombre, LPDWORD lus)
{
    return transfere<uint8_t>(h, tampon, nombre, lus, &PortD2XX::delaiLectureMs, &plateforme::PortSerie::lit);
}

FT_STATUS ecrit(FT_HANDLE h, LPVOID tampon, DWORD nombre, LPDWORD ecrits)
{
    return transfere<const uint8_t>(h, tampon, nombre, ecrits, &PortD2XX::delaiEcritureMs,
                                    &plateforme::PortSerie::ecrit);
}

FT_STATUS regleVitesse(FT_HANDLE h, ULONG baud)
{
    if (h == nullptr)
        return FT_INVALID_HANDLE;
    if (baud == 0)
        return FT_INVALID_BAUD_RATE;
    PortD2XX& p = *portDe(h);
    plateforme::ReglagesLigne ligne = p.ligne;
    ligne.baud = baud;
    const FT_STATUS s = regleLigne(p, ligne);
    return s == FT_NOT_SUPPORTED ? FT_INVALID_BAUD_RATE : s;
}

FT_STATUS regleFormat(FT_HANDLE h, UCHAR bits, UCHAR stop, UCHAR parite)
{
    if (h == nullptr)
        return FT_INVALID_HANDLE;
    if ((bits != FT_BITS_7 && bits != FT_BITS_8) || (stop != FT_STOP_BITS_1 && stop != FT_STOP_BITS_2)
        || parite > FT_PARITY_SPACE)
        return FT_INVALID_PARAMETER;
    static constexpr plateforme::Parite parites[] = { plateforme::Parite::aucune, plateforme::Parite::impaire,
                                                      plateforme::Parite::paire, plateforme::Parite::marque,
                                                      plateforme::Parite::espace };
    PortD2XX& p = *portDe(h);
    plateforme::ReglagesLigne ligne = p.ligne;
    ligne.bitsDonnees = bits;
    ligne.bitsStop = stop == FT_STOP_BITS_2 ? 2 : 1;
    ligne.parite = parites[parite];
    return regleLigne(p, ligne);
}

FT_STATUS regleControleFlux(FT_HANDLE h, USHORT controle, UCHAR xon, UCHAR xoff)
{
    if (h == nullptr)
        return FT_INVALID_HANDLE;
    if (controle != FT_FLOW_NONE && controle != FT_FLOW_RTS_CTS && controle != FT_FLOW_XON_XOFF)
        return controle == FT_FLOW_DTR_DSR ? FT_NOT_SUPPORTED : FT_INVALID_PARAMETER;
    PortD2XX& p = *portDe(h);
    plateforme::ReglagesLigne ligne = p.ligne;
    ligne.rtsCts = controle == FT_FLOW_RTS_CTS;
    ligne.xonXoff = controle == FT_FLOW_XON_XOFF;
    ligne.xon = xon;
    ligne.xoff = xoff;
    return regleLigne(p, ligne);
}

FT_STATUS leveRts(FT_HANDLE h)
{
    return h == nullptr ? FT_INVALID_HANDLE : statut(portDe(h)->port->leveRts());
}

// A tty has no event or error character to set: nothing to do when none is
// asked for.
FT_STATUS regleCaracteres(FT_HANDLE h, UCHAR, UCHAR evenementActif, UCHAR, UCHAR erreurActive)
{
    if (h == nullptr)
        return FT_INVALID_HANDLE;
    return evenementActif == 0 && erreurActive == 0 ? FT_OK : FT_NOT_SUPPORTED;
}

FT_STATUS purge(FT_HANDLE h, ULONG masque)
{
    if (h == nullptr)
        return FT_INVALID_HANDLE;
    return statut(portDe(h)->port->purge((masque & FT_PURGE_RX) != 0, (masque & FT_PURGE_TX) != 0));
}

FT_STATUS regleDelais(FT_HANDLE h, ULONG lectureMs, ULONG ecritureMs)
{
    if (h == nullptr)
        return FT_INVALID_HANDLE;
    portDe(h)->delaiLectureMs = lectureMs;
    portDe(h)->delaiEcritureMs = ecritureMs;
    return FT_OK;
}

FT_STATUS etatFile(FT_HANDLE h, DWORD* enAttente)
{
    if (h == nullptr)
        return FT_INVALID_HANDLE;
    if (enAttente == nullptr)
        return FT_INVALID_PARAMETER;
    uint32_t n = 0;
    const FT_STATUS s = statut(portDe(h)->port->octetsEnAttente(n));
    *enAttente = s == FT_OK ? n : 0;
    return s;
}

} // namespace

PointsEntreeD2XX pointsEntreeLiaisonSerie()
{
    PointsEntreeD2XX p;
    p.FT_OpenEx = ouvreEx;
    p.FT_Close = ferme;
    p.FT_Read = lit;
    p.FT_Write = ecrit;
    p.FT_SetBaudRate = regleVitesse;
    p.FT_SetDataCharacteristics = regleFormat;
    p.FT_SetFlowControl = regleControleFlux;
    p.FT_SetRts = leveRts;
    p.FT_SetChars = regleCaracteres;
    p.FT_Purge = purge;
    p.FT_SetTimeouts = regleDelais;
    p.FT_GetQueueStatus = etatFile;
    return p;
}

bool v6SurPortSerie()
{
    for (const plateforme::PeripheriqueSerieUsb& u : plateforme::peripheriquesSerieUsb())
        if (u.produit == kDescriptionV6 && vendeurFTDI(u.idVendeur))
            return true;
    return false;
}
