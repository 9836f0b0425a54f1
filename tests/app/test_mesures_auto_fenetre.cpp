// The automatic measurements and the XY view in the main window, on the
// simulated SP5 (EA0: 50 Hz sine of ±5 V; EA1: 500 Hz sine of ±2 V): values
// after a run without a cursor touched, following a cursor dragged, the XY
// view in the screen's place with its abscissa list, and its picture copied.
#include "ControlesFiche.h"
#include "EnvironnementTest.h"
#include "FenetreSimulee.h"
#include "FicheSP5Test.h"
#include "MessagesTest.h"
#include "app/TFicheGVMixte.h"
#include "display/PanneauMesuresAuto.h"
#include "display/WidgetXY.h"
#include "model/TCentrale.h"
#include "model/UniteBaseChaines.h"
#include "platform/PompeMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QTimer>
#include <QtTest>
#include <filesystem>

using testgv::ui;

namespace fs = std::filesystem;

namespace {

std::string racineTest;

// The window's control that assistive technology reads under that name.
template <class T>
T* nomme(const QWidget& fenetre, const QString& nom)
{
    for (T* w : fenetre.findChildren<T*>())
        if (w->accessibleName() == nom)
            return w;
    qFatal("no control named %s", qPrintable(nom));
}

} // namespace

class TestMesuresAutoFenetre : public QObject, protected testgv::TCasFicheSP5 {
    Q_OBJECT

    // The runs see the signals from their phase 0: the crossings fall
    // where the values below say.
    std::unique_ptr<TFicheGVMixte> ouvre() { return testgv::ouvreSP5(fenetre, racineTest); }

    // A run of EA0 and EA1, 1001 points over 100 ms.
    static void acquiertEA0EA1(TFicheGVMixte& fiche) { testgv::acquiert(fiche, {0, 1}, 0.1, 1001); }

    static QString cellule(TPanneauMesuresAuto& t, int ligne, int colonne)
    {
        return t.model()->index(ligne, colonne).data().toString();
    }

private slots:
    void init()
    {
        debutCas(racineTest);
        setSeparateurDecimal('.');
    }

    void cleanup() { finCas(); }

    // After the run, without a cursor touched: one row per curve; then a
    // cursor dragged to 10 ms leaves half a period of EA0.
    void valeursApresUnRunPuisSuiventLesCurseurs()
    {
        auto fiche = ouvre();
        acquiertEA0EA1(*fiche);
        auto* bouton = nomme<QToolButton>(*fiche, QStringLiteral("Mesures automatiques"));
        QVERIFY(bouton->isCheckable());
        QTest::mouseClick(bouton, Qt::LeftButton);
        auto* table = nomme<TPanneauMesuresAuto>(*fiche, QStringLiteral("Mesures automatiques"));
        QTRY_VERIFY(table->isVisible());
        QCOMPARE(table->model()->rowCount(), 2);
        const char* ea0[] = {"20.0 ms", "50.0 Hz", "10.0 V"};
        const char* ea1[] = {"2.00 ms", "500 Hz", "4.00 V"};
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(cellule(*table, 0, c + 1), QString::fromUtf8(ea0[c]));
            QCOMPARE(cellule(*table, 1, c + 1), QString::fromUtf8(ea1[c]));
        }
        QCOMPARE(cellule(*table, 0, 7), QStringLiteral("3.54 V"));
        QCOMPARE(cellule(*table, 1, 7), QStringLiteral("1.41 V"));

