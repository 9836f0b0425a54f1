// The Calc button of the main window on the simulated SP5, with a real
// office (headless, private profile): the run's values reach the sheet, the
// window is in state 8 meanwhile and refuses to close, then is given back;
// the office outlives the window.
#include "ControlesFiche.h"
#include "EnvironnementTest.h"
#include "FenetreSimulee.h"
#include "OfficeTest.h"
#include "app/Messages.h"
#include "app/TFicheGVMixte.h"
#include "model/TCentrale.h"
#include "platform/PompeMessages.h"
#include "platform/Processus.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;
using testgv::ui;

namespace {
std::string racineTest;
}

class TestFicheCalc : public QObject {
    Q_OBJECT

private slots:
    // Runs one acquisition, then the transfer, watching the window from inside the transfer
    // through a zero-delay timer; finally the window is destroyed and the office process and its
    // documents are checked again.
    void boutonCalc()
    {
        // The office is installed for this user's desktop.
        fs::create_directories(racineTest + "/donnees-systeme/applications");
        // With default options copy_file throws if the target already exists, so this relies on
        // main giving each run a fresh root.
        fs::copy_file("/usr/share/applications/libreoffice-calc.desktop",
                      racineTest + "/donnees-systeme/applications/libreoffice-calc.desktop");
        std::vector<gv::TMessage> messages;
        // Every message is recorded and answered with Ok, so the refusal to close shows up in the
        // messages and does not block the test.
        gv::installeIntercepteurMessages([&](const gv::TMessage& m) {
            messages.push_back(m);
            return QMessageBox::Ok;
        });
        testgv::TFenetreSimulee fenetre;
        TTransfertCalc* transfert = nullptr;
        // The window owns the transfer object; the raw pointer lets the test query it afterwards,
        // and stays valid only until the window is closed.
        fenetre.fabriqueCalc = [&] {
            auto t = std::make_unique<TTransfertCalc>(officetest::parametres());
            transfert = t.get();
            return t;
        };
        auto fiche = fenetre.ouvre(racineTest, kSysamSP5);
        // The window must have called the factory while opening; otherwise the pointer stays null.
        QVERIFY(transfert);
        QVERIFY(!ui(*fiche).SBtransfertDirectOOLO->isEnabled());
        // 101 points, so the sheet check below reads rows 5 to 4 + 101 = 105.
        fiche->seance().centrale()->setDurees(0.02, 101, false);
        QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
        QCOMPARE(fiche->seance().modeGeneral(), TModeGeneral::acquisitionFinie);
        QVERIFY(ui(*fiche).SBtransfertDirectOOLO->isEnabled());

        TModeGeneral pendant = TModeGeneral::rienAcquis;
        bool demarrerPendant = true, visibleApres = false;
        // The timer fires once events are processed while the Calc click is being handled, so it
        // sees the window mid-transfer.
        QTimer::singleShot(0, this, [&] {
            pendant = fiche->seance().modeGeneral();
            demarrerPendant = ui(*fiche).BAcquisition->isEnabled();
            fiche->close();
            visibleApres = fiche->isVisible();
        });
        QTest::mouseClick(ui(*fiche).SBtransfertDirectOOLO, Qt::LeftButton);
        officetest::retiensOffice(*transfert);
        QCOMPARE(pendant, TModeGeneral::transfertCalc);
        QVERIFY(!demarrerPendant);
        QVERIFY(visibleApres);
        // Exactly one message, the refusal to quit, proves the close attempt was intercepted once.
        QCOMPARE(messages.size(), size_t(1));
        QCOMPARE(messages[0].texte, QStringLiteral("Transfert vers OpenOffice.Org Calc en cours; impossible de "
                                                   "quitter: attendez la fin du transfert !"));
        QCOMPARE(fiche->seance().modeGeneral(), TModeGeneral::acquisitionFinie);
        QVERIFY(ui(*fiche).BAcquisition->isEnabled());
        QVERIFY(ui(*fiche).EditPresence->isVisible());
        QCOMPARE(ui(*fiche).EditMessageX->text(), QStringLiteral("Transfert vers OO/LO terminé. "));
        QCOMPARE(transfert->numTransfertOOO_CC(), 1);

        const auto documents = officetest::documents();
        QVERIFY(!documents.empty());
        QCOMPARE(officetest::nomsFeuilles(documents.back()), std::vector<std::string>{"Transfert"});
        const auto f = officetest::feuille(documents.back(), "Transfert");
        const std::string titre = officetest::contenu(f, "A1")[0][0].texte;
        // rfind with position 0 is a prefix test: the title must start with this text.
        QVERIFY2(titre.rfind("Mesures réalisées avec l'interface " + fiche->seance().centrale()->nomCentrale + " le ", 0) == 0, titre.c_str());
        const std::vector<float>& u = fiche->seance().mesures().tv2()[0];
        // Data start at row 5, so with 101 values the range is A5:B105.
        const auto lignes = officetest::contenu(f, "A5:B" + std::to_string(4 + u.size()));
        QCOMPARE(lignes.size(), u.size());
        for (std::size_t k = 0; k < u.size(); ++k) {
            QVERIFY(lignes[k][1].nombre);
            // Relative tolerance with a floor: for u = 5 the allowed gap is 5e-5, while for |u|
            // below 1 it is 1e-5.
            QVERIFY2(std::fabs(lignes[k][1].valeur - u[k]) <= 1e-5 * std::max(1.0f, std::fabs(u[k])),
                     qPrintable(QString::number(k)));
        }
        // The values go straight into the cells: the clipboard (empty here)
        // is left as the user had it, and the office runs on once the
        // window goes.
        QVERIFY(officetest::typesPressePapiers().empty());
        // Read before the window goes, since the transfer object is destroyed with it.
        const int64_t office = transfert->processusOffice();
        // Cleared before the window is destroyed, so its closing no longer feeds the local message
        // list.
        gv::installeIntercepteurMessages({});
        fiche.reset();
        fenetre.ferme();
        QVERIFY(officetest::typesPressePapiers().empty());
        // A value of 0 or below means no process id is known; otherwise the process must still
        // exist.
        QVERIFY(office <= 0 || plateforme::processusExiste(office));
        QCOMPARE(officetest::documents().size(), documents.size());
    }
};

int main(int argc, char* argv[])
{
    // Prepared before QApplication is built, so the whole run sees the test environment.
    racineTest = testgv::prepareEnvironnement("fiche-calc");
    QApplication application(argc, argv);
    // Lets waits inside the platform layer keep processing Qt events; removed after the tests,
    // before the office is ended.
    plateforme::installePompeMessages([] { QCoreApplication::processEvents(); });
    TestFicheCalc test;
    const int resultat = QTest::qExec(&test, argc, argv);
    plateforme::installePompeMessages(nullptr);
    officetest::termine();
    fs::remove_all(racineTest);
    return resultat;
}

#include "test_fiche_calc.moc"
