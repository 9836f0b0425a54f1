// The V6's bridge seen through the kernel's serial port, whose unit says
// whatever the fuzz input says: the D2XX calls of the link are answered by
// the real serial transport (LiaisonSerieV6.cpp and the platform's port, built
// into this library) on a pseudo-terminal, while this library plays the unit
// on the master side before each call, from the caller's thread, so that an
// input always gives the same bytes in the same pieces:
// - echoes of what the driver wrote, then the input's stream, pushed into the
//   pseudo-terminal only when the kernel holds nothing for the port any more,
//   by pieces of at most 3 bytes with kPontParPetitsBouts (short reads);
// - the stream and echoes spent, the unit pulled out (kPontMuetALaFin not
//   all set): the master side closed, which hangs the port up, and the bridge
//   gone from the sysfs tree, so that reopening finds nothing;
// - kPontOuvertureRefusee: the bridge gone from the tree after the first
//   opening.
// The bridge cannot lie about its count or lose a write here: the kernel
// counts and writes; those bits do nothing.
#include "drivers/v6/LiaisonSerieV6.h"
#include "platform/PortSerie.h"
#include "tests/fuzz/BibliothequesFuzz.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace d2xx;
namespace fs = std::filesystem;

namespace {

constexpr size_t kMorceau = 512;
constexpr size_t kPetitMorceau = 3;

struct Pont {
    std::vector<uint8_t> flux;
    size_t lu = 0;
    std::vector<uint8_t> echos;
    uint32_t comportement = 0;
    int maitre = -1;
    // The test's own hold on the port: it sees what the kernel holds for it.
    int temoin = -1;
    int ouvertures = 0;
    fs::path arbre;
    PointsEntreeD2XX serie;
};

void prepareArbre(Pont& p);

// Before the first input, no unit is plugged in: the tree has no port.
Pont& pont()
{
    static Pont p = [] {
        Pont nouveau;
        prepareArbre(nouveau);
        return nouveau;
    }();
    return p;
}

void ecrit(const fs::path& chemin, const std::string& texte)
{
    FILE* f = std::fopen(chemin.c_str(), "w");
    if (f != nullptr) {
        std::fputs(texte.c_str(), f);
        std::fclose(f);
    }
}

// The sysfs tree of one FTDI bridge "Sysam-V6", built once per process.
void prepareArbre(Pont& p)
{
    if (!p.arbre.empty())
        return;
    char modele[] = "/tmp/galvora-fuzz-sysfs-XXXXXX";
    if (mkdtemp(modele) == nullptr)
        std::abort();
    p.arbre = modele;
    // The tree goes with the process.
    static struct Nettoyage {
        fs::path chemin;
        ~Nettoyage()
        {
            std::error_code e;
            fs::remove_all(chemin, e);
        }
    } nettoyage { p.arbre };
    const fs::path usb = p.arbre / "devices/usb1/1-1";
    fs::create_directories(usb / "1-1:1.0/ttyUSB0/tty/ttyUSB0");
    fs::create_directories(p.arbre / "class/tty");
    ecrit(usb / "idVendor", "0403\n");
    ecrit(usb / "product", "Sysam-V6\n");
    ecrit(usb / "serial", "FUZZ\n");
    plateforme::fixeRacineSysfs(p.arbre.string());
    p.serie = pointsEntreeLiaisonSerie();
}

void retireDuArbre(Pont& p)
{
    std::error_code e;
    fs::remove(p.arbre / "class/tty/ttyUSB0", e);
}

void ferme(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

int enAttenteDansLeNoyau(const Pont& p)
{
    int n = 0;
    return p.temoin >= 0 && ioctl(p.temoin, FIONREAD, &n) == 0 ? n : -1;
}

// The driver's bytes, echoed when the input says so.
void prendEcritures(Pont& p)
{
    uint8_t tampon[256];
    for (;;) {
        const ssize_t n = read(p.maitre, tampon, sizeof tampon);
        if (n <= 0)
            return;
        if (p.comportement & kPontEcho)
            p.echos.insert(p.echos.end(), tampon, tampon + n);
    }
}

// Pushes the next piece once the kernel has handed the last one to the port,
// and waits until the port can count it.
void alimente()
{
    Pont& p = pont();
    if (p.maitre < 0 || enAttenteDansLeNoyau(p) != 0)
        return;
    const size_t taille = (p.comportement & kPontParPetitsBouts) ? kPetitMorceau : kMorceau;
    std::vector<uint8_t> morceau;
    const size_t echos = std::min(taille, p.echos.size());
    morceau.assign(p.echos.begin(), p.echos.begin() + ptrdiff_t(echos));
    p.echos.erase(p.echos.begin(), p.echos.begin() + ptrdiff_t(echos));
    const size_t reste = std::min(taille - morceau.size(), p.flux.size() - p.lu);
    morceau.insert(morceau.end(), p.flux.begin() + ptrdiff_t(p.lu), p.flux.begin() + ptrdiff_t(p.lu + reste));
    p.lu += reste;
    if (morceau.empty()) {
        if ((p.comportement & kPontMuetALaFin) != kPontMuetALaFin) {
            ferme(p.maitre);
            retireDuArbre(p);
        }
        return;
    }
    if (write(p.maitre, morceau.data(), morceau.size()) != ssize_t(morceau.size()))
        std::abort();
    for (int i = 0; i < 1000 && enAttenteDansLeNoyau(p) < int(morceau.size()); ++i) {
        pollfd f { p.temoin, POLLIN, 0 };
        poll(&f, 1, 1);
    }
}

} // namespace

FUZZ_EXPORTE void PontFuzz_Donne(const uint8_t* flux, size_t taille, uint32_t comportement)
{
    Pont& p = pont();
    ferme(p.temoin);
    ferme(p.maitre);
    p.flux.assign(flux, flux + taille);
    p.lu = 0;
    p.echos.clear();
    p.comportement = comportement;
    p.ouvertures = 0;
    p.maitre = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char nom[128] = {};
    if (p.maitre < 0 || grantpt(p.maitre) != 0 || unlockpt(p.maitre) != 0 || ptsname_r(p.maitre, nom, sizeof nom) != 0)
        std::abort();
    p.temoin = open(nom, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const fs::path tty = p.arbre / "devices/usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0";
    ecrit(tty / "uevent", std::string("DEVNAME=") + (nom + 5) + "\n");
    retireDuArbre(p);
    fs::create_symlink("../../devices/usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0", p.arbre / "class/tty/ttyUSB0");
}

FUZZ_EXPORTE FT_STATUS FT_OpenEx(PVOID description, DWORD drapeaux, FT_HANDLE* poignee)
{
    Pont& p = pont();
    if ((p.comportement & kPontOuvertureRefusee) && p.ouvertures > 0)
        retireDuArbre(p);
    // Our own hold must not make the port look taken.
    if (p.temoin >= 0)
        ioctl(p.temoin, TIOCNXCL);
    const FT_STATUS s = p.serie.FT_OpenEx(description, drapeaux, poignee);
    p.ouvertures += s == FT_OK;
    return s;
}

FUZZ_EXPORTE FT_STATUS FT_Close(FT_HANDLE h)
{
    return pont().serie.FT_Close(h);
}

FUZZ_EXPORTE FT_STATUS FT_Read(FT_HANDLE h, LPVOID tampon, DWORD nombre, LPDWORD lus)
{
    alimente();
    return pont().serie.FT_Read(h, tampon, nombre, lus);
}

FUZZ_EXPORTE FT_STATUS FT_Write(FT_HANDLE h, LPVOID tampon, DWORD nombre, LPDWORD ecrits)
{
    const FT_STATUS s = pont().serie.FT_Write(h, tampon, nombre, ecrits);
    if (pont().maitre >= 0)
        prendEcritures(pont());
    return s;
}

FUZZ_EXPORTE FT_STATUS FT_SetBaudRate(FT_HANDLE h, ULONG baud)
{
    return pont().serie.FT_SetBaudRate(h, baud);
}

FUZZ_EXPORTE FT_STATUS FT_SetDataCharacteristics(FT_HANDLE h, UCHAR bits, UCHAR stop, UCHAR parite)
{
    return pont().serie.FT_SetDataCharacteristics(h, bits, stop, parite);
}

FUZZ_EXPORTE FT_STATUS FT_SetFlowControl(FT_HANDLE h, USHORT controle, UCHAR xon, UCHAR xoff)
{
    return pont().serie.FT_SetFlowControl(h, controle, xon, xoff);
}

FUZZ_EXPORTE FT_STATUS FT_SetRts(FT_HANDLE h)
{
    return pont().serie.FT_SetRts(h);
}

FUZZ_EXPORTE FT_STATUS FT_SetChars(FT_HANDLE h, UCHAR a, UCHAR b, UCHAR c, UCHAR d)
{
    return pont().serie.FT_SetChars(h, a, b, c, d);
}

FUZZ_EXPORTE FT_STATUS FT_SetTimeouts(FT_HANDLE h, ULONG lecture, ULONG ecriture)
{
    return pont().serie.FT_SetTimeouts(h, lecture, ecriture);
}

// Purging the receive side drops the echoes not yet sent, as the kernel drops
// what it held.
FUZZ_EXPORTE FT_STATUS FT_Purge(FT_HANDLE h, ULONG masque)
{
    if (masque & FT_PURGE_RX)
        pont().echos.clear();
    return pont().serie.FT_Purge(h, masque);
}

FUZZ_EXPORTE FT_STATUS FT_GetQueueStatus(FT_HANDLE h, DWORD* nombre)
{
    alimente();
    return pont().serie.FT_GetQueueStatus(h, nombre);
}
