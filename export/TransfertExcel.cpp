/*
 * Exports the curves between the cursors into an xlsx workbook, either as a new workbook or as a
 * new sheet added to the one last written. Adding a sheet rewrites the whole file: the sheets kept
 * in etat.feuilles are written again first, then the new sheet. The new sheet is kept alongside as
 * its rows are written. etat records the file's path, number and modification date, and
 * classeurReutilisable compares that date with the file on disk before any sheet is added. The
 * host shows progress and messages, and an opener shows the finished file.
 */
#include "export/TransfertExcel.h"

#include "model/FormatsNombres.h"
#include "export/SourceExport.h"
#include "export/TextesMesures.h"
#include "export/TexteTXT.h"
#include "mesures/TMesures.h"
#include "model/UniteBaseChaines.h"
#include "platform/Systeme.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// NaN marks a cell with no value.
const double kVide = std::numeric_limits<double>::quiet_NaN();

// Rows per block: about 500 cells, as the clipboard transfer pastes them.
int64_t lignesParBloc(int nbColonnes)
{
    // Example: 4 columns give 500 / 4 + 1 = 126 rows, that is 504 cells.
    return std::max(500 / nbColonnes + 1, 1);
}

// What a sample's text in the general format with 6 digits reads as: the
// number a spreadsheet would have taken from the tab-separated text.
double valeurG6(double x)
{
    return std::isfinite(x) ? valeurLueG6(x) : kVide;
}

int nombreCourbes(const TMesures& m)
{
    return std::max(0, std::min({int(m.nbVoiesMesurees()), int(m.voiesMesurees().size()), int(m.tv2().size())}));
}

TEnteteFeuille enteteMesures(const TSourceClasseur& s, const TPlageExport& plage, const QStringList& nomsPris)
{
    const TMesures& m = *s.mesures;
    const int nv = nombreCourbes(m);
    TEnteteFeuille e;
    e.nom = nomFeuilleValide(QStringLiteral("Mesures du ") + s.sDateAcq0, nomsPris);
    e.ligne1 = phraseMesures(s.nomCentrale, s.locale, s.heureAcq);
    e.ligne2 = phrasePoints(plage.n(), m.t0, m.tFin, nv, s.locale);
    e.noms << QStringLiteral("t");
    for (int i = 0; i < nv; ++i)
        e.noms << QString::fromStdString(sansCrochets(m.voiesMesurees()[std::size_t(i)].sEnteteVM));
    return e;
}

// The progress bar over all the rows the workbook holds, once per block.
class TProgression {
public:
    TProgression(THoteTransfertExcel& hote, int64_t total) : hote_(hote), total_(std::max<int64_t>(total, 1)) {}
    void ligne(int64_t bloc)
    {
        // Progress is reported every bloc rows and at the last row. Example: with bloc 126, it is
        // reported after rows 126, 252 and so on. total_ is at least 1, so the division never
        // meets zero.
        if (++faites_ % bloc == 0 || faites_ == total_)
            hote_.progression(int(std::nearbyint(double(faites_) / double(total_) * 100.0)));
    }

private:
    THoteTransfertExcel& hote_;
    int64_t total_;
    int64_t faites_ = 0;
};

struct TResultat {
    bool ecrit = false;
    QString chemin;
    QString erreur;
};

