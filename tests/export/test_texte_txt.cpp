// The text file of the measurements, read back byte for byte, and its save
// command sharing the REGRESSI save's name counter.
#include "DialoguesScriptes.h"
#include "export/CommandeEnregistrementTXT.h"
#include "export/FluxTexteWindows.h"
#include "export/SourceExport.h"
#include "MesuresExemple.h"
#include "mesures/TMesures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A column of the file: the text and spaces up to 15 characters.
std::string col(const std::string& texte)
{
    return texte.size() >= 15 ? texte : texte + std::string(15 - texte.size(), ' ');
}

struct TexteTXT : ::testing::Test {
    TMesures mesures;
    TSourceTexte source;
    QTemporaryDir dossier;

    void SetUp() override
    {
        mesures = mesuresExemple();
        source.mesures = &mesures;
        source.versionProgramme = QStringLiteral("0.1.0.0");
        source.nomCentrale = QStringLiteral("SYSAM SP5");
        source.heureAcq = heureAcqExemple;
        source.locale = QLocale(QLocale::French, QLocale::France);
    }

    QByteArray ecrit()
    {
        const QString chemin = dossier.filePath(QStringLiteral("m.txt"));
        QString erreur;
        EXPECT_TRUE(EnregistrerTXT(source, chemin, &erreur)) << erreur.toStdString();
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The lines of the file, CR LF taken off (each must have one).
    std::vector<std::string> lignes()
    {
        const QByteArray octets = ecrit();
        std::vector<std::string> resultat;
        qsizetype debut = 0;
        while (debut < octets.size()) {
            const qsizetype fin = octets.indexOf("\r\n", debut);
            EXPECT_GE(fin, 0) << "line without CR LF";
            if (fin < 0)
                break;
            resultat.emplace_back(octets.constData() + debut, std::size_t(fin - debut));
            debut = fin + 2;
        }
        return resultat;
    }
};

} // namespace

TEST_F(TexteTXT, WholeFileInFixedColumns)
{
    const std::vector<std::string> attendu = {
        col("Galvora - 0.1.0.0"),
        "",
        // Windows-1252: é is E9, à is E0.
        "Mesures r\xE9" "alis\xE9" "es avec l'interface SYSAM SP5 le 08/12/2025 \xE0 14:03:27",
        "",
        col("t(s)") + col("u[EA0](V)") + col("u[EA1](V)"),
        "",
        // G6 with "." although the user's separator is ",".
        col("0") + col("0") + col("-1.25"),
        col("0.0025") + col("0.5") + col("-1.25"),
        col("0.005") + col("1") + col("-1.25"),
        col("0.0075") + col("1.5") + col("-1.25"),
        col("0.01") + col("2") + col("-1.25"),
    };
    EXPECT_EQ(lignes(), attendu);
}

TEST_F(TexteTXT, OneCurveColumnLine)
{
    TEcritureMesures(mesures).courbes().resize(1);
    TEcritureMesures(mesures).voies().resize(1);
    mesures.gardeCourbes(1);
    const std::vector<std::string> l = lignes();
    ASSERT_GE(l.size(), 7u);
    EXPECT_EQ(l[4], "t(s)           u[EA0](V)      ");
    EXPECT_EQ(l[6], "0              0              ");
}

// "t = 0" a little after a sample: that sample, 0.4 × dtAX before it, is at 0;
// moved by a whole sample, the data start with it without a gap.
TEST_F(TexteTXT, TimesCountFromTheCursor)
{
    mesures.t0 = 0.4 * mesures.dtAX;
    std::vector<std::string> l = lignes();
    ASSERT_EQ(l.size(), 11u);
    EXPECT_EQ(l[6].substr(0, 15), col("0"));
    EXPECT_EQ(l[7].substr(0, 15), col("0.0015"));

    mesures.t0 = 0.0025;
    l = lignes();
    ASSERT_EQ(l.size(), 6u + 4u);
    EXPECT_EQ(l[6], col("0") + col("0.5") + col("-1.25"));
    EXPECT_EQ(l[9], col("0.0075") + col("2") + col("-1.25"));
}

