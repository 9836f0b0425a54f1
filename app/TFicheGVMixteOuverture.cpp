// Opening saved measurements from the window: the file dialog and its
// shortcut; the session reads the file and decides.
#include "app/TFicheGVMixte.h"

#include <QFileDialog>
#include <QShortcut>

void TFicheGVMixte::commandeOuvrirMesures()
{
    const QString chemin = QFileDialog::getOpenFileName(
        this, QStringLiteral("Ouvrir des mesures"), QString::fromStdString(seance_.emplacements().dossierDocuments),
        QStringLiteral("Mesures de Galvora (*.rw3 *.txt);;Fichiers Regressi Windows (*.rw3);;Fichiers texte (*.txt)"));
    if (!chemin.isEmpty())
        ouvreFichierMesures(chemin);
}

void TFicheGVMixte::ouvreFichierMesures(const QString& chemin)
{
    // A file handed over by a second start: the window comes forward.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    seance_.ouvreMesures(chemin.toStdString());
}
