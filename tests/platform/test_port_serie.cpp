// The kernel's serial port as the V6 link drives it, on a pseudo-terminal
// whose master side plays the bridge: the listing by USB strings, the
// exclusive opening, the line read back from the other side, the byte count,
// the purge, the time-outs, and the hang-up of an unplugged device.
#include "ArbreSysfsV6.h"
#include "platform/PortSerie.h"

#include <gtest/gtest.h>

#include <asm/termbits.h>
#include <chrono>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

using plateforme::EtatPort;
using plateforme::PortSerie;

namespace {

// The bridge's side of a pseudo-terminal.
struct Pty {
    int maitre = -1;
    std::string esclave;
    Pty()
    {
        maitre = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (maitre >= 0 && grantpt(maitre) == 0 && unlockpt(maitre) == 0)
            esclave = ptsname(maitre);
    }
    ~Pty() { ferme(); }
    void ferme()
    {
        if (maitre >= 0)
            close(maitre);
        maitre = -1;
    }
    void envoie(const std::string& octets) const
    {
        ASSERT_EQ(write(maitre, octets.data(), octets.size()), ssize_t(octets.size()));
    }
    std::string recoit(size_t nombre) const
    {
        std::string s(nombre, '\0');
        size_t lus = 0;
        while (lus < nombre) {
            const ssize_t n = read(maitre, s.data() + lus, nombre - lus);
            if (n <= 0)
                break;
            lus += size_t(n);
        }
        s.resize(lus);
        return s;
    }
};

std::unique_ptr<PortSerie> ouvre(const std::string& noeud)
{
    std::unique_ptr<PortSerie> port;
    EXPECT_EQ(PortSerie::ouvre(noeud, port), EtatPort::ok) << noeud;
    return port;
}

// Waits until the port counts `nombre` bytes: the pseudo-terminal hands the
// master's bytes over asynchronously.
uint32_t attendOctets(PortSerie& port, uint32_t nombre)
{
    uint32_t n = 0;
    for (int i = 0; i < 200 && n < nombre; ++i) {
        EXPECT_EQ(port.octetsEnAttente(n), EtatPort::ok);
        if (n < nombre)
            usleep(1000);
    }
    return n;
}

} // namespace

TEST(PortSerieUsb, TheListingGivesTheUsbStringsAndTheNodeOfEachBridge)
{
    Pty pty;
    ASSERT_FALSE(pty.esclave.empty());
    ArbreSysfsV6 arbre(pty.esclave);
    const auto trouves = plateforme::peripheriquesSerieUsb();
    // The console of the tree has no USB device above it.
    ASSERT_EQ(trouves.size(), 1u);
    EXPECT_EQ(trouves[0].produit, "Sysam-V6");
    EXPECT_EQ(trouves[0].numeroSerie, "FTV6SIM1");
    EXPECT_EQ(trouves[0].idVendeur, "0403");
    EXPECT_EQ(trouves[0].idProduit, "6001");
    EXPECT_EQ(trouves[0].noeud, pty.esclave);
    arbre.debranche();
    EXPECT_TRUE(plateforme::peripheriquesSerieUsb().empty());
}

TEST(PortSerieUsb, AMissingTreeListsNothing)
{
    plateforme::fixeRacineSysfs("/nulle/part");
    EXPECT_TRUE(plateforme::peripheriquesSerieUsb().empty());
    plateforme::fixeRacineSysfs({});
    EXPECT_EQ(plateforme::racineSysfs(), "/sys");
}

TEST(PortSerie, OpeningTellsMissingBusyAndNotATerminalApart)
{
    Pty pty;
    std::unique_ptr<PortSerie> port;
    EXPECT_EQ(PortSerie::ouvre("/dev/nulle-part-galvora", port), EtatPort::absent);
    EXPECT_EQ(PortSerie::ouvre("/dev/null", port), EtatPort::erreur);
    EXPECT_FALSE(port);
    auto premier = ouvre(pty.esclave);
    ASSERT_TRUE(premier);
    // Taken exclusively: a second opening is refused while the first holds
    // it (the kernel lets root through all the same).
    int exclusif = 0;
    ASSERT_EQ(ioctl(premier->descripteur(), TIOCGEXCL, &exclusif), 0);
    EXPECT_EQ(exclusif, 1);
    if (geteuid() != 0) {
        EXPECT_EQ(PortSerie::ouvre(pty.esclave, port), EtatPort::occupe);
    }
    premier.reset();
    EXPECT_EQ(PortSerie::ouvre(pty.esclave, port), EtatPort::ok);
}