TEST_F(TexteTXT, SmallNumbersLongNamesAndMissingSamples)
{
    TEcritureMesures(mesures).echantillons(1)[1] = -0.0000123f;
    TEcritureMesures(mesures).voie(0).sEnteteVM = "u[EA0] filtrée";
    // A curve kept from a shorter record: no sample after its end.
    TEcritureMesures(mesures).echantillons(1).resize(3);
    const std::vector<std::string> l = lignes();
    ASSERT_EQ(l.size(), 11u);
    // A name longer than the column keeps all its characters.
    EXPECT_EQ(l[4], col("t(s)") + "u[EA0] filtr\xE9" "e(V)" + col("u[EA1](V)"));
    EXPECT_EQ(l[7], col("0.0025") + col("0.5") + col("-1.23E-005"));
    EXPECT_EQ(l[10], col("0.01") + col("2") + col(""));
}

TEST_F(TexteTXT, EndCursorBeyondTheRecord)
{
    mesures.tFin = 1.0;
    EXPECT_EQ(lignes().size(), 11u);
    // The points shown make the rows, whatever the first curve holds.
    TEcritureMesures(mesures).echantillons(0).resize(4);
    TEcritureMesures(mesures).echantillons(1).resize(4);
    const std::vector<std::string> l = lignes();
    ASSERT_EQ(l.size(), 11u);
    EXPECT_EQ(l[10], col("0.01") + col("") + col(""));
}

// After a threshold run: the rows of the points shown, not the extra sample;
// the shorter curve's cell empty.
TEST_F(TexteTXT, AfterAThresholdRunThePointsShown)
{
    mesures = mesuresApresSeuil();
    const std::vector<std::string> l = lignes();
    ASSERT_EQ(l.size(), 11u);
    EXPECT_EQ(l[9], col("0.0075") + col("1.5") + col("-1.25"));
    EXPECT_EQ(l[10], col("0.01") + col("2") + col(""));
}

// A record of many blocks of lines, made several at once: every line is in
// its place, with "t = 0" inside the record, a curve ending half way and
// numbers of every form (plain, small, large with an exponent, negative).
TEST_F(TexteTXT, LargeRecordEveryLineInItsPlace)
{
    constexpr int n = 40001;
    TEcritureMesures e(mesures);
    e.echantillons(0).resize(n);
    e.echantillons(1).resize(n / 3); // kept from a shorter run
    for (int k = 0; k < n; ++k)
        e.echantillons(0)[std::size_t(k)] = float(std::sin(k * 0.37) * std::pow(10.0, k % 13 - 6));
    for (int k = 0; k < n / 3; ++k)
        e.echantillons(1)[std::size_t(k)] = float(-k) / 7.0f;
    mesures.nbPtsAX = n;
    mesures.nbPtsAffAX = n;
    mesures.dtAX = 1e-4;
    mesures.dureeTotaleAX = n * mesures.dtAX;
    mesures.t0 = 0.0123;
    mesures.tFin = 3.9;

    const std::vector<std::string> l = lignes();
    const TPlageExport plage = plageExport(mesures);
    ASSERT_EQ(l.size(), std::size_t(6 + plage.n()));
    for (int64_t k = plage.k0; k <= plage.k1; ++k) {
        std::string attendu = col(texteG6(tempsExporte(mesures, k)))
            + col(texteG6(mesures.tv2()[0][std::size_t(k)]));
        attendu += k < n / 3 ? col(texteG6(mesures.tv2()[1][std::size_t(k)])) : col("");
        ASSERT_EQ(l[std::size_t(6 + k - plage.k0)], attendu) << "point " << k;
    }
}

namespace {

// The file a failed write must leave as it is.
void ecritAncien(const QString& chemin)
{
    TFluxTexteWindows flux(chemin);
    ASSERT_TRUE(flux.ouvre());
    flux.ligne(QStringLiteral("ancien"));
    ASSERT_TRUE(flux.termine());
}

// It is still there, alone in its folder (no temporary file left beside it).
void verifieAncienSeul(const QTemporaryDir& dossier, const QString& chemin)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("ancien\r\n"));
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList { QStringLiteral("m.txt") });
}

} // namespace

// A write abandoned half way leaves the file that was there.
TEST(FluxTexteWindows, AbandonedWriteKeepsTheOldFile)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("m.txt"));
    ecritAncien(chemin);
    {
        TFluxTexteWindows flux(chemin);
        ASSERT_TRUE(flux.ouvre());
        for (int i = 0; i < 100000; ++i)
            flux.ligne(QStringLiteral("0123456789"));
    }
    verifieAncienSeul(dossier, chemin);
}

