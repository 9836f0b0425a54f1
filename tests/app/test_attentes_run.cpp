// Slow runs in the main window, on the simulated units: the window answers
// its user while the unit takes its time (Stop reaches the unit at once),
// a trigger closed by hand seconds after Start still gives its curve, and
// the interval the unit grants is the one the curves are measured with.
#include "ControlesFiche.h"
#include "EnvironnementTest.h"
#include "FenetreSimulee.h"
#include "MessagesTest.h"
#include "SimulateursTest.h"
#include "app/FabriqueCentrales.h"
#include "app/TFicheGVMixte.h"
#include "drivers/campus/TSYSAMCAMPUS.h"
#include "drivers/sp5/TSP5.h"
#include "drivers/v6/TSYSAMV6.h"
#include "model/TCentrale.h"
#include "platform/PompeMessages.h"
#include "platform/Temps.h"
#include "simulators/campus/SimCampus.h"
#include "simulators/v6/SimV6.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <filesystem>

using testgv::pointEntree;
using testgv::ui;

namespace fs = std::filesystem;

namespace {
std::string racineTest;

// When each stop call reached the driver (monotonic seconds).
std::vector<double> appelsArret;

template <class Pilote>
class TArretDate : public Pilote {
public:
    explicit TArretDate(const std::string& chemin) : Pilote(chemin, 1) {}
    void arreteAcq() override
    {
        appelsArret.push_back(plateforme::secondesMonotones());
        Pilote::arreteAcq();
    }
};

TCentraleDetenue piloteArretDate(int32_t type, const std::string& chemin)
{
    switch (type) {
    case kSysamSP5:
    case kSimulationSP5:
        return TCentraleDetenue(new TArretDate<TSP5>(chemin));
    case kSysamV6:
        return TCentraleDetenue(new TArretDate<TSYSAMV6>(chemin));
    case kSysamCampus:
        return TCentraleDetenue(new TArretDate<TSYSAMCAMPUS>(chemin));
    default:
        return nullptr;
    }
}

} // namespace

class TestAttentesRun : public QObject {
    Q_OBJECT

    testgv::TFenetreSimulee fenetre;
    std::vector<gv::TMessage> messages;

    std::unique_ptr<TFicheGVMixte> ouvre(int32_t type, gv::TFabriqueCentrales fabrique = {})
    {
        pointEntree<void (*)(int64_t)>("SP5SIM.DLL", "SimSP5_FixeDebutRuns")(0);
        auto fiche = fenetre.ouvre(racineTest, type, std::move(fabrique));
        testgv::fixeDebutRunsDesSimulateurs();
        messages.clear(); // the V6 beside the CAMPUS is warned of at start
        fiche->activateWindow();
        if (!QTest::qWaitForWindowActive(fiche.get()))
            qWarning("window not active");
        return fiche;
    }

    static void seulementEntree0(TFicheGVMixte& fiche)
    {
        TCentrale& c = *fiche.seance().centrale();
        for (int v = 1; v < c.nbEAU; ++v)
            if (ui(fiche).voies[std::size_t(v)].active->isChecked())
                testgv::cliqueBouton(ui(fiche).voies[std::size_t(v)].active);
        if (!ui(fiche).voies[0].active->isChecked())
            testgv::cliqueBouton(ui(fiche).voies[0].active);
        QCOMPARE(c.nbVoiesActivesX, 1);
    }

private slots:
    void init()
    {
        testgv::gardeMessagesOK(messages);
        testgv::effaceFichiersDuCas(racineTest);
        appelsArret.clear();
    }

    void cleanup()
    {
        gv::installeIntercepteurDialogues({});
        fenetre.ferme();
    }

