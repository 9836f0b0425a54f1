// Saving the measurements as a REGRESSI file from the window, with its real
// dialogs, and the offer to save them before they are erased.
#include "app/TFicheGVMixte.h"

#include "app/DialoguesFenetre.h"
#include "app/Messages.h"

void TFicheGVMixte::enregistreRegressiRW3()
{
    enregistreMesuresRW3();
}

bool TFicheGVMixte::enregistreMesuresRW3()
{
    TDialoguesFenetre dialogues(this, QString::fromStdString(dossierDocuments));
    return enregistreRegressi(sourceRegressi(), etatEnregistrement, dialogues);
}

bool TFicheGVMixte::mesuresPeuventPartir()
{
    if (!enregistrerX)
        return true;
    const auto reponse = gv::boiteMessage(this, gv::TIconeMessage::Question,
                                          QStringLiteral("Désirez-vous enregistrer les mesures ?"),
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (reponse == QMessageBox::No)
        return true;
    // "Oui" protects them only once the file is written: a dialog
    // cancelled, a save refused or a write that failed keeps them here.
    return reponse == QMessageBox::Yes && enregistreMesuresRW3();
}
