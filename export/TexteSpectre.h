#pragma once
// The text file of the spectra, in the text file's form (TexteTXT.h): a few
// lines saying what they are, then one line per frequency bin, the
// frequency then each curve's peak amplitude in volts, in columns 15
// characters wide, numbers with "." whatever the user's separator.
#include "mesures/SpectresCourbes.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <string>
#include <vector>

struct TSourceSpectre {
    const TSpectresCourbes* spectres = nullptr;
    std::vector<std::string> noms; // series name of each curve of the spectra
    QString versionProgramme;
    QString nomCentrale;
    QDateTime heureAcq;
    QLocale locale;
};

// Nothing to write: no spectrum was computed.
bool spectreVide(const TSpectresCourbes& spectres);

// Writes the file (Windows-1252, CR LF, replacing an existing one only once
// it is complete). False, with the reason in `erreur`, when it cannot.
bool EnregistrerSpectreTXT(const TSourceSpectre& source, const QString& nomFichier, QString* erreur = nullptr);
