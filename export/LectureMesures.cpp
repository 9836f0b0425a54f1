/*
 * Turns the bytes of a saved measurement file into curves, names, calibres and a time base, or
 * into a French reason for refusing it. litMesures picks a reader by the file's first bytes. Both
 * readers check the size, convert from Windows-1252, split the text into lines and then into
 * words. They parse each data row with ligneDeDonnees, which fills the curves and a shared list of
 * times, and baseDesTemps turns those times into the time base. Any failure returns through refus,
 * so a result is either valid or carries only its reason; retrouveCalibres can then match the read
 * calibres against the unit's.
 */
#include "export/LectureMesures.h"

#include "platform/CodePageWindows.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr std::string_view kEnteteRegressi = "EVARISTE REGRESSI WINDOWS 1.0";
constexpr std::string_view kEnteteTexte = "Galvora";
// More curves than any unit acquires with the kept ones: not ours.
constexpr std::size_t kMaxCourbes = 500;

const char* const kPasDesMesures = "Ce fichier n'est pas un fichier de mesures enregistré par Galvora.";
const char* const kIncomplet = "Ce fichier de mesures est incomplet ou endommagé : ";

// Only the reason is set; valide stays false and every list stays empty.
TMesuresLues refus(const std::string& raison)
{
    TMesuresLues l;
    l.erreur = raison;
    return l;
}

// The lines of a text, CR LF or LF.
std::vector<std::string_view> lignes(std::string_view texte)
{
    std::vector<std::string_view> l;
    std::size_t debut = 0;
    // A final LF adds no empty line, since the loop stops once debut reaches the end; two LFs in a
    // row do give an empty line, e.g. "a\r\n\nb" gives "a", "", "b".
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos)
            fin = texte.size();
        std::string_view ligne = texte.substr(debut, fin - debut);
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.remove_suffix(1);
        l.push_back(ligne);
        debut = fin + 1;
    }
    return l;
}

std::vector<std::string_view> mots(std::string_view ligne)
{
    std::vector<std::string_view> m;
    std::size_t i = 0;
    // Runs of spaces and tabs count as one separator and no empty word is kept: " 1\t 2 " gives
    // "1" and "2".
    while (i < ligne.size()) {
        while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t'))
            ++i;
        const std::size_t debut = i;
        while (i < ligne.size() && ligne[i] != ' ' && ligne[i] != '\t')
            ++i;
        if (i > debut)
            m.push_back(ligne.substr(debut, i - debut));
    }
    return m;
}

// A number written with ".", whatever the program's locale.
bool nombre(std::string_view texte, double& valeur)
{
    // from_chars takes no leading '+', so it is removed first.
    if (!texte.empty() && texte.front() == '+')
        texte.remove_prefix(1);
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    // The whole text must be used, and "inf" or "nan", which from_chars accepts, are refused by
    // the finiteness test.
    return erreur == std::errc() && fin == texte.data() + texte.size() && std::isfinite(valeur);
}

bool entier(std::string_view texte, int64_t& valeur)
{
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    return erreur == std::errc() && fin == texte.data() + texte.size();
}

// "Mesures réalisées avec l'interface X le D à H": the unit, date and time.
void litCommentaire(std::string_view ligne, TMesuresLues& l)
{
    constexpr std::string_view debut = "Mesures réalisées avec l'interface ";
    if (!ligne.empty() && ligne.front() == '\'')
        ligne.remove_prefix(1);
    // The leading apostrophe is optional; a line that does not begin with the phrase leaves the
    // unit, date and time empty.
    if (ligne.substr(0, debut.size()) != debut)
        return;
    ligne.remove_prefix(debut.size());
    // The last " le " is taken, so a unit name that itself contains " le " stays whole.
    const std::size_t le = ligne.rfind(" le ");
    if (le == std::string_view::npos)
        return;
    l.nomCentrale = std::string(ligne.substr(0, le));
    const std::string_view reste = ligne.substr(le + 4);
    const std::size_t a = reste.find(" à ");
    // Without " à ", the whole rest becomes the date and the time stays empty.
    l.date = std::string(reste.substr(0, a));
    if (a != std::string_view::npos)
        l.heure = std::string(reste.substr(a + std::string_view(" à ").size()));
}

