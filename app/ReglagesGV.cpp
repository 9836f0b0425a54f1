/*
 * Reads and writes the program's kept preferences through QSettings, and deletes the temporary
 * files that transfers left behind. litReglages checks every stored value for its type and range
 * with entier, reel, booleen and couleur, and puts a default in place of any value that fails.
 * ecritReglages writes the same keys back and reports a failed sync. The temporary-file list holds
 * "path||date" entries: entreeFichierTemporaire makes one, supprimeFichiersTemporaires uses them
 * to decide which files to delete, and ecritFichierTemporairesGV saves the entries that remain.
 */
#include "app/ReglagesGV.h"

#include "export/EcritureSure.h"
#include "model/UniteBaseCouleurs.h"
#include "platform/Systeme.h"

#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace gv {

const char* const nomsTypesCentrales[5] = {"SYSAM SP5", "SYSAM V6", "SYSAM CAMPUS", "SIMULATION SP5", "AUDIO"};

namespace {

const char* const cleInterface = "Interface utilisée";
const char* const cleUtilisations = "Nombre d'utilisations";
const char* const cleDuree = "Durée totale";
const char* const clePoints = "Nombre de points";
const char* const cleVersionRegressi = "Version de Regressi";
const char* const cleCheminRegressi = "Chemin de REGRESSI non défaut";
const char* const cleOptionRegressi = "Option transfert vers Regressi";
const char* const cleOptionExcel = "Option transfert vers Excel";
const char* const cleOptionOOo = "Option transfert vers OOo";
const char* const cleCouleursRegressi = "Couleurs GV dans Regressi";
const char* const cleSeuilPretrig = "Seuil Pretrig";
const char* const cleFenetreSpectre = "Fenêtre du spectre";
const char* const cleEchelleSpectre = "Amplitude du spectre";

// The key of input `voie`, from "voie 0" to "voie 7".
QString cleCouleur(int voie)
{
    return QStringLiteral("voie %1").arg(voie);
}

QString cle(const char* texte)
{
    return QString::fromUtf8(texte);
}

// True when the store holds any key or its file exists. litReglages uses this to tell a first run
// from a later one.
bool cleExiste(QSettings& stockage)
{
    return !stockage.allKeys().isEmpty() || QFileInfo::exists(stockage.fileName());
}

// Each value is read with its type and its range: a value that is not one
// (a damaged or hand-edited file) takes the value's default, so that nothing
// unusable reaches the unit or is written back at exit.

std::optional<qint64> entier(const QVariant& valeur, qint64 minimum, qint64 maximum)
{
    // A value stored as a boolean is never read as a number.
    if (!valeur.isValid() || valeur.typeId() == QMetaType::Bool)
        return std::nullopt;
    bool lu = false;
    // The value is parsed from its text, so a native number and a number stored as text read the
    // same way. Surrounding spaces are allowed, but " 12 " gives 12 while "1.5" or "abc" gives no
    // value.
    const qint64 v = valeur.toString().trimmed().toLongLong(&lu);
    if (!lu || v < minimum || v > maximum)
        return std::nullopt;
    return v;
}

std::optional<double> reel(const QVariant& valeur, double minimum, double maximum)
{
    if (!valeur.isValid() || valeur.typeId() == QMetaType::Bool)
        return std::nullopt;
    bool lu = false;
    const double v = valeur.toString().trimmed().toDouble(&lu);
    // The isfinite test is needed because NaN fails both range comparisons and would otherwise
    // pass.
    if (!lu || !std::isfinite(v) || v < minimum || v > maximum)
        return std::nullopt;
    return v;
}

std::optional<bool> booleen(const QVariant& valeur)
{
    if (!valeur.isValid())
        return std::nullopt;
    // Case is ignored: "TRUE" or "1" gives true, "False" or "0" gives false, and anything else,
    // such as "yes", gives the default.
    const QString texte = valeur.toString().trimmed().toLower();
    if (texte == QLatin1String("true") || texte == QLatin1String("1"))
        return true;
    if (texte == QLatin1String("false") || texte == QLatin1String("0"))
        return false;
    return std::nullopt;
}

int optionTransfert(QSettings& stockage, const char* nom)
{
    const std::optional<qint64> v = entier(stockage.value(cle(nom)), 0, 3);
    // Only 0, 1 and 3 are kept. A stored 2, or any value outside 0..3, reads as 0.
    return v && *v != 2 ? int(*v) : 0;
}

// A colour: 24 bits, alone or with the high byte the default colours carry.
std::optional<TCouleurGV> couleur(const QVariant& valeur)
{
    const std::optional<qint64> v = entier(valeur, 0, 0xFFFFFFFF);
    // The high byte must be 0 or 0x02. For example 0x02123456 and 0x00123456 are accepted, but
    // 0x01123456 takes the default.
    if (!v || ((*v >> 24) != 0 && (*v >> 24) != 0x02))
        return std::nullopt;
    return static_cast<TCouleurGV>(*v);
}

} // namespace

