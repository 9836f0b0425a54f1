#include "app/HoteTransfertExcelQt.h"

#include "app/Messages.h"
#include "app/TFicheChoixTransfert.h"

void THoteTransfertExcelQt::information(const QString& texte)
{
    gv::boiteMessage(fiche_, gv::TIconeMessage::Information, texte);
}

void THoteTransfertExcelQt::avertissement(const QString& texte)
{
    gv::boiteMessage(fiche_, gv::TIconeMessage::Avertissement, texte);
}

int THoteTransfertExcelQt::choixClasseurOuFeuille()
{
    return TFicheChoixTransfert::demande(TFicheChoixTransfert::TDestination::excel, fiche_);
}