// The time base from the times of the points: evenly spaced from the first.
bool baseDesTemps(const std::vector<double>& temps, TBaseDeTemps& base, std::string& erreur)
{
    const std::size_t n = temps.size();
    if (n == 0) {
        erreur = std::string(kIncomplet) + "il ne contient aucune mesure.";
        return false;
    }
    // Only the first and last times are used; the ones between are not checked. Times 0, 0.5 and
    // 1.0 give dt = 1.0 / 2 = 0.5 and a duration of 0.5 × 2 = 1.0.
    const double dt = n > 1 ? (temps.back() - temps.front()) / double(n - 1) : 0;
    // A single point gives dt 0 and is accepted; with two or more, equal or decreasing ends are
    // refused.
    if (n > 1 && !(dt > 0)) {
        erreur = std::string(kIncomplet) + "les instants des mesures ne sont pas croissants.";
        return false;
    }
    base.dt = dt;
    base.nbPts = int64_t(n);
    base.nbPtsAff = int64_t(n);
    base.duree = dt * double(n - 1);
    return true;
}

// One data line: the time, then the samples of each curve (`nbCourbes`),
// the missing last cells of a shorter curve left out.
bool ligneDeDonnees(std::string_view ligne, std::size_t nbCourbes, std::vector<double>& temps,
                    std::vector<std::vector<float>>& courbes)
{
    const std::vector<std::string_view> m = mots(ligne);
    // A row may hold fewer cells than there are curves, but never more.
    if (m.empty() || m.size() > nbCourbes + 1)
        return false;
    double t = 0;
    if (!nombre(m[0], t))
        return false;
    for (std::size_t c = 1; c < m.size(); ++c) {
        double u = 0;
        // The bound keeps the conversion to float within its range.
        if (!nombre(m[c], u) || std::fabs(u) > 1e30)
            return false;
        // A cell of a curve missing above this one: not a table of ours.
        if (courbes[c - 1].size() != temps.size())
            return false;
        // Earlier curves of a row that fails have already been extended; the callers then throw
        // the whole result away.
        courbes[c - 1].push_back(float(u));
    }
    temps.push_back(t);
    return true;
}

// REGRESSI takes no brackets: a name saved "u0_Ma" was "u[0_M]a" here (an
// input's name between brackets, then the series' letters).
std::string nomGalvora(const std::string& nom)
{
    // "u" followed only by lowercase letters, or any name with brackets or braces, is left as it
    // is.
    if (nom.size() < 2 || nom[0] != 'u' || nom.find_first_of("[]{}") != std::string::npos)
        return nom;
    const std::size_t fin = nom.find_last_not_of("abcdefghijklmnopqrstuvwxyz");
    if (fin == std::string::npos || fin < 1)
        return nom;
    // For "u0_Ma", fin is 3 (the 'M'), so substr(1, 3) is "0_M" and the result is "u[0_M]a".
    return "u[" + nom.substr(1, fin) + "]" + nom.substr(fin + 1);
}

TVoieMesuree voieNommee(std::string nom)
{
    TVoieMesuree vm;
    vm.sEnteteVM = std::move(nom);
    vm.sUniteVM = "V";
    return vm;
}

// "£3 NOM VAR" or "&5 VALEUR VAR": the count and the name of a section.
bool section(std::string_view ligne, int64_t& compte, std::string_view& nom)
{
    std::size_t debut = 0;
    // The literal is two bytes, so this compares the first two bytes of the converted line.
    if (ligne.substr(0, 2) == "£")
        debut = 2; // UTF-8 pound sign
    else if (!ligne.empty() && ligne[0] == '&')
        debut = 1;
    else
        return false;
    const std::size_t espace = ligne.find(' ', debut);
    // The count must be a whole non-negative integer ending at the first space; the rest of the
    // line is the section's name.
    if (espace == std::string_view::npos || !entier(ligne.substr(debut, espace - debut), compte) || compte < 0)
        return false;
    nom = ligne.substr(espace + 1);
    return true;
}

} // namespace

