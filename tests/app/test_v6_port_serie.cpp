// The main window on a V6 reached through the kernel's serial port, as a
// user without any D2XX library meets it: the simulated unit answers on a
// pseudo-terminal that a sysfs tree shows as a USB bridge "Sysam-V6". The V6
// is offered beside the simulated SP5, shown connected, and each run gives
// exactly the values the same run gives through the simulated D2XX library.
#include "ArbreSysfsV6.h"
#include "ControlesFiche.h"
#include "EnvironnementTest.h"
#include "FenetreSimulee.h"
#include "MessagesTest.h"
#include "SimulateursTest.h"
#include "app/TFicheGVMixte.h"
#include "platform/PompeMessages.h"
#include "simulators/v6/ServeurPtyV6.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <filesystem>

using testgv::tensionSimulee;
using testgv::ui;

namespace {
std::string racineTest;

struct TRun {
    const char* nom;
    std::vector<int> entrees;
    double duree;
    int64_t nbPoints;
    bool seuil; // threshold trigger on input 0
};
const TRun kRuns[] = {
    {"rapide, trois entrées", {0, 1, 2}, 0.02, 1001, false},
    {"lente, une entrée", {0}, 1.0, 101, false},
    {"seuil montant", {0, 2}, 0.05, 501, true},
};

struct TResultat {
    QString presence;
    std::vector<std::vector<float>> courbes;
    double dt = 0;
    int32_t modeDecl = -1;
};
} // namespace

class TestV6PortSerie : public QObject {
    Q_OBJECT

    testgv::TFenetreSimulee fenetre;
    std::vector<gv::TMessage> messages;

    static void entrees(TFicheGVMixte& fiche, const std::vector<int>& voulues)
    {
        for (bool activer : {true, false})
            for (int v = 0; v < fiche.seance().centrale()->nbEAU; ++v) {
                QCheckBox* boite = ui(fiche).voies[std::size_t(v)].active;
                const bool voulue = std::find(voulues.begin(), voulues.end(), v) != voulues.end();
                if (voulue == activer && boite->isChecked() != voulue)
                    testgv::cliqueBouton(boite);
            }
    }

    // One run in a window opened on the V6, through the port or the library.
    TResultat lance(const TRun& r, bool surPortSerie)
    {
        TResultat resultat;
        fenetre.bibliothequesSimulees = !surPortSerie;
        auto fiche = fenetre.ouvre(racineTest, kSysamV6);
        fenetre.bibliothequesSimulees = true;
        testgv::fixeDebutRunsDesSimulateurs();
        if (fiche->seance().typeCentraleActive() != kSysamV6)
            return resultat;
        resultat.presence = ui(*fiche).EditPresence->text();
        TCentrale& c = *fiche->seance().centrale();
        entrees(*fiche, r.entrees);
        c.setDurees(r.duree, r.nbPoints, false);
        if (r.seuil) {
            testgv::choisitDansListe(ui(*fiche).CBTypeDeclenchement, kDeclSeuil);
            ui(*fiche).EditUSeuilDecl->setFocus();
            ui(*fiche).EditUSeuilDecl->selectAll();
            QTest::keyClicks(ui(*fiche).EditUSeuilDecl, QStringLiteral("2"));
            QTest::keyClick(ui(*fiche).EditUSeuilDecl, Qt::Key_Return);
        }
        resultat.modeDecl = c.modeDecl;
        QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
        if (fiche->seance().modeGeneral() != TModeGeneral::acquisitionFinie)
            return resultat;
        resultat.courbes = fiche->seance().mesures().tv2();
        resultat.courbes.resize(std::size_t(fiche->seance().mesures().nbVoiesMesurees()));
        resultat.dt = c.dt0X;
        return resultat;
    }

private slots:
    void init()
    {
        testgv::gardeMessagesOK(messages, {});
        testgv::effaceFichiersDuCas(racineTest);
    }

