#pragma once
// A sysfs tree of its own where a USB bridge of FTDI named "Sysam-V6" has its
// port on a given pseudo-terminal, as the kernel's USB serial driver shows a
// plugged V6; the platform reads it instead of /sys while the tree lives.
// rebranche() points the port at another pseudo-terminal (the unit plugged
// back), debranche() takes the device away.
#include "platform/PortSerie.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ArbreSysfsV6 {
public:
    explicit ArbreSysfsV6(const std::string& esclave, const std::string& produit = "Sysam-V6")
    {
        char modele[] = "/tmp/galvora-sysfs-XXXXXX";
        racine_ = mkdtemp(modele) ? std::filesystem::path(modele) : std::filesystem::path();
        usb_ = racine_ / "devices/pci0000:00/usb1/1-1";
        tty_ = usb_ / "1-1:1.0/ttyUSB0/tty/ttyUSB0";
        std::filesystem::create_directories(racine_ / "class/tty");
        // The consoles the kernel also lists, without hardware above them.
        std::filesystem::create_directories(racine_ / "devices/virtual/tty/tty0");
        std::filesystem::create_symlink("../../devices/virtual/tty/tty0", racine_ / "class/tty/tty0");
        ecrit(racine_ / "devices/virtual/tty/tty0/uevent", "MAJOR=4\nMINOR=0\nDEVNAME=tty0\n");
        std::filesystem::create_directories(tty_);
        ecrit(usb_ / "idVendor", "0403\n");
        ecrit(usb_ / "idProduct", "6001\n");
        ecrit(usb_ / "product", produit + "\n");
        ecrit(usb_ / "serial", "FTV6SIM1\n");
        rebranche(esclave);
        plateforme::fixeRacineSysfs(racine_.string());
    }
    ~ArbreSysfsV6()
    {
        plateforme::fixeRacineSysfs({});
        std::error_code e;
        std::filesystem::remove_all(racine_, e);
    }
    ArbreSysfsV6(const ArbreSysfsV6&) = delete;
    ArbreSysfsV6& operator=(const ArbreSysfsV6&) = delete;

    void rebranche(const std::string& esclave)
    {
        std::error_code e;
        std::filesystem::create_directories(tty_);
        const std::string nom = esclave.rfind("/dev/", 0) == 0 ? esclave.substr(5) : esclave;
        ecrit(tty_ / "uevent", "MAJOR=136\nMINOR=0\nDEVNAME=" + nom + "\n");
        std::filesystem::remove(racine_ / "class/tty/ttyUSB0", e);
        std::filesystem::create_symlink("../../devices/pci0000:00/usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0",
                                        racine_ / "class/tty/ttyUSB0");
    }
    void debranche()
    {
        std::error_code e;
        std::filesystem::remove(racine_ / "class/tty/ttyUSB0", e);
    }

    std::string racine() const { return racine_.string(); }

private:
    static void ecrit(const std::filesystem::path& chemin, const std::string& texte)
    {
        std::ofstream(chemin) << texte;
    }

    std::filesystem::path racine_;
    std::filesystem::path usb_;
    std::filesystem::path tty_;
};
