#pragma once
// The rows of a large text file made and written by several threads at
// once. The rows all have the same length, so each block of rows has a place
// in the file known before the rows before it are made: each thread makes
// its own blocks into its own buffer and writes them there, and the building
// of the text, the copy into the system and the disk's work all overlap.
// The rows are made from data nobody changes meanwhile (the caller waits);
// the threads touch nothing but that data, their buffer and the file
// descriptor, and end before the function returns.
#include <cstddef>
#include <cstdint>
#include <functional>

// Makes rows debut .. fin - 1 one after the other from `destination`, and
// returns where the last one ends. It may write up to the `debord` bytes
// beyond that end given to ecritLignesEnParallele.
using TFabriqueLignes = std::function<char*(int64_t debut, int64_t fin, char* destination)>;

// Writes `nbLignes` rows of `longueur` bytes each from `position` of the open
// file. 0, or an error number: the first write that failed (the file's bytes
// are then anything), or EINVAL for a block that did not come out as long as
// its rows should be (the file is not to be kept then either).
int ecritLignesEnParallele(int descripteur, int64_t position, int64_t nbLignes, std::size_t longueur,
                           std::size_t debord, const TFabriqueLignes& fabrique);
