#pragma once
// The documentation installed with the program, which the title window's
// link opens: the README in the program's documentation folder
// (<executable>/../share/doc/galvora/README.md, the package's
// /usr/share/doc/galvora/README.md, left uncompressed for that reason).
#include <QString>

namespace gv {

// The README installed beside the executable of folder `dossierProgramme`;
// empty when there is none (a program run from its build tree).
QString documentationInstallee(const QString& dossierProgramme);

} // namespace gv
