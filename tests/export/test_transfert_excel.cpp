// The Excel transfer as a workbook: written, read back with openpyxl (as a
// spreadsheet program reads it), and the choice between a new workbook and a
// new sheet in the last one, with its fallback when the file changed.
#include "app/HoteTransfertExcelQt.h"
#include "app/Messages.h"
#include "app/TFicheChoixTransfert.h"
#include "export/ClasseurExcel.h"
#include "export/TransfertExcel.h"
#include "model/UniteBaseChaines.h"
#include "MesuresExemple.h"
#include "mesures/TMesures.h"
#include "platform/Systeme.h"
#include "tests/platform/DisquePlein.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Scripted host: every callback appends to journal in call order, so a test can compare the exact
// sequence, and choixClasseurOuFeuille answers with choix and counts the questions in nbChoix.
struct HoteScripte : THoteTransfertExcel {
    QStringList journal;
    int choix = 0;
    int nbChoix = 0;
    std::vector<int> progressions;
    int etat = 2;      // the window's general state
    int etatVu = -1;   // during the transfer

    // Saves the window state at the start and puts 7 in its place; finTransfert restores the saved
    // value, so etat back at 2 proves that fin followed debut.
    void debutTransfert() override
    {
        journal << QStringLiteral("debut");
        etatVu = etat;
        etat = 7;
    }
    void message(const QString& texte) override { journal << QStringLiteral("message:") + texte; }
    void progression(int pourcent) override { progressions.push_back(pourcent); }
    void finTransfert() override
    {
        journal << QStringLiteral("fin");
        etat = etatVu;
    }
    void information(const QString& texte) override { journal << QStringLiteral("information:") + texte; }
    void avertissement(const QString& texte) override { journal << QStringLiteral("avertissement:") + texte; }
    // Tests set choix to 0 for a new workbook, 1 for a new sheet in the last one, and -1 to
    // cancel; the "choix" entry shows where the question falls among the other callbacks.
    int choixClasseurOuFeuille() override
    {
        ++nbChoix;
        journal << QStringLiteral("choix");
        return choix;
    }
};

// Records each path it is asked to open; reussit set to false simulates a machine with no program
// able to open the workbook.
struct OuvreurScripte : TOuvreurDocuments {
    QStringList ouverts;
    bool reussit = true;
    bool ouvre(const QString& chemin) override
    {
        ouverts << chemin;
        return reussit;
    }
};

// The workbook as read back by the script.
QJsonObject litClasseur(const QString& chemin)
{
    // Runs the reader script on the path and waits up to 60 s; a nonzero exit puts the script's
    // stderr in the failure message. Stdout is parsed as JSON, and output that does not parse
    // gives an empty object, so later lookups fail as assertions rather than crash.
    QProcess lecteur;
    lecteur.start(QStringLiteral(GALVORA_PYTHON3), {QStringLiteral(GALVORA_LIT_CLASSEUR), chemin});
    EXPECT_TRUE(lecteur.waitForFinished(60000));
    EXPECT_EQ(lecteur.exitCode(), 0) << lecteur.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(lecteur.readAllStandardOutput()).object();
}

QJsonArray feuilles(const QString& chemin)
{
    // The workbook's sheets in their order in the file.
    return litClasseur(chemin).value(QStringLiteral("feuilles")).toArray();
}

QJsonObject cellule(const QJsonObject& feuille, const char* nom)
{
    // A cell's object by its A1 name; a cell the script did not report comes back empty, which the
    // tests use with isEmpty() to check that nothing was written there.
    return feuille.value(QStringLiteral("cellules")).toObject().value(QString::fromLatin1(nom)).toObject();
}

QJsonValue valeur(const QJsonObject& feuille, const char* nom)
{
    return cellule(feuille, nom).value(QStringLiteral("valeur"));
}

std::string date(const QString& chemin)
{
    // The string plateforme::dateHeureFichier gives for the file, with the path encoded for the
    // local file system; compared before and after a transfer to show a workbook was not
    // rewritten.
    return plateforme::dateHeureFichier(QFile::encodeName(chemin).toStdString());
}

// Each test gets fresh example measurements and an empty temporary documents folder; etat persists
// across the transfere calls within one test, so numFichierTE and the reuse decisions follow on
// from earlier transfers.
struct Transfert : ::testing::Test {
    TMesures mesures;
    TSourceClasseur source;
    TEtatTransfertExcel etat;
    HoteScripte hote;
    OuvreurScripte ouvreur;
    QTemporaryDir documents;

