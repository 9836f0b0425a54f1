/*
 * Builds the text of a REGRESSI document from the acquired curves, as a list of lines: a header
 * describing each variable, a graph section, the page comment, the value rows and a closing
 * section. Each keyword line starts with "£" or "&" and a number, and that number is how many
 * lines follow it, so a count written with a keyword must match the lines appended after it. Every
 * section uses one curve count and one row range, cut so that each written curve has a sample in
 * every row.
 */
#include "export/RegressiRW3.h"

#include "export/EtapesEnregistrement.h"
#include "model/FormatsNombres.h"
#include "export/TextesMesures.h"
#include "model/UniteBaseChaines.h"
#include "model/UniteMath.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

QString q(const std::string& texte)
{
    return QString::fromStdString(texte);
}

QString phraseMesures(const TSourceRegressi& s, const QDateTime& instant)
{
    return phraseMesures(s.nomCentrale, s.locale, instant);
}

// At most kNbCourbesRegressiMax curves are written, even when more were measured. Every section
// takes this same count, so their line counts agree.
int nombreCourbes(const TSourceRegressi& s)
{
    return std::min(s.mesures->nbVoiesMesurees(), kNbCourbesRegressiMax);
}

// Times count from the cursor "t = 0".
double tempsDuPoint(const TSourceRegressi& s, int64_t k)
{
    return tempsExporte(*s.mesures, k, 6);
}

// A missing sample is written as 0 rather than left out, because a row holds one value per
// variable.
float echantillon(const TSourceRegressi& s, int courbe, int64_t k)
{
    const float* u = s.mesures->echantillon(courbe, k);
    return u ? *u : 0.0f;
}

// The rows of every writer; but a REGRESSI row holds a value for each
// variable, so they end where the shortest written curve ends instead of
// giving a curve a value it does not have.
TPlageExport plageRegressi(const TSourceRegressi& s, int64_t retenue = 0)
{
    TPlageExport plage = plageExport(*s.mesures);
    // k1 is lowered to the last index of the shortest written curve. Example: points 0..999 to
    // export and curves of 800 and 1000 samples give k1 = 799.
    for (int c = 0; c < nombreCourbes(s); ++c)
        plage.k1 = std::min<int64_t>(plage.k1, int64_t(s.mesures->tv2()[std::size_t(c)].size()) - 1);
    // The held-back rows come off after the clamp, so they are the last rows the file could have
    // shown. k1 may then fall below k0, which leaves the range empty.
    plage.k1 -= retenue;
    return plage;
}

QString ligneValeurs(const TSourceRegressi& s, int64_t k)
{
    std::string ligne = texteG6(tempsDuPoint(s, k));
    for (int i = 0; i < nombreCourbes(s); ++i)
        ligne += " " + texteG6(echantillon(s, i, k));
    return q(ligne);
}

QString ligneRetenue(const TSourceRegressi& s, int64_t k)
{
    // A held-back row differs from a value row: the time is in exponent form, tabs separate the
    // values, and a tab ends the row.
    std::string ligne = texteE6(tempsDuPoint(s, k));
    for (int i = 0; i < nombreCourbes(s); ++i)
        ligne += "\t" + texteG6(echantillon(s, i, k));
    return q(ligne + "\t");
}

QString nomCourbe(const TSourceRegressi& s, int i)
{
    return corrigeEnteteReg(q(s.mesures->voiesMesurees()[std::size_t(i)].sEnteteVM));
}

QString signification(const TVoieMesuree& vm)
{
    if (vm.ModeDiffVM)
        return QStringLiteral("Tension diff. entre les entrées ") + q(vm.capCommRegvoie1VM) + QStringLiteral(" et ")
            + q(vm.capCommRegvoie2VM);
    return QStringLiteral("Tension entre l'entrée ") + q(vm.capCommRegvoie1VM) + QStringLiteral(" et la masse");
}

// One step of the 12-bit converter over the calibre's range: what a reading
// of that curve can be trusted to.
double incertitude(const TSourceRegressi& s, const TVoieMesuree& vm)
{
    // A calibre index outside the table gives 0 instead of reading beyond it.
    if (vm.calVM < 0 || vm.calVM >= int(s.calibresEAStandard.size()))
        return 0.0;
    // Example: a calibre of 10 gives 2 × 10 / 4096, about 0.00488.
    return 2.0 * s.calibresEAStandard[std::size_t(vm.calVM)] / 4096.0;
}

