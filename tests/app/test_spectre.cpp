// The spectrum view in the main window on the simulated SP5: its button,
// the spectrum of the square wave of input 2 (10 Hz, 0 V / 5 V) over one
// second and its harmonics' table, the amplitude scale, the warning when
// the cursors hold too few periods, the pointed point, Ctrl+C on the table,
// the graph copied and the spectrum's text file.
#include "ControlesFiche.h"
#include "EnvironnementTest.h"
#include "FenetreSimulee.h"
#include "FicheSP5Test.h"
#include "MessagesTest.h"
#include "SimulateursTest.h"
#include "app/Messages.h"
#include "app/ReglagesGV.h"
#include "app/TFicheGVMixte.h"
#include "display/PanneauSpectre.h"
#include "export/SourceExport.h"
#include "model/TCentrale.h"
#include "platform/PompeMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <numbers>

using testgv::ui;

namespace fs = std::filesystem;

namespace {
// Filled once in main before QApplication exists. Every case passes it to debutCas and ouvreSP5,
// and main deletes the whole tree once all the slots have run.
std::string racineTest;

template <typename T>
T* controle(QWidget& fiche, const char* nom)
{
    auto* c = fiche.findChild<T*>(QString::fromUtf8(nom));
    if (!c)
        qFatal("no control %s", nom);
    return c;
}

} // namespace

// The base TCasFicheSP5 provides fenetre, which is closed between windows, and reponse, which
// answers the message boxes these cases raise.
class TestSpectre : public QObject, protected testgv::TCasFicheSP5 {
    Q_OBJECT

    std::unique_ptr<TFicheGVMixte> ouvre(int64_t debutRuns = 0) { return testgv::ouvreSP5(fenetre, racineTest, debutRuns); }

    // Input 2 alone, one second of 1001 points, acquired.
    static void carreUneSeconde(TFicheGVMixte& fiche)
    {
        // One second over 1001 points is a 1 ms step. The 10 Hz square wave then gives exactly ten
        // periods, and the analysed duration gives a 1 Hz resolution.
        testgv::acquiert(fiche, {2}, 1.0, 1001);
        QCOMPARE(fiche.seance().mesures().nbVoiesMesurees(), 1);
    }

private slots:
    // QtTest runs init before each private slot and cleanup after it, so each case starts from the
    // state debutCas prepares.
    void init() { debutCas(racineTest); }
    void cleanup() { finCas(); }

