#pragma once
// What the lab session asks of whatever shows it (the main window, or a
// test): texts to show, questions to put to the user, the screen's part of a
// run. The session decides; its view only shows and asks. Standard C++ only.
#include "app/acquisition/BoucleTrames.h"
#include "mesures/ModeGeneral.h"

#include <string>

class TVueSeance {
public:
    virtual ~TVueSeance() = default;

    // ---- Texts ---------------------------------------------------------
    // A line of the detection's report (the title window's memo).
    virtual void messageTitre(const std::string& ligne) = 0;
    // The presence box's text (painted at once when `maintenant`).
    virtual void textePresence(const std::string& texte, bool maintenant) = 0;
    // The message box's text, painted at once.
    virtual void afficheMessage(const std::string& texte) = 0;
    // The title window's unit page: the unit is there or not; after it came
    // back, its serial number and characteristics again.
    virtual void titreUnitePresente(bool presente) = 0;
    virtual void titreCentraleRevenue() = 0;
    virtual void titreCaracteristiques() = 0;

    // ---- Questions -----------------------------------------------------
    enum class TReponse { oui, non, annuler };
    // A question with Yes and No (and Cancel when `avecAnnuler`).
    virtual TReponse question(const std::string& texte, bool avecAnnuler) = 0;
    // A warning with OK.
    virtual void avertissement(const std::string& texte) = 0;
    // A plain message with OK and no icon.
    virtual void message(const std::string& texte) = 0;
    // The REGRESSI save with its dialogs; true when a file was written.
    virtual bool enregistreMesures() = 0;
    // Closing goes on (the run that delayed it has ended).
    virtual void fermeture() = 0;

    // ---- The general state ---------------------------------------------
    // The state changed: the commands that follow it are updated.
    virtual void modeGeneralChange(TModeGeneral mode) = 0;

    // ---- The run's screen ----------------------------------------------
    // Start/Stop reads "Arrêter" while a run goes on.
    virtual void boutonDemarrerArreter(bool arreter) = 0;
    // Before a single run: zooms back to 1 and disabled, cursors at 0 and
    // the duration, axes, drawing style, the screen with the curves kept;
    // then, the unit prepared, the pre-trigger mark.
    virtual void debutAcquisition() = 0;
    virtual void marquePretrig() = 0;
    // Between two blocks of a run: new points of a single run drawn, with
    // the live values; the trigger slow to come (the non-modal waiting
    // dialog); the user's input handled (the window's messages), false once
    // the window went away during the run.
    virtual void pointsAcquis(const TPointsRecus& recus, int64_t ptFront) = 0;
    virtual void montreAttenteDeclenchement() = 0;
    virtual bool traiteMessages() = 0;
    // The screen the permanent mode about to start draws its frames on.
    virtual TEcranTrames& ecranTrames() = 0;
    // The end of a run on screen, before (`avantCourbes`: pre-trigger mark,
    // live values cleared) and after the curves are named.
    virtual void finRunAvantCourbes(bool dessinePretrig) = 0;
    virtual void finRunEcran(bool permanent) = 0;
    // A failed run: the screen's state of an ended run.
    virtual void apresDefaillanceEcran(bool permanent) = 0;
    // A new experiment, in its three steps: the table hidden and the
    // measurement cursors drawn where the session put them (at the bounds);
    // the empty screen drawn; the zooms enabled.
    enum class TEtapeRaz { tableauEtCurseurs, ecranVide, zooms };
    virtual void razEcran(TEtapeRaz etape) = 0;
};