// Lines said to be of one length that come out otherwise would be written
// over each other: the file is not kept, the old one stays.
TEST(FluxTexteWindows, LinesOfTheWrongLengthKeepTheOldFile)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("m.txt"));
    ecritAncien(chemin);
    for (const int64_t courte : {int64_t(0), int64_t(99999)}) {
        TFluxTexteWindows flux(chemin);
        ASSERT_TRUE(flux.ouvre());
        flux.ligne(QStringLiteral("en-t\u00eate"));
        flux.lignesEgales(100000, 12, 0, [courte](int64_t debut, int64_t fin, char* p) {
            for (int64_t k = debut; k < fin; ++k)
                p = std::copy_n(k == courte ? "012345678\r\n" : "0123456789\r\n", k == courte ? 11 : 12, p);
            return p;
        });
        QString erreur;
        EXPECT_FALSE(flux.termine(&erreur)) << "short line " << courte;
        EXPECT_FALSE(erreur.isEmpty());
    }
    verifieAncienSeul(dossier, chemin);
}

namespace {
struct CommandeTexte : TexteTXT {
    TEtatEnregistrement etat;
    DialoguesScriptes dialogues;
};
} // namespace

TEST_F(CommandeTexte, SharesTheCounterAndKeepsItsOwnName)
{
    etat.numAcqDef = 1; // a REGRESSI file was proposed before
    etat.nomFichierREG = QStringLiteral("mesure.rw3");
    dialogues.reponseNom = dossier.filePath(QStringLiteral("essai.old.rw3"));
    EXPECT_TRUE(enregistreTexte(source, etat, dialogues));
    EXPECT_EQ(dialogues.proposes, QStringList { QStringLiteral("Galvora 002") });
    EXPECT_EQ(dialogues.titres[0], QStringLiteral("Enregistrement au format texte"));
    EXPECT_EQ(dialogues.filtres[0], QStringLiteral("Fichiers texte (*.txt)|*.txt"));
    EXPECT_EQ(etat.nomfichierTXT, dossier.filePath(QStringLiteral("essai.txt")));
    EXPECT_EQ(etat.nomFichierREG, QStringLiteral("mesure.rw3"));
    EXPECT_EQ(dialogues.attentes, (QList<bool> { true, false }));
    // Read afresh each time: a replaced file is a new file.
    const auto contenu = [&] {
        QFile f(etat.nomfichierTXT);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_TRUE(contenu().startsWith("Galvora - 0.1.0.0\r\n\r\nMesures r\xE9"));

    // Onto the same file: "No" gives the number back and writes nothing.
    dialogues.reponseOui = false;
    TEcritureMesures(mesures).echantillons(0)[0] = 7;
    EXPECT_FALSE(enregistreTexte(source, etat, dialogues));
    EXPECT_EQ(dialogues.questions.last(), QStringLiteral("Le fichier \"") + etat.nomfichierTXT
                                              + QStringLiteral("\" existe déjà. Faut-il le remplacer ?"));
    EXPECT_EQ(etat.numAcqDef, 2);
    EXPECT_FALSE(contenu().contains("\r\n0              7  "));
    // "Yes" replaces it.
    dialogues.reponseOui = true;
    EXPECT_TRUE(enregistreTexte(source, etat, dialogues));
    EXPECT_TRUE(contenu().contains("\r\n0              7              -1.25          \r\n"));
    EXPECT_EQ(etat.numAcqDef, 3);
}

TEST_F(CommandeTexte, NothingBetweenTheCursorsOrAFailedWrite)
{
    mesures.t0 = mesures.dureeTotaleAX;
    EXPECT_FALSE(enregistreTexte(source, etat, dialogues));
    EXPECT_EQ(dialogues.informations,
              QStringList { QStringLiteral("Il n'y a pas de valeurs dans l'intervalle de temps retenu entre les deux "
                                           "curseurs verts ! \n\rL'enregistrement est donc inutile. ") });
    EXPECT_TRUE(dialogues.proposes.isEmpty());
    EXPECT_EQ(etat.numAcqDef, 0);

    mesures.t0 = 0;
    etat.nomfichierTXT = QStringLiteral("precedent.txt");
    dialogues.reponseNom = dossier.filePath(QStringLiteral("absent/mesure"));
    EXPECT_FALSE(enregistreTexte(source, etat, dialogues));
    ASSERT_EQ(dialogues.avertissements.size(), 1);
    EXPECT_TRUE(dialogues.avertissements[0].contains(dossier.filePath(QStringLiteral("absent/mesure.txt"))));
    EXPECT_EQ(etat.numAcqDef, 0);
    EXPECT_EQ(etat.nomfichierTXT, QStringLiteral("precedent.txt"));
}