// Writes the workbook: the kept sheets again (when adding a sheet), then the
// measurements as a new sheet, kept in `nouvelle` as they are written.
bool ecritClasseur(const QString& chemin, const TSourceClasseur& s, std::vector<TFeuilleGardee>& gardees,
                   std::unique_ptr<TFeuilleGardee>& nouvelle, THoteTransfertExcel& hote, QString& erreur)
{
    const TMesures& m = *s.mesures;
    const TPlageExport plage = plageExport(m);
    QStringList nomsPris;
    // The total counts the kept sheets' rows too, so the bar spans the whole rewrite. nomsPris
    // keeps the new sheet's name apart from theirs.
    int64_t total = plage.n();
    for (const TFeuilleGardee& f : gardees) {
        nomsPris << f.entete().nom;
        total += f.nbLignes();
    }
    const TEnteteFeuille entete = enteteMesures(s, plage, nomsPris);
    const int nbColonnes = int(entete.noms.size());
    nouvelle = std::make_unique<TFeuilleGardee>(entete, nbColonnes);
    // A sheet that cannot be kept does not stop the workbook from being written; only later
    // additions are lost.
    bool garde = nouvelle->ouvre();

    TClasseurExcel classeur(chemin);
    TProgression progression(hote, total);
    bool ok = classeur.ouvre();
    // The kept sheets are rewritten in order, and the first failure stops the writing.
    for (TFeuilleGardee& f : gardees) {
        if (!ok)
            break;
        const int64_t bloc = lignesParBloc(f.nbColonnes());
        ok = classeur.ajouteFeuille(f.entete()) && f.relit([&](const double* valeurs) {
            classeur.ligne(valeurs, f.nbColonnes());
            progression.ligne(bloc);
        });
    }
    if (ok && classeur.ajouteFeuille(entete)) {
        const int nv = nbColonnes - 1;
        const int64_t bloc = lignesParBloc(nbColonnes);
        std::vector<double> valeurs(static_cast<std::size_t>(nbColonnes));
        for (int64_t k = plage.k0; k <= plage.k1; ++k) {
            valeurs[0] = tempsExporte(m, k);
            for (int i = 0; i < nv; ++i) {
                const float* u = m.echantillon(i, k);
                valeurs[std::size_t(i) + 1] = u ? valeurG6(*u) : kVide;
            }
            classeur.ligne(valeurs.data(), nbColonnes);
            if (garde)
                nouvelle->ajoute(valeurs.data());
            progression.ligne(bloc);
        }
        ok = classeur.ferme();
    } else {
        ok = false;
    }
    // On failure the workbook's own error text goes back to the caller, and etat is left
    // unchanged.
    if (!ok) {
        erreur = classeur.erreur();
        return false;
    }
    // nouvelle comes back null when the sheet was not fully kept, and transfere then stops further
    // additions.
    garde = garde && nouvelle->termine();
    if (!garde)
        nouvelle.reset();
    return true;
}

// The steps between the common start and the common end.
TResultat transfere(const TSourceClasseur& s, int optionTransfertEXCEL, const QString& dossierDocuments,
                    TEtatTransfertExcel& etat, THoteTransfertExcel& hote)
{
    TResultat r;
    TCibleClasseur cible = TCibleClasseur::nouveauClasseur;
    // Option 1 adds a sheet without asking, and option 3 asks the user. Any other option, or a
    // workbook that can no longer be reused, gives a new workbook.
    if ((optionTransfertEXCEL == 1 || optionTransfertEXCEL == 3) && classeurReutilisable(etat)) {
        if (optionTransfertEXCEL == 1) {
            cible = TCibleClasseur::nouvelleFeuille;
        } else {
            const int choix = hote.choixClasseurOuFeuille();
            // A cancelled choice returns an empty result with no error, so no warning follows.
            if (choix < 0)
                return r;
            cible = choix == 1 ? TCibleClasseur::nouvelleFeuille : TCibleClasseur::nouveauClasseur;
        }
    }
    hote.message(QStringLiteral("Transfert vers Excel en cours..."));
    hote.progression(0);

    const bool ajout = cible == TCibleClasseur::nouvelleFeuille;
    // A new workbook takes the next number: after file 4, it is written as "…-5.xlsx".
    const int numFichier = ajout ? etat.numFichierTE : etat.numFichierTE + 1;
    r.chemin = ajout ? etat.NomfichierTEMPExcelXLSX
                     : QDir(dossierDocuments).filePath(NomfichierTEMPEXCELBaseX + s.sdateAcqX + QStringLiteral("-")
                                                       + QString::number(numFichier) + QStringLiteral(".xlsx"));
    std::vector<TFeuilleGardee> aucune;
    std::unique_ptr<TFeuilleGardee> nouvelle;
    if (!ecritClasseur(r.chemin, s, ajout ? etat.feuilles : aucune, nouvelle, hote, r.erreur))
        return r;
    // etat changes only after a successful write.
    r.ecrit = true;
    etat.numFichierTE = numFichier;
    etat.NomfichierTEMPExcelXLSX = r.chemin;
    if (!ajout)
        etat.feuilles.clear();
    // The workbook stays in the documents folder after the program: the
    // office shows it from this very file, and the user finds it there.
    const std::string date = plateforme::dateHeureFichier(QFile::encodeName(r.chemin).toStdString());
    if (nouvelle) {
        etat.dateClasseur = date;
        etat.feuilles.push_back(std::move(*nouvelle));
    } else {
        // The new sheet could not be kept: this workbook takes no more sheets.
        etat.dateClasseur.clear();
    }
    return r;
}

} // namespace

