#include "export/FluxTexteWindows.h"

#include "export/FichierTexteWindows.h"
#include "platform/Disque.h"

#include <cstring>

// Every byte goes to the file's descriptor at its place, none through the
// file object, whose commit() then syncs the file to the disk and renames it.

namespace {
// Large enough that the disk sees few writes, small enough to stay in cache.
const std::size_t kTailleTampon = 1 << 18;
} // namespace

TFluxTexteWindows::TFluxTexteWindows(const QString& chemin) : fichier_(chemin)
{
}

bool TFluxTexteWindows::ouvre()
{
    tampon_.resize(qsizetype(kTailleTampon));
    rempli_ = 0;
    ecrits_ = 0;
    ouvert_ = fichier_.open(QIODevice::WriteOnly);
    return ouvert_;
}

void TFluxTexteWindows::echoue(int erreur)
{
    if (erreur_ == 0)
        erreur_ = erreur;
}

void TFluxTexteWindows::vide()
{
    if (ouvert_ && erreur_ == 0 && rempli_ > 0) {
        echoue(plateforme::ecritA(fichier_.handle(), tampon_.constData(), rempli_, ecrits_));
    }
    ecrits_ += int64_t(rempli_);
    rempli_ = 0;
}

char* TFluxTexteWindows::place(std::size_t taille)
{
    if (rempli_ + taille > std::size_t(tampon_.size())) {
        vide();
        if (taille > std::size_t(tampon_.size()))
            tampon_.resize(qsizetype(taille));
    }
    return tampon_.data() + rempli_;
}

void TFluxTexteWindows::ligne(const QString& texte)
{
    // octetsWindows1252 ends the line itself.
    const QByteArray octets = octetsWindows1252({texte});
    char* debut = place(std::size_t(octets.size()));
    std::memcpy(debut, octets.constData(), std::size_t(octets.size()));
    rempli_ += std::size_t(octets.size());
}

void TFluxTexteWindows::lignesEgales(int64_t nbLignes, std::size_t longueur, std::size_t debord,
                                     const TFabriqueLignes& fabrique)
{
    vide();
    if (ouvert_ && erreur_ == 0 && nbLignes > 0)
        echoue(ecritLignesEnParallele(fichier_.handle(), ecrits_, nbLignes, longueur, debord, fabrique));
    if (nbLignes > 0)
        ecrits_ += nbLignes * int64_t(longueur);
}

bool TFluxTexteWindows::termine(QString* erreur)
{
    vide();
    const bool ecrit = ouvert_ && erreur_ == 0 && fichier_.commit();
    if (!ecrit) {
        if (erreur != nullptr)
            *erreur = erreur_ != 0 ? QString::fromStdString(plateforme::texteErreur(erreur_)) : fichier_.errorString();
        fichier_.cancelWriting();
    }
    return ecrit;
}