TEST(PortSerie, TheLineIsSetAsAskedAndReadBackFromTheOtherSide)
{
    Pty pty;
    auto port = ouvre(pty.esclave);
    ASSERT_TRUE(port);
    plateforme::ReglagesLigne r;
    r.baud = 1'250'000;
    r.rtsCts = true;
    r.xon = 0x11;
    r.xoff = 0x13;
    ASSERT_EQ(port->regle(r), EtatPort::ok);
    termios2 t {};
    // The master reads the settings of the slave side.
    ASSERT_EQ(ioctl(pty.maitre, TCGETS2, &t), 0);
    EXPECT_EQ(t.c_cflag & CBAUD, tcflag_t(BOTHER));
    EXPECT_EQ(t.c_ospeed, 1'250'000u);
    EXPECT_EQ(t.c_ispeed, 1'250'000u);
    EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_iflag & CRTSCTS, 0u) << "the handshake is a control flag, not an input flag";
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_cc[VSTART], 0x11);
    EXPECT_EQ(t.c_cc[VSTOP], 0x13);
    // Raw: a CR LF reaches the bridge as it was written.
    size_t ecrits = 0;
    ASSERT_EQ(port->ecrit(reinterpret_cast<const uint8_t*>("\r\n"), 2, 1000, ecrits), EtatPort::ok);
    EXPECT_EQ(ecrits, 2u);
    EXPECT_EQ(pty.recoit(2), "\r\n");
}

TEST(PortSerie, CountReadAndPurgeOfTheReceiveSide)
{
    Pty pty;
    auto port = ouvre(pty.esclave);
    ASSERT_TRUE(port);
    uint32_t n = 99;
    ASSERT_EQ(port->octetsEnAttente(n), EtatPort::ok);
    EXPECT_EQ(n, 0u);
    pty.envoie(std::string("\x1b:AB\0@\n\r", 8));
    EXPECT_EQ(attendOctets(*port, 8), 8u);
    uint8_t octets[8] = {};
    size_t lus = 0;
    ASSERT_EQ(port->lit(octets, 3, 100, lus), EtatPort::ok);
    ASSERT_EQ(lus, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(octets), 3), "\x1b:A");
    ASSERT_EQ(port->octetsEnAttente(n), EtatPort::ok);
    EXPECT_EQ(n, 5u);
    ASSERT_EQ(port->lit(octets, 5, 100, lus), EtatPort::ok);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(octets), 5), std::string("B\0@\n\r", 5));

    pty.envoie("stale");
    EXPECT_EQ(attendOctets(*port, 5), 5u);
    ASSERT_EQ(port->purge(true, true), EtatPort::ok);
    ASSERT_EQ(port->octetsEnAttente(n), EtatPort::ok);
    EXPECT_EQ(n, 0u);
}

TEST(PortSerie, AReadWaitsItsTimeOutAndGivesWhatCame)
{
    Pty pty;
    auto port = ouvre(pty.esclave);
    ASSERT_TRUE(port);
    pty.envoie("ab");
    ASSERT_EQ(attendOctets(*port, 2), 2u);
    uint8_t octets[4] = {};
    size_t lus = 0;
    const auto debut = std::chrono::steady_clock::now();
    ASSERT_EQ(port->lit(octets, 4, 100, lus), EtatPort::ok);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut).count();
    EXPECT_EQ(lus, 2u);
    EXPECT_GE(ms, 90);
    EXPECT_LT(ms, 1000);
}

// Each operation on a port whose device vanished says so, at once.
TEST(PortSerie, AHungUpPortIsLostForEveryOperation)
{
    Pty pty;
    auto port = ouvre(pty.esclave);
    ASSERT_TRUE(port);
    pty.ferme();
    const auto debut = std::chrono::steady_clock::now();
    uint32_t n = 0;
    EXPECT_EQ(port->octetsEnAttente(n), EtatPort::perdu);
    uint8_t octet = 0;
    size_t fait = 0;
    EXPECT_EQ(port->lit(&octet, 1, 100, fait), EtatPort::perdu);
    EXPECT_EQ(port->ecrit(&octet, 1, 1000, fait), EtatPort::perdu);
    EXPECT_EQ(port->regle(plateforme::ReglagesLigne {}), EtatPort::perdu);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut).count();
    EXPECT_LT(ms, 90) << "a lost device is not waited for";
}
