// The program on the simulated units, found where an installed program finds
// them: the SP5 simulator alone by default, the V6 and CAMPUS simulators once
// linked into the user's unit folder.
#include "ControlesFiche.h"
#include "EnvironnementTest.h"
#include "FenetreDemarrage.h"
#include "MessagesTest.h"
#include "app/Messages.h"
#include "model/TCentrale.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <dlfcn.h>
#include <filesystem>

using testgv::ui;

namespace fs = std::filesystem;

namespace {
std::string racineTest;
const std::string dossierSimulateurs = GALVORA_SIM_DIR;
} // namespace

class TestSimulateurs : public QObject {
    Q_OBJECT

    testgv::TFenetreDemarrage demarrage;
    std::vector<gv::TMessage> messages;

    // The choice dialog answered with the unit of `reponse`; the texts of
    // the units it offered go to `offertes`.
    static void repondChoix(QStringList& offertes, QPushButton* TFicheGVChoixCentrale::*reponse)
    {
        gv::installeIntercepteurDialogues([&offertes, reponse](QDialog& dialogue) {
            auto& c = static_cast<TFicheGVChoixCentrale&>(dialogue);
            dialogue.show();
            for (QPushButton* b : {c.BSP5, c.BV6, c.BCampus})
                if (b->isVisible())
                    offertes << b->text();
            QTest::mouseClick(c.*reponse, Qt::LeftButton);
            QTest::mouseClick(c.BOK, Qt::LeftButton);
            return dialogue.result();
        });
    }

private slots:
    void init()
    {
        testgv::gardeMessagesOK(messages);
        testgv::effaceFichiersDuCas(racineTest, false);
    }

    void cleanup() { demarrage.ferme(); }

    void simulationSP5ParDefaut()
    {
        QCOMPARE(QString::fromStdString(gv::emplacementsParDefaut().dossierSimulateurs),
                 QString::fromStdString(fs::canonical(dossierSimulateurs).string()));
        int dialogues = 0;
        gv::installeIntercepteurDialogues([&](QDialog&) { return ++dialogues, 0; });
        auto fiche = demarrage.ouvre();
        QCOMPARE(dialogues, 0);
        QVERIFY(messages.empty());
        QCOMPARE(fiche->seance().typeCentraleActive(), 1);
        QVERIFY(fiche->seance().centrale());
        QCOMPARE(fiche->seance().centrale()->typeCentrale, 4);
        QCOMPARE(ui(*fiche).EditPresence->text(), QStringLiteral("Centrale SIMULATION SP5 connectée"));
        QVERIFY(fiche->seance().cheminsDLLCentrales()[0].ends_with("/SP5SIM.DLL"));
        QVERIFY(ui(*fiche).SBCentrales_.empty());
        // The start-up text does not pass it for a real unit.
        const QString memo = demarrage.titre->MemoDemarrage->toPlainText();
        QVERIFY(memo.contains(QStringLiteral("Centrale SIMULATION SP5 installée ")));
        QVERIFY(memo.contains(QStringLiteral("Centrale SIMULATION SP5 connectée ")));
        QVERIFY(!memo.contains(QStringLiteral("SYSAM SP5 installée")));
    }

    void debranchementDeLaSimulation()
    {
        auto fiche = demarrage.ouvre();
        QCOMPARE(ui(*fiche).EditPresence->text(), QStringLiteral("Centrale SIMULATION SP5 connectée"));
        // The driver's own copy of the library: the same file, the same unit.
        void* bibliotheque = ::dlopen(fiche->seance().cheminsDLLCentrales()[0].c_str(), RTLD_NOW);
        QVERIFY(bibliotheque);
        auto branche = reinterpret_cast<void (*)(int32_t)>(::dlsym(bibliotheque, "SimSP5_Branche"));
        QVERIFY(branche);
        const std::string serie = fiche->seance().centrale()->numeroSerie;
        QVERIFY(!serie.empty());

        branche(0);
        QTRY_COMPARE_WITH_TIMEOUT(ui(*fiche).EditPresence->text(),
                                  QStringLiteral("Centrale SIMULATION SP5 non connectée"), 1300);
        fiche->seance().centrale()->numeroSerie.clear();
        branche(1);
        QTRY_COMPARE_WITH_TIMEOUT(ui(*fiche).EditPresence->text(), QStringLiteral("Centrale SIMULATION SP5 connectée"),
                                  1300);
        // The calibration was read again from the unit.
        QCOMPARE(fiche->seance().centrale()->numeroSerie, serie);
        fiche.reset();
        ::dlclose(bibliotheque);
    }

