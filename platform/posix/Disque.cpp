#include "platform/Disque.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plateforme {

int ecritA(int descripteur, const char* octets, std::size_t taille, int64_t position)
{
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
    return 0;
}

std::string texteErreur(int numero)
{
    return std::strerror(numero);
}

void commenceEcritureDisque(int descripteur, int64_t debut, int64_t longueur)
{
#if defined(__linux__)
    if (descripteur >= 0 && debut >= 0 && longueur > 0)
        ::sync_file_range(descripteur, debut, longueur, SYNC_FILE_RANGE_WRITE);
#else
    (void)descripteur;
    (void)debut;
    (void)longueur;
#endif
}

} // namespace plateforme
