// The graph as a picture for the lab report: copied to the clipboard (Ctrl+C
// on the screen, or its context menu) and saved as PNG or SVG (the context
// menu, or Ctrl+Shift+S anywhere in the window).
#include "app/TFicheGVMixte.h"

#include "app/Messages.h"
#include "app/ReglagesGV.h"
#include "display/ImageGraphique.h"
#include "display/ImageSpectre.h"
#include "display/PanneauSpectre.h"
#include "export/EcritureSure.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

namespace {

const QString filtrePNG = QStringLiteral("Image PNG (*.png)");
const QString filtreSVG = QStringLiteral("Dessin vectoriel SVG (*.svg)");

// The file and its format from the name chosen and the filter shown: a name
// ending in ".png" or ".svg" says its format, any other gets the filter's
// extension (the proposed names hold dots, as in "déc.").
std::pair<QString, TFormatGraphique> fichierChoisi(const QString& choisi, const QString& filtre)
{
    if (choisi.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return {choisi, TFormatGraphique::svg};
    if (choisi.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return {choisi, TFormatGraphique::png};
    if (filtre == filtreSVG)
        return {choisi + QStringLiteral(".svg"), TFormatGraphique::svg};
    return {choisi + QStringLiteral(".png"), TFormatGraphique::png};
}

} // namespace

void TFicheGVMixte::construitCommandesGraphique()
{
    QWidget* image = widgetEcran->iEcranX();
    // The screen takes the focus (click or Tab), so that Ctrl+C copies it.
    image->setFocusPolicy(Qt::StrongFocus);
    image->setAccessibleName(QStringLiteral("Graphique des mesures"));
    image->setAccessibleDescription(
        QStringLiteral("Ctrl+C copie le graphique ; la touche Menu ouvre les commandes du graphique"));

    ACopierGraphique = new QAction(QStringLiteral("Copier le graphique"), this);
    ACopierGraphique->setObjectName(QStringLiteral("ACopierGraphique"));
    ACopierGraphique->setShortcut(QKeySequence::Copy);
    // Ctrl+C elsewhere (a text box, the table) keeps its own meaning.
    ACopierGraphique->setShortcutContext(Qt::WidgetShortcut);
    ACopierGraphique->setToolTip(
        QStringLiteral("Copier le graphique dans le presse-papiers, comme image (Ctrl+C sur le graphique)"));
    image->addAction(ACopierGraphique);
    connect(ACopierGraphique, &QAction::triggered, this, [this] { copieGraphique(); });

    AEnregistrerGraphique = new QAction(QStringLiteral("Enregistrer le graphique…"), this);
    AEnregistrerGraphique->setObjectName(QStringLiteral("AEnregistrerGraphique"));
    AEnregistrerGraphique->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    AEnregistrerGraphique->setShortcutContext(Qt::WindowShortcut);
    AEnregistrerGraphique->setToolTip(
        QStringLiteral("Enregistrer le graphique dans un fichier image PNG ou SVG (Ctrl+Maj+S)"));
    addAction(AEnregistrerGraphique);
    connect(AEnregistrerGraphique, &QAction::triggered, this, [this] { enregistreGraphique(); });

    menuGraphique_ = new QMenu(image);
    menuGraphique_->setObjectName(QStringLiteral("menuGraphique"));
    menuGraphique_->setAccessibleName(QStringLiteral("Commandes du graphique"));
    menuGraphique_->setToolTipsVisible(true);
    menuGraphique_->addAction(ACopierGraphique);
    menuGraphique_->addAction(AEnregistrerGraphique);
    image->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(image, &QWidget::customContextMenuRequested, this,
            [this, image](const QPoint& position) { menuGraphique_->popup(image->mapToGlobal(position)); });
    majCommandesGraphique();
}

void TFicheGVMixte::majCommandesGraphique()
{
    if (!ACopierGraphique)
        return;
    // The session's table decides; the actions only show it.
    const TActivations& a = controleur().activations();
    ACopierGraphique->setEnabled(a.copierGraphique);
    AEnregistrerGraphique->setEnabled(a.enregistrerGraphique);
}

void TFicheGVMixte::copieGraphique()
{
    if (!controleur().activations().copierGraphique)
        return;
    QGuiApplication::clipboard()->setMimeData(donneesGraphiqueMontre());
    EditMessageX->setText(QStringLiteral("Graphique copié dans le presse-papiers"));
}

void TFicheGVMixte::enregistreGraphique()
{
    if (!controleur().activations().enregistrerGraphique)
        return;
    const QString propose = QStringLiteral("Graphique GV ") + QString::fromStdString(seance_.sdateAcqX()) + QStringLiteral(".png");
    QFileDialog dialogue(this, QStringLiteral("Enregistrer le graphique"),
                         QDir(QString::fromStdString(seance_.emplacements().dossierDocuments)).filePath(propose),
                         filtrePNG + QStringLiteral(";;") + filtreSVG);
    dialogue.setObjectName(QStringLiteral("SDGraphique"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    // The format's extension is added after the choice: the question
    // before replacing comes then.
    dialogue.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (gv::executeDialogue(dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    const auto [nom, format] = fichierChoisi(dialogue.selectedFiles().first(), dialogue.selectedNameFilter());
    if (QFileInfo::exists(nom) &&
        gv::boiteMessage(this, gv::TIconeMessage::Avertissement,
                         QStringLiteral("Le fichier \"") + nom + QStringLiteral("\" existe déjà. Faut-il le remplacer ?"),
                         QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QByteArray octets = octetsGraphiqueMontre(format);
    QString erreur = QStringLiteral("image vide");
    const bool ecrit = !octets.isEmpty() && ecritOctetsSur(nom, octets, &erreur);
    QApplication::restoreOverrideCursor();
    if (!ecrit)
        gv::boiteMessage(this, gv::TIconeMessage::Avertissement, gv::messageEcritureImpossible(nom, erreur));
}
