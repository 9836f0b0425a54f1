// The transfer to REGRESSI's questions as the window shows them: the open
// dialog ODCheminRegressi, the message boxes, the hourglass.
#include "app/Messages.h"
#include "app/TransfertREGFenetre.h"

#include "EnvironnementTest.h"

#include <QApplication>
#include <QFileDialog>
#include <QListView>
#include <QLineEdit>
#include <QtTest>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Root folder for every path the tests create; main fills it from prepareEnvironnement and removes
// the whole tree once all slots have run.
std::string racineTest;

// User registry that reads no key and refuses every write, so the transfer built with it gets
// nothing from the registry.
class TRegistreVide : public plateforme::TRegistreUtilisateur {
public:
    std::optional<TValeurs> litCle(const std::string&) override { return std::nullopt; }
    bool ecritTexte(const std::string&, const std::string&, const std::string&) override { return false; }
};

// Filter in the "description|pattern" form that filtreSansCasse turns into Qt's "description
// (pattern)" form.
const QString kFiltre = QStringLiteral("'Regressi.exe'|Regressi.exe");
const QString kTitre = QStringLiteral("Recherche du programme REGRESSI");

} // namespace

class TestTransfertFenetre : public QObject {
    Q_OBJECT
private slots:
    // Runs after each slot: empty interceptors stop a later dialog or message from reaching
    // lambdas that captured a finished test's locals, and the loop pops every stacked override
    // cursor a failed test may have left.
    void cleanup()
    {
        gv::installeIntercepteurDialogues({});
        gv::installeIntercepteurMessages({});
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    void leFiltreIgnoreLaCasse()
    {
        // Each letter of the pattern becomes a bracketed pair such as [rR], the dot is kept, and
        // "|" becomes " (" with a closing ")".
        QCOMPARE(filtreSansCasse(kFiltre),
                 QStringLiteral("'Regressi.exe' ([rR][eE][gG][rR][eE][sS][sS][iI].[eE][xX][eE])"));
        // A pattern without letters, such as "*", passes through unchanged.
        QCOMPARE(filtreSansCasse(QStringLiteral("Tout|*")), QStringLiteral("Tout (*)"));
    }

    // The dialog lists REGRESSI's executable whatever its case, and nothing
    // else; its answer is the chosen file, or nothing.
    void leDialogueDeRechercheDeRegressi()
    {
        // Two case variants of the executable, two files that must be filtered out, and a
        // subfolder, which the dialog lists whatever the filter.
        const std::string dossier = racineTest + "/Regressi";
        fs::create_directories(dossier + "/Sous-dossier");
        for (const char* nom : {"REGRESSI.EXE", "regressi.exe", "lisez-moi.txt", "regressi.exe.bak"})
            std::ofstream(dossier + "/" + nom) << "";
        QStringList listes;
        QString nomObjet, titre, dossierVu;
        bool sansMotif = false;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QFileDialog::AcceptMode acceptation = QFileDialog::AcceptSave;
        // Stands in for the dialog's modal run: it shows the dialog, reads what it displays, types
        // a name, accepts, and returns the code the caller receives.
        gv::installeIntercepteurDialogues([&](QDialog& dialogue) {
            auto* vu = qobject_cast<QFileDialog*>(&dialogue);
            auto* liste = dialogue.findChild<QListView*>(QStringLiteral("listView"));
            // A native dialog or a missing "listView" widget leaves nothing to inspect, so the
            // answer is a refusal.
            if (!vu || !liste)
                return int(QDialog::Rejected);
            dialogue.show();
            // The file model fills asynchronously, so this waits up to 5000 ms for the three
            // expected rows; a timeout is not checked here and shows up in the list comparison
            // instead.
            [[maybe_unused]] const bool rempli =
                QTest::qWaitFor([&] { return liste->model()->rowCount(liste->rootIndex()) >= 3; }, 5000);
            for (int i = 0; i < liste->model()->rowCount(liste->rootIndex()); ++i)
                listes << liste->model()->index(i, 0, liste->rootIndex()).data().toString();
            nomObjet = vu->objectName();
            titre = vu->windowTitle();
            dossierVu = vu->directory().absolutePath();
            sansMotif = vu->testOption(QFileDialog::HideNameFilterDetails);
            mode = vu->fileMode();
            acceptation = vu->acceptMode();
            // The user types the name and confirms.
            auto* nom = vu->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!nom)
                return int(QDialog::Rejected);
            // Clears the field first so the typed name does not join any preselected text.
            nom->clear();
            QTest::keyClicks(nom, QStringLiteral("REGRESSI.EXE"));
            dialogue.accept();
            return int(QDialog::Accepted);
        });
        TInterfaceTransfertREGFenetre ui(nullptr, nullptr, nullptr);
        const QString choisi = ui.demandeProgrammeRegressi(kFiltre, kTitre, QString::fromStdString(dossier));
        QCOMPARE(nomObjet, QStringLiteral("ODCheminRegressi"));
        QCOMPARE(titre, kTitre);
        QCOMPARE(dossierVu, QString::fromStdString(dossier));
        QVERIFY(sansMotif);
        QCOMPARE(mode, QFileDialog::ExistingFile);
        QCOMPARE(acceptation, QFileDialog::AcceptOpen);
        // Model order is not fixed; a case-sensitive sort gives "REGRESSI.EXE", "Sous-dossier",
        // "regressi.exe" because 'R' < 'S' < 'r'.
        listes.sort();
        QCOMPARE(listes, (QStringList {QStringLiteral("REGRESSI.EXE"), QStringLiteral("Sous-dossier"),
                                       QStringLiteral("regressi.exe")}));
        QCOMPARE(choisi, QString::fromStdString(dossier + "/REGRESSI.EXE"));

        // A refused dialog must yield an empty QString, not the previous choice.
        gv::installeIntercepteurDialogues([](QDialog&) { return int(QDialog::Rejected); });
        QCOMPARE(ui.demandeProgrammeRegressi(kFiltre, kTitre, QString::fromStdString(dossier)), QString());
    }

