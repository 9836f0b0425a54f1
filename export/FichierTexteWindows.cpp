#include "export/FichierTexteWindows.h"

#include "export/EcritureSure.h"

#include <QFile>
#include <QStringEncoder>

QByteArray octetsWindows1252(const QStringList& lignes)
{
    QStringEncoder encodeur("windows-1252");
    QByteArray octets;
    for (const QString& ligne : lignes) {
        QByteArray encodee = encodeur.encode(ligne);
        // The converter marks a character the code page lacks with SUB;
        // readers of these files expect the usual "?".
        if (encodeur.hasError() && !ligne.contains(QChar(0x1A)))
            encodee.replace('\x1A', '?');
        encodeur.resetState();
        octets += encodee;
        octets += "\r\n";
    }
    return octets;
}

bool ecritFichierWindows(const QString& chemin, const QStringList& lignes, QString* erreur)
{
    return ecritOctetsSur(chemin, octetsWindows1252(lignes), erreur);
}

bool ajouteAuFichierWindows(const QString& chemin, const QStringList& lignes, QString* erreur)
{
    QFile existant(chemin);
    if (!existant.open(QIODevice::ReadOnly)) {
        if (erreur != nullptr)
            *erreur = existant.errorString();
        return false;
    }
    QByteArray octets = existant.readAll();
    existant.close();
    // A last line without its line end would run into the first new one.
    if (!octets.isEmpty() && !octets.endsWith('\n'))
        octets += "\r\n";
    octets += octetsWindows1252(lignes);
    return ecritOctetsSur(chemin, octets, erreur);
}
