// The spectrum view: its toolbar button, the view shown over the screen's
// region in place of the time view, what it computes (the spectra of the
// shown curves between the green cursors, or of each frame of the permanent
// mode, and the harmonics of the curve chosen), the pointed point, and the
// spectrum's text file.
#include "app/TFicheGVMixte.h"

#include "app/Messages.h"
#include "app/ReglagesGV.h"
#include "display/ImageSpectre.h"
#include "display/PanneauSpectre.h"
#include "export/SourceExport.h"
#include "export/TexteSpectre.h"
#include "model/TCentrale.h"
#include "widgets/BoutonBarre.h"
#include "widgets/CommandeBouton.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

namespace {

// The button's picture: a few lines of decreasing height over an axis, as
// a spectrum shows them.
QIcon iconeSpectre(int cote)
{
    QImage image(cote, cote, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int bas = cote - cote / 6;
    const int marge = cote / 6;
    p.setPen(QPen(QColor(40, 40, 40), std::max(1, cote / 20)));
    p.drawLine(marge - 1, bas, cote - marge + 1, bas);
    const double hauteurs[] = {0.75, 0.0, 0.25, 0.0, 0.15, 0.0, 0.1};
    const int nb = std::size(hauteurs);
    const double pas = double(cote - 2 * marge) / (nb - 1);
    p.setPen(QPen(QColor(0, 70, 200), std::max(2, cote / 10)));
    for (int i = 0; i < nb; ++i)
        if (hauteurs[i] > 0) {
            const int x = marge + static_cast<int>(i * pas);
            p.drawLine(x, bas - 1, x, bas - static_cast<int>(hauteurs[i] * (bas - marge) / 0.75));
        }
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

// Follows the screen region's place and size.
class TSuitEcran : public QObject {
public:
    TSuitEcran(QObject* parent, std::function<void()> place) : QObject(parent), place_(std::move(place)) {}

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Resize || evenement->type() == QEvent::Move)
            place_();
        return QObject::eventFilter(objet, evenement);
    }

private:
    std::function<void()> place_;
};

} // namespace

void TFicheGVMixte::construitSpectre()
{
    auto* b = new TBoutonBarre;
    b->setParent(PBoutons);
    b->setObjectName(QStringLiteral("SBSpectre"));
    b->setAccessibleName(QStringLiteral("Spectre en fréquences"));
    b->setToolTip(QStringLiteral("Spectre des courbes entre les curseurs de temps"));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    b->setCheckable(true);
    b->setEnabled(false);
    gv::surCommande(b, this, [this] { commandeSpectre(); });
    SBSpectre = b;

    spectres_ = std::make_unique<TSpectresCourbes>();
    PSpectre = new TPanneauSpectre(PanelEcranTab);
    PSpectre->hide();
    PSpectre->surChoix = [this] {
        // Kept with the settings written at exit.
        reglages.fenetreSpectre = static_cast<int>(PSpectre->fenetre());
        reglages.echelleSpectre = static_cast<int>(PSpectre->echelle());
        versionSpectre_ = ~uint64_t(0);
        majSpectre();
    };
    PSpectre->surEnregistrer = [this] { enregistreSpectre(); };
    TWidgetSpectre* graphe = PSpectre->graphe();
    graphe->surPointe = [this](const std::string& serie, const std::string& point) {
        EditSerieP->setText(QString::fromStdString(serie));
        EditPointP->setText(QString::fromStdString(point));
    };
    // The graph's commands act on the spectrum when it is the one shown.
    QWidget* image = graphe->image();
    image->addAction(ACopierGraphique);
    image->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(image, &QWidget::customContextMenuRequested, this,
            [this, image](const QPoint& position) { menuGraphique_->popup(image->mapToGlobal(position)); });
    auto* suit = new TSuitEcran(this, [this] { placeSpectre(); });
    Splitter1->installEventFilter(suit);
    widgetEcran->installEventFilter(suit);

    // While the permanent mode runs with the spectrum shown, a tick looks
    // at the frames often: slow frames are drawn on the screen as their
    // points arrive, without a redraw at their end, and one just completed
    // is taken (majSpectre does nothing otherwise); a frame taken, at its
    // end or now, is analysed once the next one is under way (the ticks
    // come while the loop waits for the unit's blocks).
    suiviTrames_ = new QTimer(this);
    suiviTrames_->setInterval(5);
    connect(suiviTrames_, &QTimer::timeout, this, [this] {
        majSpectre();
        analyseTrameCopiee();
    });

    // A frame drawn (the permanent mode), a redraw after a run or a cursor:
    // the spectrum follows what the screen shows.
    TEcran& e = ecran();
    auto repeint = e.surRepeint;
    e.surRepeint = [this, repeint] {
        if (repeint)
            repeint();
        if (spectreMontre())
            majSpectre();
    };
}

