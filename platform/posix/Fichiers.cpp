/*
 * Writes to and reads from files with plain POSIX calls, and reports failures as errno numbers (0
 * on success) or as false. FichierAjout holds one descriptor opened for appending; it is -1 while
 * closed. ouvre closes any earlier file first, ajoute writes every byte or fails, and synchronise
 * flushes the data to disk. The free functions read a whole or trailing part of a file, list a
 * folder's regular files, create folders, rename, delete and flush a folder's entries.
 */
#include "platform/Fichiers.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <climits>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace plateforme {

FichierAjout::~FichierAjout()
{
    ferme();
}

int FichierAjout::ouvre(const std::string& chemin)
{
    ferme();
    // The 0600 mode only applies when the file is created. O_APPEND puts every write at the
    // current end.
    descripteur_ = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    return descripteur_ < 0 ? errno : 0;
}

int FichierAjout::ajoute(const char* octets, std::size_t taille)
{
    if (descripteur_ < 0)
        return EBADF;
    while (taille > 0) {
        const ssize_t n = ::write(descripteur_, octets, taille);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A zero-byte write would otherwise loop forever.
        if (n == 0)
            return EIO;
        octets += n;
        taille -= std::size_t(n);
    }
    return 0;
}

int FichierAjout::ajoute(const std::vector<Morceau>& morceaux)
{
    if (descripteur_ < 0)
        return EBADF;
    std::vector<iovec> vecteurs;
    vecteurs.reserve(morceaux.size());
    for (const Morceau& m : morceaux)
        if (m.taille > 0)
            vecteurs.push_back({const_cast<char*>(m.octets), m.taille});
    std::size_t i = 0;
    while (i < vecteurs.size()) {
        // writev refuses more than IOV_MAX pieces, so they go in batches.
        const int n = int(std::min<std::size_t>(vecteurs.size() - i, IOV_MAX));
        ssize_t ecrits = ::writev(descripteur_, vecteurs.data() + i, n);
        if (ecrits < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (ecrits == 0)
            return EIO;
        // Past the pieces written whole, then into the one cut.
        while (i < vecteurs.size() && std::size_t(ecrits) >= vecteurs[i].iov_len) {
            ecrits -= ssize_t(vecteurs[i].iov_len);
            ++i;
        }
        if (i < vecteurs.size()) {
            vecteurs[i].iov_base = static_cast<char*>(vecteurs[i].iov_base) + ecrits;
            vecteurs[i].iov_len -= std::size_t(ecrits);
        }
    }
    return 0;
}

int FichierAjout::synchronise()
{
    if (descripteur_ < 0)
        return EBADF;
    return ::fdatasync(descripteur_) == 0 ? 0 : errno;
}

void FichierAjout::ferme()
{
    if (descripteur_ >= 0)
        ::close(descripteur_);
    // Resetting to -1 keeps a later ferme or the destructor from closing the descriptor again.
    descripteur_ = -1;
}

bool litFichier(const std::string& chemin, std::string& octets, std::size_t limite)
{
    octets.clear();
    const int d = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (d < 0)
        return false;
    char tampon[65536];
    bool lu = true;
    // A file longer than limite is cut there and still counts as read. On a read error, what was
    // read so far stays in octets.
    while (octets.size() < limite) {
        const ssize_t n = ::read(d, tampon, std::min(sizeof tampon, limite - octets.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            lu = false;
            break;
        }
        if (n == 0)
            break;
        octets.append(tampon, std::size_t(n));
    }
    ::close(d);
    return lu;
}

bool litFinFichier(const std::string& chemin, std::string& octets, std::size_t taille)
{
    octets.clear();
    const int d = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (d < 0)
        return false;
    struct stat s {};
    bool lu = ::fstat(d, &s) == 0;
    if (lu) {
        // A 1000-byte file with taille 300 is read from 700; a 200-byte file is read whole.
        const off_t debut = s.st_size > off_t(taille) ? s.st_size - off_t(taille) : 0;
        octets.resize(std::size_t(s.st_size - debut));
        const ssize_t n = ::pread(d, octets.data(), octets.size(), debut);
        // A short read counts as a failure.
        lu = n == ssize_t(octets.size());
    }
    ::close(d);
    return lu;
}

std::vector<std::string> fichiersDuDossier(const std::string& dossier)
{
    std::vector<std::string> noms;
    DIR* d = ::opendir(dossier.c_str());
    if (!d)
        return noms;
    while (const dirent* e = ::readdir(d)) {
        struct stat s {};
        const std::string nom = e->d_name;
        // stat follows links, so a link to a regular file is listed. "." and ".." are not regular
        // files, so they are left out.
        if (::stat((dossier + "/" + nom).c_str(), &s) == 0 && S_ISREG(s.st_mode))
            noms.push_back(nom);
    }
    ::closedir(d);
    std::sort(noms.begin(), noms.end());
    return noms;
}

bool creeDossiers(const std::string& dossier)
{
    // Starting at 1 skips the empty prefix of an absolute path. For "/a/b" it creates "/a", then
    // "/a/b". mkdir errors, such as a folder that already exists, are ignored; the final stat
    // decides the result.
    for (std::size_t i = 1; i <= dossier.size(); ++i)
        if (i == dossier.size() || dossier[i] == '/')
            ::mkdir(dossier.substr(0, i).c_str(), 0700);
    struct stat s {};
    return ::stat(dossier.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

int renommeFichier(const std::string& ancien, const std::string& nouveau)
{
    return ::rename(ancien.c_str(), nouveau.c_str()) == 0 ? 0 : errno;
}

int supprimeFichier(const std::string& chemin)
{
    return ::unlink(chemin.c_str()) == 0 ? 0 : errno;
}

void synchroniseDossier(const std::string& dossier)
{
    // fsync on the folder makes renames and creations in it durable. Failures are ignored.
    const int d = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0)
        return;
    ::fsync(d);
    ::close(d);
}

} // namespace plateforme