    void SetUp() override
    {
        mesures = mesuresExemple();
        // source keeps a pointer to the member mesures, so later changes to mesures
        // (autresMesures, t0) reach the next transfer without rebuilding source.
        source.mesures = &mesures;
        source.nomCentrale = QStringLiteral("SYSAM SP5");
        source.heureAcq = heureAcqExemple;
        // sDateAcq0 names the sheet and sdateAcqX names the file (see classeur), so autresMesures
        // changes the sheet name but not the workbook file names.
        source.sDateAcq0 = QStringLiteral("08 déc. 25 - 14h 03mn");
        source.sdateAcqX = QStringLiteral("08 déc. 25 - 14h 03mn 27s");
        source.locale = QLocale(QLocale::French, QLocale::France);
        // The separator is a global setting: ',' gives "10,00 ms" in A2, and TearDown puts '.'
        // back so other tests are not affected.
        setSeparateurDecimal(',');
    }

    void TearDown() override { setSeparateurDecimal('.'); }

    bool transfere(int option)
    {
        // option 0 is a new workbook, 1 a new sheet in the last one, 3 ask; the result is
        // TransfertExcel's success flag.
        return TransfertExcel(source, option, documents.path(), etat, hote, ouvreur);
    }

    QString classeur(int numero) const
    {
        // Expected path of workbook numero, matching etat.numFichierTE: the first new workbook
        // ends in -1.xlsx, the next in -2.xlsx.
        return documents.filePath(QStringLiteral("Acquisition GV vers EXCEL08 déc. 25 - 14h 03mn 27s-%1.xlsx")
                                      .arg(numero));
    }

    // New measurements, as after another acquisition.
    void autresMesures()
    {
        // One curve of three samples, all 3, named u[EA2]; with nbPtsAX 3 and tFin 0.005 the
        // sheet's A2 reads "3 points répartis sur 5,000 ms   1 série mesurée ", and the new
        // sDateAcq0 gives a different sheet name.
        TEcritureMesures(mesures).courbes() = { { 3, 3, 3 } };
        TEcritureMesures(mesures).voies() = { courbe("u[EA2]") };
        mesures.gardeCourbes(1);
        mesures.nbPtsAX = 3;
        mesures.nbPtsAffAX = 3;
        mesures.tFin = 0.005;
        source.sDateAcq0 = QStringLiteral("09 déc. 25 - 10h 00mn");
    }