void repete(QStringList& sl, const QString& ligne, int fois)
{
    for (int i = 0; i < fois; ++i)
        sl << ligne;
}

void enTete(QStringList& sl, const TSourceRegressi& s, const TPlageExport& plage)
{
    const int nv = nombreCourbes(s);
    // m counts the time plus each curve. With 3 curves, each "£4 … VAR" keyword is followed by 4
    // lines: one for t, then one per curve.
    const QString m = QString::number(nv + 1);
    sl << QStringLiteral("EVARISTE REGRESSI WINDOWS 1.0");
    sl << QStringLiteral("£") + m + QStringLiteral(" NOM VAR") << QStringLiteral("t");
    for (int i = 0; i < nv; ++i)
        sl << nomCourbe(s, i);
    sl << QStringLiteral("£") + m + QStringLiteral(" GENRE VAR");
    repete(sl, QStringLiteral("0"), nv + 1);
    sl << QStringLiteral("£") + m + QStringLiteral(" UNITE VAR") << QStringLiteral("s");
    repete(sl, QStringLiteral("V"), nv);
    sl << QStringLiteral("£") + m + QStringLiteral(" FORMAT VAR");
    repete(sl, QStringLiteral("0"), nv + 1);
    sl << QStringLiteral("£") + m + QStringLiteral(" PRECISION VAR") << QStringLiteral("6");
    repete(sl, QStringLiteral("4"), nv);
    sl << QStringLiteral("£") + m + QStringLiteral(" SIGNIF VAR") << QStringLiteral("Temps");
    for (int i = 0; i < nv; ++i)
        sl << signification(s.mesures->voiesMesurees()[std::size_t(i)]);
    // The time's uncertainty is the sampling step dtAX, and each curve's comes from its calibre.
    sl << QStringLiteral("£") + m + QStringLiteral(" INCERTITUDE") << q(texteE2(s.mesures->dtAX));
    for (int i = 0; i < nv; ++i)
        sl << q(texteG3(incertitude(s, s.mesures->voiesMesurees()[std::size_t(i)])));
    sl << QStringLiteral("£1 TRIGO") << QStringLiteral("0");
    sl << QStringLiteral("£1 uniteSI") << QStringLiteral("0");
    sl << QStringLiteral("£2 DATETIME") << QStringLiteral("dd/MM/yy") << QStringLiteral("hh:mm:ss");
    sl << QStringLiteral("£1 LOGBOX") << QStringLiteral("0");
    sl << QStringLiteral("£2 MEMO GRANDEURS");
    sl << QStringLiteral("'") + phraseMesures(s, s.heureAcq);
    // plage.n() counts the rows actually written, so it is smaller when rows are held back.
    sl << QStringLiteral("'") + phrasePoints(plage.n(), s.mesures->t0, s.mesures->tFin, nv, s.locale);
    sl << QStringLiteral("£2 ACQUISITION") << QStringLiteral("EXTERNE") << s.cheminProgramme;
}

