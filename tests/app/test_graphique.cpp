// The graph as a picture from the main window on the simulated SP5: Ctrl+C
// on the screen and the screen's context menu put a PNG on the clipboard;
// "Enregistrer le graphique…" (Ctrl+Shift+S) saves a PNG or an SVG into the
// documents folder; neither works before the first acquisition.
#include "ControlesFiche.h"
#include "EnvironnementTest.h"
#include "MessagesTest.h"
#include "FenetreSimulee.h"
#include "app/Messages.h"
#include "app/TFicheGVMixte.h"
#include "model/TCentrale.h"
#include "platform/PompeMessages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QXmlStreamReader>
#include <QtTest>
#include <filesystem>

using testgv::ui;

namespace fs = std::filesystem;

namespace {
std::string racineTest;

QAction* action(const QWidget& fiche, const char* nom)
{
    auto* a = fiche.findChild<QAction*>(QString::fromUtf8(nom));
    if (!a)
        qFatal("no action %s", nom);
    return a;
}

bool imagePNGAuPressePapiers()
{
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    return donnees && donnees->hasFormat(QStringLiteral("image/png"));
}

// Paths stroked in the colour, in an SVG document (the generator puts the pen
// on the group around each path).
int cheminsDeCouleur(const QByteArray& svg, const QString& couleur)
{
    QXmlStreamReader xml(svg);
    std::vector<QString> traits{QString()};
    int n = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            traits.push_back(a.hasAttribute(QStringLiteral("stroke")) ? a.value(QStringLiteral("stroke")).toString()
                                                                        : traits.back());
            n += xml.name() == QLatin1String("path") && traits.back() == couleur;
        } else if (xml.isEndElement()) {
            traits.pop_back();
        }
    }
    return xml.hasError() ? -1 : n;
}

} // namespace

class TestGraphique : public QObject {
    Q_OBJECT

    testgv::TFenetreSimulee fenetre;
    std::vector<gv::TMessage> messages;
    QMessageBox::StandardButton reponse = QMessageBox::Ok;

    std::unique_ptr<TFicheGVMixte> ouvre()
    {
        auto fiche = fenetre.ouvre(racineTest, kSysamSP5);
        fiche->activateWindow();
        if (!QTest::qWaitForWindowActive(fiche.get()))
            qWarning("window not active");
        return fiche;
    }

    // A run of 1001 points on input 0 (a 5 V sine on the simulated SP5).
    static void acquiert(TFicheGVMixte& fiche)
    {
        fiche.seance().centrale()->setDurees(0.02, 1001, false);
        QVERIFY(ui(fiche).BAcquisition->isEnabled());
        QTest::mouseClick(ui(fiche).BAcquisition, Qt::LeftButton);
        QCOMPARE(fiche.seance().modeGeneral(), TModeGeneral::acquisitionFinie);
        QVERIFY(fiche.seance().mesures().nbVoiesMesurees() >= 1);
    }

    static QWidget* ecranDe(TFicheGVMixte& fiche) { return testgv::imageEcran(fiche); }

    static void copieAuClavier(QWidget* cible)
    {
        cible->setFocus(Qt::TabFocusReason);
        QVERIFY(cible->hasFocus());
        QTest::keyClick(cible, Qt::Key_C, Qt::ControlModifier);
    }

private slots:
    void init()
    {
        reponse = QMessageBox::Ok;
        testgv::gardeMessages(messages, reponse);
        testgv::effaceFichiersDuCas(racineTest);
    }

    void cleanup()
    {
        gv::installeIntercepteurDialogues({});
        fenetre.ferme();
    }

