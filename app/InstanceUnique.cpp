#include "app/InstanceUnique.h"

#include "platform/Systeme.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdlib>
#include <unistd.h>

namespace gv {

namespace {

QString nomVerrou()
{
    return QStringLiteral("/galvora-") + QString::number(static_cast<qulonglong>(getuid())) + QStringLiteral(".lock");
}

// The runtime folder is only this user's when it belongs to them: after
// `su`, XDG_RUNTIME_DIR still names the other user's.
bool dossierAMoi(const QString& dossier)
{
    const QFileInfo info(dossier);
    return info.isDir() && info.ownerId() == getuid();
}

// Where the lock may be made, best first: the user's runtime folder, then
// the temporary folders.
QStringList dossiersVerrou()
{
    QStringList dossiers;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && dossierAMoi(QString::fromLocal8Bit(runtime)))
        dossiers << QString::fromLocal8Bit(runtime);
    for (const QString& temporaire :
         {QString::fromStdString(plateforme::dossierTemporaire()), QStringLiteral("/tmp")})
        if (!temporaire.isEmpty() && !dossiers.contains(temporaire))
            dossiers << temporaire;
    return dossiers;
}

} // namespace

QString cheminVerrouInstance()
{
    return dossiersVerrou().value(0) + nomVerrou();
}

std::unique_ptr<QLockFile> verrouInstance()
{
    // Only a lock held by a live process means that another copy runs; a
    // place where the lock cannot be made is passed over, and with no place
    // at all the program starts anyway, without a lock.
    for (const QString& dossier : dossiersVerrou()) {
        auto verrou = std::make_unique<QLockFile>(dossier + nomVerrou());
        // Only a live process keeps the lock: no time limit.
        verrou->setStaleLockTime(0);
        if (verrou->tryLock(0))
            return verrou;
        if (verrou->error() == QLockFile::LockFailedError)
            return nullptr;
    }
    return std::make_unique<QLockFile>(QString());
}

} // namespace gv