    // The file changed since the transfer wrote it, as when the user saves it.
    void modifieSurDisque(const QString& chemin)
    {
        QFile f(chemin);
        // Opens without writing anything and moves the modification time back one hour, so only
        // the date differs from what the transfer recorded; classeurReutilisable then reports
        // false.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
};

// One sheet read back whole: two curves, French settings.
TEST_F(Transfert, NewWorkbookReadBack)
{
    // Option 0 with no earlier workbook writes -1 and asks the opener once for that path.
    ASSERT_TRUE(transfere(0));
    const QString chemin = classeur(1);
    ASSERT_TRUE(QFileInfo::exists(chemin));
    EXPECT_EQ(ouvreur.ouverts, QStringList { chemin });
    EXPECT_EQ(etat.numFichierTE, 1);
    // Readable as any file the user makes, not private as a temporary file.
    QFile temoin(documents.filePath(QStringLiteral("temoin")));
    ASSERT_TRUE(temoin.open(QIODevice::WriteOnly));
    EXPECT_EQ(QFileInfo(chemin).permissions(), temoin.permissions());
    // Option 0 asks no question, and a successful transfer sends no information or warning.
    EXPECT_EQ(hote.journal, (QStringList { QStringLiteral("debut"), QStringLiteral("message:Transfert vers Excel en cours..."),
                                           QStringLiteral("message:Transfert vers EXCEL terminé "), QStringLiteral("fin") }));
    // etatVu is the state seen at debut (2); etat equal to 2 afterwards shows it was restored.
    EXPECT_EQ(hote.etatVu, 2);
    EXPECT_EQ(hote.etat, 2);
    ASSERT_FALSE(hote.progressions.empty());
    EXPECT_EQ(hote.progressions.front(), 0);
    EXPECT_EQ(hote.progressions.back(), 100);

    const QJsonArray f = feuilles(chemin);
    ASSERT_EQ(f.size(), 1);
    const QJsonObject s = f[0].toObject();
    // The sheet's name at the 31 characters a spreadsheet accepts.
    EXPECT_EQ(s.value(QStringLiteral("nom")).toString(), QStringLiteral("Mesures du 08 déc. 25 - 14h 03m"));
    // Both title rows span A to F even though only three columns hold data; the one-curve sheet in
    // NewSheetInTheLastWorkbook has the same merges.
    EXPECT_EQ(s.value(QStringLiteral("fusions")).toArray(), (QJsonArray { "A1:F1", "A2:F2" }));
    EXPECT_EQ(valeur(s, "A1").toString(),
              QStringLiteral("Mesures réalisées avec l'interface SYSAM SP5 le 08/12/2025 à 14:03:27"));
    // Five points 2.5 ms apart cover 10 ms, written with the comma separator; the trailing space
    // is part of the expected text.
    EXPECT_EQ(valeur(s, "A2").toString(), QStringLiteral("5 points répartis sur 10,00 ms   2 séries mesurées "));
    for (const char* nom : { "A1", "A2" }) {
        EXPECT_TRUE(cellule(s, nom).value(QStringLiteral("gras")).toBool()) << nom;
        EXPECT_EQ(cellule(s, nom).value(QStringLiteral("fond")).toString(), QStringLiteral("FF95C9FF")) << nom;
    }
    // Row 3 holds the names and row 4 the units, column A for time and one column per curve.
    const char* const entetes[] = { "A3", "B3", "C3", "A4", "B4", "C4" };
    const char* const textes[] = { "t", "uEA0", "uEA1", "s", "V", "V" };
    for (int i = 0; i < 6; ++i) {
        const QJsonObject c = cellule(s, entetes[i]);
        EXPECT_EQ(c.value(QStringLiteral("valeur")).toString(), QString::fromLatin1(textes[i])) << entetes[i];
        EXPECT_TRUE(c.value(QStringLiteral("gras")).toBool()) << entetes[i];
        EXPECT_EQ(c.value(QStringLiteral("fond")).toString(), QStringLiteral("FFFFF5C7")) << entetes[i];
        EXPECT_EQ(c.value(QStringLiteral("alignement")).toString(), QStringLiteral("center")) << entetes[i];
    }
    // The header range ends with the last curve: A3:C4.
    EXPECT_TRUE(cellule(s, "D3").isEmpty());
    EXPECT_TRUE(cellule(s, "D4").isEmpty());
    // Subscripts in B3 and C3 only: the name after its first letter.
    const QJsonObject runs = s.value(QStringLiteral("runs")).toObject();
    EXPECT_EQ(runs.keys(), (QStringList { QStringLiteral("B3"), QStringLiteral("C3") }));
    const QJsonArray b3 = runs.value(QStringLiteral("B3")).toArray();
    ASSERT_EQ(b3.size(), 2);
    EXPECT_EQ(b3[0].toObject(), (QJsonObject { { "texte", "u" }, { "gras", true }, { "position", "" } }));
    EXPECT_EQ(b3[1].toObject(), (QJsonObject { { "texte", "EA0" }, { "gras", true }, { "position", "subscript" } }));
    EXPECT_EQ(runs.value(QStringLiteral("C3")).toArray()[1].toObject().value(QStringLiteral("texte")).toString(),
              QStringLiteral("EA1"));
    // The data from row 5, as numbers.
    EXPECT_EQ(s.value(QStringLiteral("lignes")).toInt(), 9);
    const char* const colonnes[] = { "A", "B", "C" };
    // Time steps by 0.0025 s, the first curve by 0.5 and the second stays at -1.25; exact
    // comparison with isDouble shows the cells hold numbers, not text.
    const double attendu[5][3] = { { 0, 0, -1.25 }, { 0.0025, 0.5, -1.25 }, { 0.005, 1, -1.25 },
                                   { 0.0075, 1.5, -1.25 }, { 0.01, 2, -1.25 } };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) {
            const QByteArray nom = QByteArray(colonnes[c]) + QByteArray::number(r + 5);
            const QJsonValue v = valeur(s, nom.constData());
            EXPECT_TRUE(v.isDouble()) << nom.constData();
            EXPECT_EQ(v.toDouble(), attendu[r][c]) << nom.constData();
            EXPECT_FALSE(cellule(s, nom.constData()).value(QStringLiteral("gras")).toBool());
        }
}

// After a threshold run: the rows of the points shown, not the extra
// sample; the shorter curve's cell empty.
TEST_F(Transfert, AfterAThresholdRunThePointsShown)
{
    // The A2 text counts the 5 points shown over 12,50 ms; row 9 is the last written, C9 is empty
    // where the second curve has no point, and A10 shows the extra sample is not written.
    mesures = mesuresApresSeuil();
    ASSERT_TRUE(transfere(0));
    const QJsonObject s = feuilles(classeur(1))[0].toObject();
    EXPECT_EQ(valeur(s, "A2").toString(), QStringLiteral("5 points répartis sur 12,50 ms   2 séries mesurées "));
    EXPECT_EQ(s.value(QStringLiteral("lignes")).toInt(), 9);
    EXPECT_EQ(valeur(s, "A9").toDouble(), 0.01);
    EXPECT_EQ(valeur(s, "B9").toDouble(), 2.0);
    EXPECT_EQ(valeur(s, "C8").toDouble(), -1.25);
    EXPECT_TRUE(cellule(s, "C9").isEmpty());
    EXPECT_TRUE(cellule(s, "A10").isEmpty());
}