TMesuresLues litRegressi(std::string_view octets)
{
    if (octets.size() > kTailleMaxFichierMesures)
        return refus("Ce fichier est trop grand pour des mesures de Galvora.");
    const std::string texte = plateforme::depuisCodePageWindows(std::string(octets), "1252");
    const std::vector<std::string_view> l = lignes(texte);
    // The first line must equal the header exactly, after CR removal.
    if (l.empty() || l[0] != kEnteteRegressi)
        return refus(kPasDesMesures);
    TMesuresLues r;
    std::vector<std::string> noms;
    std::vector<std::string> signif;
    std::vector<int64_t> couleurs;
    std::vector<double> incertitudes;
    std::vector<double> temps;
    bool valeurs = false;
    std::size_t i = 1;
    while (i < l.size()) {
        int64_t compte = 0;
        std::string_view nom;
        if (!section(l[i], compte, nom)) {
            ++i;
            continue; // a comment line of a section already read
        }
        ++i;
        // Every section's lines must exist before any of them is read, so the k loops below never
        // index past the end.
        if (uint64_t(compte) > l.size() - i)
            return refus(std::string(kIncomplet) + "une section annonce plus de lignes qu'il n'en reste.");
        const std::size_t n = std::size_t(compte);
        // Entry 0 of the names is the time; the curves are the entries after it, which is why the
        // values section must come after the names.
        if (nom == "NOM VAR") {
            for (std::size_t k = 0; k < n; ++k)
                noms.emplace_back(l[i + k]);
        } else if (nom == "SIGNIF VAR") {
            for (std::size_t k = 0; k < n; ++k)
                signif.emplace_back(l[i + k]);
        } else if (nom == "INCERTITUDE") {
            for (std::size_t k = 0; k < n; ++k) {
                double u = 0;
                // A missing, non-positive or huge uncertainty is kept as 0, so the curve's calibre
                // reads as unknown.
                incertitudes.push_back(nombre(l[i + k], u) && u > 0 && u < 1e6 ? u : 0);
            }
        } else if (nom == "COULEUR") {
            for (std::size_t k = 0; k < n; ++k) {
                int64_t c = 0;
                couleurs.push_back(entier(l[i + k], c) ? c : 0);
            }
        } else if (nom == "MEMO GRANDEURS") {
            if (n > 0)
                litCommentaire(l[i], r);
        } else if (nom == "VALEUR VAR" && !valeurs) {
            // The first page's values: the measurements.
            valeurs = true;
            if (noms.size() < 2 || noms.size() - 1 > kMaxCourbes)
                return refus(kPasDesMesures);
            r.courbes.assign(noms.size() - 1, {});
            for (std::size_t k = 0; k < n; ++k)
                if (!ligneDeDonnees(l[i + k], r.courbes.size(), temps, r.courbes))
                    return refus(std::string(kIncomplet) + "la ligne de mesures " + std::to_string(k + 1) +
                                 " est illisible.");
        }
        // Skips the section's own lines, whatever its name, known or not.
        i += n;
    }
    if (!valeurs)
        return refus(std::string(kIncomplet) + "il ne contient aucune mesure.");
    if (!baseDesTemps(temps, r.base, r.erreur))
        return r;
    for (std::size_t c = 0; c < r.courbes.size(); ++c) {
        TVoieMesuree vm = voieNommee(nomGalvora(noms[c + 1]));
        // One step of the 12-bit converter: 2 × calibre / 4096.
        r.calibres.push_back(c + 1 < incertitudes.size() ? incertitudes[c + 1] * 2048.0 : 0.0);
        if (c < couleurs.size())
            vm.clVM = TColor(couleurs[c]);
        if (c + 1 < signif.size()) {
            // "Tension entre l'entrée EA0 et la masse" or
            // "Tension diff. entre les entrées EA0 et EA4".
            const std::string& s = signif[c + 1];
            constexpr std::string_view simple = "Tension entre l'entrée ";
            constexpr std::string_view diff = "Tension diff. entre les entrées ";
            // rfind from position 0 only tests for a prefix.
            const bool estDiff = s.rfind(diff, 0) == 0;
            if (estDiff || s.rfind(simple, 0) == 0) {
                const std::string reste = s.substr(estDiff ? diff.size() : simple.size());
                const std::size_t et = reste.find(" et ");
                vm.ModeDiffVM = estDiff;
                // "EA0 et la masse" keeps "EA0"; with no " et ", the whole rest is kept.
                vm.capCommRegvoie1VM = reste.substr(0, et);
                if (estDiff && et != std::string::npos)
                    vm.capCommRegvoie2VM = reste.substr(et + 4);
            }
        }
        r.voies.push_back(std::move(vm));
    }
    r.valide = true;
    return r;
}

