#include "export/TexteTXT.h"

#include "export/FluxTexteWindows.h"
#include "model/FormatsNombres.h"
#include "export/SourceExport.h"
#include "export/TextesMesures.h"
#include "mesures/TMesures.h"

#include <algorithm>
#include <cstring>

namespace {

QString colonne(const QString& texte)
{
    return texte.leftJustified(kLargeurColonneTXT, QLatin1Char(' '));
}

int nombreCourbes(const TMesures& m)
{
    return std::max(0, std::min({int(m.nbVoiesMesurees()), int(m.voiesMesurees().size()), int(m.tv2().size())}));
}

QString ligneNoms(const TMesures& m)
{
    QString ligne = colonne(QStringLiteral("t(s)"));
    for (int i = 0; i < nombreCourbes(m); ++i)
        ligne += colonne(QString::fromStdString(m.voiesMesurees()[std::size_t(i)].sEnteteVM) + QStringLiteral("(V)"));
    return ligne;
}

// A number and the spaces after it, up to the column's width. The number's
// writer stores kLongueurMaxG6 bytes whatever the text's length, and the
// spaces go after the text in one store of the same fixed size: the line
// has room for both beyond its last column.
inline constexpr std::size_t kDebordColonne = 2 * kLongueurMaxG6;

char* ecritColonne(char* p, double x)
{
    static constexpr char kEspaces[kLongueurMaxG6 + 1] = "                ";
    static_assert(sizeof kEspaces == kLongueurMaxG6 + 1 && kLongueurMaxG6 >= kLargeurColonneTXT);
    char* fin = ecritG6(p, x);
    std::memcpy(fin, kEspaces, kLongueurMaxG6);
    return std::max(fin, p + kLargeurColonneTXT);
}

char* colonneVide(char* p)
{
    std::memset(p, ' ', kLargeurColonneTXT);
    return p + kLargeurColonneTXT;
}

void lignesValeurs(TFluxTexteWindows& flux, const TMesures& m, const TPlageExport& plage)
{
    const int nv = nombreCourbes(m);
    const std::size_t largeurMax = std::size_t(nv + 1) * std::max(kLargeurColonneTXT, kLongueurMaxG6) + kDebordColonne;
    for (int64_t k = plage.k0; k <= plage.k1; ++k) {
        char* p = ecritColonne(flux.place(largeurMax), tempsExporte(m, k));
        for (int i = 0; i < nv; ++i) {
            const float* u = m.echantillon(i, k);
            p = u ? ecritColonne(p, *u) : colonneVide(p);
        }
        flux.finLigne(p);
    }
}

} // namespace

bool intervalleSansValeurs(const TMesures& mesures)
{
    return mesures.dureeTotaleAX <= mesures.t0 || plageExport(mesures).vide();
}

bool EnregistrerTXT(const TSourceTexte& s, const QString& nomfichierTXT, QString* erreur)
{
    const TMesures& m = *s.mesures;
    TFluxTexteWindows flux(nomfichierTXT);
    if (flux.ouvre()) {
        flux.ligne(colonne(QStringLiteral("Galvora - ") + s.versionProgramme));
        flux.ligne(QString());
        flux.ligne(colonne(phraseMesures(s.nomCentrale, s.locale, s.heureAcq)));
        flux.ligne(QString());
        flux.ligne(ligneNoms(m));
        flux.ligne(QString());
        lignesValeurs(flux, m, plageExport(m));
    }
    return flux.termine(erreur);
}
