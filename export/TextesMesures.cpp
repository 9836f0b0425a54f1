/*
 * Builds the sentences that describe an acquisition in exported files: its date and time in the
 * user's locale, and its point count, duration and number of measured series.
 */
#include "export/TextesMesures.h"

#include "model/FormatsNombres.h"
#include "model/UniteBaseChaines.h"

namespace {

// The user's long time format without its time-zone part: Windows' long
// time ("HH:mm:ss") has none.
QString formatHeureLongue(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Every 't' is removed and the spaces are trimmed, so "HH:mm:ss t" becomes "HH:mm:ss".
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

QString dureeExportee(double t0, double tFin, const QLocale& locale)
{
    const double duree = tFin - t0;
    // A separator that is not Latin-1 reads as 0, and texteG6 then falls back to '.'.
    const char separateur = locale.decimalPoint().at(0).toLatin1();
    // Durations above 1000 or below about 0.1 use the engineering style with no space before "s".
    // Others use six digits with the locale's separator, so 2.5 gives "2,5 s" in French.
    if (duree > 1000 || duree < 0.0999999)
        return QString::fromStdString(formatValeur(4, styleIngenieur, duree)) + QStringLiteral("s");
    return QString::fromStdString(texteG6(duree, separateur ? separateur : '.')) + QStringLiteral(" s");
}

} // namespace

QString dateCourte(const QLocale& locale, const QDateTime& instant)
{
    return locale.toString(instant.date(), QLocale::ShortFormat);
}

QString heureLongue(const QLocale& locale, const QDateTime& instant)
{
    return locale.toString(instant.time(), formatHeureLongue(locale));
}

QString phraseMesures(const QString& nomCentrale, const QLocale& locale, const QDateTime& instant)
{
    return QStringLiteral("Mesures réalisées avec l'interface ") + nomCentrale + QStringLiteral(" le ")
        + dateCourte(locale, instant) + QStringLiteral(" à ") + heureLongue(locale, instant);
}

QString phrasePoints(int64_t n, double t0, double tFin, int nv, const QLocale& locale)
{
    return QString::number(n) + QStringLiteral(" points répartis sur ") + dureeExportee(t0, tFin, locale)
        + QStringLiteral("   ") + QString::number(nv)
        + (nv < 2 ? QStringLiteral(" série mesurée ") : QStringLiteral(" séries mesurées "));
}
