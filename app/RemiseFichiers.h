#pragma once
// A file given to a second start of the program (the desktop opening a
// ".rw3" the user double-clicked) is handed to the window already open
// instead of being dropped: the running copy listens on a local socket in
// the user's runtime folder, beside the instance lock; the second start
// sends the file's absolute path there and ends.
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace gv {

// The socket's path: XDG_RUNTIME_DIR (else TMPDIR)/galvora-<uid>.remise.
QString cheminRemiseFichiers();

// Sends `fichier` (made absolute) to the running copy; true once it took it.
bool remetFichier(const QString& fichier, int delaiMs = 5000);

// The running copy's side: every path received goes to `recu`.
class TReceptionFichiers : public QObject {
public:
    explicit TReceptionFichiers(std::function<void(const QString&)> recu, QObject* parent = nullptr);
    // Listens (a socket left by a copy that crashed is replaced: this copy
    // holds the instance lock). False when it cannot.
    bool ecoute();

private:
    void connexion();
    std::function<void(const QString&)> recu_;
    QLocalServer serveur_;
};

} // namespace gv