// "t = 0" moved: the data still start at row 5, without gaps; a point
// 0.4 × dtAX before "t = 0" is at 0; samples keep 6 digits.
TEST_F(Transfert, CursorMovedAndSixDigits)
{
    // With "t = 0" moved one 2.5 ms step in, the first point is dropped and times shift so A5 is
    // 0: 4 points over 7,500 ms in 8 rows, and B5 holds the old second sample 0.5.
    mesures.t0 = 0.0025;
    TEcritureMesures(mesures).echantillons(0)[2] = 1.23456789f;
    ASSERT_TRUE(transfere(0));
    QJsonObject s = feuilles(classeur(1))[0].toObject();
    EXPECT_EQ(s.value(QStringLiteral("lignes")).toInt(), 8);
    EXPECT_EQ(valeur(s, "A5").toDouble(), 0.0);
    EXPECT_EQ(valeur(s, "B5").toDouble(), 0.5);
    EXPECT_EQ(valeur(s, "A6").toDouble(), 0.0025);
    // Sample 2, set to 1.23456789, comes back at six significant digits.
    EXPECT_EQ(valeur(s, "B6").toDouble(), 1.23457);
    EXPECT_EQ(valeur(s, "A8").toDouble(), 0.0075);
    EXPECT_EQ(valeur(s, "A2").toString(), QStringLiteral("4 points répartis sur 7,500 ms   2 séries mesurées "));

    // t0 is 0.001 s here: the point at 0.0025 lands at 0.0015, and the point 0.4 × dtAX before t0
    // is still written, at 0. Option 0 again, so this goes to workbook -2.
    mesures.t0 = 0.4 * mesures.dtAX;
    ASSERT_TRUE(transfere(0));
    s = feuilles(classeur(2))[0].toObject();
    EXPECT_EQ(valeur(s, "A5").toDouble(), 0.0);
    EXPECT_EQ(valeur(s, "A6").toDouble(), 0.0015);
}

// Option "new sheet": the last workbook written again whole, its first
// sheet as it was although the measurements changed since.
TEST_F(Transfert, NewSheetInTheLastWorkbook)
{
    // Option 1 with no workbook yet falls back to a new -1.
    ASSERT_TRUE(transfere(1)); // no workbook yet: a new one
    const QString chemin = classeur(1);
    autresMesures();
    // The second transfer adds a sheet to -1: no -2 is made, the counter stays at 1 and the same
    // path is opened again.
    ASSERT_TRUE(transfere(1));
    EXPECT_FALSE(QFileInfo::exists(classeur(2)));
    EXPECT_EQ(etat.numFichierTE, 1);
    EXPECT_EQ(ouvreur.ouverts, (QStringList { chemin, chemin }));

    // The same acquisition again: its sheet's name is made unique.
    ASSERT_TRUE(transfere(1));
    const QJsonArray f = feuilles(chemin);
    ASSERT_EQ(f.size(), 3);
    const QJsonObject premiere = f[0].toObject();
    const QJsonObject deuxieme = f[1].toObject();
    EXPECT_EQ(premiere.value(QStringLiteral("nom")).toString(), QStringLiteral("Mesures du 08 déc. 25 - 14h 03m"));
    EXPECT_EQ(deuxieme.value(QStringLiteral("nom")).toString(), QStringLiteral("Mesures du 09 déc. 25 - 10h 00m"));
    EXPECT_EQ(f[2].toObject().value(QStringLiteral("nom")).toString(), QStringLiteral("Mesures du 09 déc. 25 - 10h (2)"));
    // The first sheet keeps its original two curves and 9 rows although mesures now holds one
    // three-point curve.
    EXPECT_EQ(premiere.value(QStringLiteral("lignes")).toInt(), 9);
    EXPECT_EQ(valeur(premiere, "B9").toDouble(), 2.0);
    EXPECT_EQ(valeur(premiere, "C9").toDouble(), -1.25);
    EXPECT_EQ(premiere.value(QStringLiteral("fusions")).toArray(), (QJsonArray { "A1:F1", "A2:F2" }));
    EXPECT_EQ(premiere.value(QStringLiteral("runs")).toObject().keys(),
              (QStringList { QStringLiteral("B3"), QStringLiteral("C3") }));
    // The added sheet is formatted like the first one, over its own columns.
    EXPECT_EQ(deuxieme.value(QStringLiteral("lignes")).toInt(), 7);
    EXPECT_EQ(valeur(deuxieme, "A2").toString(), QStringLiteral("3 points répartis sur 5,000 ms   1 série mesurée "));
    EXPECT_EQ(valeur(deuxieme, "B7").toDouble(), 3.0);
    EXPECT_EQ(cellule(deuxieme, "B3").value(QStringLiteral("fond")).toString(), QStringLiteral("FFFFF5C7"));
    EXPECT_TRUE(cellule(deuxieme, "C3").isEmpty());
    EXPECT_EQ(deuxieme.value(QStringLiteral("fusions")).toArray(), (QJsonArray { "A1:F1", "A2:F2" }));
    EXPECT_EQ(deuxieme.value(QStringLiteral("runs")).toObject().value(QStringLiteral("B3")).toArray()[1]
                  .toObject().value(QStringLiteral("position")).toString(),
              QStringLiteral("subscript"));
}

