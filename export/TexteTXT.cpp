#include "export/TexteTXT.h"

#include "export/FluxTexteWindows.h"
#include "model/FormatsNombres.h"
#include "export/SourceExport.h"
#include "export/TextesMesures.h"
#include "mesures/TMesures.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

// Every number's text fits its column: the columns, hence the lines, all
// have the same length.
char* ecritColonne(char* p, double x)
{
    static constexpr char kEspaces[kLongueurMaxG6 + 1] = "                ";
    static_assert(sizeof kEspaces == kLongueurMaxG6 + 1 && kLongueurMaxG6 >= kLargeurColonneTXT);
    static_assert(kLongueurTexteG6 <= kLargeurColonneTXT);
    char* fin = ecritG6(p, x);
    std::memcpy(fin, kEspaces, kLongueurMaxG6);
    return p + kLargeurColonneTXT;
}

char* colonneVide(char* p)
{
    std::memset(p, ' ', kLargeurColonneTXT);
    return p + kLargeurColonneTXT;
}

// A curve's samples and how many of them the rows may show.
struct TColonneValeurs {
    const float* valeurs;
    int64_t fin; // rows k < fin have a sample
};

std::vector<TColonneValeurs> colonnesValeurs(const TMesures& m)
{
    std::vector<TColonneValeurs> colonnes;
    for (int i = 0; i < nombreCourbes(m); ++i)
        colonnes.push_back({m.tv2()[std::size_t(i)].data(), m.nbEchantillons(i)});
    return colonnes;
}

// Every line has the time and each curve's column, full or empty: they all
// have the same length, which lets the lines be made several at once.
void lignesValeurs(TFluxTexteWindows& flux, const TMesures& m, const TPlageExport& plage)
{
    if (plage.vide())
        return;
    const std::vector<TColonneValeurs> colonnes = colonnesValeurs(m);
    const std::size_t longueur = (colonnes.size() + 1) * kLargeurColonneTXT + 2;
    flux.lignesEgales(plage.n(), longueur, kDebordColonne, [&](int64_t debut, int64_t fin, char* p) {
        for (int64_t k = plage.k0 + debut; k < plage.k0 + fin; ++k) {
            p = ecritColonne(p, tempsExporte(m, k));
            for (const TColonneValeurs& c : colonnes)
                p = k < c.fin ? ecritColonne(p, c.valeurs[k]) : colonneVide(p);
            *p++ = '\r';
            *p++ = '\n';
        }
        return p;
    });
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