TMesuresLues litTexte(std::string_view octets)
{
    if (octets.size() > kTailleMaxFichierMesures)
        return refus("Ce fichier est trop grand pour des mesures de Galvora.");
    const std::string texte = plateforme::depuisCodePageWindows(std::string(octets), "1252");
    const std::vector<std::string_view> l = lignes(texte);
    if (l.size() < 5 || l[0].substr(0, kEnteteTexte.size()) != kEnteteTexte)
        return refus(kPasDesMesures);
    TMesuresLues r;
    litCommentaire(l[2], r);
    // "t(s)", then each curve's name followed by "(V)".
    const std::vector<std::string_view> entetes = mots(l[4]);
    if (entetes.size() < 2 || entetes[0] != "t(s)" || entetes.size() - 1 > kMaxCourbes)
        return refus(kPasDesMesures);
    for (std::size_t c = 1; c < entetes.size(); ++c) {
        std::string_view nom = entetes[c];
        // Every heading after the time must end with "(V)"; the rest becomes the curve's name as
        // it stands.
        if (nom.size() < 3 || nom.substr(nom.size() - 3) != "(V)")
            return refus(kPasDesMesures);
        nom.remove_suffix(3);
        r.voies.push_back(voieNommee(std::string(nom)));
    }
    r.courbes.assign(r.voies.size(), {});
    std::vector<double> temps;
    for (std::size_t k = 6; k < l.size(); ++k) {
        if (l[k].empty())
            continue;
        if (!ligneDeDonnees(l[k], r.courbes.size(), temps, r.courbes))
            return refus(std::string(kIncomplet) + "la ligne de mesures " + std::to_string(k - 5) + " est illisible.");
    }
    if (!baseDesTemps(temps, r.base, r.erreur))
        return r;
    r.valide = true;
    return r;
}

TMesuresLues litMesures(std::string_view octets)
{
    // The headers are plain ASCII, so the raw bytes can be tested before any conversion.
    if (octets.substr(0, kEnteteRegressi.size()) == kEnteteRegressi)
        return litRegressi(octets);
    if (octets.substr(0, kEnteteTexte.size()) == kEnteteTexte)
        return litTexte(octets);
    return refus(kPasDesMesures);
}

void retrouveCalibres(TMesuresLues& lu, const std::vector<float>& calibres, int nombre)
{
    // A negative count reads no calibre at all.
    const std::size_t n = std::min(calibres.size(), std::size_t(std::max(nombre, 0)));
    for (std::size_t c = 0; c < lu.voies.size() && c < lu.calibres.size(); ++c)
        for (std::size_t k = 0; k < n; ++k)
            // Written with three figures: within 2 %.
            if (calibres[k] > 0 && std::fabs(lu.calibres[c] - calibres[k]) <= 0.02 * calibres[k])
                lu.voies[c].calVM = int32_t(k);
}