TCouleursVoies couleursDefaut()
{
    return {0x02000090u, 0x02854200u, static_cast<TCouleurGV>(assombrirCouleur(0x0228AB34, 30)), 0x028F8F8Fu,
            0x020000D0u, 0x02EF7E00u, static_cast<TCouleurGV>(assombrirCouleur(0x0287FFBB, 30)), 0x02363636u};
}

QSettings* ouvreReglagesGV()
{
    // The caller owns the returned object and must delete it.
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Galvora"));
}

void litReglages(QSettings& stockage, TReglagesGV& reglages)
{
    // Both colour sets start from the defaults, so an input whose stored colour is unreadable
    // keeps its default.
    reglages.clsV0 = couleursDefaut();
    reglages.clsVX = reglages.clsV0;
    const bool existe = cleExiste(stockage);

    const QString interface = stockage.value(cle(cleInterface)).toString();
    reglages.typeDERNCentraleUtilisee = 0;
    // The stored name must match a type name exactly. A missing or unknown name leaves type 0.
    for (int type = 1; type <= 5; ++type)
        if (interface == QString::fromUtf8(nomsTypesCentrales[type - 1]))
            reglages.typeDERNCentraleUtilisee = type;

    reglages.nbUtilisations = int(entier(stockage.value(cle(cleUtilisations)), 0, kNbUtilisationsMax).value_or(0));
    reglages.DureeTotaleDFT =
        reel(stockage.value(cle(cleDuree)), kDureeDefautMin, kDureeDefautMax).value_or(kDureeDefaut);
    reglages.NbPtsDFT = entier(stockage.value(cle(clePoints)), kNbPtsDefautMin, kNbPtsDefautMax).value_or(kNbPtsDefaut);
    reglages.versionRegressiDefaut = booleen(stockage.value(cle(cleVersionRegressi))).value_or(true);
    reglages.cheminREGRESSINonDefautX.clear();
    // A custom path is kept only when the default version is not chosen and the path names an
    // existing regular file. Otherwise the path stays empty.
    if (!reglages.versionRegressiDefaut) {
        const std::string chemin = stockage.value(cle(cleCheminRegressi)).toString().toStdString();
        if (QFileInfo(QString::fromStdString(chemin)).isFile())
            reglages.cheminREGRESSINonDefautX = chemin;
    }
    reglages.optionTransfertREGRESSI = optionTransfert(stockage, cleOptionRegressi);
    reglages.optionTransfertEXCEL = optionTransfert(stockage, cleOptionExcel);
    reglages.optionTransfertOOo = optionTransfert(stockage, cleOptionOOo);
    // With no store at all (first run) the default is 1; otherwise it is 0.
    reglages.OptionCouleursRegressi = int(entier(stockage.value(cle(cleCouleursRegressi)), 0, 1).value_or(existe ? 0 : 1));
    reglages.tMaxPretrigDispo =
        reel(stockage.value(cle(cleSeuilPretrig)), kSeuilPretrigMin, kSeuilPretrigMax).value_or(kSeuilPretrigDefaut);
    reglages.fenetreSpectre = int(entier(stockage.value(cle(cleFenetreSpectre)), 0, 2).value_or(0));
    reglages.echelleSpectre = int(entier(stockage.value(cle(cleEchelleSpectre)), 0, 1).value_or(0));
    for (int voie = 0; voie < 8; ++voie)
        reglages.clsVX[voie] = couleur(stockage.value(cleCouleur(voie))).value_or(reglages.clsV0[voie]);
}

void compteDemarrage(TReglagesGV& reglages)
{
    // The counter stops at its largest value rather than going negative.
    if (reglages.nbUtilisations < kNbUtilisationsMax)
        ++reglages.nbUtilisations;
}