// The workbook changed on disk, or open in LibreOffice: a new workbook,
// the other left as it is.
TEST_F(Transfert, NewSheetFallsBackToANewWorkbook)
{
    ASSERT_TRUE(transfere(1));
    modifieSurDisque(classeur(1));
    const std::string dateModifiee = date(classeur(1));
    // After the date changes, the last workbook no longer counts as reusable.
    EXPECT_FALSE(classeurReutilisable(etat));
    autresMesures();
    // With option 1 the transfer writes -2 instead; -1 keeps its date and its single sheet.
    ASSERT_TRUE(transfere(1));
    EXPECT_EQ(date(classeur(1)), dateModifiee);
    EXPECT_EQ(feuilles(classeur(1)).size(), 1);
    const QJsonArray f = feuilles(classeur(2));
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(valeur(f[0].toObject(), "B5").toDouble(), 3.0);

    // Workbook 2 open in LibreOffice: its lock file lies beside it.
    QFile verrou(documents.filePath(QStringLiteral(".~lock.") + QFileInfo(classeur(2)).fileName() + QStringLiteral("#")));
    ASSERT_TRUE(verrou.open(QIODevice::WriteOnly));
    verrou.close();
    ASSERT_TRUE(transfere(1));
    EXPECT_TRUE(QFileInfo::exists(classeur(3)));
    EXPECT_EQ(feuilles(classeur(2)).size(), 1);
}

// The disk fills up while the workbook is written again with one more
// sheet: the workbook stays as it was, nothing is left beside it and the
// user is told.
TEST_F(Transfert, DiskFullWhileAddingASheetKeepsTheWorkbook)
{
    ASSERT_TRUE(transfere(1));
    const QString chemin = classeur(1);
    QFile lu(chemin);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    // The original bytes, compared at the end to show the workbook is unchanged.
    const QByteArray avant = lu.readAll();
    lu.close();
    autresMesures();
    // 20000 samples with values that keep changing, so the new sheet makes a workbook much larger
    // than the one on disk.
    TEcritureMesures(mesures).courbes() = { std::vector<float>(20000) };
    {
        TEcritureMesures ecriture(mesures);
        for (std::size_t k = 0; k < mesures.tv2()[0].size(); ++k)
            ecriture.echantillons(0)[k] = float(k % 97) * 0.125f;
    }
    mesures.nbPtsAX = 20000;
    mesures.nbPtsAffAX = 20000;
    mesures.dureeTotaleAX = mesures.tFin = mesures.dtAX * 20000;

    // Runs the transfer with writes limited to the old workbook's size, so rewriting it with the
    // extra sheet cannot finish; the lambda returns its outcome as text, first line "réussi" or
    // "échec", then the journal.
    const testgv::TResultatDisquePlein r = testgv::ecritSurDisquePlein(rlim_t(avant.size()), [&] {
        const bool ecrit = transfere(1);
        return std::string(ecrit ? "réussi\n" : "échec\n") + hote.journal.join(QStringLiteral("\n")).toStdString();
    });
    ASSERT_TRUE(r.termine);
    // rfind from position 0 returning 0 means the text starts with "échec\n".
    EXPECT_EQ(r.texte.rfind("échec\n", 0), 0u) << r.texte;
    const std::string attendu = "avertissement:Impossible d'écrire le classeur \"" + chemin.toStdString() + "\" :\n";
    EXPECT_NE(r.texte.find(attendu), std::string::npos) << r.texte;
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    EXPECT_EQ(lu.readAll(), avant);
    // Hidden files are listed too, so no temporary or partial file is left beside the workbook.
    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList { QFileInfo(chemin).fileName() });
    EXPECT_EQ(feuilles(chemin).size(), 1);
}

