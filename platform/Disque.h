#pragma once
// Writing a large file's bytes to an open file, and handing them to the disk
// early.
#include <cstddef>
#include <cstdint>
#include <string>

namespace plateforme {

// Writes all `taille` bytes at `position` of an open file, whatever the file's
// current offset, going on after a partial write or an interruption. 0, or
// the system's error number.
int ecritA(int descripteur, const char* octets, std::size_t taille, int64_t position);

// The system's text for an error number ("No space left on device").
std::string texteErreur(int numero);

// Starts putting on the disk, without waiting for it, the bytes debut ..
// debut + longueur of an open file already written: the sync that makes a
// large file safe then finds most of them there, the disk having worked
// while the program was still writing the rest. A hint only: nothing when
// the system has no such request or refuses it (the sync still does it all).
void commenceEcritureDisque(int descripteur, int64_t debut, int64_t longueur);

} // namespace plateforme
