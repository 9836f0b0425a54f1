/*
 * Passes a file path from a second start of the program to the copy already running, over a
 * QLocalSocket whose path cheminRemiseFichiers builds. The sender, remetFichier, writes the
 * absolute path as one line and waits for the answer "1". The receiver, TReceptionFichiers, must
 * call ecoute before it can take connections. For each line it receives, it answers, closes the
 * connection and then passes the path to its callback.
 */
#include "app/RemiseFichiers.h"

#include "platform/Systeme.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <cstdlib>
#include <unistd.h>

namespace gv {

namespace {
// A path longer than this is no path a desktop hands over.
constexpr qint64 kTailleMaxChemin = 64 * 1024;
} // namespace

QString cheminRemiseFichiers()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // XDG_RUNTIME_DIR is used only when it is set and absolute; otherwise the temporary folder is
    // used.
    const QString dossier = runtime && runtime[0] == '/' ? QString::fromLocal8Bit(runtime)
                                                         : QString::fromStdString(plateforme::dossierTemporaire());
    // The user id in the name gives each user a socket of their own.
    return dossier + QStringLiteral("/galvora-") + QString::number(static_cast<qulonglong>(getuid())) +
           QStringLiteral(".remise");
}

bool remetFichier(const QString& fichier, int delaiMs)
{
    QLocalSocket socket;
    socket.connectToServer(cheminRemiseFichiers());
    // When no copy is listening, the call fails here once delaiMs has passed.
    if (!socket.waitForConnected(delaiMs))
        return false;
    // The final '\n' ends the line that the receiver waits for with canReadLine.
    socket.write(QFileInfo(fichier).absoluteFilePath().toUtf8() + '\n');
    if (!socket.waitForBytesWritten(delaiMs))
        return false;
    // The running copy answers once it has the path.
    return socket.waitForReadyRead(delaiMs) && socket.read(1) == "1";
}

TReceptionFichiers::TReceptionFichiers(std::function<void(const QString&)> recu, QObject* parent)
    : QObject(parent)
    , recu_(std::move(recu))
{
    connect(&serveur_, &QLocalServer::newConnection, this, [this] { connexion(); });
}

bool TReceptionFichiers::ecoute()
{
    // Only the same user can connect.
    serveur_.setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left behind is removed first, otherwise listen would fail.
    QLocalServer::removeServer(cheminRemiseFichiers());
    return serveur_.listen(cheminRemiseFichiers());
}

void TReceptionFichiers::connexion()
{
    while (QLocalSocket* socket = serveur_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A partial line waits for more data. More than 64 KiB without a newline closes the
            // connection.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kTailleMaxChemin)
                    socket->abort();
                return;
            }
            const QString chemin = QString::fromUtf8(socket->readLine(kTailleMaxChemin)).trimmed();
            // The answer is sent before the callback runs, so the sender gets its "1" whatever the
            // callback does. An empty line is answered too, but it is ignored.
            socket->write("1");
            socket->flush();
            socket->disconnectFromServer();
            if (!chemin.isEmpty())
                recu_(chemin);
        });
    }
}

} // namespace gv