// Option "ask": asked only when the last workbook can take a sheet.
TEST_F(Transfert, AskEachTime)
{
    // Option 3 with no workbook yet asks nothing and writes -1.
    ASSERT_TRUE(transfere(3));
    EXPECT_EQ(hote.nbChoix, 0);
    hote.choix = 1;
    // Answer 1 puts a second sheet in -1.
    ASSERT_TRUE(transfere(3));
    EXPECT_EQ(hote.nbChoix, 1);
    EXPECT_EQ(feuilles(classeur(1)).size(), 2);
    hote.choix = 0;
    // -1 can still take a sheet, so the question is asked again; answer 0 makes -2.
    ASSERT_TRUE(transfere(3));
    EXPECT_EQ(hote.nbChoix, 2);
    EXPECT_EQ(feuilles(classeur(2)).size(), 1);

    // Cancel: nothing written, the window gets its state back.
    hote.choix = -1;
    hote.journal.clear();
    EXPECT_FALSE(transfere(3));
    EXPECT_EQ(hote.journal, (QStringList { QStringLiteral("debut"), QStringLiteral("choix"),
                                           QStringLiteral("message:Transfert vers EXCEL terminé "), QStringLiteral("fin") }));
    EXPECT_FALSE(QFileInfo::exists(classeur(3)));
    // Nothing written, so the counter stays at 2, and the opener has been called only for the
    // three earlier transfers.
    EXPECT_EQ(etat.numFichierTE, 2);
    EXPECT_EQ(ouvreur.ouverts.size(), 3);

    // Option "new workbook" never asks.
    EXPECT_EQ(hote.nbChoix, 3);
    ASSERT_TRUE(transfere(0));
    EXPECT_EQ(hote.nbChoix, 3);
    EXPECT_TRUE(QFileInfo::exists(classeur(3)));
}

TEST_F(Transfert, NothingToTransferWriteFailureAndNothingToOpenIt)
{
    // With t0 at the end of the acquisition no point remains: the transfer stops before debut,
    // with only the information in the journal and no file created.
    mesures.t0 = mesures.dureeTotaleAX;
    EXPECT_FALSE(transfere(0));
    EXPECT_EQ(hote.journal, QStringList { QStringLiteral("information:Il n'y a pas de valeurs dans l'intervalle de temps "
                                                         "retenu entre les deux curseurs verts ! \n\rLe transfert est "
                                                         "donc inutile. ") });
    EXPECT_TRUE(QDir(documents.path()).isEmpty());

    // A documents folder that does not exist: the error, the window restored.
    mesures.t0 = 0;
    hote.journal.clear();
    // A missing folder: the warning with the intended path comes after fin, the counter stays 0
    // and nothing is opened.
    EXPECT_FALSE(TransfertExcel(source, 0, documents.filePath(QStringLiteral("absent")), etat, hote, ouvreur));
    ASSERT_EQ(hote.journal.size(), 5);
    EXPECT_EQ(hote.journal[3], QStringLiteral("fin"));
    EXPECT_TRUE(hote.journal[4].startsWith(QStringLiteral("avertissement:Impossible d'écrire le classeur \"")
                                           + documents.filePath(QStringLiteral("absent/"))));
    EXPECT_EQ(etat.numFichierTE, 0);
    EXPECT_TRUE(ouvreur.ouverts.isEmpty());

    // Written, but nothing opens it: the message says where it is.
    ouvreur.reussit = false;
    hote.journal.clear();
    EXPECT_TRUE(transfere(0));
    EXPECT_EQ(hote.journal.last(), QStringLiteral("information:Aucun programme n'a pu ouvrir le classeur. Il a été "
                                                  "enregistré dans le fichier \"")
                                       + classeur(1) + QStringLiteral("\"."));
    EXPECT_EQ(hote.journal[hote.journal.size() - 2], QStringLiteral("fin"));
}

// The progress bar once per block of about 500 cells: 3 curves, 126 rows.
TEST_F(Transfert, ProgressPerBlock)
{
    // Three curves plus the time column make 4 cells per row, so a block of 126 rows is 504 cells.
    const int n = 1000;
    TEcritureMesures(mesures).courbes().assign(3, std::vector<float>(n, 1.0f));
    TEcritureMesures(mesures).voies() = { courbe("a"), courbe("b"), courbe("c") };
    mesures.gardeCourbes(3);
    mesures.nbPtsAX = n;
    mesures.nbPtsAffAX = n;
    // The last of the 1000 points sits at tFin, one step before the total duration.
    mesures.dureeTotaleAX = n * mesures.dtAX;
    mesures.tFin = (n - 1) * mesures.dtAX;
    ASSERT_TRUE(transfere(0));
    // 0 first, then after rows 126, 252, ... 882 and the last one.
    std::vector<int> attendu { 0 };
    for (int r = 126; r < n; r += 126)
        attendu.push_back(int(std::nearbyint(r * 100.0 / n)));
    attendu.push_back(100);
    EXPECT_EQ(hote.progressions, attendu);
}

