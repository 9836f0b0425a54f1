// One copy per user: a second start ends at once, handing the file it was
// given to the copy already open.
#include "EnvironnementTest.h"
#include "app/InstanceUnique.h"
#include "app/RemiseFichiers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <unistd.h>

class TestInstance : public QObject {
    Q_OBJECT
private slots:
    void unSeulVerrouParUtilisateur()
    {
        auto premier = gv::verrouInstance();
        QVERIFY(premier);
        QVERIFY(gv::cheminVerrouInstance().startsWith(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"))));
        QVERIFY(!gv::verrouInstance());
        premier.reset();
        QVERIFY(gv::verrouInstance());
    }

    void verrouDUnProgrammeArreteRepris()
    {
        // A copy that crashed left its lock behind: its process is gone.
        QProcess mort;
        mort.start(QStringLiteral("/bin/true"), {});
        QVERIFY(mort.waitForStarted());
        const qint64 pid = mort.processId();
        QVERIFY(mort.waitForFinished());
        {
            std::ofstream verrou(gv::cheminVerrouInstance().toStdString());
            verrou << pid << "\n" << QCoreApplication::applicationName().toStdString() << "\n"
                   << QSysInfo::machineHostName().toStdString() << "\n";
        }
        QVERIFY(gv::verrouInstance());
    }

    // A runtime folder where the lock cannot be made (missing, or another
    // user's after `su`) is no other copy: the lock goes to the temporary
    // folder, where it still keeps a second copy out.
    void dossierDeVerrouInutilisablePasse()
    {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        // Put back whatever the outcome, for the cases after this one.
        struct Remet {
            QByteArray valeur;
            ~Remet() { qputenv("XDG_RUNTIME_DIR", valeur); }
        } remet {runtime};
        const std::string autreUtilisateur = runtime.toStdString() + "-autre";
        std::filesystem::create_directories(autreUtilisateur);
        if (::getuid() == 0)
            QVERIFY(::chown(autreUtilisateur.c_str(), 65534, 65534) == 0);
        else
            std::filesystem::permissions(autreUtilisateur, std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_exec,
                                         std::filesystem::perm_options::replace);
        const std::string cas[] = {runtime.toStdString() + "/absent/runtime", autreUtilisateur};
        const std::string nom = "/galvora-" + std::to_string(::getuid()) + ".lock";
        const std::string temporaire = qEnvironmentVariable("TMPDIR").toStdString();
        for (const std::string& dossier : cas) {
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dossier));
            auto premier = gv::verrouInstance();
            QVERIFY2(premier && premier->isLocked(), dossier.c_str());
            QVERIFY(!std::filesystem::exists(dossier + nom));
            QVERIFY(std::filesystem::exists(temporaire + nom));
            QVERIFY(!gv::verrouInstance());
        }
        std::filesystem::remove_all(autreUtilisateur);
    }

    void demarrageSansDossierDeVerrouNeSeTerminePas()
    {
        QProcess programme;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/nulle/part"));
        programme.setProcessEnvironment(environnement);
        programme.start(QStringLiteral(GALVORA_EXECUTABLE), {});
        QVERIFY(programme.waitForStarted());
        // Still running well after a second copy would have ended.
        QVERIFY(!programme.waitForFinished(4000));
        programme.kill();
        QVERIFY(programme.waitForFinished(10000));
    }

    void secondDemarrageSeTermineSansFenetre()
    {
        auto premier = gv::verrouInstance();
        QVERIFY(premier);
        QProcess second;
        QElapsedTimer chrono;
        chrono.start();
        second.start(QStringLiteral(GALVORA_EXECUTABLE), {});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(chrono.elapsed() < 10000);
    }

    // The desktop starts a second copy with the file the user
    // double-clicked: the running copy receives its absolute path, the
    // second one ends; a socket left by a crashed copy is replaced.
    void secondDemarrageRemetSonFichier()
    {
        auto premier = gv::verrouInstance();
        QVERIFY(premier);
        {
            // What a crashed copy left at the socket's place.
            std::ofstream reste(gv::cheminRemiseFichiers().toStdString());
            reste << "reste\n";
        }
        QStringList recus;
        gv::TReceptionFichiers reception([&recus](const QString& chemin) { recus << chemin; });
        QVERIFY(reception.ecoute());
        QTemporaryDir dossier;
        QDir::setCurrent(dossier.path());
        QProcess second;
        second.start(QStringLiteral(GALVORA_EXECUTABLE), {QStringLiteral("mesures du 13.rw3")});
        QTRY_COMPARE_WITH_TIMEOUT(recus.size(), 1, 10000);
        QCOMPARE(recus[0], dossier.filePath(QStringLiteral("mesures du 13.rw3")));
        // It may have ended while the events were processed.
        QVERIFY(second.state() == QProcess::NotRunning || second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
    }
};

int main(int argc, char* argv[])
{
    const std::string racine = testgv::prepareEnvironnement("instance");
    QApplication application(argc, argv);
    TestInstance test;
    const int resultat = QTest::qExec(&test, argc, argv);
    std::filesystem::remove_all(racine);
    return resultat;
}

#include "test_instance.moc"