    // The hourglass for the work, the normal pointer over a question.
    void lesCurseurs()
    {
        TInterfaceTransfertREGFenetre ui(nullptr, nullptr, nullptr);
        QList<Qt::CursorShape> pendant;
        // Both interceptors record the cursor shape at the moment a question would appear.
        gv::installeIntercepteurMessages([&](const gv::TMessage&) {
            pendant << QApplication::overrideCursor()->shape();
            return QMessageBox::Ok;
        });
        gv::installeIntercepteurDialogues([&](QDialog&) {
            pendant << QApplication::overrideCursor()->shape();
            return int(QDialog::Rejected);
        });
        // Pushes the hourglass that the three questions below must replace while they are open.
        ui.curseurAttente(true);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        ui.information(QStringLiteral("a"));
        ui.avertissement(QStringLiteral("b"));
        ui.demandeProgrammeRegressi(kFiltre, kTitre, QString());
        // One normal pointer each for the information, the warning and the file dialog.
        QCOMPARE(pendant, (QList<Qt::CursorShape> {Qt::ArrowCursor, Qt::ArrowCursor, Qt::ArrowCursor}));
        // The hourglass is back after each question.
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        ui.curseurAttente(false);
        // Ending the wait leaves no override cursor at all.
        QVERIFY(!QApplication::overrideCursor());
    }

    // A chosen program that cannot start: the window's message box and its
    // button, through the window's own answers.
    void unProgrammeQuiNeDemarrePasParLaFenetre()
    {
        bool versionDefaut = true;
        std::string nonDefaut;
        const int option = 0;
        const std::string documents = racineTest + "/home/Documents";
        std::vector<std::string> aSupprimer;
        // The options are passed by reference; the empty registry gives the search below nothing
        // to find there.
        TTransfertRegressi transfert({versionDefaut, nonDefaut, option, documents, aSupprimer},
                                     std::make_unique<TRegistreVide>());
        transfert.chercheRegressi();
        // A text file, so choosing it gives a program that cannot start.
        std::ofstream(racineTest + "/pas-un-programme") << "texte";
        gv::installeIntercepteurDialogues([&](QDialog& dialogue) {
            auto* fichier = qobject_cast<QFileDialog*>(&dialogue);
            if (!fichier)
                return int(QDialog::Rejected);
            // Answers the dialog with the text file as the chosen program.
            fichier->selectFile(QString::fromStdString(racineTest + "/pas-un-programme"));
            return int(QDialog::Accepted);
        });
        std::vector<gv::TMessage> messages;
        gv::installeIntercepteurMessages([&](const gv::TMessage& m) {
            messages.push_back(m);
            return QMessageBox::Ok;
        });
        int desactivations = 0;
        int choix = 0;
        // The second callback counts requests for a transfer choice and would cancel; the third
        // counts deactivations.
        TInterfaceTransfertREGFenetre ui(
            nullptr,
            [&] {
                ++choix;
                return TChoixTransfertREG::Annuler;
            },
            [&] { ++desactivations; });

        TMesures courbes;
        // One measured input of three points, 0.5 apart, over a total duration of 1.0.
        TEcritureMesures(courbes).courbes() = {{0, 1, 2}};
        TEcritureMesures(courbes).voies().resize(1);
        TEcritureMesures(courbes).voie(0).sEnteteVM = "u[0_M]";
        courbes.gardeCourbes(1);
        courbes.dtAX = 0.5;
        courbes.nbPtsAX = 3;
        courbes.nbPtsAffAX = 3;
        courbes.dureeTotaleAX = 1.0;
        TSourceRegressi source;
        courbes.tFin = 1.0;
        source.mesures = &courbes;
        source.locale = QLocale(QLocale::French, QLocale::France);
        // Runs the file transfer through the window's answers.
        transfert.TransfertRegressiFichier(source, "date", ui);

        // Only the "not found" information box may appear, with a single OK button.
        QCOMPARE(messages.size(), std::size_t(1));
        QCOMPARE(messages[0].icone, gv::TIconeMessage::Information);
        QCOMPARE(messages[0].boutons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(gv::texteAffichable(messages[0].texte),
                 QStringLiteral("Le programme REGRESSI n'a pas été trouvé. \nImpossible de passer directement à "
                                "REGRESSI. \nInstallez ou réinstallez REGRESSI"));
        // The transfer is deactivated once and the user is never asked for a choice.
        QCOMPARE(desactivations, 1);
        QCOMPARE(choix, 0);
        QVERIFY(!transfert.transfertPossible());
        // The failure path leaves no hourglass behind.
        QVERIFY(!QApplication::overrideCursor());
    }
};

int main(int argc, char* argv[])
{
    // Sets up the test environment and takes its root before the application starts; WINEPREFIX is
    // then removed from the environment.
    racineTest = testgv::prepareEnvironnement("transfert-fenetre");
    ::unsetenv("WINEPREFIX");
    QApplication application(argc, argv);
    TestTransfertFenetre test;
    const int resultat = QTest::qExec(&test, argc, argv);
    // Deletes the test tree only after every slot has run.
    fs::remove_all(racineTest);
    return resultat;
}

#include "test_transfert_fenetre.moc"