bool TOuvreurBureau::ouvre(const QString& chemin)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
}

bool classeurReutilisable(const TEtatTransfertExcel& etat)
{
    if (etat.feuilles.empty() || etat.NomfichierTEMPExcelXLSX.isEmpty() || etat.dateClasseur.empty())
        return false;
    const QFileInfo classeur(etat.NomfichierTEMPExcelXLSX);
    const std::string date = plateforme::dateHeureFichier(QFile::encodeName(classeur.absoluteFilePath()).toStdString());
    // A missing file gives an empty date, and the file cannot be reused. The dates are compared
    // after ASCII upper-casing.
    if (date.empty()
        || plateforme::majusculesASCIISysteme(date) != plateforme::majusculesASCIISysteme(etat.dateClasseur))
        return false;
    // Open in LibreOffice, it would not show a sheet added on disk.
    return !QFileInfo::exists(classeur.absolutePath() + QStringLiteral("/.~lock.") + classeur.fileName()
                              + QStringLiteral("#"));
}

bool TransfertExcel(const TSourceClasseur& source, int optionTransfertEXCEL, const QString& dossierDocuments,
                    TEtatTransfertExcel& etat, THoteTransfertExcel& hote, TOuvreurDocuments& ouvreur)
{
    if (intervalleSansValeurs(*source.mesures)) {
        hote.information(QStringLiteral(
            "Il n'y a pas de valeurs dans l'intervalle de temps retenu entre les deux curseurs verts ! \n\r"
            "Le transfert est donc inutile. "));
        return false;
    }
    TResultat r;
    {
        // The window gets its state back whatever happens in between.
        struct TFin {
            THoteTransfertExcel& hote;
            // The destructor also runs when transfere throws, so finTransfert is always paired
            // with debutTransfert.
            ~TFin()
            {
                hote.message(QStringLiteral("Transfert vers EXCEL terminé "));
                hote.finTransfert();
            }
        } fin{hote};
        hote.debutTransfert();
        r = transfere(source, optionTransfertEXCEL, dossierDocuments, etat, hote);
    }
    if (!r.ecrit) {
        // A cancellation has no error text and ends quietly.
        if (!r.erreur.isEmpty())
            hote.avertissement(QStringLiteral("Impossible d'écrire le classeur \"") + r.chemin + QStringLiteral("\" :\n")
                               + r.erreur);
        return false;
    }
    // The workbook is written even when no program opens it, so the result is still true.
    if (!ouvreur.ouvre(r.chemin))
        hote.information(QStringLiteral("Aucun programme n'a pu ouvrir le classeur. Il a été enregistré dans le "
                                        "fichier \"")
                         + r.chemin + QStringLiteral("\"."));
    return true;
}
