// Windows programs on Linux are Wine's: installed under the user's prefix,
// naming Linux files through drive Z:.
#include "platform/ProgrammesWindows.h"

#include "platform/Systeme.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace plateforme {

// Returns WINEPREFIX as it stands when it is absolute; otherwise it builds the path from HOME with
// its trailing slashes dropped, so HOME "/home/u//" gives "/home/u/.wine". It returns empty when
// HOME is missing or relative.
std::string prefixeWine()
{
    const char* prefixe = std::getenv("WINEPREFIX");
    if (prefixe && prefixe[0] == '/')
        return prefixe;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/')
        return {};
    std::string chemin = home;
    while (chemin.size() > 1 && chemin.back() == '/')
        chemin.pop_back();
    return chemin + "/.wine";
}

namespace {

// The folder holding the "drive_c" that `chemin` lies under; empty if none.
std::string prefixeAuDessus(const fs::path& chemin)
{
    // Walks up the parents until only the root is left, so "/p/drive_c/jeux/a.exe" gives "/p" and
    // a path with no "drive_c" folder above it gives empty.
    for (fs::path dossier = chemin.parent_path(); dossier.has_relative_path(); dossier = dossier.parent_path())
        if (dossier.filename() == "drive_c")
            return dossier.parent_path().string();
    return {};
}

} // namespace

// The lexical pass comes first, so a program under a prefix is found even when the file does not
// exist. Only when that pass finds no prefix is the path resolved through its symlinks and tried
// again. Relative paths, and paths under no "drive_c", fall back to the default prefix.
std::string prefixeWineDe(const std::string& programme)
{
    if (!programme.empty() && programme.front() == '/') {
        const fs::path chemin = fs::path(programme).lexically_normal();
        std::string prefixe = prefixeAuDessus(chemin);
        if (prefixe.empty()) {
            std::error_code erreur;
            const fs::path reel = fs::weakly_canonical(chemin, erreur);
            if (!erreur)
                prefixe = prefixeAuDessus(reel);
        }
        if (!prefixe.empty())
            return prefixe;
    }
    return prefixeWine();
}

// Looks only in the default prefix. The result holds at most the two names below, each in the case
// found on disk, and leaves out any that is missing or not a directory.
std::vector<std::string> dossiersProgrammesWindows()
{
    std::vector<std::string> dossiers;
    const std::string prefixe = prefixeWine();
    if (prefixe.empty())
        return dossiers;
    for (const char* nom : {"Program Files", "Program Files (x86)"}) {
        const std::string dossier = fichierSansCasse(prefixe + "/drive_c", nom);
        std::error_code erreur;
        if (!dossier.empty() && fs::is_directory(dossier, erreur))
            dossiers.push_back(dossier);
    }
    return dossiers;
}

// Each component of `relatif` is first tried with its exact name. Only then is the current folder
// scanned for the first entry whose name matches after majusculesASCIISysteme is applied to both
// sides. Any component not found makes the whole result empty.
std::string fichierSansCasse(const std::string& dossier, const std::string& relatif)
{
    std::error_code erreur;
    fs::path chemin = dossier;
    if (!fs::is_directory(chemin, erreur))
        return {};
    for (const fs::path& partie : fs::path(relatif)) {
        // Skips the root component, so an absolute `relatif` is still taken inside `dossier`.
        if (partie.empty() || partie == "/")
            continue;
        // A failing check yields false, which falls through to the scan below.
        if (fs::exists(chemin / partie, erreur)) {
            chemin /= partie;
            continue;
        }
        const std::string cherche = majusculesASCIISysteme(partie.string());
        fs::path trouve;
        fs::directory_iterator it(chemin, fs::directory_options::skip_permission_denied, erreur);
        for (; !erreur && it != fs::directory_iterator(); it.increment(erreur))
            if (majusculesASCIISysteme(it->path().filename().string()) == cherche) {
                trouve = it->path();
                break;
            }
        if (trouve.empty())
            return {};
        chemin = trouve;
    }
    return chemin.string();
}

std::string cheminPourWindows(const std::string& chemin)
{
    std::string windows = "Z:" + chemin;
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    return windows;
}

} // namespace plateforme