    // Ctrl+C on the screen copies the graph once something was acquired, as
    // a PNG twice the screen's size with the curve where the screen has it;
    // Ctrl+C elsewhere keeps its own meaning.
    void copieAuPressePapiers()
    {
        auto fiche = ouvre();
        QWidget* ecran = ecranDe(*fiche);
        QCOMPARE(ecran->accessibleName(), QStringLiteral("Graphique des mesures"));
        QVERIFY(ecran->focusPolicy() & Qt::TabFocus);
        QAction* copier = action(*fiche, "ACopierGraphique");
        QAction* enregistrer = action(*fiche, "AEnregistrerGraphique");
        QVERIFY(!copier->isEnabled());
        QVERIFY(!enregistrer->isEnabled());
        QVERIFY(copier->toolTip().contains(QStringLiteral("Ctrl+C")));
        QVERIFY(enregistrer->toolTip().contains(QStringLiteral("Ctrl+Maj+S")));

        // Before the first acquisition: nothing is copied.
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        copieAuClavier(ecran);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));

        acquiert(*fiche);
        QVERIFY(copier->isEnabled());
        QVERIFY(enregistrer->isEnabled());
        copieAuClavier(ecran);
        QVERIFY(imagePNGAuPressePapiers());
        const QImage image =
            QImage::fromData(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")), "PNG");
        const QImage& montre = fiche->ecran().iEcranX;
        QCOMPARE(image.size(), 2 * montre.size());
        QCOMPARE(ui(*fiche).EditMessageX->text(), QStringLiteral("Graphique copié dans le presse-papiers"));
        // Wherever the screen shows the curve in its own colour, the picture
        // has that colour at the same place.
        const QRgb courbe = qrgbDe(fiche->seance().mesures().voiesMesurees()[0].clVM) & RGB_MASK;
        int colonnes = 0;
        for (int x = 0; x < montre.width(); ++x)
            for (int y = 0; y < montre.height(); ++y) {
                if ((montre.pixel(x, y) & RGB_MASK) != courbe)
                    continue;
                bool trouve = false;
                for (int dy = -2; dy <= 3 && !trouve; ++dy)
                    for (int dx = -1; dx <= 2 && !trouve; ++dx)
                        trouve = image.valid(2 * x + dx, 2 * y + dy)
                                 && (image.pixel(2 * x + dx, 2 * y + dy) & RGB_MASK) == courbe;
                QVERIFY2(trouve, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                ++colonnes;
                break;
            }
        QVERIFY2(colonnes > montre.width() / 2, qPrintable(QString::number(colonnes)));

        // Ctrl+C in a text box copies its text, not the graph.
        QGuiApplication::clipboard()->clear();
        QLineEdit* duree = ui(*fiche).CBDureeTotale->lineEdit();
        QVERIFY(duree && duree->isEnabled());
        duree->selectAll();
        copieAuClavier(duree);
        QCOMPARE(QGuiApplication::clipboard()->text(), duree->text());
        QVERIFY(!imagePNGAuPressePapiers());

        // The context menu, opened from the keyboard, holds both commands.
        QContextMenuEvent menuClavier(QContextMenuEvent::Keyboard, QPoint(10, 10), ecran->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(ecran, &menuClavier);
        auto* menu = ecran->findChild<QMenu*>(QStringLiteral("menuGraphique"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions(), (QList<QAction*>{copier, enregistrer}));
        QCOMPARE(copier->text(), QStringLiteral("Copier le graphique"));
        QCOMPARE(enregistrer->text(), QStringLiteral("Enregistrer le graphique…"));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(imagePNGAuPressePapiers());
    }

    // Ctrl+Shift+S: the dialog proposes a name in the documents folder with
    // the acquisition's date; an SVG is chosen by its filter, a PNG by the
    // proposed name; replacing asks first.
    void enregistrementPNGetSVG()
    {
        auto fiche = ouvre();
        acquiert(*fiche);
        QString titre, propose;
        QString choix;
        bool filtreSVG = false;
        gv::installeIntercepteurDialogues([&](QDialog& dialogue) {
            auto* fichier = qobject_cast<QFileDialog*>(&dialogue);
            if (!fichier || fichier->objectName() != QLatin1String("SDGraphique"))
                return 0;
            titre = fichier->windowTitle();
            propose = fichier->selectedFiles().value(0);
            if (filtreSVG)
                fichier->selectNameFilter(QStringLiteral("Dessin vectoriel SVG (*.svg)"));
            fichier->selectFile(choix.isEmpty() ? propose : choix);
            dialogue.accept();
            return int(QDialog::Accepted);
        });
        const QString documents = QString::fromStdString(fiche->seance().emplacements().dossierDocuments);
        QVERIFY(!documents.isEmpty());

        // The proposed name, as a PNG.
        QTest::keyClick(fiche.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(titre, QStringLiteral("Enregistrer le graphique"));
        const QString attendu = QDir(documents).filePath(QStringLiteral("Graphique GV ")
                                                         + QString::fromStdString(fiche->seance().sdateAcqX())
                                                         + QStringLiteral(".png"));
        QCOMPARE(propose, attendu);
        QVERIFY2(QFileInfo::exists(attendu), qPrintable(attendu));
        QCOMPARE(QImage(attendu, "PNG").size(), 2 * fiche->ecran().iEcranX.size());
        QVERIFY(messages.empty());

        // A name without extension and the SVG filter: an SVG.
        choix = QDir(documents).filePath(QStringLiteral("graphique du TP"));
        filtreSVG = true;
        QTest::keyClick(fiche.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QFile svg(choix + QStringLiteral(".svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray contenu = svg.readAll();
        QCOMPARE(cheminsDeCouleur(contenu, qcouleur(fiche->seance().mesures().voiesMesurees()[0].clVM).name()), 1);

        // The same name again: the question, and No leaves the file alone.
        const QDateTime avant = QFileInfo(svg).lastModified();
        reponse = QMessageBox::No;
        QTest::qWait(20);
        QTest::keyClick(fiche.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(messages.size(), std::size_t(1));
        QVERIFY(messages[0].texte.contains(QStringLiteral("existe déjà. Faut-il le remplacer ?")));
        QCOMPARE(QFileInfo(svg).lastModified(), avant);
    }
};

int main(int argc, char* argv[])
{
    racineTest = testgv::prepareEnvironnement("graphique");
    QApplication application(argc, argv);
    plateforme::installePompeMessages([] { QCoreApplication::processEvents(); });
    TestGraphique test;
    const int resultat = QTest::qExec(&test, argc, argv);
    plateforme::installePompeMessages(nullptr);
    fs::remove_all(racineTest);
    return resultat;
}

#include "test_graphique.moc"