void TFicheGVMixte::restaureChoixSpectre()
{
    if (!PSpectre)
        return;
    // The settings' numbers are the enumerations' own (read within range).
    // Both read first: each choice set notes both in the settings.
    const auto fenetre = static_cast<TFenetreSpectre>(reglages.fenetreSpectre);
    const auto echelle = static_cast<TEchelleAmplitude>(reglages.echelleSpectre);
    PSpectre->setFenetre(fenetre);
    PSpectre->setEchelle(echelle);
}

bool TFicheGVMixte::spectreMontre() const
{
    return PSpectre && SBSpectre && SBSpectre->isChecked();
}

void TFicheGVMixte::commandeSpectre()
{
    // One other view at a time: the spectrum takes the XY view's place.
    if (SBSpectre->isChecked())
        relacheModeXY();
    choisitVueEcran();
}

void TFicheGVMixte::montreOuCacheSpectre()
{
    // The spectrum covers the screen's region; the time view underneath
    // stays as it is (a run goes on drawing it) but takes no focus.
    const bool spectre = spectreMontre();
    if (spectre) {
        placeSpectre();
        versionSpectre_ = ~uint64_t(0);
        PSpectre->show();
        PSpectre->raise();
        majSpectre();
    } else if (PSpectre) {
        PSpectre->hide();
    }
    if (widgetEcran)
        widgetEcran->setEnabled(!spectre);
    majBoutonSpectre();
    EditSerieP->clear();
    EditPointP->clear();
}

void TFicheGVMixte::placeSpectre()
{
    if (!PSpectre || !Splitter1)
        return;
    // Over the screen, which is the splitter's first region.
    QWidget* ecranRegion = Splitter1->widget(0);
    if (!ecranRegion)
        return;
    PSpectre->setGeometry(QRect(ecranRegion->mapTo(PanelEcranTab, QPoint(0, 0)), ecranRegion->size()));
}

void TFicheGVMixte::majBoutonSpectre()
{
    if (!SBSpectre)
        return;
    const TModeGeneral mode = modeGeneral();
    // Enabled as the session's table says; whether it is down is the button's.
    const bool possible = controleur().activations().spectre;
    if (SBSpectre->isEnabled() != possible)
        SBSpectre->setEnabled(possible);
    if (suiviTrames_) {
        if (spectreMontre() && mode == TModeGeneral::permanentEnCours)
            suiviTrames_->start();
        else
            suiviTrames_->stop();
    }
    // The spectrum stays through a run; nothing left to analyse (a new
    // experiment, the last series deleted) brings the time view back. The
    // end of a run changes the state before it records its curves: whether
    // any is left is looked at once the run's end is complete.
    if (SBSpectre->isChecked() && mesures.nbVoiesMesurees() == 0 && !enAcquisition(mode))
        QTimer::singleShot(0, this, [this] {
            if (SBSpectre->isChecked() && mesures.nbVoiesMesurees() == 0 && !enAcquisition(modeGeneral())) {
                gv::sansCommande(SBSpectre, false);
                choisitVueEcran();
            }
        });
    const int cote = disposition.cote;
    if (SBSpectre->iconSize() != QSize(cote, cote)) {
        SBSpectre->setIcon(iconeSpectre(cote));
        SBSpectre->setIconSize(QSize(cote, cote));
    }
    if (!disposition.boutonsVues.empty())
        SBSpectre->setGeometry(QRect(disposition.boutonsVues[0].x, disposition.boutonsVues[0].y,
                                     disposition.boutonsVues[0].largeur, disposition.boutonsVues[0].hauteur));
}

void TFicheGVMixte::majSpectre()
{
    if (!spectreMontre())
        return;
    const TModeGeneral mode = modeGeneral();
    TPlageSpectre plage;
    const TEcran& e = ecran();
    if (mode == TModeGeneral::permanentEnCours) {
        // The last complete frame of the curves being acquired, over its
        // duration as between the cursors.
        const TVueCentrale& vue = e.geometrie.vue;
        const TProgresTrame& progres = e.dessin.progres;
        if (progres.ptFront + 1 < vue.base.nbPtsAff)
            return;
        plage = {mesures.nbVoiesMesurees(), vue.nbVoiesSignaux, progres.pt0Trame,
                 std::max<int64_t>(vue.base.nbPtsAff - 1, 0), vue.base.dt};
    } else {
        // What every export takes: the points between the green cursors.
        // The transform sees its record as one period: the samples from
        // "t = 0" up to, not including, the end cursor's, so that the time
        // analysed is the cursors' interval (a 1 s record of 1001 points
        // gives 1 Hz bins, and 10 whole periods of 10 Hz fall on bin 10).
        const TPlageExport p = plageExport(mesures);
        plage = {0, mesures.nbVoiesMesurees(), p.k0, std::max<int64_t>(p.n() - 1, 0), mesures.dtAX};
    }
    if (mode == TModeGeneral::permanentEnCours) {
        // The view is drawn at its own cadence, about 50 times a second, as
        // the time screen's picture is shown at the display's: a frame that
        // ends before the view may draw again is left alone. One it will
        // draw is copied now and analysed while the unit acquires the next
        // (analyseTrameCopiee); the end of the mode analyses the curves it
        // keeps.
        if (!spectres_->copiee(mesures, plage) && PSpectre->graphe()->dessinImmediat())
            spectres_->copie(mesures, plage);
        return;
    }
    const bool nouveau = spectres_->calcule(mesures, plage, PSpectre->fenetre());
    if (!nouveau && versionSpectre_ == mesures.version())
        return;
    versionSpectre_ = mesures.version();
    montreSpectre(plage);
}