    void harmoniquesDuCarre()
    {
        auto fiche = ouvre();
        auto* bouton = controle<QToolButton>(*fiche, "SBSpectre");
        QCOMPARE(bouton->accessibleName(), QStringLiteral("Spectre en fréquences"));
        QCOMPARE(bouton->toolTip(), QStringLiteral("Spectre des courbes entre les curseurs de temps"));
        QVERIFY(bouton->isCheckable());
        // No curve yet: nothing to analyse.
        QVERIFY(!bouton->isEnabled());
        carreUneSeconde(*fiche);
        QVERIFY(bouton->isEnabled());

        auto* panneau = controle<TPanneauSpectre>(*fiche, "PSpectre");
        QVERIFY(!panneau->isVisible());
        // The panel must still be hidden before the first press, so this click is what shows it.
        testgv::cliqueBouton(bouton);
        QVERIFY(bouton->isChecked());
        QVERIFY(panneau->isVisible());
        // It takes the screen's place.
        QWidget* ecran = ui(*fiche).PEcran;
        // The panel takes exactly the size of PEcran. The screen underneath is disabled while the
        // spectrum covers it, and enabled again when the button is released.
        QCOMPARE(panneau->geometry().size(), ecran->size());
        QVERIFY(!ecran->isEnabled());

        auto* table = controle<QTableView>(*fiche, "TVHarmoniques");
        QCOMPARE(table->accessibleName(), QStringLiteral("Harmoniques"));
        // A reference is kept rather than a copy. The decibel check further down reads the same
        // model after the scale has changed.
        const TModeleHarmoniques& modele = panneau->modele();
        // One row per rank, 1 to 10. The copied text below therefore has 11 lines, the header
        // included.
        QCOMPARE(modele.rowCount(), 10);
        QCOMPARE(modele.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Rang"));
        QCOMPARE(modele.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Relatif"));
        const TAnalyseHarmoniques& a = modele.analyse();
        QVERIFY(a.fondamentaleTrouvee);
        // 0 V / 5 V: the mean 2.5 V, the fundamental 4/pi × 2.5 V; odd ranks
        // at 1/n of it, even ones nearly nothing.
        QVERIFY2(std::abs(a.moyenne - 2.5) < 0.05, qPrintable(QString::number(a.moyenne)));
        QVERIFY2(std::abs(a.harmoniques[0].frequence - 10) < 0.01, qPrintable(QString::number(a.harmoniques[0].frequence)));
        // 4 × 2.5 / π ≈ 3.183 V. With the 0.03 tolerance this is also the "3.18 V" the table
        // shows.
        const double a1 = 4 * 2.5 / std::numbers::pi;
        QVERIFY2(std::abs(a.harmoniques[0].amplitude - a1) < 0.03, qPrintable(QString::number(a.harmoniques[0].amplitude)));
        // Rank 3 is a third of the fundamental, 33.3 %, and rank 5 a fifth, 20 %. Each is allowed
        // ±1 point.
        QVERIFY2(std::abs(a.harmoniques[2].relatif - 100.0 / 3) < 1, qPrintable(QString::number(a.harmoniques[2].relatif)));
        QVERIFY2(std::abs(a.harmoniques[4].relatif - 20) < 1, qPrintable(QString::number(a.harmoniques[4].relatif)));
        QVERIFY2(a.harmoniques[1].relatif < 1, qPrintable(QString::number(a.harmoniques[1].relatif)));
        QVERIFY2(a.harmoniques[3].relatif < 1, qPrintable(QString::number(a.harmoniques[3].relatif)));
        // Written like the program's other values.
        QCOMPARE(modele.texte(0, TModeleHarmoniques::colRang), QStringLiteral("1"));
        // Frequencies and amplitudes are written with three significant digits: 10 Hz as "10.0 Hz"
        // and 3.183 V as "3.18 V".
        QCOMPARE(modele.texte(0, TModeleHarmoniques::colFrequence), QStringLiteral("10.0 Hz"));
        QCOMPARE(modele.texte(0, TModeleHarmoniques::colAmplitude), QStringLiteral("3.18 V"));
        QCOMPARE(modele.texte(0, TModeleHarmoniques::colRelatif), QStringLiteral("100 %"));
        QCOMPARE(modele.texte(2, TModeleHarmoniques::colFrequence), QStringLiteral("30.0 Hz"));
        QVERIFY(modele.texte(2, TModeleHarmoniques::colRelatif).startsWith(QStringLiteral("33.")));
        auto* distorsion = controle<QLabel>(*fiche, "LDistorsion");
        // Only the first digit after the colon is checked, so any distortion from 40 to 49 %
        // passes.
        QVERIFY2(distorsion->text().startsWith(QStringLiteral("Distorsion harmonique : 4")), qPrintable(distorsion->text()));
        auto* resolution = controle<QLabel>(*fiche, "LResolutionSpectre");
        // The resolution is the inverse of the analysed duration: 1 / 1.00 s = 1.00 Hz.
        QCOMPARE(resolution->text(), QStringLiteral("Résolution : 1.00 Hz (durée analysée 1.00 s)"));
        QVERIFY(!controle<QLabel>(*fiche, "LAvertissementSpectre")->isVisible());

        // Ctrl+C on the table: tab-separated text.
        table->setFocus(Qt::TabFocusReason);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        // SkipEmptyParts drops the empty piece after a final newline, so the count is header plus
        // rows only.
        const QStringList lignes = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lignes.size(), 11);
        QCOMPARE(lignes[0], QStringLiteral("Rang\tFréquence\tAmplitude\tRelatif"));
        QVERIFY2(lignes[1].startsWith(QStringLiteral("1\t10.0 Hz\t3.18 V\t100 %")), qPrintable(lignes[1]));

        // The pointer on the fundamental's line: its frequency and amplitude.
        TWidgetSpectre* graphe = panneau->graphe();
        const TDessinSpectre& d = graphe->dessin();
        const TGrilleSpectre& g = d.spectres->grille();
        // The bin of 10 Hz on the spectrum's own grid: with df = 1 Hz, raie = 10.
        const int64_t raie = std::lround(10 / g.df());
        // The point is placed with the drawing's own mappings, xDe and yDe, so it lands on the top
        // of the fundamental's line whatever the widget's pixel size.
        const QPoint point(d.xDe(g.frequence(raie)), d.yDe(d.spectres->amplitudes(0)[std::size_t(raie)]));
        QTest::mouseMove(graphe->image(), point);
        // The pointer readout is updated after the mouse event, so the check polls the event loop
        // until the text appears.
        QTRY_VERIFY(!ui(*fiche).EditPointP->text().isEmpty());
        QVERIFY2(ui(*fiche).EditPointP->text().startsWith(QStringLiteral("f = 10.0 Hz ; A = 3.1")),
                 qPrintable(ui(*fiche).EditPointP->text()));
        // The series field names the header of the one measured channel, the curve being pointed
        // at.
        QCOMPARE(ui(*fiche).EditSerieP->text(), QString::fromStdString(fiche->seance().mesures().voiesMesurees()[0].sEnteteVM));

        // Decibels: 0 dB is 1 V.
        testgv::choisitDansListe(controle<QComboBox>(*fiche, "CBEchelleSpectre"), 1);
        // Index 1 of the scale list is the decibel scale. 20·log10(3.183) ≈ 10.06, shown as "10.1
        // dB". The same model reference now reads in dB.
        QCOMPARE(modele.texte(0, TModeleHarmoniques::colAmplitude), QStringLiteral("10.1 dB"));
        // d is still the drawing obtained before the change, and its amplitude axis is retitled.
        QCOMPARE(d.axeA().titre, std::string("A (dB)"));

        // Released: the time view again.
        testgv::cliqueBouton(bouton);
        QVERIFY(!panneau->isVisible());
        QVERIFY(ecran->isEnabled());
    }

    // The cursors around 2.5 periods: the warning; the cursors back: none.
    void tropPeuDePeriodes()
    {
        auto fiche = ouvre();
        carreUneSeconde(*fiche);
        testgv::cliqueBouton(controle<QToolButton>(*fiche, "SBSpectre"));
        auto* avertissement = controle<QLabel>(*fiche, "LAvertissementSpectre");
        QVERIFY(!avertissement->isVisible());
        TMesures& m = fiche->seance().mesures();
        // The cursors now hold 0.25 s, that is 2.5 periods at 10 Hz. The change is announced with
        // modifie and the screen redrawn, which brings the spectrum panel up to date here.
        m.tFin = 0.25;
        m.modifie();
        fiche->ecran().dessineEcranN(true);
        QVERIFY(avertissement->isVisible());
        QVERIFY2(avertissement->text().contains(QStringLiteral("moins de trois périodes")), qPrintable(avertissement->text()));
        QCOMPARE(controle<QLabel>(*fiche, "LResolutionSpectre")->text(),
                 QStringLiteral("Résolution : 4.00 Hz (durée analysée 250 ms)"));
        // Back to 1 s, ten periods, after the same modifie and redraw sequence.
        m.tFin = 1.0;
        m.modifie();
        fiche->ecran().dessineEcranN(true);
        QVERIFY(!avertissement->isVisible());
    }

    // The graph copied while the spectrum is shown is the spectrum; the
    // spectrum's text file holds a line per bin.
    void imageEtFichier()
    {
        auto fiche = ouvre();
        carreUneSeconde(*fiche);
        testgv::cliqueBouton(controle<QToolButton>(*fiche, "SBSpectre"));
        auto* panneau = controle<TPanneauSpectre>(*fiche, "PSpectre");
        QWidget* image = panneau->graphe()->image();
        // The image needs the focus for Ctrl+C to copy the graph rather than another control.
        image->setFocus(Qt::TabFocusReason);
        QTest::keyClick(image, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
        QVERIFY(donnees && donnees->hasFormat(QStringLiteral("image/png")));
        const QImage copiee = qvariant_cast<QImage>(donnees->imageData());
        // The copied image is twice the widget's size in each dimension, not the size it has on
        // screen.
        QCOMPARE(copiee.size(), 2 * image->size());

        // No extension is given; the saved file is then looked for as this path with ".txt" added.
        const QString chemin = QString::fromStdString(racineTest) + QStringLiteral("/spectre-essai");
        // Any dialog other than a file dialog is answered 0. The file dialog gets the path
        // selected and is accepted without being shown.
        gv::installeIntercepteurDialogues([&](QDialog& dialogue) {
            auto* d = qobject_cast<QFileDialog*>(&dialogue);
            if (!d)
                return 0;
            d->selectFile(chemin);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(controle<QPushButton>(*fiche, "BEnregistrerSpectre"), Qt::LeftButton);
        QFile fichier(chemin + QStringLiteral(".txt"));
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QByteArray contenu = fichier.readAll();
        const QList<QByteArray> lignes = contenu.split('\n');
        // The file uses CR LF line ends. With every line ending that way, a blank line is
        // "\r\n\r\n" and "\n\n" cannot occur.
        QVERIFY(contenu.contains("\r\n"));
        QVERIFY(!contenu.contains("\n\n"));
        // The last line starting with "f(Hz)" is taken as the column header. It must not be the
        // first line, so something comes before it.
        int entete = -1;
        for (int i = 0; i < lignes.size(); ++i)
            if (lignes[i].startsWith("f(Hz)"))
                entete = i;
        QVERIFY(entete > 0);
        QVERIFY(lignes[entete].contains("(V)"));
        // Bins 0 .. 500, after a blank line, and the end of the last line.
        QCOMPARE(lignes.size() - entete - 3, 501);
        // entete + 2 skips the header and the blank line, and + 10 is bin 10. At the 1 Hz
        // resolution that is 10 Hz. simplified() removes the trailing '\r' and collapses the
        // separating spaces.
        const QList<QByteArray> dix = lignes[entete + 2 + 10].simplified().split(' ');
        QCOMPARE(dix.size(), 2);
        QCOMPARE(dix[0], QByteArray("10"));
        // The file holds the same 10 Hz amplitude as the table, about 3.18 V in volts, within
        // 0.05.
        QVERIFY2(std::abs(dix[1].toDouble() - 3.18) < 0.05, dix[1].constData());
        // Windows-1252: "à sommet plat" is one byte per letter.
        QVERIFY(contenu.contains("fen\xeatre \xe0 sommet plat"));
    }

    // In the permanent mode the spectrum and the table follow each frame:
    // the 2 V, 500 Hz sine of input 1 over frames of 20 ms.
    void suitLesTrames()
    {
        auto fiche = ouvre();
        testgv::activeEntrees(*fiche, {1});
        // 0.02 s over 1001 points is a 20 µs step. That is ten periods of 500 Hz per frame and a
        // 50 Hz resolution.
        fiche->seance().controleur().ChangeDureeTotale("0.02");
        fiche->seance().controleur().changeNbPts("1001");
        testgv::cliqueBouton(ui(*fiche).CBModePermanent);
        auto* bouton = controle<QToolButton>(*fiche, "SBSpectre");
        auto* panneau = controle<TPanneauSpectre>(*fiche, "PSpectre");
        int tableaux = 0;
        std::vector<double> amplitudes;
        // Each modelReset is one refreshed table. The fundamental's amplitude is recorded for each
        // reset whose harmonics list is not empty.
        connect(&panneau->modele(), &QAbstractItemModel::modelReset, fiche.get(), [&] {
            ++tableaux;
            if (!panneau->modele().analyse().harmoniques.empty())
                amplitudes.push_back(panneau->modele().analyse().harmoniques[0].amplitude);
        });
        // Pressed once the mode runs, then the mode stopped a while later.
        QTimer::singleShot(150, fiche.get(), [&] {
            QVERIFY(bouton->isEnabled());
            testgv::cliqueBouton(bouton);
        });
        QTimer::singleShot(600, fiche.get(), [&] { QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton); });
        QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
        QCOMPARE(fiche->seance().modeGeneral(), TModeGeneral::permanentArrete);
        // About 20 frames in the 450 ms the view was shown: most of them seen.
        QVERIFY2(tableaux >= 8, qPrintable(QString::number(tableaux)));
        QVERIFY(panneau->isVisible());
        // Each recorded fundamental must be within 0.03 of 2 V, not only the last one.
        for (double a : amplitudes)
            QVERIFY2(std::abs(a - 2.0) < 0.03, qPrintable(QString::number(a)));
        const TAnalyseHarmoniques& a = panneau->modele().analyse();
        QVERIFY(a.fondamentaleTrouvee);
        QVERIFY2(std::abs(a.harmoniques[0].frequence - 500) < 0.5, qPrintable(QString::number(a.harmoniques[0].frequence)));
        QCOMPARE(controle<QLabel>(*fiche, "LResolutionSpectre")->text(),
                 QStringLiteral("Résolution : 50.0 Hz (durée analysée 20.0 ms)"));
    }

    // The curve chooser names the frame's curves as the table will once the
    // mode ends, and the curve chosen during the mode stays chosen then.
    void nomsDesCourbesGardesALaFinDuMode()
    {
        auto fiche = ouvre();
        testgv::activeEntrees(*fiche, {1, 2});
        fiche->seance().controleur().ChangeDureeTotale("0.02");
        fiche->seance().controleur().changeNbPts("1001");
        testgv::cliqueBouton(ui(*fiche).CBModePermanent);
        auto* bouton = controle<QToolButton>(*fiche, "SBSpectre");
        auto* panneau = controle<TPanneauSpectre>(*fiche, "PSpectre");
        // The curve chooser is a public member of the panel, read during and after the mode.
        QComboBox* liste = panneau->CBCourbeHarmoniques;
        QStringList pendant;
        QTimer::singleShot(100, fiche.get(), [&] { testgv::cliqueBouton(bouton); });
        // At 350 ms the mode is still running. The chooser's names are recorded and the second
        // curve chosen, and both are compared once the mode has ended.
        QTimer::singleShot(350, fiche.get(), [&] {
            QCOMPARE(fiche->seance().modeGeneral(), TModeGeneral::permanentEnCours);
            for (int i = 0; i < liste->count(); ++i)
                pendant << liste->itemText(i);
            liste->setCurrentIndex(1);
        });
        QTimer::singleShot(600, fiche.get(), [&] { QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton); });
        QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
        // The comparison polls here, while suitLesTrames checked the mode straight after the
        // click.
        QTRY_COMPARE(fiche->seance().modeGeneral(), TModeGeneral::permanentArrete);
        const TMesures& m = fiche->seance().mesures();
        QCOMPARE(m.nbVoiesMesurees(), 2);
        const QStringList attendus = {QString::fromStdString(m.voiesMesurees()[0].sEnteteVM),
                                      QString::fromStdString(m.voiesMesurees()[1].sEnteteVM)};
        QCOMPARE(pendant, attendus);
        QStringList apres;
        for (int i = 0; i < liste->count(); ++i)
            apres << liste->itemText(i);
        QCOMPARE(apres, attendus);
        QCOMPARE(liste->currentIndex(), 1);
    }

    // However the mode ends, the spectrum and the table left are those of
    // the curves it keeps, its last frame, though the view analyses only
    // the frames it draws: the 50 Hz sine of input 0 over frames of 10 ms,
    // each frame at its own phase (half a period: the mean and the lines
    // change from one frame to the next).
    void derniereTrameMontreeALaFinDuMode()
    {
        // The same case runs twice: once stopped with the acquisition button, once with the
        // permanent-mode box unchecked.
        const char* fins[] = {"Stop", "mode permanent décoché"};
        for (const char* fin : fins) {
            qInfo("the mode ended by %s", fin);
            auto fiche = ouvre(-1);
            testgv::activeEntrees(*fiche, {0});
            // 0.01 s over 1001 points is a 10 µs step and half a 50 Hz period. This gives the 100
            // Hz resolution checked at the end.
            fiche->seance().controleur().ChangeDureeTotale("0.01");
            fiche->seance().controleur().changeNbPts("1001");
            testgv::cliqueBouton(ui(*fiche).CBModePermanent);
            auto* bouton = controle<QToolButton>(*fiche, "SBSpectre");
            auto* panneau = controle<TPanneauSpectre>(*fiche, "PSpectre");
            QTimer::singleShot(100, fiche.get(), [&] { testgv::cliqueBouton(bouton); });
            QTimer::singleShot(400, fiche.get(), [&] {
                // fin points into fins, so comparing the pointers tells which way to end this
                // pass.
                if (fin == fins[0])
                    QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
                else
                    testgv::cliqueBouton(ui(*fiche).CBModePermanent);
            });
            QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
            QTRY_COMPARE(fiche->seance().modeGeneral(), TModeGeneral::permanentArrete);
            QVERIFY(bouton->isChecked());
            QVERIFY(panneau->isVisible());

            // The kept curve between the cursors, analysed here on its own.
            const TMesures& m = fiche->seance().mesures();
            QCOMPARE(m.nbVoiesMesurees(), 1);
            // The export range is the part of the kept curve between the cursors. It must hold all
            // 1001 points for the reference below to match.
            const TPlageExport p = plageExport(m);
            QCOMPARE(p.n(), 1001);
            const float* x = m.tv2()[0].data() + p.k0;
            TCalculSpectre calcul;
            std::vector<float> attendues;
            // The reference spectrum comes from the same calculation and the same flat-top window
            // as the view. It gets p.n() - 1 = 1000 samples, starting at the range's first point.
            calcul.amplitudes(x, p.n() - 1, TFenetreSpectre::sommetPlat, attendues);
            TAnalyseHarmoniques attendue;
            // The sample rate is 1 / dtAX; with the 10 µs step that is 100 kHz.
            analyseHarmoniques(calcul, x, p.n() - 1, 1 / m.dtAX, TFenetreSpectre::sommetPlat, attendue);

            const TSpectresCourbes* montres = panneau->graphe()->dessin().spectres;
            QVERIFY(montres && montres->nbCourbes() == 1);
            const std::vector<float>& a = montres->amplitudes(0);
            // The shown spectrum must have as many bins as the reference, and each bin must agree
            // within 1e-4.
            QCOMPARE(a.size(), attendues.size());
            for (std::size_t k = 0; k < a.size(); ++k)
                QVERIFY2(std::abs(a[k] - attendues[k]) < 1e-4f, qPrintable(QStringLiteral("raie %1 : %2 au lieu de %3")
                                                                             .arg(k).arg(a[k]).arg(attendues[k])));
            const TAnalyseHarmoniques& t = panneau->modele().analyse();
            QVERIFY2(std::abs(t.moyenne - attendue.moyenne) < 1e-4,
                     qPrintable(QStringLiteral("%1 au lieu de %2").arg(t.moyenne).arg(attendue.moyenne)));
            QCOMPARE(t.fondamentaleTrouvee, attendue.fondamentaleTrouvee);
            QCOMPARE(t.harmoniques.size(), attendue.harmoniques.size());
            for (std::size_t h = 0; h < t.harmoniques.size(); ++h)
                QVERIFY(std::abs(t.harmoniques[h].amplitude - attendue.harmoniques[h].amplitude) < 1e-4);
            QCOMPARE(controle<QLabel>(*fiche, "LResolutionSpectre")->text(),
                     QStringLiteral("Résolution : 100 Hz (durée analysée 10.0 ms)"));
            // The window object is destroyed before the window is closed, so the second pass opens
            // a fresh one.
            fiche.reset();
            fenetre.ferme();
        }
    }

    // The window and the amplitude scale chosen are those of the next start;
    // a stored value that is not one of them gives the defaults.
    void choixGardesPourLeDemarrageSuivant()
    {
        {
            auto fiche = ouvre();
            auto* panneau = controle<TPanneauSpectre>(*fiche, "PSpectre");
            // The defaults before anything is chosen: the flat-top window and amplitudes in volts.
            QCOMPARE(panneau->fenetre(), TFenetreSpectre::sommetPlat);
            QCOMPARE(panneau->echelle(), TEchelleAmplitude::volts);
            // Index 1 of each list; the reopened window shows these as "Hann" and "dB".
            testgv::choisitDansListe(controle<QComboBox>(*fiche, "CBFenetreSpectre"), 1);
            testgv::choisitDansListe(controle<QComboBox>(*fiche, "CBEchelleSpectre"), 1);
        }
        fenetre.ferme();
        {
            // The stored values are read only after the window has been closed. Each is kept as
            // the chosen index, 1.
            const std::unique_ptr<QSettings> reglages(gv::ouvreReglagesGV());
            QCOMPARE(reglages->value(QStringLiteral("Fenêtre du spectre")).toInt(), 1);
            QCOMPARE(reglages->value(QStringLiteral("Amplitude du spectre")).toInt(), 1);
        }
        {
            auto fiche = ouvre();
            auto* panneau = controle<TPanneauSpectre>(*fiche, "PSpectre");
            QCOMPARE(controle<QComboBox>(*fiche, "CBFenetreSpectre")->currentText(), QStringLiteral("Hann"));
            QCOMPARE(controle<QComboBox>(*fiche, "CBEchelleSpectre")->currentText(), QStringLiteral("dB"));
            // What the view computes and draws follows them.
            carreUneSeconde(*fiche);
            testgv::cliqueBouton(controle<QToolButton>(*fiche, "SBSpectre"));
            const TDessinSpectre& d = panneau->graphe()->dessin();
            QVERIFY(d.spectres);
            QCOMPARE(d.spectres->fenetre(), TFenetreSpectre::hann);
            QCOMPARE(d.axeA().titre, std::string("A (dB)"));
            QVERIFY(panneau->modele().texte(0, TModeleHarmoniques::colAmplitude).endsWith(QStringLiteral(" dB")));
        }
        fenetre.ferme();
        // Three stored values: 3, a string and -1. Each is written to both keys, and each time the
        // reopened window must fall back to flat-top and volts.
        for (const QVariant& fenetreLue : {QVariant(3), QVariant(QStringLiteral("Hann")), QVariant(-1)}) {
            {
                const std::unique_ptr<QSettings> reglages(gv::ouvreReglagesGV());
                reglages->setValue(QStringLiteral("Fenêtre du spectre"), fenetreLue);
                reglages->setValue(QStringLiteral("Amplitude du spectre"), fenetreLue);
            }
            auto fiche = ouvre();
            auto* panneau = controle<TPanneauSpectre>(*fiche, "PSpectre");
            QCOMPARE(panneau->fenetre(), TFenetreSpectre::sommetPlat);
            QCOMPARE(panneau->echelle(), TEchelleAmplitude::volts);
            fiche.reset();
            fenetre.ferme();
        }
    }

    // A new experiment leaves nothing to analyse: the time view comes back.
    void nouvelleExperienceRevientAuTemps()
    {
        auto fiche = ouvre();
        carreUneSeconde(*fiche);
        auto* bouton = controle<QToolButton>(*fiche, "SBSpectre");
        testgv::cliqueBouton(bouton);
        reponse = QMessageBox::No; // not saved
        testgv::cliqueBouton(ui(*fiche).SBNouveau);
        QCOMPARE(fiche->seance().mesures().nbVoiesMesurees(), 0);
        // The button may be released after the click returns, so the check polls.
        QTRY_VERIFY(!bouton->isChecked());
        QVERIFY(!bouton->isChecked());
        QVERIFY(!bouton->isEnabled());
        QVERIFY(!controle<TPanneauSpectre>(*fiche, "PSpectre")->isVisible());
        QVERIFY(ui(*fiche).PEcran->isEnabled());
    }
};

int main(int argc, char* argv[])
{
    // The test environment is prepared before QApplication is created, and its path is kept for
    // every case.
    racineTest = testgv::prepareEnvironnement("spectre");
    QApplication application(argc, argv);
    // The pump processes Qt events. This lets timers and widget updates run during the
    // acquisitions these cases start.
    plateforme::installePompeMessages([] { QCoreApplication::processEvents(); });
    TestSpectre test;
    // The pump is removed after qExec returns and before the test tree is deleted. The result of
    // the run is what main returns.
    const int resultat = QTest::qExec(&test, argc, argv);
    plateforme::installePompeMessages(nullptr);
    fs::remove_all(racineTest);
    return resultat;
}

#include "test_spectre.moc"