void graphe(QStringList& sl, const TSourceRegressi& s)
{
    const int nv = nombreCourbes(s);
    const QString nvTexte = QString::number(nv);
    sl << QStringLiteral("£0 GRAPHE VAR");
    // For any other option value the colour section is absent altogether, not written empty.
    if (s.OptionCouleursRegressi == 1) {
        sl << QStringLiteral("&") + nvTexte + QStringLiteral(" COULEUR");
        for (int i = 0; i < nv; ++i)
            sl << QString::number(s.mesures->voiesMesurees()[std::size_t(i)].clVM);
    }
    sl << QStringLiteral("&") + nvTexte + QStringLiteral(" X");
    repete(sl, QStringLiteral("t"), nv);
    sl << QStringLiteral("&") + nvTexte + QStringLiteral(" Y");
    for (int i = 0; i < nv; ++i)
        sl << nomCourbe(s, i);
    sl << QStringLiteral("&") + nvTexte + QStringLiteral(" TRACE");
    repete(sl, QStringLiteral("1"), nv);
    sl << QStringLiteral("&") + nvTexte + QStringLiteral(" MONDE");
    repete(sl, QStringLiteral("1"), nv);
    sl << QStringLiteral("&3 GRADUATION");
    repete(sl, QStringLiteral("0"), 3);
    sl << QStringLiteral("&3 ZERO");
    repete(sl, QStringLiteral("1"), 3);
    // Twelve lines follow this keyword: the five listed here and the seven zeros after them.
    sl << QStringLiteral("&12 OPTIONS") << QStringLiteral("8") << QStringLiteral("2") << QStringLiteral("1")
       << QStringLiteral("3") << QStringLiteral("3");
    repete(sl, QStringLiteral("0"), 7);
    sl << QStringLiteral("&2 ANIMATION temporelle") << QStringLiteral("1") << QStringLiteral("FALSE");
    sl << QStringLiteral("&1 COM PERSO") << QStringLiteral("Acquisition Galvora");
}

void valeurs(QStringList& sl, const TSourceRegressi& s, const TPlageExport& plage)
{
    // An empty range is written as "&0 VALEUR VAR", with no rows after it.
    sl << QStringLiteral("&") + QString::number(std::max<int64_t>(plage.n(), 0)) + QStringLiteral(" VALEUR VAR");
    for (int64_t k = plage.k0; k <= plage.k1; ++k)
        sl << ligneValeurs(s, k);
    sl << QStringLiteral("&2 OPTIONS") << QStringLiteral("1") << QStringLiteral("1");
}

void fin(QStringList& sl, const TSourceRegressi& s)
{
    sl << QStringLiteral("&10 VALEUR PARAM");
    repete(sl, QStringLiteral("1E-26"), 10);
    sl << QStringLiteral("&10 INCERT PARAM");
    repete(sl, QStringLiteral("0"), 10);
    sl << QStringLiteral("&1 ORIGINE TEMPS") << dateCourte(s.locale, s.heureAcq);
}

} // namespace

QString corrigeEnteteReg(const QString& entete1)
{
    return q(sansCrochets(entete1.toStdString()));
}

// With derniereLigne false, the value section stops kNbDernieresLignes rows early, and those rows
// are returned apart in sDerniereLigne. With true, the whole range is written.
TTexteRegressi prepareSL(const TSourceRegressi& s, bool derniereLigne)
{
    TTexteRegressi texte;
    const TPlageExport complete = plageRegressi(s);
    const TPlageExport plage = derniereLigne ? complete : plageRegressi(s, kNbDernieresLignes);
    enTete(texte.SL, s, plage);
    graphe(texte.SL, s);
    // The page comment carries the time of the save (s.maintenant), while the header's memo
    // carries the acquisition time.
    texte.SL << QStringLiteral("£1 PAGE COMMENT") << phraseMesures(s, s.maintenant);
    valeurs(texte.SL, s, plage);
    fin(texte.SL, s);
    if (!derniereLigne) {
        // Only points that exist are held back: a record shorter than 25
        // points holds back what it has, from the first line on.
        const int64_t premier = std::max(plage.k1 + 1, complete.k0);
        for (int64_t k = premier; k <= complete.k1; ++k)
            texte.sDerniereLigne[std::size_t(k - premier)] = ligneRetenue(s, k);
    }
    return texte;
}

QStringList prepareSLPage(const TSourceRegressi& s)
{
    QStringList sl;
    // A page on its own: its comment and every value row, with no header, graph or closing
    // section.
    sl << QStringLiteral("£1 PAGE COMMENT") << phraseMesures(s, s.maintenant);
    valeurs(sl, s, plageRegressi(s));
    return sl;
}

QString nomFichierRegressi(const QString& choisi)
{
    return nomAvecExtension(choisi, QStringLiteral(".rw3"));
}

QString nomPropose(int numAcqDef)
{
    // The number is padded with zeros to at least three digits: 7 gives "Galvora 007", while 1234
    // stays "Galvora 1234".
    return QStringLiteral("Galvora ") + QStringLiteral("%1").arg(numAcqDef, 3, 10, QLatin1Char('0'));
}
