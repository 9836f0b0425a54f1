// The USB serial ports, read from sysfs: each class/tty entry links to its
// device; the USB device is the nearest folder above it that has an idVendor
// attribute. Plain POSIX calls only, so that a test bed that redirects /sys
// and /dev (umockdev's preload) sees every one of them.
#include "platform/PortSerie.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

namespace plateforme {

namespace {

namespace fs = std::filesystem;

std::mutex verrouRacine;
std::string racine = "/sys";

// A small attribute file, its last line end taken off.
bool litAttribut(const std::string& chemin, std::string& valeur)
{
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char tampon[512];
    const ssize_t n = ::read(fd, tampon, sizeof tampon);
    ::close(fd);
    if (n < 0)
        return false;
    valeur.assign(tampon, size_t(n));
    while (!valeur.empty() && (valeur.back() == '\n' || valeur.back() == '\r'))
        valeur.pop_back();
    return true;
}

bool existe(const std::string& chemin)
{
    return ::access(chemin.c_str(), F_OK) == 0;
}

// The folder a class entry stands for: the link's target, or the entry.
fs::path dossierDe(const fs::path& entree)
{
    char cible[4096];
    const ssize_t n = ::readlink(entree.c_str(), cible, sizeof cible - 1);
    if (n <= 0)
        return entree;
    cible[n] = '\0';
    const fs::path lien(cible);
    return (lien.is_absolute() ? lien : entree.parent_path() / lien).lexically_normal();
}

// The node under /dev, from the DEVNAME line of the device's uevent.
std::string noeudDe(const fs::path& dossier, const std::string& nom)
{
    std::string uevent;
    std::string devname = nom;
    if (litAttribut((dossier / "uevent").string(), uevent)) {
        size_t debut = 0;
        while (debut < uevent.size()) {
            size_t fin = uevent.find('\n', debut);
            if (fin == std::string::npos)
                fin = uevent.size();
            const std::string ligne = uevent.substr(debut, fin - debut);
            if (ligne.rfind("DEVNAME=", 0) == 0)
                devname = ligne.substr(8);
            debut = fin + 1;
        }
    }
    return devname.rfind("/dev/", 0) == 0 ? devname : "/dev/" + devname;
}

} // namespace

void fixeRacineSysfs(const std::string& nouvelle)
{
    std::lock_guard verrou(verrouRacine);
    racine = nouvelle.empty() ? std::string("/sys") : nouvelle;
}

std::string racineSysfs()
{
    std::lock_guard verrou(verrouRacine);
    return racine;
}

std::vector<PeripheriqueSerieUsb> peripheriquesSerieUsb()
{
    std::vector<PeripheriqueSerieUsb> trouves;
    const fs::path sys = fs::path(racineSysfs()).lexically_normal();
    const fs::path classe = sys / "class" / "tty";
    DIR* dossier = ::opendir(classe.c_str());
    if (dossier == nullptr)
        return trouves;
    while (const dirent* entree = ::readdir(dossier)) {
        const std::string nom = entree->d_name;
        if (nom == "." || nom == "..")
            continue;
        const fs::path peripherique = dossierDe(classe / nom);
        // Consoles and pseudo-terminals have no hardware above them.
        if (peripherique.string().find("/devices/virtual/") != std::string::npos)
            continue;
        for (fs::path p = peripherique.parent_path(); p.string().size() > sys.string().size() && p.has_relative_path();
             p = p.parent_path()) {
            if (!existe((p / "idVendor").string()))
                continue;
            PeripheriqueSerieUsb u;
            u.noeud = noeudDe(peripherique, nom);
            litAttribut((p / "product").string(), u.produit);
            litAttribut((p / "serial").string(), u.numeroSerie);
            litAttribut((p / "idVendor").string(), u.idVendeur);
            litAttribut((p / "idProduct").string(), u.idProduit);
            trouves.push_back(std::move(u));
            break;
        }
    }
    ::closedir(dossier);
    return trouves;
}

} // namespace plateforme
