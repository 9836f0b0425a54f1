#pragma once
// What the sheet is written from: the texts of the header rows (1 to 4), the
// blocks of about 500 cells the values go in, and the numbers the cells hold.
#include "export/SourceExport.h"

#include <QDateTime>
#include <QLocale>

#include <cstdint>
#include <string>
#include <vector>

// What the sheet is written from, beside the measurements.
struct TSourceCalc {
    const TMesures* mesures = nullptr;
    std::string nomCentrale;
    QDateTime heureAcq; // end of the acquisition
    QLocale locale;     // the user's date and time formats and decimal separator
};

// At most the first 500 curves go to the sheet.
inline constexpr int kNbCourbesCalcMax = 500;
int nombreCourbesCalc(const TMesures& mesures);

// Points per block, so that a block holds about 500 cells.
int64_t tailleBlocCalc(int nbVoiesMesurees);

// The texts of the four header rows, from column A: the acquisition
// sentence, the points sentence, the names and the units (UTF-8).
std::vector<std::vector<std::string>> textesEnTete(const TSourceCalc& source, const TPlageExport& plage);

// The number the sheet holds for a value: the one its six-digit text
// (general format) reads as.
double valeurCalc(double x);
