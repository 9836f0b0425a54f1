/*
 * Writes a whole buffer at a fixed file position and turns error numbers into text. After the
 * write, Linux is asked to start sending the written range to the disk without waiting for it.
 */
#include "platform/Disque.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plateforme {

namespace {

void commenceEcritureDisque(int descripteur, int64_t debut, int64_t longueur)
{
#if defined(__linux__)
    // An empty write has no range to flush. On other systems nothing is started, and the data
    // reaches the disk whenever the system chooses.
    if (longueur > 0)
        ::sync_file_range(descripteur, debut, longueur, SYNC_FILE_RANGE_WRITE);
#else
    (void)descripteur;
    (void)debut;
    (void)longueur;
#endif
}

} // namespace

int ecritA(int descripteur, const char* octets, std::size_t taille, int64_t position)
{
    const int64_t debut = position;
    while (taille > 0) {
        const ssize_t n = ::pwrite(descripteur, octets, taille, off_t(position));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        octets += n;
        taille -= std::size_t(n);
        position += n;
    }
    // The flush starts only once every byte is written, so the range covers all of them. An error
    // return skips it.
    commenceEcritureDisque(descripteur, debut, position - debut);
    return 0;
}

std::string texteErreur(int numero)
{
    return std::strerror(numero);
}

} // namespace plateforme
