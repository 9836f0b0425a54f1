// The kernel's serial port driven with the Linux ioctls: termios2 for any
// baud rate (glibc's cfsetspeed knows only the standard ones), FIONREAD for
// the byte count, TCFLSH for the purge. <termios.h> is not included: its
// struct termios is not the kernel's.
#include "platform/PortSerie.h"

#include <asm/termbits.h>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace plateforme {

namespace {

// What an errno says of the port.
EtatPort etatErreur(int erreur)
{
    switch (erreur) {
    case ENOENT:
    case ENOTDIR:
        return EtatPort::absent;
    case EBUSY:
        return EtatPort::occupe;
    // A USB bridge unplugged, or a pseudo-terminal whose other side closed:
    // the kernel hung the port up.
    case EIO:
    case ENODEV:
    case ENXIO:
    case EPIPE:
        return EtatPort::perdu;
    case ENOTTY:
    case EINVAL:
        return EtatPort::nonPrisEnCharge;
    default:
        return EtatPort::erreur;
    }
}

EtatPort ioctlPort(int fd, unsigned long requete, void* argument)
{
    int resultat = 0;
    do
        resultat = ioctl(fd, requete, argument);
    while (resultat < 0 && errno == EINTR);
    return resultat < 0 ? etatErreur(errno) : EtatPort::ok;
}

using Horloge = std::chrono::steady_clock;

int resteMs(Horloge::time_point fin)
{
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - Horloge::now()).count();
    return int(std::max<int64_t>(reste, 0));
}

// Waits for `evenement` on fd; false on time-out. A hang-up or an error of
// the port is a vanished device.
EtatPort attend(int fd, short evenement, Horloge::time_point fin, bool& pret)
{
    pret = false;
    for (;;) {
        pollfd p { fd, evenement, 0 };
        const int n = poll(&p, 1, resteMs(fin));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return etatErreur(errno);
        if (n == 0)
            return EtatPort::ok;
        if (p.revents & evenement) {
            pret = true;
            return EtatPort::ok;
        }
        return EtatPort::perdu; // POLLHUP, POLLERR or POLLNVAL alone
    }
}

