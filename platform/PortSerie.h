#pragma once
// A serial port of the kernel (a USB serial bridge's /dev/ttyUSBn), found by
// the USB device behind it and driven without any vendor library: line
// settings, byte count waiting, purge, reads and writes bounded in time.
//
// Errors are told apart as the callers need them: a port that does not
// exist, one another program holds, and one whose device vanished
// (unplugged) — after which nothing can be read or written any more.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plateforme {

// A tty whose device hangs under a USB device, with that device's strings.
struct PeripheriqueSerieUsb {
    std::string noeud;        // the device node, e.g. /dev/ttyUSB0
    std::string produit;      // the USB product string
    std::string numeroSerie;  // the USB serial number string
    std::string idVendeur;    // four hexadecimal digits, e.g. 0403
    std::string idProduit;
};

// Every USB serial port the kernel shows, read from sysfs
// (class/tty/*, up to the USB device's product, serial and idVendor).
std::vector<PeripheriqueSerieUsb> peripheriquesSerieUsb();

// The sysfs folder read by peripheriquesSerieUsb(): "/sys" unless a test
// gives another tree (empty: back to "/sys"). Device nodes are then looked
// for in /dev under the name the tree's uevent gives (DEVNAME).
void fixeRacineSysfs(const std::string& racine);
std::string racineSysfs();

enum class EtatPort {
    ok,
    absent,       // no such port
    occupe,       // another program holds it
    perdu,        // the device vanished (unplugged)
    nonPrisEnCharge, // the port does not know this setting
    erreur,
};

enum class Parite { aucune, impaire, paire, marque, espace };

struct ReglagesLigne {
    uint32_t baud = 9600;
    int bitsDonnees = 8;      // 5 to 8
    int bitsStop = 1;         // 1 or 2
    Parite parite = Parite::aucune;
    bool rtsCts = false;      // hardware handshake
    bool xonXoff = false;     // software handshake
    uint8_t xon = 0x11;
    uint8_t xoff = 0x13;
};

class PortSerie {
public:
    // Opens the node exclusively, raw, without becoming the controlling
    // terminal and without waiting for a carrier.
    static EtatPort ouvre(const std::string& noeud, std::unique_ptr<PortSerie>& port);
    ~PortSerie();
    PortSerie(const PortSerie&) = delete;
    PortSerie& operator=(const PortSerie&) = delete;

    // Any baud rate the bridge can make, not only the standard ones.
    EtatPort regle(const ReglagesLigne& reglages);
    ReglagesLigne reglages() const { return reglages_; }
    EtatPort leveRts();

    // Bytes that can be read at once.
    EtatPort octetsEnAttente(uint32_t& nombre);
    EtatPort purge(bool reception, bool emission);

    // Waits until `nombre` bytes came or `delaiMs` passed, then gives what
    // came: `lus` may be short of `nombre` on a time-out (state ok).
    EtatPort lit(uint8_t* destination, size_t nombre, uint32_t delaiMs, size_t& lus);
    // Waits for room up to `delaiMs`; `ecrits` short of `nombre` on a time-out.
    EtatPort ecrit(const uint8_t* source, size_t nombre, uint32_t delaiMs, size_t& ecrits);

    int descripteur() const { return fd_; }

private:
    explicit PortSerie(int fd) : fd_(fd) {}
    // Reads what the kernel holds, without waiting, into the local buffer.
    EtatPort remplit();

    int fd_ = -1;
    ReglagesLigne reglages_;
    // Bytes read from the kernel ahead of the caller: one system call brings
    // many, the caller takes them one by one.
    std::array<uint8_t, 4096> tampon_ {};
    size_t debut_ = 0;
    size_t fin_ = 0;
};

} // namespace plateforme
