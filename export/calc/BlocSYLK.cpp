/*
 * Builds what the Calc sheet is filled from: the texts of the four header rows and the numbers its
 * value cells hold. The header uses the source's locale for the date, the time and the decimal
 * separator. nombreCourbesCalc bounds the number of curve columns that textesEnTete names and that
 * the value rows hold. tailleBlocCalc sets how many points go into each write of values.
 */
#include "export/calc/BlocSYLK.h"

#include "model/FormatsNombres.h"
#include "model/UniteBaseChaines.h"

#include <algorithm>
#include <cmath>

namespace {

// The user's long time format without its time-zone part.
QString formatHeureLongue(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Every 't' is removed, which may leave a space at an end; trimmed drops it.
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

std::string phraseAcquisition(const TSourceCalc& s)
{
    const QString date = s.locale.toString(s.heureAcq.date(), QLocale::ShortFormat);
    const QString heure = s.locale.toString(s.heureAcq.time(), formatHeureLongue(s.locale));
    return "Mesures réalisées avec l'interface " + s.nomCentrale + " le " + date.toStdString() + " à "
        + heure.toStdString();
}

// The exported duration: with an SI prefix outside 0.1 s .. 1000 s, else in G6.
std::string dureeExportee(const TSourceCalc& s)
{
    const double duree = s.mesures->tFin - s.mesures->t0;
    // Example: a duration of 2000 s, or 0.05 s, takes the SI-prefix form with no space before "s";
    // 12.5 s takes the G6 form with a space.
    if (duree > 1000 || duree < 0.0999999)
        return formatValeur(4, styleIngenieur, duree) + "s";
    const QString point = s.locale.decimalPoint();
    // QChar::toLatin1 gives 0 for a character outside Latin-1, so both an empty decimal point and
    // such a character fall back to '.'.
    const char separateur = point.isEmpty() ? '.' : point.at(0).toLatin1();
    return texteG6(duree, separateur ? separateur : '.') + " s";
}

} // namespace

int nombreCourbesCalc(const TMesures& mesures)
{
    // The count is the smallest of nbVoiesMesurees, the size of tv2 and the number of measured
    // channels, held within 0..500.
    const int disponibles = std::min<int>(mesures.nbVoiesMesurees(), int(mesures.tv2().size()));
    return std::clamp(std::min(disponibles, int(mesures.voiesMesurees().size())), 0, kNbCourbesCalcMax);
}

int64_t tailleBlocCalc(int nbVoiesMesurees)
{
    // Example: 3 curves give 500 / 4 + 1 = 126 points, or 504 cells with the time column; 0 curves
    // give 501.
    return std::max<int64_t>(500 / (int64_t(nbVoiesMesurees) + 1) + 1, 1);
}

std::vector<std::vector<std::string>> textesEnTete(const TSourceCalc& s, const TPlageExport& plage)
{
    const int nv = nombreCourbesCalc(*s.mesures);
    std::vector<std::vector<std::string>> lignes(4);
    lignes[0] = {phraseAcquisition(s)};
    lignes[1] = {std::to_string(plage.n()) + " points répartis sur " + dureeExportee(s) + "   " + std::to_string(nv)
                 + (nv < 2 ? " série mesurée " : " séries mesurées ")};
    lignes[2] = {"t"};
    lignes[3] = {"s"};
    for (int c = 0; c < nv; ++c) {
        lignes[2].push_back(sansCrochets(s.mesures->voiesMesurees()[std::size_t(c)].sEnteteVM));
        lignes[3].push_back("V");
    }
    return lignes;
}

double valeurCalc(double x)
{
    // NaN and infinities are returned unchanged.
    return std::isfinite(x) ? valeurLueG6(x) : x;
}
