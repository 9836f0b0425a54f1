// The registry of a Wine prefix, only through Wine's "reg" tool: the
// prefix's files are Wine's own business, and its server may hold newer
// values than the files.
#include "platform/RegistreUtilisateur.h"

#include "platform/CodePageWindows.h"
#include "platform/PompeMessages.h"
#include "platform/Processus.h"
#include "platform/ProgrammesWindows.h"

#include <chrono>
#include <map>
#include <set>
#include <sys/stat.h>

namespace plateforme {

namespace {

// Where Wine keeps the code pages of the prefix's locale.
const char* const kCleCodePages = "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Nls\\CodePage";

std::string cleDeWine(const std::string& cle)
{
    std::string chemin = cle;
    while (!chemin.empty() && chemin.front() == '\\')
        chemin.erase(chemin.begin());
    return "HKEY_CURRENT_USER\\" + chemin;
}

bool estFichier(const std::string& chemin)
{
    struct stat etat {};
    return ::stat(chemin.c_str(), &etat) == 0 && S_ISREG(etat.st_mode);
}

class TRegistreWine : public TRegistreUtilisateur {
public:
    TRegistreWine(std::function<std::string()> prefixe, int delaiMs)
        : prefixe_(std::move(prefixe)), delaiMs_(delaiMs)
    {
    }

    std::optional<TValeurs> litCle(const std::string& cle) override
    {
        const std::string prefixe = prefixeCourant();
        // Into a pipe Wine's tools write in the OEM code page of the prefix's
        // locale, as Windows' own do, not in the locale of Linux.
        const std::string codePage = codePageOEM(prefixe);
        std::string sortie;
        if (!reg(prefixe, {"reg", "query", cleDeWine(cle)}, sortie))
            return std::nullopt;
        clesTrouvees_.insert(prefixe + "|" + cle);
        return valeursDeRegQuery(depuisCodePageWindows(sortie, codePage));
    }

    bool ecritTexte(const std::string& cle, const std::string& nom, const std::string& valeur) override
    {
        const std::string prefixe = prefixeCourant();
        // "reg add" would create a missing key.
        if (!clesTrouvees_.count(prefixe + "|" + cle))
            return false;
        std::string sortie;
        return reg(prefixe, {"reg", "add", cleDeWine(cle), "/v", nom, "/t", "REG_SZ", "/d", valeur, "/f"}, sortie);
    }

private:
    // The prefix's OEM code page, asked of Wine once per prefix; its digits
    // are the same in every code page. Empty when Wine does not tell.
    std::string codePageOEM(const std::string& prefixe)
    {
        const auto connu = codePagesOEM_.find(prefixe);
        if (connu != codePagesOEM_.end())
            return connu->second;
        std::string sortie;
        const TValeurs valeurs = reg(prefixe, {"reg", "query", kCleCodePages}, sortie) ? valeursDeRegQuery(sortie) : TValeurs {};
        const auto oem = valeurs.find("OEMCP");
        const std::string codePage = oem == valeurs.end() ? std::string() : oem->second;
        codePagesOEM_[prefixe] = codePage;
        return codePage;
    }

    std::string prefixeCourant() const
    {
        const std::string prefixe = prefixe_ ? prefixe_() : std::string();
        return prefixe.empty() ? prefixeWine() : prefixe;
    }

    // Runs Wine's reg tool in `prefixe`; true when it succeeded.
    bool reg(const std::string& prefixe, const std::vector<std::string>& arguments, std::string& sortie)
    {
        // Running Wine on a prefix that does not exist yet would create one.
        if (prefixe.empty() || muets_.count(prefixe) || !estFichier(prefixe + "/system.reg"))
            return false;
        const std::string wine = chercheDansPATH("wine");
        if (wine.empty())
            return false;
        const auto debut = std::chrono::steady_clock::now();
        const std::optional<int> code =
            executeProgramme(wine, arguments, delaiMs_, sortie, {"WINEPREFIX=" + prefixe}, traiteAffichage);
        if (!code && std::chrono::steady_clock::now() - debut >= std::chrono::milliseconds(delaiMs_))
            muets_.insert(prefixe);
        return code && *code == 0;
    }

    std::function<std::string()> prefixe_;
    int delaiMs_;
    std::set<std::string> clesTrouvees_; // prefix|key
    std::set<std::string> muets_;        // prefixes whose tool did not answer in time
    std::map<std::string, std::string> codePagesOEM_; // prefix -> its OEM code page
};

} // namespace

TRegistreUtilisateur::TValeurs valeursDeRegQuery(const std::string& sortie)
{
    static const std::string marge = "    ";
    TRegistreUtilisateur::TValeurs valeurs;
    size_t debut = 0;
    while (debut < sortie.size()) {
        size_t fin = sortie.find('\n', debut);
        if (fin == std::string::npos)
            fin = sortie.size();
        std::string ligne = sortie.substr(debut, fin - debut);
        debut = fin + 1;
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        // Key names start in the first column, values four spaces in:
        // name, type (REG_...) and data, each separated by four spaces. A
        // name may hold spaces, so the type is what splits the line.
        if (ligne.compare(0, marge.size(), marge) != 0)
            continue;
        const size_t type = ligne.find(marge + "REG_", marge.size());
        if (type == std::string::npos)
            continue;
        const std::string nom = ligne.substr(marge.size(), type - marge.size());
        const size_t donnees = ligne.find(marge, type + marge.size());
        valeurs[nom] = donnees == std::string::npos ? std::string() : ligne.substr(donnees + marge.size());
    }
    return valeurs;
}

std::unique_ptr<TRegistreUtilisateur> registreWine(std::function<std::string()> prefixe, int delaiMs)
{
    return std::make_unique<TRegistreWine>(std::move(prefixe), delaiMs);
}

} // namespace plateforme
