// Leaving the program: the Quit command, and the questions every closing
// passes through, whatever started it (the Quit button, the window's close
// box, the end of the permanent mode after Quit).
//
// Two services of the Windows program have no counterpart here and are not
// built: its DDE server (the macros it received were accepted and ignored)
// and its reaction to the window message 0x400 (it only started
// TimerTransfertREGRESSI, whose tick does nothing). No other program talks
// to Galvora on Linux; TimerTransfertREGRESSI stays, idle.
#include "app/TFicheGVMixte.h"

#include "app/Messages.h"
#include "model/TCentrale.h"

#include <QCloseEvent>

void TFicheGVMixte::commandeQuitter()
{
    if (seance_.quitteOuDiffere())
        Quitter();
}

void TFicheGVMixte::Quitter()
{
    seance_.quitte([this] { return close(); });
}

void TFicheGVMixte::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

bool TFicheGVMixte::FormCloseQuery()
{
    return seance_.decisionFermeture() == TDecisionFermeture::fermer;
}

// ---- The session's questions and messages ----------------------------------------------

TVueSeance::TReponse TFicheGVMixte::question(const std::string& texte, bool avecAnnuler)
{
    const auto boutons = avecAnnuler ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                     : QMessageBox::Yes | QMessageBox::No;
    const auto reponse =
        gv::boiteMessage(this, gv::TIconeMessage::Question, QString::fromStdString(texte), boutons);
    if (reponse == QMessageBox::Yes)
        return TReponse::oui;
    return reponse == QMessageBox::No ? TReponse::non : TReponse::annuler;
}

void TFicheGVMixte::avertissement(const std::string& texte)
{
    gv::boiteMessage(this, gv::TIconeMessage::Avertissement, QString::fromStdString(texte));
}

void TFicheGVMixte::message(const std::string& texte)
{
    gv::boiteMessage(this, gv::TIconeMessage::Aucune, QString::fromStdString(texte));
}