TEST(NomFeuille, WhatASpreadsheetAccepts)
{
    // Each case: the name wanted, the sheets already present, and the name expected.
    const struct {
        const char* souhaite;
        QStringList existants;
        const char* attendu;
    } cas[] = {
        { "Mesures du 8 mai 25 - 9h 05mn", {}, "Mesures du 8 mai 25 - 9h 05mn" },
        { "Mesures du 08 sept. 25 - 14h 03mn", {}, "Mesures du 08 sept. 25 - 14h 03" },
        { "a/b\\c?d*e[f]g:h", {}, "a-b-c-d-e-f-g-h" },
        { "'cité'", {}, "cité" },
        { "''", {}, "Mesures" },
        { "Mesures", { "MESURES" }, "Mesures (2)" },
        { "Mesures", { "Mesures", "Mesures (2)" }, "Mesures (3)" },
        { "Mesures du 08 sept. 25 - 14h 03mn", { "Mesures du 08 sept. 25 - 14h 03" }, "Mesures du 08 sept. 25 - 14 (2)" },
    };
    for (const auto& c : cas) {
        const QString nom = nomFeuilleValide(QString::fromUtf8(c.souhaite), c.existants);
        EXPECT_EQ(nom, QString::fromUtf8(c.attendu)) << c.souhaite;
        // Every result must fit the limit, suffixed ones included.
        EXPECT_LE(nom.size(), kLongueurMaxNomFeuille);
    }
}

// Names of one character and names longer than the subscript's 100.
TEST(ClasseurExcel, SubscriptLimitsAndAnAbandonedWorkbook)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("c.xlsx"));
    // "u" then 100 x then "yz": the runs expected below split it into "u", the 100 x and a final
    // "yz" that is not subscripted.
    const QString long1 = QStringLiteral("u") + QString(100, QLatin1Char('x')) + QStringLiteral("yz");
    {
        // The writing order is ouvre, ajouteFeuille with sheet name, two title lines and the
        // headers, one ligne per data row, then ferme, with erreur() explaining a failure.
        TClasseurExcel c(chemin);
        ASSERT_TRUE(c.ouvre());
        // "U" has one character so B3 gets no runs, and the empty fourth header still gets the
        // header fill in D3.
        ASSERT_TRUE(c.ajouteFeuille({ QStringLiteral("F"), QStringLiteral("l1"), QStringLiteral("l2"),
                                      { QStringLiteral("t"), QStringLiteral("U"), long1, QString() } }));
        // Four values go to A5 to D5; the NaN leaves B5 empty.
        const double valeurs[4] = { 1, std::nan(""), 2, 3 };
        c.ligne(valeurs, 4);
        ASSERT_TRUE(c.ferme()) << c.erreur().toStdString();
    }
    const QJsonObject s = feuilles(chemin)[0].toObject();
    const QJsonObject runs = s.value(QStringLiteral("runs")).toObject();
    EXPECT_EQ(runs.keys(), QStringList { QStringLiteral("C3") });
    const QJsonArray c3 = runs.value(QStringLiteral("C3")).toArray();
    ASSERT_EQ(c3.size(), 3);
    EXPECT_EQ(c3[1].toObject().value(QStringLiteral("texte")).toString(), QString(100, QLatin1Char('x')));
    EXPECT_EQ(c3[2].toObject(), (QJsonObject { { "texte", "yz" }, { "gras", true }, { "position", "" } }));
    EXPECT_EQ(valeur(s, "B3").toString(), QStringLiteral("U"));
    EXPECT_EQ(cellule(s, "D3").value(QStringLiteral("fond")).toString(), QStringLiteral("FFFFF5C7"));
    EXPECT_TRUE(cellule(s, "B5").isEmpty()); // NaN: an empty cell
    EXPECT_EQ(valeur(s, "D5").toDouble(), 3.0);

    // A workbook abandoned before it is complete leaves the old one whole.
    const QByteArray avant = [&] {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        // Destroyed without ferme: the old file must keep its bytes and no other file may remain
        // in the folder.
        TClasseurExcel c(chemin);
        ASSERT_TRUE(c.ouvre());
        ASSERT_TRUE(c.ajouteFeuille({ QStringLiteral("G"), {}, {}, { QStringLiteral("t") } }));
    }
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("c.xlsx") });
}