void TFicheGVMixte::analyseTrameCopiee()
{
    if (!spectreMontre() || !spectres_->copieEnAttente())
        return;
    // Once the next frame is under way: the frame's end is not held back.
    // After the mode, what it keeps is analysed instead (majSpectre).
    const TEcran& e = ecran();
    if (modeGeneral() != TModeGeneral::permanentEnCours ||
        e.dessin.progres.ptFront + 1 >= e.geometrie.vue.base.nbPtsAff)
        return;
    spectres_->calculeCopie(PSpectre->fenetre());
    montreSpectre(spectres_->plage());
}

void TFicheGVMixte::montreSpectre(const TPlageSpectre& plage)
{
    const TEcran& e = ecran();
    // Names and colours of the curves; the frame's ones are named as the
    // mode's end will name them, so that the choice of the harmonics' curve
    // reads the same before and after.
    const std::vector<std::string> nomsRun =
        plage.premiere >= mesures.nbVoiesMesurees() ? seance_.nomsCourbesDuRun() : std::vector<std::string>();
    nomsSpectre_.resize(static_cast<std::size_t>(plage.nb));
    couleursSpectre_.resize(static_cast<std::size_t>(plage.nb));
    for (int32_t i = 0; i < plage.nb; ++i) {
        const int32_t c = plage.premiere + i;
        const auto& voies = mesures.voiesMesurees();
        const bool enregistree = c < mesures.nbVoiesMesurees() && c < static_cast<int32_t>(voies.size());
        std::string& nom = nomsSpectre_[static_cast<std::size_t>(i)];
        TColor& couleur = couleursSpectre_[static_cast<std::size_t>(i)];
        if (enregistree) {
            nom = voies[static_cast<std::size_t>(c)].sEnteteVM;
            couleur = voies[static_cast<std::size_t>(c)].clVM;
        } else {
            const auto& entrees = e.geometrie.vue.VoiesActivesSignaux;
            const int32_t entree = i < static_cast<int32_t>(entrees.size()) ? entrees[static_cast<std::size_t>(i)] : i;
            nom = i < static_cast<int32_t>(nomsRun.size()) ? nomsRun[static_cast<std::size_t>(i)]
                                                           : "EA" + std::to_string(entree);
            couleur = e.dessin.clsVX[static_cast<std::size_t>(std::clamp(entree, 0, 7))];
        }
    }
    const int choisie = std::clamp(PSpectre->choisitCourbes(nomsSpectre_), 0, std::max(plage.nb - 1, 0));
    spectres_->harmoniques(mesures, choisie, harmoniques_);
    PSpectre->montre(spectres_.get(), nomsSpectre_, couleursSpectre_, harmoniques_);
}

void TFicheGVMixte::enregistreSpectre()
{
    if (!spectreMontre() || spectreVide(*spectres_))
        return;
    const QString propose = QStringLiteral("Spectre GV ") + QString::fromStdString(seance_.sdateAcqX()) +
                            QStringLiteral(".txt");
    QFileDialog dialogue(this, QStringLiteral("Enregistrer le spectre"),
                         QDir(QString::fromStdString(seance_.emplacements().dossierDocuments)).filePath(propose),
                         QStringLiteral("Fichier texte (*.txt)"));
    dialogue.setObjectName(QStringLiteral("SDSpectre"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setDefaultSuffix(QStringLiteral("txt"));
    dialogue.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (gv::executeDialogue(dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    QString nom = dialogue.selectedFiles().first();
    if (!nom.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        nom += QStringLiteral(".txt");
    if (QFileInfo::exists(nom) &&
        gv::boiteMessage(this, gv::TIconeMessage::Avertissement,
                         QStringLiteral("Le fichier \"") + nom + QStringLiteral("\" existe déjà. Faut-il le remplacer ?"),
                         QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const TSourceSpectre source{spectres_.get(), nomsSpectre_, contexte_.version,
                                centrale() ? QString::fromStdString(centrale()->nomCentrale) : QString(),
                                seance_.heureAcq(), QLocale::system()};
    QString erreur;
    if (!EnregistrerSpectreTXT(source, nom, &erreur))
        gv::boiteMessage(this, gv::TIconeMessage::Avertissement, gv::messageEcritureImpossible(nom, erreur));
    else
        EditMessageX->setText(QStringLiteral("Spectre enregistré"));
}
