#pragma once
// The main window on the simulated SP5 as the window tests of the views use
// it: opened with the signals' phase known, active, and a run of chosen
// inputs.
#include "ControlesFiche.h"
#include "FenetreSimulee.h"
#include "MessagesTest.h"
#include "SimulateursTest.h"
#include "app/TFicheGVMixte.h"
#include "model/TCentrale.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QtTest>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace testgv {

// The window on the simulated SP5, every run starting at tick `debutRuns`
// of the signals' clock (0: at their phase 0, where the values the tests
// expect fall; -1: the clock runs free).
inline std::unique_ptr<TFicheGVMixte> ouvreSP5(TFenetreSimulee& fenetre, const std::string& racineTest,
                                              int64_t debutRuns = 0)
{
    // Told before the window loads the library, and again once it has.
    if (auto fixe = pointEntree<void (*)(int64_t)>("SP5SIM.DLL", "SimSP5_FixeDebutRuns"))
        fixe(debutRuns);
    auto fiche = fenetre.ouvre(racineTest, kSysamSP5);
    fixeDebutRunsDesSimulateurs(debutRuns);
    fiche->activateWindow();
    if (!QTest::qWaitForWindowActive(fiche.get()))
        qWarning("window not active");
    return fiche;
}

// These inputs active, the others not, through their check boxes.
inline void activeEntrees(TFicheGVMixte& fiche, std::initializer_list<int> actives)
{
    for (bool activer : {true, false})
        for (int v = 0; v < fiche.seance().centrale()->nbEAU; ++v) {
            QCheckBox* boite = ui(fiche).voies[std::size_t(v)].active;
            const bool voulue = std::find(actives.begin(), actives.end(), v) != actives.end();
            if (voulue == activer && boite->isChecked() != voulue)
                cliqueBouton(boite);
        }
}

// A run of these inputs, n points over `duree` seconds, acquired.
inline void acquiert(TFicheGVMixte& fiche, std::initializer_list<int> actives, double duree, int64_t n)
{
    activeEntrees(fiche, actives);
    fiche.seance().centrale()->setDurees(duree, n, false);
    QVERIFY(ui(fiche).BAcquisition->isEnabled());
    QTest::mouseClick(ui(fiche).BAcquisition, Qt::LeftButton);
    QCOMPARE(fiche.seance().modeGeneral(), TModeGeneral::acquisitionFinie);
}

// What each case of these tests starts from and leaves behind, for a test
// class to derive from: the program's message boxes kept and answered
// (`reponse`, Oui unless a case says otherwise), the earlier case's files
// and settings gone; at the end no dialog answered any more and the
// window's companions closed.
class TCasFicheSP5 {
protected:
    TFenetreSimulee fenetre;
    std::vector<gv::TMessage> messages;
    QMessageBox::StandardButton reponse = QMessageBox::Yes;

    void debutCas(const std::string& racineTest)
    {
        reponse = QMessageBox::Yes;
        gardeMessages(messages, reponse);
        effaceFichiersDuCas(racineTest);
    }

    void finCas()
    {
        gv::installeIntercepteurDialogues({});
        fenetre.ferme();
    }
};

} // namespace testgv
