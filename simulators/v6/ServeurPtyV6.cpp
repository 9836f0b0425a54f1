#include "simulators/v6/ServeurPtyV6.h"

// The kernel's termios2 (any baud rate), not glibc's termios.
#include <asm/termbits.h>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

namespace {

constexpr uint32_t baudUnite = 1'250'000;
// The master side is looked at this often while nothing happens.
constexpr int periodeMs = 1;
constexpr int64_t kDelaiAbandonNs = 2'000'000'000;

int64_t maintenantNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

ServeurPtyV6::ServeurPtyV6()
    : unite_(sortie_)
{
    const int maitre = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (maitre < 0)
        return;
    if (grantpt(maitre) != 0 || unlockpt(maitre) != 0) {
        close(maitre);
        return;
    }
    char nom[128] = {};
    if (ptsname_r(maitre, nom, sizeof nom) != 0) {
        close(maitre);
        return;
    }
    maitre_ = maitre;
    esclave_ = nom;
    demarre();
}

ServeurPtyV6::ServeurPtyV6(int maitre)
    : maitre_(maitre)
    , unite_(sortie_)
{
    if (maitre_ < 0)
        return;
    char nom[128] = {};
    if (ptsname_r(maitre_, nom, sizeof nom) == 0)
        esclave_ = nom;
    demarre();
}

ServeurPtyV6::~ServeurPtyV6()
{
    debranche();
}

void ServeurPtyV6::demarre()
{
    // Non-blocking, and packet mode: the master learns of the host's purges.
    fcntl(maitre_, F_SETFL, fcntl(maitre_, F_GETFL) | O_NONBLOCK);
    int paquets = 1;
    ioctl(maitre_, TIOCPKT, &paquets);
    unite_.metSousTension(maintenantNs());
    // The instants the unit sees are those at which this thread reads the
    // bytes: a busy computer that keeps it waiting would make the host's
    // command look abandoned half-way. The host only abandons one after its
    // 1 s wait for an echo, which never fails here.
    unite_.fixeDelaiAbandon(kDelaiAbandonNs);
    fil_ = std::thread([this] { boucle(); });
}

void ServeurPtyV6::debranche()
{
    arret_ = true;
    if (fil_.joinable())
        fil_.join();
    if (maitre_ >= 0)
        close(maitre_);
    maitre_ = -1;
}

void ServeurPtyV6::fixeDebutRuns(int64_t ns)
{
    std::lock_guard verrou(verrou_);
    unite_.fixeDebutRuns(ns);
}

ServeurPtyV6::Ligne ServeurPtyV6::ligne() const
{
    Ligne l;
    termios2 t {};
    // On a pseudo-terminal the master reads the host side's settings.
    if (maitre_ < 0 || ioctl(maitre_, TCGETS2, &t) != 0)
        return l;
    l.baud = (t.c_cflag & CBAUD) == BOTHER ? t.c_ospeed : 0;
    l.rtsCts = (t.c_cflag & CRTSCTS) != 0;
    l.huitBitsSansParite = (t.c_cflag & CSIZE) == CS8 && (t.c_cflag & PARENB) == 0;
    l.unBitStop = (t.c_cflag & CSTOPB) == 0;
    return l;
}

void ServeurPtyV6::recoit(const uint8_t* octets, size_t nombre, int64_t instant)
{
    const Ligne l = ligne();
    if (l.baud != baudUnite || !l.huitBitsSansParite || !l.unBitStop)
        return; // garbled on the wire: the unit hears nothing
    for (size_t i = 0; i < nombre; ++i)
        unite_.recoit(octets[i], instant, true);
}

// Hands the pseudo-terminal what the unit sent; true when some is left.
bool ServeurPtyV6::envoie(int64_t instant)
{
    unite_.avance(instant);
    constexpr size_t bloc = 4096;
    while (enAttente_.size() < bloc && sortie_.taille() > 0) {
        const size_t deja = enAttente_.size();
        enAttente_.resize(bloc);
        enAttente_.resize(deja + sortie_.lit(enAttente_.data() + deja, bloc - deja));
    }
    while (!enAttente_.empty()) {
        const ssize_t n = write(maitre_, enAttente_.data(), enAttente_.size());
        if (n <= 0)
            break;
        enAttente_.erase(enAttente_.begin(), enAttente_.begin() + n);
    }
    return !enAttente_.empty() || sortie_.taille() > 0;
}

void ServeurPtyV6::boucle()
{
    // A real unit answers within microseconds, whatever the computer does;
    // this thread stands for it and must not wait behind busy processes
    // beyond the driver's shortest time-out (100 ms for the start's echo).
    // Where the system refuses, it keeps the usual priority.
    setpriority(PRIO_PROCESS, pid_t(gettid()), -10);
    uint8_t tampon[4097];
    bool reste = false;
    while (!arret_) {
        pollfd p { maitre_, short(POLLIN | (reste ? POLLOUT : 0)), 0 };
        const int n = poll(&p, 1, periodeMs);
        std::lock_guard verrou(verrou_);
        const int64_t instant = maintenantNs();
        if (n > 0 && (p.revents & POLLIN)) {
            const ssize_t lus = read(maitre_, tampon, sizeof tampon);
            if (lus > 0 && tampon[0] == TIOCPKT_DATA) {
                recoit(tampon + 1, size_t(lus - 1), instant);
            } else if (lus > 0 && (tampon[0] & TIOCPKT_FLUSHREAD)) {
                // The host emptied its receive side: what was on the way is gone.
                unite_.avance(instant);
                sortie_.vide();
                enAttente_.clear();
            }
        } else if (n > 0 && (p.revents & POLLHUP) && !(p.revents & POLLIN)) {
            // Nobody holds the host side: what the unit sends is lost, as
            // with a bridge whose port is closed.
            unite_.avance(instant);
            sortie_.vide();
            enAttente_.clear();
            std::this_thread::sleep_for(std::chrono::milliseconds(periodeMs));
            reste = false;
            continue;
        }
        reste = envoie(instant);
    }
}
