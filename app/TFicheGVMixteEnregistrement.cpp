// Saving the measurements as a REGRESSI file from the window, with its real
// dialogs (the session asks for it before the measurements are erased).
#include "app/TFicheGVMixte.h"

#include "app/DialoguesFenetre.h"
#include "app/Messages.h"

void TFicheGVMixte::enregistreRegressiRW3()
{
    enregistreMesuresRW3();
}

bool TFicheGVMixte::enregistreMesuresRW3()
{
    TDialoguesFenetre dialogues(this, QString::fromStdString(seance_.emplacements().dossierDocuments));
    const bool enregistre = enregistreRegressi(sourceRegressi(), seance_.etatEnregistrement(), dialogues);
    if (enregistre)
        seance_.mesuresEnregistrees();
    return enregistre;
}
