#pragma once
// Writing a whole file without ever losing the one it replaces.
#include <QByteArray>
#include <QString>

// Writes `octets` to `chemin` through a temporary file renamed over the
// target, so that a failed write never destroys an existing file. Returns
// false and sets `erreur` (when given) on failure.
bool ecritOctetsSur(const QString& chemin, const QByteArray& octets, QString* erreur = nullptr);
