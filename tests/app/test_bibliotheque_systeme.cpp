// A vendor library installed where the system's library search finds it: a
// library file named libsp5.so in a folder of LD_LIBRARY_PATH (set by the
// test's registration) is loaded for real and drives a unit shown as the
// real SYSAM SP5, never replaced by the simulated SP5.
#include "ControlesFiche.h"
#include "EnvironnementTest.h"
#include "FenetreDemarrage.h"
#include "MessagesTest.h"
#include "app/Messages.h"
#include "model/TCentrale.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

using testgv::ui;

namespace fs = std::filesystem;

namespace {
std::string racineTest;
} // namespace

class TestBibliothequeSysteme : public QObject {
    Q_OBJECT

    testgv::TFenetreDemarrage demarrage;
    std::vector<gv::TMessage> messages;
    int dialogues = 0;

private slots:
    void init()
    {
        testgv::gardeMessagesOK(messages);
        testgv::effaceFichiersDuCas(racineTest, false);
        dialogues = 0;
        gv::installeIntercepteurDialogues([this](QDialog&) { return ++dialogues, 0; });
    }

    void cleanup() { demarrage.ferme(); }

    void libsp5SurLeCheminDesBibliotheques()
    {
        QVERIFY(fs::is_regular_file(fs::path(qEnvironmentVariable("LD_LIBRARY_PATH").toStdString()) / "libsp5.so"));
        auto fiche = demarrage.ouvre();
        QCOMPARE(dialogues, 0);
        QVERIFY(messages.empty());
        QCOMPARE(fiche->seance().cheminsDLLCentrales()[0], std::string("libsp5.so"));
        QVERIFY(fiche->seance().centrale());
        QCOMPARE(fiche->seance().centrale()->typeCentrale, int32_t(kSysamSP5));
        QCOMPARE(ui(*fiche).EditPresence->text(), QStringLiteral("Centrale SYSAM SP5 connectée"));
        const QString memo = demarrage.titre->MemoDemarrage->toPlainText();
        QVERIFY(memo.contains(QStringLiteral("Centrale SYSAM SP5 installée ")));
        QVERIFY(!memo.contains(QStringLiteral("SIMULATION")));
    }

    // The simulated V6 and CAMPUS linked for a demonstration are not offered
    // beside the real unit connected: no choice at every start.
    void lesSimulationsSEffacentDevantLaCentraleReelle()
    {
        testgv::lieSimulations(racineTest, {"FTD2XX-V6.DLL", "Campus.DLL"});
        auto fiche = demarrage.ouvre();
        QCOMPARE(dialogues, 0);
        QCOMPARE(fiche->seance().typeCentraleActive(), int32_t(kSysamSP5));
        QCOMPARE(ui(*fiche).EditPresence->text(), QStringLiteral("Centrale SYSAM SP5 connectée"));
        QVERIFY(ui(*fiche).SBCentrales_.empty());
        QCOMPARE(fiche->seance().typesCentrales(), std::set<int>({kSysamSP5}));
        const QString memo = demarrage.titre->MemoDemarrage->toPlainText();
        QVERIFY(memo.contains(QStringLiteral("Centrale SIMULATION V6 installée ")));
        QVERIFY(memo.contains(QStringLiteral("SIMULATION V6 non proposée : une centrale réelle est connectée")));
        QVERIFY(memo.contains(QStringLiteral("SIMULATION CAMPUS non proposée : une centrale réelle est connectée")));
    }
};

int main(int argc, char* argv[])
{
    racineTest = testgv::prepareEnvironnement("bibliotheque-systeme");
    QApplication application(argc, argv);
    TestBibliothequeSysteme test;
    const int resultat = QTest::qExec(&test, argc, argv);
    fs::remove_all(racineTest);
    return resultat;
}

#include "test_bibliotheque_systeme.moc"