    // Stop pressed in the middle of a slow run: the unit is told at once,
    // whatever the time it takes to fill a block.
    void arretImmediat_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("duree");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("intervalle");
        QTest::newRow("SP5, 1 s par point") << int(kSysamSP5) << 100.0 << 101 << 1.0;
        QTest::newRow("V6, 1 s par point") << int(kSysamV6) << 100.0 << 101 << 1.0;
        QTest::newRow("CAMPUS, 3,6 s par point") << int(kSysamCampus) << 360.0 << 101 << 3.6;
    }

    void arretImmediat()
    {
        QFETCH(int, type);
        QFETCH(double, duree);
        QFETCH(int, points);
        QFETCH(double, intervalle);
        auto fiche = ouvre(type, piloteArretDate);
        QCOMPARE(fiche->seance().typeCentraleActive(), type);
        seulementEntree0(*fiche);
        TCentrale& c = *fiche->seance().centrale();
        c.setDurees(duree, points, false);
        QVERIFY2(std::fabs(c.dt0X - intervalle) < 1e-9, qPrintable(QString::number(c.dt0X)));

        // The Stop click is due 2.5 s after Start, while the run waits for
        // its next point; it is handled whenever the window next handles
        // its input.
        double clic = 0;
        QString legende;
        const double clicPrevu = plateforme::secondesMonotones() + 2.5;
        QTimer::singleShot(2500, Qt::PreciseTimer, fiche.get(), [&] {
            clic = plateforme::secondesMonotones();
            legende = ui(*fiche).BAcquisition->text();
            QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
        });
        QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
        const double fin = plateforme::secondesMonotones();
        QCOMPARE(legende, QStringLiteral("Arrêter"));
        QCOMPARE(fiche->seance().modeGeneral(), TModeGeneral::acquisitionFinie);
        QVERIFY(clic > 0);
        const auto arret = std::find_if(appelsArret.begin(), appelsArret.end(), [&](double t) { return t >= clic; });
        QVERIFY(arret != appelsArret.end());
        const double retard = *arret - clicPrevu;
        qInfo("%s: Stop reached the unit %.1f ms after the click was due; the run ended %.1f ms after it",
              QTest::currentDataTag(), retard * 1000, (fin - clic) * 1000);
        QVERIFY2(retard <= 0.050, qPrintable(QString::number(retard * 1000) + " ms"));
        QVERIFY(messages.empty());
    }

    // The teacher starts, then closes the trigger's switch 3 s later: the V6
    // in slow mode waits and gives the sine from the threshold crossing on.
    void declenchementTardifV6()
    {
        auto fiche = ouvre(kSysamV6);
        QCOMPARE(fiche->seance().typeCentraleActive(), int(kSysamV6));
        seulementEntree0(*fiche);
        TCentrale& c = *fiche->seance().centrale();
        c.setDurees(1.0, 1001, false);
        testgv::choisitDansListe(ui(*fiche).CBTypeDeclenchement, kDeclSeuil);
        ui(*fiche).EditUSeuilDecl->setFocus();
        ui(*fiche).EditUSeuilDecl->selectAll();
        QTest::keyClicks(ui(*fiche).EditUSeuilDecl, QStringLiteral("1"));
        QTest::keyClick(ui(*fiche).EditUSeuilDecl, Qt::Key_Return);
        QCOMPARE(c.USeuilDecl, 1.0f);
        QCOMPARE(c.modeAcq, 1);
        auto ferme = pointEntree<PtrSimV6_FermeInterrupteurApres>("FTD2XX-V6.DLL", "SimV6_FermeInterrupteurApres");
        QVERIFY(ferme);
        ferme(3'000'000'000);

        // A run still waiting 10 s later is given up, as the user would.
        QTimer::singleShot(10000, fiche.get(), [&] {
            if (fiche->seance().modeGeneral() == TModeGeneral::acquisitionEnCours)
                QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
        });
        const double debut = plateforme::secondesMonotones();
        QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
        const double duree = plateforme::secondesMonotones() - debut;
        ferme(-1);
        QVERIFY2(duree >= 3.0 && duree < 10.0, qPrintable(QString::number(duree)));
        QCOMPARE(fiche->seance().modeGeneral(), TModeGeneral::acquisitionFinie);
        QCOMPARE(fiche->seance().mesures().nbVoiesMesurees(), 1);
        const std::vector<float>& u = fiche->seance().mesures().tv2()[0];
        QVERIFY2(std::fabs(u[0] - 1.0f) < 0.05f, qPrintable(QString::number(u[0])));
        // Rising through 1 V at 3 s + asin(0.2) / (2π 50): the sine from there.
        const double tSeuil = std::asin(0.2) / (2 * M_PI * 50);
        for (int k : { 1, 10, 100, 500, 999 })
            QVERIFY2(std::fabs(u[std::size_t(k)] - v6simTension(0, tSeuil + k * c.dt0X)) < 0.1,
                     qPrintable(QString::number(k)));
        QCOMPARE(ui(*fiche).EditMessageX->text(), QStringLiteral(" 1 série acquise"));
        QVERIFY(messages.empty());
    }

    // A CAMPUS library that grants another interval than the one asked: the
    // curves, the table and the files are measured with the unit's.
    void intervalleAccordeParLaCampus()
    {
        auto fiche = ouvre(kSysamCampus);
        QCOMPARE(fiche->seance().typeCentraleActive(), int(kSysamCampus));
        seulementEntree0(*fiche);
        TCentrale& c = *fiche->seance().centrale();
        c.setDurees(0.05, 501, false);
        QCOMPARE(c.dt0X, 1e-4);
        auto accorde = pointEntree<decltype(&SimCampus_AccordeTe)>("Campus.DLL", "SimCampus_AccordeTe");
        QVERIFY(accorde);
        constexpr double kAccorde = 1.5e-4;
        accorde(kAccorde);
        QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
        accorde(0);
        QCOMPARE(fiche->seance().modeGeneral(), TModeGeneral::acquisitionFinie);
        QVERIFY(std::fabs(double(fiche->seance().mesures().dtAX) - kAccorde) < 1e-12);
        QVERIFY(std::fabs(fiche->seance().controleur().baseDeTemps().dt - kAccorde) < 1e-12);
        QVERIFY(std::fabs(fiche->seance().controleur().baseDeTemps().duree - 500 * kAccorde) < 1e-12);
        const std::vector<float>& u = fiche->seance().mesures().tv2()[0];
        QCOMPARE(int64_t(u.size()), c.nbPts0X);
        for (int64_t k = 0; k < c.nbPts0X; k += 25)
            QVERIFY2(std::fabs(u[std::size_t(k)] - campussimTension(0, double(k) * kAccorde)) < 0.05,
                     qPrintable(QString::number(k)));
        QVERIFY(messages.empty());
    }
};

int main(int argc, char* argv[])
{
    racineTest = testgv::prepareEnvironnement("attentes_run");
    QApplication application(argc, argv);
    // As the program does: driver waits keep the window alive.
    plateforme::installePompeMessages([] { QCoreApplication::processEvents(); });
    TestAttentesRun test;
    const int resultat = QTest::qExec(&test, argc, argv);
    plateforme::installePompeMessages(nullptr);
    fs::remove_all(racineTest);
    return resultat;
}

#include "test_attentes_run.moc"
