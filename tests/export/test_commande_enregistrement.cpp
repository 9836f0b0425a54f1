/*
 * Drives the save command for the .rw3 format through scripted dialogs over a temporary folder.
 * The fixture records one curve of samples 0, 1 and 2, every 0.5 s, with the cursors at 0 and 1 s,
 * so the value rows read 0 0, 0.5 1 and 1 2. Each test calls enregistreRegressi with one
 * TEtatEnregistrement and checks the proposed name, the dialog texts and the file written. It also
 * checks how the acquisition counter and the stored file name move on success, refusal, cancel and
 * failed write.
 */
#include "DialoguesScriptes.h"
#include "export/CommandeEnregistrementRW3.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Enregistrement : ::testing::Test {
    TMesures mesures;
    TSourceRegressi source;
    TEtatEnregistrement etat;
    DialoguesScriptes dialogues;
    QTemporaryDir dossier;

    void SetUp() override
    {
        TEcritureMesures(mesures).courbes() = { { 0, 1, 2 } };
        TEcritureMesures(mesures).voies().resize(1);
        TEcritureMesures(mesures).voie(0).sEnteteVM = "u[0_M]";
        mesures.gardeCourbes(1);
        mesures.dtAX = 0.5;
        mesures.nbPtsAX = 3;
        mesures.nbPtsAffAX = 3;
        mesures.dureeTotaleAX = 1.0;
        source.mesures = &mesures;
        source.nomCentrale = QStringLiteral("SIMULATION SP5");
        mesures.tFin = 1.0;
        source.heureAcq = source.maintenant = QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0));
        source.locale = QLocale(QLocale::French, QLocale::France);
    }
    // Reads a file of the temporary folder; an absent or unreadable file gives an empty array, so
    // the expectations fail instead of the test stopping.
    QByteArray contenu(const QString& nom)
    {
        QFile f(dossier.filePath(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(Enregistrement, ProposesANameAndSavesWithTheRw3Extension)
{
    dialogues.reponseNom = dossier.filePath(QStringLiteral("essai.old.txt"));
    EXPECT_TRUE(enregistreRegressi(source, etat, dialogues));
    EXPECT_EQ(dialogues.proposes, QStringList { QStringLiteral("Galvora 001") });
    EXPECT_EQ(dialogues.titres[0], QStringLiteral("Enregistrement au format Regressi Win"));
    EXPECT_EQ(dialogues.filtres[0], QStringLiteral("Fichiers Regressi Windows (*.rw3)|*.rw3"));
    // Only the last extension is replaced: "essai.old.txt" becomes "essai.rw3".
    EXPECT_EQ(etat.nomFichierREG, dossier.filePath(QStringLiteral("essai.rw3")));
    EXPECT_TRUE(contenu(QStringLiteral("essai.rw3")).startsWith("EVARISTE REGRESSI WINDOWS 1.0\r\n"));
    EXPECT_TRUE(contenu(QStringLiteral("essai.rw3")).contains("\r\n0.5 1\r\n1 2\r\n"));
    EXPECT_EQ(dialogues.attentes, (QList<bool> { true, false }));

    // Saving again onto it: replacing is asked; "No" gives the number back.
    dialogues.reponseOui = false;
    EXPECT_FALSE(enregistreRegressi(source, etat, dialogues));
    EXPECT_EQ(dialogues.questions.last(),
              QStringLiteral("Le fichier \"") + dossier.filePath(QStringLiteral("essai.rw3"))
                  + QStringLiteral("\" existe déjà. Faut-il le remplacer ?"));
    // Refusing the replacement takes back the number counted for this attempt, so the counter
    // stays at 1 from the first save.
    EXPECT_EQ(etat.numAcqDef, 1);
    // Cancelling the dialog keeps the counter incremented.
    dialogues.reponseNom.clear();
    EXPECT_FALSE(enregistreRegressi(source, etat, dialogues));
    EXPECT_EQ(etat.numAcqDef, 2);
    EXPECT_EQ(dialogues.proposes.last(), QStringLiteral("Galvora 002"));
}

TEST_F(Enregistrement, NothingBetweenTheCursorsOrAFailedWrite)
{
    // t0 equal to tFin (1 s) leaves no sample between the cursors, so the command stops with an
    // information before proposing any name.
    mesures.t0 = 1.0;
    EXPECT_FALSE(enregistreRegressi(source, etat, dialogues));
    EXPECT_TRUE(dialogues.informations[0].startsWith(QStringLiteral("Il n'y a pas de valeurs dans l'intervalle")));
    EXPECT_TRUE(dialogues.proposes.isEmpty());

    mesures.t0 = 0;
    etat.nomFichierREG = QStringLiteral("precedent.rw3");
    // The folder "absent" does not exist, so the write fails: one warning, the counter returns to
    // 0 and the previous file name is kept.
    dialogues.reponseNom = dossier.filePath(QStringLiteral("absent/mesure"));
    EXPECT_FALSE(enregistreRegressi(source, etat, dialogues));
    ASSERT_EQ(dialogues.avertissements.size(), 1);
    EXPECT_EQ(etat.numAcqDef, 0);
    EXPECT_EQ(etat.nomFichierREG, QStringLiteral("precedent.rw3"));
    EXPECT_EQ(dialogues.attentes, (QList<bool> { true, false }));
}
