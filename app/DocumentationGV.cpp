/*
 * Looks for the installed README under ../share/doc/galvora relative to the program folder,
 * returning its canonical path or empty.
 */
#include "app/DocumentationGV.h"

#include <QDir>
#include <QFileInfo>

namespace gv {

QString documentationInstallee(const QString& dossierProgramme)
{
    if (dossierProgramme.isEmpty())
        return {};
    const QFileInfo readme(QDir(dossierProgramme).filePath(QStringLiteral("../share/doc/galvora/README.md")));
    // A missing path or a directory there yields an empty string.
    return readme.isFile() ? readme.canonicalFilePath() : QString();
}

} // namespace gv