// Every part of a workbook is deflated at zlib's fastest level, which makes
// large workbooks several times faster to write: minizip marks it in each
// local header's flags (bits 1 and 2 both set).
TEST(ClasseurExcel, PartsDeflatedAtTheFastestLevel)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("c.xlsx"));
    {
        TClasseurExcel c(chemin);
        ASSERT_TRUE(c.ouvre());
        ASSERT_TRUE(c.ajouteFeuille({ QStringLiteral("F"), QStringLiteral("l1"), QStringLiteral("l2"),
                                      { QStringLiteral("t"), QStringLiteral("U") } }));
        // 1000 rows give a sheet part large enough for compression to matter.
        for (int k = 0; k < 1000; ++k) {
            const double valeurs[2] = { k * 1e-3, std::sin(k * 0.01) };
            c.ligne(valeurs, 2);
        }
        ASSERT_TRUE(c.ferme()) << c.erreur().toStdString();
    }
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    // Each ZIP local file header starts with this signature; the flags are at offset 6, the method
    // at 8, the name length at 26 and the name at 30, and the i + 30 bound keeps those reads
    // inside the buffer.
    const QByteArray signature("PK\x03\x04", 4);
    int parties = 0;
    for (qsizetype i = octets.indexOf(signature); i >= 0 && i + 30 <= octets.size();
         i = octets.indexOf(signature, i + 4)) {
        // Reads a little-endian 16-bit field.
        const auto mot = [&](qsizetype at) { return int(uint8_t(octets[at])) | int(uint8_t(octets[at + 1])) << 8; };
        const int drapeaux = mot(i + 6);
        const int methode = mot(i + 8);
        const QByteArray nom = octets.mid(i + 30, mot(i + 26));
        EXPECT_EQ(methode, 8) << nom.constData(); // deflated
        EXPECT_EQ(drapeaux & 6, 6) << nom.constData();
        ++parties;
    }
    // A workbook has several parts, so at least five headers are expected; the read-back shows the
    // archive is still a valid workbook.
    EXPECT_GE(parties, 5);
    EXPECT_EQ(feuilles(chemin)[0].toObject().value(QStringLiteral("nom")).toString(), QStringLiteral("F"));
}

// The window's real side: the question is the Excel transfer's choice dialog,
// shown with nothing chosen, and its answer taken.
TEST_F(Transfert, RealChoiceDialog)
{
    int argc = 1;
    char nom[] = "test";
    char* argv[] = { nom, nullptr };
    // Widgets need one QApplication per process; it is created only if none exists yet and kept in
    // a static so later runs reuse it.
    static QApplication* application = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)application;

    // The real Qt host with no parent window; the other callbacks are silenced so only the
    // question goes through real code.
    struct HoteQt : THoteTransfertExcelQt {
        HoteQt() : THoteTransfertExcelQt(nullptr) {}
        void debutTransfert() override {}
        void message(const QString&) override {}
        void progression(int) override {}
        void finTransfert() override {}
    } hoteQt;
    // No workbook yet, so this first transfer asks nothing and needs no interceptor.
    ASSERT_TRUE(TransfertExcel(source, 3, documents.path(), etat, hoteQt, ouvreur));
    QStringList vus;
    // Each dialog goes to this function instead of being shown. Anything other than the Excel
    // choice dialog with OK still disabled (nothing chosen) is rejected; otherwise its title is
    // recorded, the second choice and OK are clicked, and the dialog's result is returned.
    gv::installeIntercepteurDialogues([&](QDialog& d) {
        auto* choix = dynamic_cast<TFicheChoixTransfert*>(&d);
        if (choix == nullptr || choix->destination() != TFicheChoixTransfert::TDestination::excel
            || choix->boutonOK()->isEnabled())
            return int(QDialog::Rejected);
        vus << d.windowTitle();
        choix->boutonChoix(TFicheChoixTransfert::choixSecond)->click();
        choix->boutonOK()->click();
        return d.result();
    });
    ASSERT_TRUE(TransfertExcel(source, 3, documents.path(), etat, hoteQt, ouvreur));
    // An empty function removes the interceptor so later tests get normal dialogs.
    gv::installeIntercepteurDialogues({});
    EXPECT_EQ(vus, QStringList { QStringLiteral("Transfert vers EXCEL...") });
    // The second choice means a new sheet, so -1 now holds two sheets.
    EXPECT_EQ(feuilles(classeur(1)).size(), 2);
}

} // namespace