    void lesTroisSimulationsLieesDansLeDossierUtilisateur()
    {
        testgv::lieSimulations(racineTest, {"FTD2XX-V6.DLL", "Campus.DLL"});
        QStringList boutons;
        repondChoix(boutons, &TFicheGVChoixCentrale::BSP5);
        auto fiche = demarrage.ouvre();
        // The demonstration's simulations keep being offered, as simulations.
        QCOMPARE(boutons, QStringList({"SIMULATION SP5", "SIMULATION V6", "SIMULATION CAMPUS"}));
        QCOMPARE(ui(*fiche).SBCentrales_.size(), size_t(3));
        QCOMPARE(ui(*fiche).SBCentrales_[0]->text(), QStringLiteral("SIMULATION SP5"));
        QCOMPARE(ui(*fiche).SBCentrales_[1]->text(), QStringLiteral("SIMULATION V6"));
        QCOMPARE(ui(*fiche).SBCentrales_[2]->text(), QStringLiteral("SIMULATION CAMPUS"));
        QCOMPARE(ui(*fiche).EditPresence->text(), QStringLiteral("Centrale SIMULATION SP5 connectée"));
        const QString memo = demarrage.titre->MemoDemarrage->toPlainText();
        for (const char* ligne : {"Centrale SIMULATION V6 installée ", "Centrale SIMULATION V6 connectée ",
                                  "Centrale SIMULATION CAMPUS installée ", "Centrale SIMULATION CAMPUS connectée "})
            QVERIFY2(memo.contains(QString::fromUtf8(ligne)), ligne);
        QTest::mouseClick(ui(*fiche).SBCentrales_[1], Qt::LeftButton);
        QCOMPARE(fiche->seance().typeCentraleActive(), 2);
        QCOMPARE(ui(*fiche).EditPresence->text(), QStringLiteral("Centrale SIMULATION V6 connectée"));
        // To the CAMPUS from a connected V6: the warning.
        QTest::mouseClick(ui(*fiche).SBCentrales_[2], Qt::LeftButton);
        QCOMPARE(fiche->seance().typeCentraleActive(), 3);
        QCOMPARE(messages.size(), size_t(1));
        QVERIFY(messages[0].texte.startsWith(QStringLiteral("\"Galvora\" a détecté")));
        QCOMPARE(ui(*fiche).EditPresence->text(), QStringLiteral("Centrale SIMULATION CAMPUS connectée"));
    }

    // A V6 library that is not one of Galvora's simulators (here a copy of
    // the simulated V6's file, which the program cannot tell from FTDI's)
    // with its unit connected: the start goes to it, without a choice
    // between it and the simulated SP5.
    void uneCentraleReelleConnecteeSansChoixAvecLaSimulation()
    {
        fs::copy_file(dossierSimulateurs + "/FTD2XX-V6.DLL",
                      testgv::dossierCentralesUtilisateur(racineTest) + "/FTD2XX-V6.DLL");
        int dialogues = 0;
        gv::installeIntercepteurDialogues([&](QDialog&) { return ++dialogues, 0; });
        auto fiche = demarrage.ouvre();
        QCOMPARE(dialogues, 0);
        QVERIFY(messages.empty());
        QCOMPARE(fiche->seance().typeCentraleActive(), 2);
        QCOMPARE(ui(*fiche).EditPresence->text(), QStringLiteral("Centrale SYSAM V6 connectée"));
        QVERIFY(ui(*fiche).SBCentrales_.empty());
        const QString memo = demarrage.titre->MemoDemarrage->toPlainText();
        QVERIFY(memo.contains(QStringLiteral("Centrale SIMULATION SP5 installée ")));
        QVERIFY(memo.contains(QStringLiteral("Centrale SYSAM V6 connectée ")));
        QVERIFY(memo.contains(QStringLiteral("SIMULATION SP5 non proposée : une centrale réelle est connectée")));
    }

    // FTDI's library there (the V6's, or a real D2XX) but no CAMPUS library:
    // the CAMPUS is not installed, and the start goes on with the others.
    void laV6SansBibliothequeCampus()
    {
        testgv::lieSimulations(racineTest, {"FTD2XX-V6.DLL"});
        QStringList boutons;
        repondChoix(boutons, &TFicheGVChoixCentrale::BV6);
        auto fiche = demarrage.ouvre();
        QCOMPARE(boutons, QStringList({"SIMULATION SP5", "SIMULATION V6"}));
        QCOMPARE(fiche->seance().typeCentraleActive(), 2);
        QCOMPARE(ui(*fiche).EditPresence->text(), QStringLiteral("Centrale SIMULATION V6 connectée"));
        QVERIFY(demarrage.titre->MemoDemarrage->toPlainText().contains(
            QStringLiteral("Centrale SYSAM CAMPUS non installée sur cet ordinateur")));
        QVERIFY(messages.empty());
    }
};

int main(int argc, char* argv[])
{
    racineTest = testgv::prepareEnvironnement("simulateurs");
    QApplication application(argc, argv);
    TestSimulateurs test;
    const int resultat = QTest::qExec(&test, argc, argv);
    fs::remove_all(racineTest);
    return resultat;
}

#include "test_simulateurs.moc"
