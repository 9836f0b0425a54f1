#pragma once
// Writing a large file's bytes to an open file, handed to the disk early.
#include <cstddef>
#include <cstdint>
#include <string>

namespace plateforme {

// Writes all `taille` bytes at `position` of an open file, whatever the file's
// current offset, going on after a partial write or an interruption, then
// asks the disk to start putting them down without waiting for it: the sync
// that makes a large file safe then finds most of them there, the disk having
// worked while the program was still writing the rest (a hint only, ignored
// where the system has no such request). 0, or the system's error number.
int ecritA(int descripteur, const char* octets, std::size_t taille, int64_t position);

// The system's text for an error number ("No space left on device").
std::string texteErreur(int numero);

} // namespace plateforme