        // The end cursor dragged to 10 ms and released.
        TGeometrieEcran& g = fiche->ecran().geometrie;
        QWidget* image = testgv::imageEcran(*fiche);
        const int y = g.mSup + g.hauG / 2;
        QTest::mousePress(image, Qt::LeftButton, {}, QPoint(g.xetFX, y));
        QCOMPARE(g.modeS, 4);
        QTest::mouseMove(image, QPoint(g.xe(0.0101), y));
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(g.xe(0.0101), y));
        QVERIFY(fiche->seance().mesures().tFin < 0.0125);
        QCOMPARE(cellule(*table, 0, 1), QStringLiteral("—"));
        QCOMPARE(table->model()->index(0, 1).data(Qt::AccessibleDescriptionRole).toString(),
                 QStringLiteral("moins d'une période entre les curseurs"));
        QCOMPARE(cellule(*table, 1, 2), QStringLiteral("500 Hz"));

        // Ctrl+C on the table.
        table->setFocus();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Courbe\tPériode\t")));
        // Hidden again by its button.
        QTest::mouseClick(bouton, Qt::LeftButton);
        QTRY_VERIFY(!table->isVisible());
    }

    // "Mode XY": the XY view in the screen's place, EA0 in abscissa by
    // default, EA1 drawn in its colour; the graph copied is the XY one; the
    // button released gives the time screen back.
    void modeXYALaPlaceDeLEcran()
    {
        auto fiche = ouvre();
        acquiertEA0EA1(*fiche);
        auto* bouton = nomme<QToolButton>(*fiche, QStringLiteral("Mode XY"));
        QTest::mouseClick(bouton, Qt::LeftButton);
        auto* xy = fiche->findChild<TWidgetXY*>();
        QVERIFY(xy);
        QTRY_VERIFY(xy->isVisible());
        QVERIFY(!testgv::imageEcran(*fiche)->isVisible());
        auto* abscisse = nomme<QComboBox>(*fiche, QStringLiteral("Abscisse"));
        QCOMPARE(abscisse->count(), 2);
        QCOMPARE(abscisse->currentIndex(), 0);
        const TMesures& m = fiche->seance().mesures();
        QCOMPARE(abscisse->itemText(1), QString::fromStdString(m.voiesMesurees()[1].sEnteteVM));

        // EA1's colour inside the graph: the figure spans the width EA0
        // swings over (±5 V) and the height of EA1 (±2 V).
        const TEcranXY& e = xy->xy();
        const QRgb couleur = qRgb(m.voiesMesurees()[1].clVM & 0xFF, (m.voiesMesurees()[1].clVM >> 8) & 0xFF,
                                  (m.voiesMesurees()[1].clVM >> 16) & 0xFF);
        int xMin = 1 << 30, xMax = -1, yMin = 1 << 30, yMax = -1;
        const QRect r = e.rectGraphe();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (e.image.pixel(x, y) == couleur) {
                    xMin = std::min(xMin, x);
                    xMax = std::max(xMax, x);
                    yMin = std::min(yMin, y);
                    yMax = std::max(yMax, y);
                }
        QVERIFY(xMax > 0);
        QVERIFY2(std::abs(xMin - e.xe(-5)) <= 3 && std::abs(xMax - e.xe(5)) <= 3,
                 qPrintable(QStringLiteral("%1 .. %2").arg(xMin).arg(xMax)));
        QVERIFY2(std::abs(yMin - e.ye(2)) <= 3 && std::abs(yMax - e.ye(-2)) <= 3,
                 qPrintable(QStringLiteral("%1 .. %2").arg(yMin).arg(yMax)));

        // The graph copied: the XY view, twice its size.
        QApplication::clipboard()->clear();
        xy->image()->setFocus();
        QTest::keyClick(xy->image(), Qt::Key_C, Qt::ControlModifier);
        const QImage copie = QApplication::clipboard()->image();
        QCOMPARE(copie.size(), 2 * e.image.size());

        // From the keyboard: + zooms both axes, an arrow scrolls, - goes back.
        QTest::keyClick(xy->image(), Qt::Key_Plus);
        QCOMPARE(e.zoomIndex(0), 1);
        QCOMPARE(e.zoomIndex(1), 1);
        QTest::keyClick(xy->image(), Qt::Key_Right);
        QVERIFY(xy->SBHor->value() > 0);
        QTest::keyClick(xy->image(), Qt::Key_Minus);
        QCOMPARE(e.zoomIndex(0), 0);

        // EA1 in abscissa: EA0 drawn against it.
        abscisse->setCurrentIndex(1);
        QCOMPARE(xy->xy().abscisse(), 1);

        QTest::mouseClick(bouton, Qt::LeftButton);
        QTRY_VERIFY(testgv::imageEcran(*fiche)->isVisible());
        QVERIFY(!xy->isVisible());
    }

    // The permanent mode (fast frames of 100 ms) with both views shown:
    // every complete frame is measured and drawn in XY from its own
    // samples, until the mode is stopped.
    void suiventChaqueTrameDuModePermanent()
    {
        auto fiche = ouvre();
        testgv::fixeDebutRunsDesSimulateurs(-1); // each frame at its own phase
        QCheckBox* ea1 = ui(*fiche).voies[1].active;
        if (!ea1->isChecked())
            testgv::cliqueBouton(ea1);
        fiche->seance().controleur().ChangeDureeTotale("0.1");
        fiche->seance().controleur().changeNbPts("1001");
        testgv::cliqueBouton(ui(*fiche).CBModePermanent);
        QCOMPARE(fiche->seance().modeGeneral(), TModeGeneral::permanentArrete);
        QTest::mouseClick(nomme<QToolButton>(*fiche, QStringLiteral("Mesures automatiques")), Qt::LeftButton);
        QTest::mouseClick(nomme<QToolButton>(*fiche, QStringLiteral("Mode XY")), Qt::LeftButton);
        auto* table = nomme<TPanneauMesuresAuto>(*fiche, QStringLiteral("Mesures automatiques"));
        auto* xy = fiche->findChild<TWidgetXY*>();
        QVERIFY(xy && xy->isVisible());

        int trames = 0;
        QStringList fautes;
        const auto arrete = [&] {
            if (fiche->seance().modeGeneral() == TModeGeneral::permanentEnCours)
                QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
        };
        const auto suit = [&] {
            if (fiche->seance().modeGeneral() != TModeGeneral::permanentEnCours)
                return;
            ++trames;
            const TMesures& m = fiche->seance().mesures();
            const std::size_t premiere = std::size_t(m.nbVoiesMesurees());
            const float* debut = m.tv2()[premiere].data() + fiche->ecran().progres().pt0Trame;
            const TCourbesMontrees& c = xy->xy().courbes();
            if (c.courbes.size() != 2 || c.courbes[0].v != debut)
                fautes << QStringLiteral("frame %1: the XY view is not the frame's").arg(trames);
            const QString f0 = table->model()->index(0, 2).data().toString();
            const QString f1 = table->model()->index(1, 2).data().toString();
            if (f0 != QStringLiteral("50.0 Hz") || f1 != QStringLiteral("500 Hz"))
                fautes << QStringLiteral("frame %1: %2, %3").arg(trames).arg(f0, f1);
            if (trames == 4)
                arrete();
        };
        connect(table->model(), &QAbstractItemModel::dataChanged, fiche.get(), suit);
        connect(table->model(), &QAbstractItemModel::modelReset, fiche.get(), suit);
        // Never more than 30 s, whatever happens.
        QTimer::singleShot(30000, fiche.get(), arrete);
        QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
        QCOMPARE(fiche->seance().modeGeneral(), TModeGeneral::permanentArrete);
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QStringLiteral("; "))));
        QCOMPARE(trames, 4);
    }
};

int main(int argc, char* argv[])
{
    racineTest = testgv::prepareEnvironnement("mesures_auto");
    QApplication application(argc, argv);
    plateforme::installePompeMessages([] { QCoreApplication::processEvents(); });
    TestMesuresAutoFenetre test;
    const int resultat = QTest::qExec(&test, argc, argv);
    plateforme::installePompeMessages(nullptr);
    fs::remove_all(racineTest);
    return resultat;
}

#include "test_mesures_auto_fenetre.moc"
