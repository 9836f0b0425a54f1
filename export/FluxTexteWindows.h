#pragma once
// A Windows text file (Windows-1252, every line ended by CR LF) written line
// by line, for files too large to build in memory first. It is written to a
// temporary file that replaces the target only once complete, so a failed
// write never destroys an existing file.
#include "export/LignesEnParallele.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <cstddef>
#include <cstdint>

class TFluxTexteWindows {
public:
    explicit TFluxTexteWindows(const QString& chemin);

    bool ouvre();

    // One line of text, converted to the code page.
    void ligne(const QString& texte);

    // `nbLignes` lines of ASCII characters of exactly `longueur` bytes each,
    // CR LF included, made by blocks by `fabrique` on several threads at once
    // (LignesEnParallele.h).
    void lignesEgales(int64_t nbLignes, std::size_t longueur, std::size_t debord, const TFabriqueLignes& fabrique);

    // Writes what is left and puts the file in place; false (and `erreur`)
    // when anything failed, the target being then untouched.
    bool termine(QString* erreur = nullptr);

private:
    // Room for `taille` bytes after what is gathered.
    char* place(std::size_t taille);
    void vide();
    void echoue(int erreur);

    QSaveFile fichier_;
    QByteArray tampon_;
    std::size_t rempli_ = 0;
    int64_t ecrits_ = 0; // bytes in the file so far
    bool ouvert_ = false;
    int erreur_ = 0;     // the first failed write's error number
};
