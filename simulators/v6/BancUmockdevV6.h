#pragma once
// A test bed (umockdev) where the simulated V6 is plugged in as the kernel's
// USB serial driver shows a real one: a USB device of FTDI (0403) whose
// product string is "Sysam-V6", and its port /dev/ttyUSB0, a pseudo-terminal
// whose other side the unit's model serves.
//
// Only a process run under umockdev's preload (umockdev-wrapper, or
// LD_PRELOAD=libumockdev-preload.so.0) sees this /sys and /dev. The node's
// terminal ioctls are handed to the pseudo-terminal by a handler of the bed
// (umockdev 0.17 answers them ENOTTY otherwise); it runs in a thread of its
// own, so that the process that uses the port may be the bed's own.
#include "simulators/v6/ServeurPtyV6.h"

#include <memory>
#include <string>

class BancUmockdevV6 {
public:
    BancUmockdevV6();
    ~BancUmockdevV6();
    BancUmockdevV6(const BancUmockdevV6&) = delete;
    BancUmockdevV6& operator=(const BancUmockdevV6&) = delete;

    // False with the reason when the bed could not be built.
    bool pret() const { return erreur_.empty(); }
    const std::string& erreur() const { return erreur_; }

    ServeurPtyV6& serveur() { return *serveur_; }
    // The bed's folder (what UMOCKDEV_DIR names for the programs run in it).
    std::string racine() const;

    // The unit unplugged: the device leaves the bed and the port is hung up.
    void debranche();

private:
    struct Interne;
    std::unique_ptr<Interne> interne_;
    std::unique_ptr<ServeurPtyV6> serveur_;
    std::string erreur_;
};