    void cleanup()
    {
        gv::installeIntercepteurDialogues({});
        fenetre.ferme();
    }

    // First every run through the port: once loaded, the simulated D2XX
    // library would stay within reach of the loader under its path.
    void parLePortSerie_data()
    {
        QTest::addColumn<int>("run");
        for (int i = 0; i < int(std::size(kRuns)); ++i)
            QTest::newRow(kRuns[i].nom) << i;
    }

    void parLePortSerie()
    {
        QFETCH(int, run);
        ServeurPtyV6 serveur;
        QVERIFY(serveur.enService());
        serveur.fixeDebutRuns(0);
        ArbreSysfsV6 arbre(serveur.cheminEsclave());
        const TResultat r = lance(kRuns[run], true);
        QCOMPARE(r.presence, QStringLiteral("Centrale SYSAM V6 connectée"));
        QCOMPARE(r.courbes.size(), kRuns[run].entrees.size());
        QCOMPARE(r.modeDecl, kRuns[run].seuil ? int32_t(kDeclSeuil) : int32_t(kDeclImmediat));
        // The simulated signals, drawn from their phase 0 (the threshold run
        // starts elsewhere: compared with the other way below).
        if (!kRuns[run].seuil)
            for (std::size_t s = 0; s < r.courbes.size(); ++s)
                for (std::size_t k = 0; k < r.courbes[s].size(); ++k)
                    if (std::fabs(r.courbes[s][k] - tensionSimulee(kSysamV6, kRuns[run].entrees[s], double(k) * r.dt))
                        > 0.05)
                        QFAIL(qPrintable(QStringLiteral("input %1 point %2").arg(s).arg(k)));
        parPort_[std::size_t(run)] = r;
    }

    void parLaBibliothequeD2XX_data() { parLePortSerie_data(); }

    void parLaBibliothequeD2XX()
    {
        QFETCH(int, run);
        const TResultat r = lance(kRuns[run], false);
        // The simulated D2XX library lies in the simulators' folder: it is
        // named as the simulation it is.
        QCOMPARE(r.presence, QStringLiteral("Centrale SIMULATION V6 connectée"));
        const TResultat& p = parPort_[std::size_t(run)];
        QVERIFY(!p.courbes.empty());
        QCOMPARE(r.dt, p.dt);
        QCOMPARE(r.courbes.size(), p.courbes.size());
        for (std::size_t s = 0; s < r.courbes.size(); ++s)
            QVERIFY2(r.courbes[s] == p.courbes[s], qPrintable(QStringLiteral("curve %1 differs").arg(s)));
    }

    // A D2XX library there (here the simulated one) is taken before the
    // port, even with a V6 plugged in on the port.
    void laBibliothequePasseDevantLePort()
    {
        ServeurPtyV6 serveur;
        QVERIFY(serveur.enService());
        ArbreSysfsV6 arbre(serveur.cheminEsclave());
        auto fiche = fenetre.ouvre(racineTest, kSysamV6);
        QCOMPARE(fiche->seance().typeCentraleActive(), int(kSysamV6));
        const std::string chemin = fiche->seance().cheminsDLLCentrales()[std::size_t(kSysamV6 - 1)];
        QVERIFY2(chemin.size() > 14 && chemin.substr(chemin.size() - 14) == "/FTD2XX-V6.DLL", chemin.c_str());
    }

private:
    std::array<TResultat, std::size(kRuns)> parPort_;
};

int main(int argc, char* argv[])
{
    racineTest = testgv::prepareEnvironnement("v6-port-serie");
    QApplication application(argc, argv);
    plateforme::installePompeMessages([] { QCoreApplication::processEvents(); });
    TestV6PortSerie test;
    const int resultat = QTest::qExec(&test, argc, argv);
    plateforme::installePompeMessages(nullptr);
    std::filesystem::remove_all(racineTest);
    return resultat;
}

#include "test_v6_port_serie.moc"
