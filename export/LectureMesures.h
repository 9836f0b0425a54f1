#pragma once
// Reading back the measurement files this program writes: the REGRESSI file
// (".rw3") and the text file (".txt"). What they hold becomes curves, names
// and a time base; a file that is not one of them, cut short or hostile,
// gives a French reason and nothing else. Standard C++ only (the fuzz
// target runs it without Qt).
#include "mesures/TMesures.h"
#include "model/BaseDeTemps.h"

#include <string>
#include <string_view>
#include <vector>

struct TMesuresLues {
    bool valide = false;
    std::string erreur;      // why not, in French, when not valide
    std::string nomCentrale; // from the file's comment, when it says
    std::string date;        // "JJ/MM/AAAA" of the acquisition, when it says
    std::string heure;       // "HH:MM:SS"
    TBaseDeTemps base;
    std::vector<TVoieMesuree> voies;
    std::vector<std::vector<float>> courbes;
    // Each curve's calibre, V, where the file tells it (a REGRESSI file's
    // uncertainty is one step of the converter over it); 0 where not.
    std::vector<double> calibres;
};

// The largest file read (a run of a million points on eight curves is far
// below it).
inline constexpr std::size_t kTailleMaxFichierMesures = std::size_t(512) << 20;

// `octets` as written on disk (Windows-1252, CR LF).
TMesuresLues litRegressi(std::string_view octets);
TMesuresLues litTexte(std::string_view octets);
// By its first line: a REGRESSI file or a text file of this program.
TMesuresLues litMesures(std::string_view octets);

// The calibres the file told, as indices of the unit's (`calibres`, V,
// the first `nombre` of them): a curve whose calibre is none of them keeps
// its own (-1: none).
void retrouveCalibres(TMesuresLues& lu, const std::vector<float>& calibres, int nombre);
