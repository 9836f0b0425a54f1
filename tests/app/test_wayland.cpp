// The program's windows on a Wayland desktop (a headless Weston, started by
// sous_weston.sh): the title window fades out and goes, the main window is
// shown and acquires on the simulated SP5, and the log stays quiet: no
// warning for each step of the fading, nor for the window placement the
// compositor does not allow.
#include "ControlesFiche.h"
#include "EnvironnementTest.h"
#include "FenetreSimulee.h"
#include "app/TFicheGVMixte.h"
#include "app/TFicheGVMixteTitre.h"
#include "platform/PompeMessages.h"

#include <QApplication>
#include <QtTest>
#include <filesystem>

using testgv::ui;

namespace {

std::string racineTest;
QStringList avertissements;
QtMessageHandler gestionnaireQt = nullptr;

void retientMessage(QtMsgType type, const QMessageLogContext& contexte, const QString& texte)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        avertissements.append(texte);
    gestionnaireQt(type, contexte, texte);
}

} // namespace

class TestWayland : public QObject {
    Q_OBJECT

    testgv::TFenetreSimulee fenetre;

    // The warnings logged since `depuis`, one per line.
    static QString depuis(qsizetype depuis) { return avertissements.mid(depuis).join(QLatin1Char('\n')); }

private slots:
    void initTestCase()
    {
        // Anywhere else this test would prove nothing.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    }

    void cleanup()
    {
        gv::installeIntercepteurDialogues({});
        fenetre.ferme();
    }

    void laFenetreTitreDisparaitSansAvertissement()
    {
        const qsizetype avant = avertissements.size();
        TFicheGVMixteTitre titre(QStringLiteral("0.1.0.0"));
        titre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&titre));
        titre.demarreFondu();
        // 51 steps of 10 ms.
        QTRY_VERIFY_WITH_TIMEOUT(!titre.isVisible(), 5000);
        QCOMPARE(titre.alpha(), 255);
        QVERIFY2(avertissements.size() == avant, qPrintable(depuis(avant)));
    }

    void laFenetreAcquiert()
    {
        const qsizetype avant = avertissements.size();
        auto fiche = fenetre.ouvre(racineTest, kSysamSP5);
        QVERIFY(QTest::qWaitForWindowExposed(fiche.get()));
        // As at the program's start: the title window over it, fading out.
        fenetre.titre()->show();
        fenetre.titre()->raise();
        fenetre.titre()->demarreFondu();
        const testgv::TControlesFiche c = ui(*fiche);
        QVERIFY(c.BAcquisition->isEnabled());
        QTest::mouseClick(c.BAcquisition, Qt::LeftButton);
        QTRY_COMPARE(fiche->seance().modeGeneral(), TModeGeneral::acquisitionFinie);
        QVERIFY(fiche->seance().mesures().nbVoiesMesurees() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!fenetre.titre()->isVisible(), 5000);
        // What Qt's Wayland plugin may say once about the desktop is no
        // flood; a line per step of the fading or per placement is.
        QVERIFY2(avertissements.size() - avant <= 2, qPrintable(depuis(avant)));
        for (const QString& ligne : avertissements.mid(avant))
            QVERIFY2(!ligne.contains(QStringLiteral("opacity"), Qt::CaseInsensitive), qPrintable(ligne));
    }
};

int main(int argc, char* argv[])
{
    // The compositor's socket is found through its full path: the test's
    // own runtime folder replaces the compositor's.
    racineTest = testgv::prepareEnvironnement("wayland");
    gestionnaireQt = qInstallMessageHandler(retientMessage);
    QApplication application(argc, argv);
    plateforme::installePompeMessages([] { QCoreApplication::processEvents(); });
    TestWayland test;
    const int resultat = QTest::qExec(&test, argc, argv);
    plateforme::installePompeMessages(nullptr);
    std::filesystem::remove_all(racineTest);
    return resultat;
}

#include "test_wayland.moc"
