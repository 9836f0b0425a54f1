#include "display/LargeurColonneTemps.h"

#include "display/ModeleTableau.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Rows read at each place where the widest times are found.
constexpr int64_t rangsLus = 1000;

// The form of a time: its digits all made 0. The digits of the grid's font
// are all as wide, so one text of each form is measured.
QString forme(QString t)
{
    for (QChar& ch : t)
        if (ch.isDigit())
            ch = QLatin1Char('0');
    return t;
}

} // namespace

int largeurColonneTemps(const TModeleTableau& modele, const QFontMetrics& fm)
{
    const TContenuTableau& c = modele.contenu();
    int largeur = fm.horizontalAdvance(QStringLiteral("9,99999"));
    if (c.N <= 0)
        return largeur;
    // The times k × dt - t0 grow with k, five significant digits each: the
    // longest texts are the largest in size, at both ends, and the smallest,
    // around "t = 0", where the leading zeros and the exponents are; a time
    // farther from 0 than those read there has fewer of them. So the rows
    // there are enough for a record of any length.
    int64_t zero = 0;
    if (c.dtAX > 0)
        zero = std::clamp<int64_t>(std::llround(c.t0 / c.dtAX), 0, c.N - 1);
    const std::pair<int64_t, int64_t> plages[] = {
        {0, rangsLus},
        {c.N - rangsLus, c.N},
        {zero - rangsLus, zero + rangsLus},
    };
    QSet<QString> formes;
    int64_t dejaLu = -1; // the ranges overlap: each row once
    std::vector<std::pair<int64_t, int64_t>> ordonnees(std::begin(plages), std::end(plages));
    std::sort(ordonnees.begin(), ordonnees.end());
    for (const auto& [debut, fin] : ordonnees) {
        for (int64_t k = std::max({debut, dejaLu + 1, int64_t(0)}); k < std::min(fin, c.N); ++k) {
            const QString t = modele.texteCellule(1, k);
            const QString f = forme(t);
            dejaLu = k;
            if (!formes.contains(f)) {
                formes.insert(f);
                largeur = std::max(largeur, fm.horizontalAdvance(t));
            }
        }
    }
    return largeur;
}