bool ecritReglages(QSettings& stockage, const TReglagesGV& reglages, QString* erreur)
{
    stockage.setValue(cle(cleUtilisations), reglages.nbUtilisations);
    stockage.setValue(cle(cleDuree), reglages.DureeTotaleDFT);
    // The point count is passed as qint64 so that its full 64-bit value is written.
    stockage.setValue(cle(clePoints), static_cast<qint64>(reglages.NbPtsDFT));
    stockage.setValue(cle(cleVersionRegressi), reglages.versionRegressiDefaut);
    stockage.setValue(cle(cleCheminRegressi), QString::fromStdString(reglages.cheminREGRESSINonDefautX));
    stockage.setValue(cle(cleOptionRegressi), reglages.optionTransfertREGRESSI);
    stockage.setValue(cle(cleOptionExcel), reglages.optionTransfertEXCEL);
    stockage.setValue(cle(cleOptionOOo), reglages.optionTransfertOOo);
    stockage.setValue(cle(cleCouleursRegressi), reglages.OptionCouleursRegressi);
    // QVariant cannot hold a long double, so the value is narrowed to double before it is written.
    stockage.setValue(cle(cleSeuilPretrig), static_cast<double>(reglages.tMaxPretrigDispo));
    stockage.setValue(cle(cleFenetreSpectre), reglages.fenetreSpectre);
    stockage.setValue(cle(cleEchelleSpectre), reglages.echelleSpectre);
    // The current colours are written only when the user asked to keep them; otherwise the
    // defaults go back into the store.
    const TCouleursVoies& couleurs = reglages.enregistrerCouleurs ? reglages.clsVX : reglages.clsV0;
    for (int voie = 0; voie < 8; ++voie)
        stockage.setValue(cleCouleur(voie), static_cast<qint64>(couleurs[voie]));
    // The settings file is replaced only once written whole; a full disk
    // leaves the previous one and is said.
    stockage.sync();
    if (stockage.status() == QSettings::NoError)
        return true;
    if (erreur != nullptr)
        *erreur = stockage.status() == QSettings::AccessError ? QStringLiteral("écriture impossible")
                                                               : QStringLiteral("format incorrect");
    return false;
}

std::string entreeFichierTemporaire(const std::string& chemin)
{
    // The "||" separator is the one supprimeFichiersTemporaires splits on.
    return chemin + "||" + plateforme::dateHeureFichier(chemin);
}

namespace {

// LibreOffice shows a document from the file itself and marks it with a lock
// file beside it (".~lock." + name + "#") while it is open.
bool ouvertDansLaSuiteBureautique(const std::string& chemin)
{
    const std::size_t barre = chemin.find_last_of('/');
    const std::size_t debutNom = barre == std::string::npos ? 0 : barre + 1;
    // For example "/home/u/a.ods" gives the lock path "/home/u/.~lock.a.ods#".
    const std::string verrou = chemin.substr(0, debutNom) + ".~lock." + chemin.substr(debutNom) + "#";
    std::error_code erreur;
    // With the error_code overload, a filesystem error returns false instead of throwing.
    return std::filesystem::exists(verrou, erreur);
}

} // namespace

std::vector<std::string> supprimeFichiersTemporaires(const std::vector<std::string>& aSupprimer)
{
    std::vector<std::string> aMemoriser;
    for (const std::string& entree : aSupprimer) {
        const size_t separateur = entree.find("||");
        // An entry without a separator is dropped, and it is not returned.
        if (separateur == std::string::npos)
            continue;
        const std::string chemin = entree.substr(0, separateur);
        const std::string date = entree.substr(separateur + 2);
        const std::string dateActuelle = plateforme::dateHeureFichier(chemin);
        // A file that is gone, or whose date cannot be read, is forgotten.
        if (dateActuelle.empty())
            continue;
        // The two dates are compared after ASCII upper-casing, so a difference of case alone does
        // not count as a change.
        if (plateforme::majusculesASCIISysteme(dateActuelle) != plateforme::majusculesASCIISysteme(date))
            continue;
        if (ouvertDansLaSuiteBureautique(chemin))
            continue;
        // Only a failed deletion is returned, so the file can be tried again later.
        if (std::remove(chemin.c_str()) != 0)
            aMemoriser.push_back(entree);
    }
    return aMemoriser;
}

bool ecritFichierTemporairesGV(const std::string& fichierTemporairesGV, const std::vector<std::string>& aMemoriser,
                               QString* erreur)
{
    if (aMemoriser.empty()) {
        // With nothing left to remember, the list file is removed and the call returns true.
        std::remove(fichierTemporairesGV.c_str());
        return true;
    }
    QByteArray octets;
    for (const std::string& entree : aMemoriser)
        octets += QByteArray::fromStdString(entree) + "\r\n";
    return ecritOctetsSur(QString::fromStdString(fichierTemporairesGV), octets, erreur);
}

QString messageEcritureImpossible(const QString& chemin, const QString& erreur)
{
    return QStringLiteral("Impossible d'enregistrer le fichier \"") + chemin + QStringLiteral("\" :\n") + erreur;
}

} // namespace gv
