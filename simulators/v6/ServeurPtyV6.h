#pragma once
// The simulated V6 behind a pseudo-terminal instead of the simulated D2XX
// library: the unit model answers on the master side, so that the driver
// talks to it through the kernel's tty layer exactly as to a real bridge
// seen by the kernel's USB serial driver (/dev/ttyUSBn). A thread of its own
// carries the bytes both ways.
//
// As with the real bridge, the unit only understands its line (1 250 000
// baud, 8 data bits, no parity, 1 stop bit): bytes sent on another line are
// lost. A purge of the receive side on the host's side (TCFLSH) also drops
// what the unit had sent and the host had not yet received.
#include "simulators/v6/FileSortieV6.h"
#include "simulators/v6/UniteV6.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ServeurPtyV6 {
public:
    // A new pseudo-terminal; its host side is cheminEsclave().
    ServeurPtyV6();
    // The master side of a pseudo-terminal opened by someone else (a test
    // bed's emulated /dev/ttyUSB0); the server closes it at the end.
    explicit ServeurPtyV6(int maitre);
    ~ServeurPtyV6();
    ServeurPtyV6(const ServeurPtyV6&) = delete;
    ServeurPtyV6& operator=(const ServeurPtyV6&) = delete;

    // False when no pseudo-terminal could be had.
    bool enService() const { return maitre_ >= 0; }
    const std::string& cheminEsclave() const { return esclave_; }

    // The unit unplugged: the master side is closed, the kernel hangs the
    // host's side up (reads, writes and ioctls then fail with EIO).
    void debranche();

    // As SimV6_FixeDebutRuns: every run takes its sample 0 at `ns` of the
    // signals' clock (negative: the clock runs free).
    void fixeDebutRuns(int64_t ns);

    // The line as the host set it, read back from the pseudo-terminal.
    struct Ligne {
        uint32_t baud = 0;
        bool rtsCts = false;
        bool huitBitsSansParite = false;
        bool unBitStop = false;
    };
    Ligne ligne() const;

private:
    void demarre();
    void boucle();
    void recoit(const uint8_t* octets, size_t nombre, int64_t instant);
    bool envoie(int64_t instant);

    int maitre_ = -1;
    std::string esclave_;
    std::thread fil_;
    std::atomic<bool> arret_ { false };
    std::mutex verrou_;
    FileSortieV6 sortie_;
    UniteV6 unite_;
    // Bytes taken from the unit that the pseudo-terminal had no room for yet.
    std::vector<uint8_t> enAttente_;
};
