/*
 * Writes the computed amplitude spectra as a column text file. It starts with a few lines naming
 * the program, the acquisition and the window and grid used, then a header of curve names. After
 * that it writes one row per frequency bin, holding the frequency and each curve's amplitude. Each
 * cell is padded to the same column width, so the columns line up.
 */
#include "export/TexteSpectre.h"

#include "export/FluxTexteWindows.h"
#include "export/TexteTXT.h"
#include "export/TextesMesures.h"
#include "model/FormatsNombres.h"
#include "model/UniteBaseChaines.h"

#include <algorithm>

namespace {

QString colonne(const QString& texte)
{
    return texte.leftJustified(kLargeurColonneTXT, QLatin1Char(' '));
}

QString nombre(double x)
{
    return colonne(QString::fromStdString(texteG6(x)));
}

} // namespace

bool spectreVide(const TSpectresCourbes& spectres)
{
    // This gives true when every curve's amplitude list is empty, and also when there are no
    // curves at all.
    for (int32_t i = 0; i < spectres.nbCourbes(); ++i)
        if (!spectres.amplitudes(i).empty())
            return false;
    return true;
}

bool EnregistrerSpectreTXT(const TSourceSpectre& s, const QString& nomFichier, QString* erreur)
{
    const TSpectresCourbes& sp = *s.spectres;
    const TGrilleSpectre& g = sp.grille();
    TFluxTexteWindows flux(nomFichier);
    // When opening fails nothing is written, and termine reports the failure.
    if (flux.ouvre()) {
        flux.ligne(colonne(QStringLiteral("Galvora - ") + s.versionProgramme));
        flux.ligne(QString());
        flux.ligne(colonne(phraseMesures(s.nomCentrale, s.locale, s.heureAcq)));
        // What the spectrum is: which window, over how long, how fine.
        flux.ligne(QStringLiteral("Spectre d'amplitude (valeurs de crête), fenêtre ") +
                   QString::fromUtf8(nomFenetre(sp.fenetre())) + QStringLiteral(", ") + QString::number(g.n) +
                   QStringLiteral(" points sur ") + QString::fromStdString(texteG6(g.duree())) +
                   QStringLiteral(" s, résolution ") + QString::fromStdString(texteG6(g.df())) +
                   QStringLiteral(" Hz"));
        flux.ligne(QString());
        QString noms = colonne(QStringLiteral("f(Hz)"));
        for (int32_t i = 0; i < sp.nbCourbes(); ++i) {
            // A curve with no name in s.noms is headed by "(V)" alone.
            const std::string nom = i < static_cast<int32_t>(s.noms.size()) ? s.noms[std::size_t(i)] : std::string();
            noms += colonne(QString::fromStdString(nom) + QStringLiteral("(V)"));
        }
        flux.ligne(noms);
        flux.ligne(QString());
        QString ligne;
        for (int64_t k = 0; k < g.nbRaies(); ++k) {
            ligne = nombre(g.frequence(k));
            for (int32_t i = 0; i < sp.nbCourbes(); ++i) {
                const std::vector<float>& a = sp.amplitudes(i);
                // A curve with fewer amplitudes than the grid has bins gets a blank cell of full
                // width, which keeps the later columns in place.
                ligne += k < static_cast<int64_t>(a.size()) ? nombre(a[std::size_t(k)])
                                                            : QString(kLargeurColonneTXT, QLatin1Char(' '));
            }
            flux.ligne(ligne);
        }
    }
    return flux.termine(erreur);
}
