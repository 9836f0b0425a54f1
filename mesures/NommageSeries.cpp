#include "mesures/NommageSeries.h"

#include "model/UniteBaseChaines.h"

#include <algorithm>
#include <cmath>

void TNommageSeries::vide()
{
    sUMesurees_.clear();
    nbUMesurees_.clear();
    nPrem_.clear();
}

void TNommageSeries::rejoint(std::vector<std::string>& noms, int32_t indice, std::size_t j)
{
    if (nbUMesurees_[j] == 1)
        noms[std::size_t(nPrem_[j])] += lettresIndice(0);
    noms[std::size_t(indice)] += lettresIndice(nbUMesurees_[j]);
    ++nbUMesurees_[j];
}

void TNommageSeries::nouvelleBase(const std::string& base, int32_t indice)
{
    sUMesurees_.push_back(base);
    nbUMesurees_.push_back(1);
    nPrem_.push_back(indice);
}

void TNommageSeries::nomme(std::vector<std::string>& noms, int32_t indice)
{
    const std::string base = noms[std::size_t(indice)];
    for (std::size_t j = 0; j < sUMesurees_.size(); ++j) {
        if (base.substr(0, 6) == sUMesurees_[j].substr(0, 6)) {
            rejoint(noms, indice, j);
            return;
        }
    }
    nouvelleBase(base, indice);
}

void TNommageSeries::renomme(std::vector<std::string>& noms)
{
    vide();
    for (std::size_t i = 0; i < noms.size(); ++i) {
        const std::string nom = noms[i];
        std::size_t j = 0;
        while (j < sUMesurees_.size() && nom != sUMesurees_[j].substr(0, 5))
            ++j;
        if (j < sUMesurees_.size())
            rejoint(noms, int32_t(i), j);
        else
            nouvelleBase(nom, int32_t(i));
    }
}

namespace {

// The series' rank of letters "a" .. "z", "aa" ... (bijective base 26), -1
// for anything else or a rank beyond any count of runs.
int32_t rangDesLettres(const std::string& lettres)
{
    if (lettres.empty() || lettres.size() > 4)
        return -1;
    int64_t v = 0;
    for (const char c : lettres) {
        if (c < 'a' || c > 'z')
            return -1;
        v = v * 26 + (c - 'a' + 1);
    }
    return int32_t(v - 1);
}

} // namespace

void TNommageSeries::reprend(const std::vector<std::string>& noms)
{
    vide();
    // Per base: its members and the letters after the last one's.
    std::vector<int32_t> membres;
    std::vector<int32_t> suivante;
    for (std::size_t i = 0; i < noms.size(); ++i) {
        const std::string& nom = noms[i];
        // Our names end with "]": what follows is the series' letters.
        const std::size_t fin = nom.find_last_not_of("abcdefghijklmnopqrstuvwxyz");
        std::string base = nom;
        int32_t rang = -1;
        if (fin != std::string::npos && fin + 1 < nom.size()) {
            rang = rangDesLettres(nom.substr(fin + 1));
            if (rang >= 0)
                base = nom.substr(0, fin + 1);
        }
        // Compared as nomme() compares a new run's names with the bases.
        std::size_t j = 0;
        while (j < sUMesurees_.size() && base.substr(0, 6) != sUMesurees_[j].substr(0, 6))
            ++j;
        if (j == sUMesurees_.size()) {
            nouvelleBase(base, int32_t(i));
            membres.push_back(0);
            suivante.push_back(0);
        }
        ++membres[j];
        // A lettered one is never lettered again: the next takes at least "b".
        suivante[j] = std::max(suivante[j], rang >= 0 ? std::max(rang + 1, 2) : 0);
    }
    for (std::size_t j = 0; j < sUMesurees_.size(); ++j)
        nbUMesurees_[j] = std::max({membres[j], suivante[j], membres[j] > 1 ? 2 : 1});
}

TUniteCourbe uniteDeCourbe(float max, float min)
{
    // A signal that stays negative is as large as its most negative value.
    const float m = std::max(std::fabs(max), std::fabs(min));
    if (m < 0.001f)
        return { 1000000.0f, "µV" };
    if (m >= 1.0f)
        return { 1.0f, "V" };
    return { 1000.0f, "mV" };
}
