// The main window on a small screen (a netbook's 1024 × 600, an old
// projector's 1024 × 768), on a real X server: every control of the
// toolbar, the settings panel and the channel panel is reached the way a
// user reaches it (its panel scrolled to it, then a click where it shows)
// and "Démarrer l'acquisition" runs an acquisition from there.
//
// Run under an Xvfb whose screen has the size to try (sous_xvfb.sh with
// GALVORA_ECRAN_XVFB), on the simulated SP5.
#include "ControlesFiche.h"
#include "EnvironnementTest.h"
#include "FenetreSimulee.h"
#include "app/TFicheGVMixte.h"
#include "platform/PompeMessages.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>
#include <filesystem>

using testgv::ui;

namespace {

std::string racineTest;

// The scroll box among the control's ancestors, if any.
QScrollArea* boiteDe(QWidget* controle)
{
    for (QWidget* w = controle->parentWidget(); w; w = w->parentWidget())
        if (auto* boite = qobject_cast<QScrollArea*>(w))
            return boite;
    return nullptr;
}

} // namespace

class TestPetitEcran : public QObject {
    Q_OBJECT

    testgv::TFenetreSimulee fenetre;

    // Where a user clicks to reach `controle`, in the window's coordinates,
    // once its panel is scrolled to it; a failure says why it cannot be.
    static QPoint pointAtteint(QWidget& fiche, QWidget* controle)
    {
        if (QScrollArea* boite = boiteDe(controle))
            boite->ensureWidgetVisible(controle, 0, 0);
        QCoreApplication::processEvents();
        const QString nom = QString::fromLatin1(controle->metaObject()->className()) + QLatin1Char(' ') +
                            (controle->objectName().isEmpty() ? controle->accessibleName() : controle->objectName());
        const QPoint centre = controle->mapTo(&fiche, controle->rect().center());
        [&] {
            QVERIFY2(controle->isVisible(), qPrintable(nom));
            QVERIFY2(fiche.rect().contains(centre), qPrintable(nom + QStringLiteral(" hors de la fenêtre")));
            const QRect ecran = fiche.screen()->geometry();
            QVERIFY2(ecran.contains(fiche.mapToGlobal(centre)), qPrintable(nom + QStringLiteral(" hors de l'écran")));
            // Nothing else lies over it there (the viewport of its scroll
            // box hides what is scrolled out).
            QWidget* touche = fiche.childAt(centre);
            QVERIFY2(touche == controle || controle->isAncestorOf(touche),
                     qPrintable(nom + QStringLiteral(" caché par ") +
                                (touche ? touche->metaObject()->className() + QStringLiteral(" ") + touche->objectName()
                                        : QStringLiteral("rien"))));
            // Shown whole, not cut at a panel's edge, and high enough for
            // its text.
            QVERIFY2(controle->visibleRegion().boundingRect() == controle->rect(),
                     qPrintable(nom + QStringLiteral(" coupé")));
            QVERIFY2(controle->height() >= controle->fontMetrics().height() && controle->width() >= 11,
                     qPrintable(nom + QStringLiteral(" de %1 x %2").arg(controle->width()).arg(controle->height())));
        }();
        return centre;
    }

    // A click at that point of the window, on whatever lies there.
    static void cliqueA(QWidget& fiche, const QPoint& point)
    {
        QWidget* touche = fiche.childAt(point);
        QVERIFY(touche);
        QTest::mouseClick(touche, Qt::LeftButton, {}, touche->mapFrom(&fiche, point));
    }

private slots:
    void cleanup()
    {
        gv::installeIntercepteurDialogues({});
        fenetre.ferme();
    }

    void toutEstAtteignableEtDemarrerLance()
    {
        const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
        qInfo("écran de %d x %d", zone.width(), zone.height());
        auto fiche = fenetre.ouvre(racineTest, kSysamSP5);
        QVERIFY(QTest::qWaitForWindowExposed(fiche.get()));
        // The whole window on the screen.
        QVERIFY(zone.contains(fiche->frameGeometry()));
        const testgv::TControlesFiche c = ui(*fiche);

        std::vector<QWidget*> controles = {c.SBNouveau, c.SBenregistrerRW3, c.SBenregistrerTXT,
                                           c.SBTransfertDirectREG, c.SBTransfertDirectExcel,
                                           c.SBtransfertDirectOOLO, c.SBMesures, c.SBVoirTableau,
                                           c.SBOptions, c.SBAproposDe, c.SBQuitter, c.EditPresence,
                                           c.SBReduirePParametres, c.SBReduirePVoies};
        // Every control the settings panel holds, from its first list to
        // its last button.
        for (QWidget* w : c.ScrollBoxParametres->widget()->findChildren<QWidget*>())
            if (w->isVisibleTo(fiche.get()) && w->focusPolicy() != Qt::NoFocus &&
                !qobject_cast<QScrollArea*>(w) && !w->inherits("QAbstractItemView"))
                controles.push_back(w);
        QVERIFY(std::find(controles.begin(), controles.end(), c.BAcquisition) != controles.end());
        QVERIFY(std::find(controles.begin(), controles.end(), c.CBNbPoints) != controles.end());
        for (int v = 0; v < 8; ++v)
            controles.push_back(c.voies[std::size_t(v)].active);
        for (QWidget* w : controles) {
            pointAtteint(*fiche, w);
            if (QTest::currentTestFailed())
                return;
        }
        // The start button's caption is read whole.
        QVERIFY(c.BAcquisition->fontMetrics().horizontalAdvance(c.BAcquisition->text()) <= c.BAcquisition->width());

        // A teacher starts an acquisition from there.
        const QPoint demarrer = pointAtteint(*fiche, c.BAcquisition);
        QVERIFY(c.BAcquisition->isEnabled());
        cliqueA(*fiche, demarrer);
        QTRY_COMPARE(fiche->seance().modeGeneral(), TModeGeneral::acquisitionFinie);
        QVERIFY(fiche->seance().mesures().nbVoiesMesurees() > 0);

        // Then shows the table with its toolbar button.
        QVERIFY(c.SBVoirTableau->isEnabled());
        cliqueA(*fiche, pointAtteint(*fiche, c.SBVoirTableau));
        QTRY_VERIFY(ui(*fiche).PTableau->isVisible());
    }
};

int main(int argc, char* argv[])
{
    racineTest = testgv::prepareEnvironnement("petit-ecran");
    QApplication application(argc, argv);
    plateforme::installePompeMessages([] { QCoreApplication::processEvents(); });
    TestPetitEcran test;
    const int resultat = QTest::qExec(&test, argc, argv);
    plateforme::installePompeMessages(nullptr);
    std::filesystem::remove_all(racineTest);
    return resultat;
}

#include "test_petit_ecran.moc"