tcflag_t bitsTaille(int bits)
{
    switch (bits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

} // namespace

EtatPort PortSerie::ouvre(const std::string& noeud, std::unique_ptr<PortSerie>& port)
{
    port.reset();
    if (noeud.empty())
        return EtatPort::absent;
    int fd = -1;
    do
        fd = ::open(noeud.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return etatErreur(errno);
    // Exclusive: a second program (or a second Galvora) cannot open it
    // while we hold it.
    const EtatPort exclusif = ioctlPort(fd, TIOCEXCL, nullptr);
    if (exclusif != EtatPort::ok) {
        ::close(fd);
        // Not a terminal at all: nothing of ours to drive.
        return exclusif == EtatPort::nonPrisEnCharge ? EtatPort::erreur : exclusif;
    }
    std::unique_ptr<PortSerie> nouveau(new PortSerie(fd));
    const EtatPort etat = nouveau->regle(ReglagesLigne {});
    if (etat != EtatPort::ok)
        return etat;
    port = std::move(nouveau);
    return EtatPort::ok;
}

PortSerie::~PortSerie()
{
    if (fd_ >= 0)
        ::close(fd_);
}

EtatPort PortSerie::regle(const ReglagesLigne& r)
{
    termios2 t {};
    EtatPort etat = ioctlPort(fd_, TCGETS2, &t);
    if (etat != EtatPort::ok)
        return etat;
    // Raw: every byte as it comes, nothing added, translated or interpreted.
    t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
    t.c_oflag &= ~tcflag_t(OPOST);
    t.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    if (r.xonXoff)
        t.c_iflag |= IXON | IXOFF;
    // HUPCL off: closing does not drop the modem lines, so that the unit
    // does not see them fall at each reopening.
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | HUPCL | CBAUD | (CBAUD << IBSHIFT));
    t.c_cflag |= bitsTaille(r.bitsDonnees) | CREAD | CLOCAL;
    if (r.bitsStop == 2)
        t.c_cflag |= CSTOPB;
    switch (r.parite) {
    case Parite::aucune:
        break;
    case Parite::impaire:
        t.c_cflag |= PARENB | PARODD;
        break;
    case Parite::paire:
        t.c_cflag |= PARENB;
        break;
    case Parite::marque:
        t.c_cflag |= PARENB | PARODD | CMSPAR;
        break;
    case Parite::espace:
        t.c_cflag |= PARENB | CMSPAR;
        break;
    }
    // The hardware handshake is a control flag of the line (c_cflag).
    if (r.rtsCts)
        t.c_cflag |= CRTSCTS;
    t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    t.c_ispeed = r.baud;
    t.c_ospeed = r.baud;
    t.c_cc[VSTART] = r.xon;
    t.c_cc[VSTOP] = r.xoff;
    // A read with nothing waiting answers "would block" instead of 0, so
    // that 0 keeps its meaning: the port was hung up.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    etat = ioctlPort(fd_, TCSETS2, &t);
    if (etat == EtatPort::ok)
        reglages_ = r;
    return etat;
}

EtatPort PortSerie::leveRts()
{
    int bits = TIOCM_RTS;
    return ioctlPort(fd_, TIOCMBIS, &bits);
}

EtatPort PortSerie::remplit()
{
    if (debut_ == fin_)
        debut_ = fin_ = 0;
    if (fin_ == tampon_.size())
        return EtatPort::ok;
    for (;;) {
        const ssize_t n = ::read(fd_, tampon_.data() + fin_, tampon_.size() - fin_);
        if (n > 0) {
            fin_ += size_t(n);
            return EtatPort::ok;
        }
        if (n == 0)
            return EtatPort::perdu;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return EtatPort::ok;
        return etatErreur(errno);
    }
}

EtatPort PortSerie::octetsEnAttente(uint32_t& nombre)
{
    nombre = 0;
    if (fin_ > debut_) {
        nombre = uint32_t(fin_ - debut_);
        return EtatPort::ok;
    }
    int dansLeNoyau = 0;
    const EtatPort etat = ioctlPort(fd_, FIONREAD, &dansLeNoyau);
    if (etat != EtatPort::ok)
        return etat == EtatPort::nonPrisEnCharge ? EtatPort::erreur : etat;
    nombre = uint32_t(std::max(dansLeNoyau, 0));
    return EtatPort::ok;
}

EtatPort PortSerie::purge(bool reception, bool emission)
{
    if (reception)
        debut_ = fin_ = 0;
    if (!reception && !emission)
        return EtatPort::ok;
    const int file = reception && emission ? TCIOFLUSH : reception ? TCIFLUSH : TCOFLUSH;
    int resultat = 0;
    do
        resultat = ioctl(fd_, TCFLSH, file);
    while (resultat < 0 && errno == EINTR);
    return resultat < 0 ? etatErreur(errno) : EtatPort::ok;
}

EtatPort PortSerie::lit(uint8_t* destination, size_t nombre, uint32_t delaiMs, size_t& lus)
{
    lus = 0;
    const auto fin = Horloge::now() + std::chrono::milliseconds(delaiMs);
    for (;;) {
        const size_t pris = std::min(nombre - lus, fin_ - debut_);
        std::memcpy(destination + lus, tampon_.data() + debut_, pris);
        debut_ += pris;
        lus += pris;
        if (lus == nombre)
            return EtatPort::ok;
        EtatPort etat = remplit();
        if (etat != EtatPort::ok)
            return etat;
        if (fin_ > debut_)
            continue;
        bool pret = false;
        etat = attend(fd_, POLLIN, fin, pret);
        if (etat != EtatPort::ok)
            return etat;
        if (!pret)
            return EtatPort::ok;
    }
}

EtatPort PortSerie::ecrit(const uint8_t* source, size_t nombre, uint32_t delaiMs, size_t& ecrits)
{
    ecrits = 0;
    const auto fin = Horloge::now() + std::chrono::milliseconds(delaiMs);
    while (ecrits < nombre) {
        const ssize_t n = ::write(fd_, source + ecrits, nombre - ecrits);
        if (n > 0) {
            ecrits += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return etatErreur(errno);
        bool pret = false;
        const EtatPort etat = attend(fd_, POLLOUT, fin, pret);
        if (etat != EtatPort::ok)
            return etat;
        if (!pret)
            return EtatPort::ok;
    }
    return EtatPort::ok;
}

} // namespace plateforme
