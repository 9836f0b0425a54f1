// Program entry: one copy per user, the title window while the units are
// detected, then the main window and the message loop.
#include "app/EmplacementsGV.h"
#include "app/InstanceUnique.h"
#include "app/RemiseFichiers.h"
#include "app/TFicheGVChoixCentrale.h"
#include "app/TFicheGVMixte.h"
#include "app/TFicheGVMixteTitre.h"
#include "model/UniteBaseChaines.h"
#include "platform/PompeMessages.h"
#include "platform/Systeme.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>

// The version of this executable, read back by versionFichier like the
// version resource of a Windows program.
[[gnu::used]] static const char marqueVersion[] = "FileVersion=" GALVORA_VERSION_FICHIER;

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Galvora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Galvora"));
    QApplication::setDesktopFileName(QStringLiteral("galvora"));
    // The icon installed with the program (hicolor theme), for the window
    // manager and the task bar.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("galvora")));
    (void)marqueVersion;

    const QString version =
        QString::fromStdString(plateforme::versionFichier(QApplication::applicationFilePath().toStdString()));

    // A file to open: what a desktop passes when the user double-clicks a
    // saved measurement file.
    QString fichier;
    for (const QString& argument : QApplication::arguments().mid(1))
        if (!argument.startsWith(QLatin1Char('-'))) {
            fichier = QFileInfo(argument).absoluteFilePath();
            break;
        }

    const std::unique_ptr<QLockFile> verrou = gv::verrouInstance();
    if (!verrou) {
        // One window: the file goes to the one already open.
        if (!fichier.isEmpty())
            gv::remetFichier(fichier);
        return 0;
    }

    // The standard dialogs (file choice, questions) speak French like the
    // rest of the program, whatever the desktop's language.
    QTranslator traductionQt;
    if (traductionQt.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);

    // Numbers are read and written with the user's decimal separator.
    setSeparateurDecimal(QLocale::system().decimalPoint().at(0).toLatin1());

    // Long driver waits keep the windows alive.
    plateforme::installePompeMessages([] { QApplication::processEvents(); });
    // Waits for another program's answer keep them drawn, the user's input
    // held until the answer comes.
    plateforme::installePompeAffichage([] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });

    auto titre = std::make_unique<TFicheGVMixteTitre>(version);
    titre->LabelVersion->setText(QStringLiteral("Version ") + version);
    titre->show();
    titre->repaint();
    QApplication::processEvents();

    auto choix = std::make_unique<TFicheGVChoixCentrale>();

    TContexteGV contexte;
    contexte.emplacements = gv::emplacementsParDefaut();
    contexte.fabrique = gv::fabriqueDesPilotes();
    contexte.titre = titre.get();
    contexte.choix = choix.get();
    contexte.version = version;
    auto fiche = std::make_unique<TFicheGVMixte>(contexte);

    if (fiche->seance().nbCentralesGerees() > 0) {
        titre->ajouteLigneMemo(QStringLiteral("Autres préparations... "));
        titre->ajouteLigneMemo(QString());
        titre->ajouteLigneMemo(QStringLiteral("Démarrage terminé"));
    }
    fiche->show();
    titre->raise();
    titre->demarreFondu();
    // Files a second start hands over.
    gv::TReceptionFichiers reception([&fiche](const QString& chemin) {
        if (fiche && fiche->seance().phase() == TPhaseSeance::ouverte)
            fiche->ouvreFichierMesures(chemin);
    });
    reception.ecoute();
    // Once the window is up and the title window gone (it would hide the
    // question and the curves): measurements a crash kept from the user,
    // then the file of the command line.
    int attentesTitre = 0;
    std::function<void()> apresDemarrage;
    apresDemarrage = [&] {
        if (titre->isVisible() && ++attentesTitre < 100) {
            QTimer::singleShot(50, fiche.get(), apresDemarrage);
            return;
        }
        if (fiche->seance().phase() != TPhaseSeance::ouverte)
            return;
        fiche->seance().proposeRecuperation();
        if (!fichier.isEmpty())
            fiche->ouvreFichierMesures(fichier);
    };
    QTimer::singleShot(0, fiche.get(), apresDemarrage);
    const int resultat = QApplication::exec();
    fiche.reset();
    plateforme::installePompeMessages(nullptr);
    plateforme::installePompeAffichage(nullptr);
    return resultat;
}
