// The automatic measurements and the XY view in the main window: their two
// toolbar buttons, the measurements' table under the screen and the table,
// the XY view shown in the screen's place, and their refresh. Both follow
// the measurements' change count: whenever the screen shows something new
// (the end of a run, a cursor moved, a series deleted, a frame of the
// permanent mode complete) they measure and draw again, once per change.
#include "app/TFicheGVMixte.h"

#include "display/ImageGraphiqueXY.h"
#include "display/ImageSpectre.h"
#include "display/PanneauMesuresAuto.h"
#include "display/PanneauSpectre.h"
#include "display/WidgetXY.h"
#include "model/TCentrale.h"
#include "widgets/BoutonBarre.h"
#include "widgets/CommandeBouton.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>

class TFicheGVMixte::TVuesMesuresAuto : public QObject {
public:
    explicit TVuesMesuresAuto(TFicheGVMixte& fiche) : QObject(&fiche), fiche_(fiche) {}

    TFicheGVMixte& fiche_;
    QToolButton* SBMesuresAuto = nullptr;
    QToolButton* SBModeXY = nullptr;
    TPanneauMesuresAuto* table = nullptr;
    QSplitter* separateur = nullptr; // the screen and the table above, the measurements below
    TWidgetXY* xy = nullptr;

    // What the table and the XY view last showed: the measurements' count,
    // the state, and in the permanent mode the frame.
    struct TCle {
        uint64_t version = 0;
        TModeGeneral mode = TModeGeneral::rienAcquis;
        int64_t pt0Trame = 0;
        bool operator==(const TCle&) const = default;
    };
    TCle cleTable_, cleXY_;
    bool tableAJour_ = false, xyAJour_ = false;

    bool tableMontree() const { return SBMesuresAuto->isChecked(); }
    bool xyMontre() const { return SBModeXY->isChecked(); }

    // The curves the screen shows now, with the cursors; false while a
    // single run goes on, or while a frame is incomplete: the values shown
    // stay those of what was last complete.
    bool courbesMontrees(TCourbesMontrees& courbes, TCle& cle)
    {
        const TMesures& m = fiche_.mesures;
        cle.version = m.version();
        cle.mode = fiche_.modeGeneral();
        cle.pt0Trame = 0;
        if (cle.mode == TModeGeneral::acquisitionEnCours)
            return false;
        if (cle.mode != TModeGeneral::permanentEnCours) {
            courbes = courbesMesurees(m);
            for (std::size_t c = 0; c < courbes.courbes.size(); ++c)
                courbes.courbes[c].demiEtendue = demiEtendue(int(c));
            return true;
        }
        return trameComplete(courbes, cle);
    }

    // The frame of the permanent mode just completed: the run's curves,
    // from the frame's first sample, named after their inputs.
    bool trameComplete(TCourbesMontrees& courbes, TCle& cle)
    {
        TCentrale* c = fiche_.centrale();
        const TProgresTrame& progres = fiche_.ecran().progres();
        const TBaseDeTemps& base = fiche_.controleur().baseDeTemps();
        if (!c || base.nbPtsAff <= 0 || progres.ptFront < base.nbPtsAff - 1)
            return false;
        cle.pt0Trame = progres.pt0Trame;
        const TMesures& m = fiche_.mesures;
        courbes = {};
        courbes.dt = base.dt;
        courbes.t0 = 0;
        courbes.tFin = base.duree;
        for (int i = 0; i < c->nbVoiesSignaux; ++i) {
            const std::size_t indice = std::size_t(m.nbVoiesMesurees() + i);
            if (indice >= m.tv2().size())
                break;
            const std::vector<float>& v = m.tv2()[indice];
            if (int64_t(v.size()) < progres.pt0Trame + base.nbPtsAff)
                continue;
            const int voie = c->VoiesActivesSignaux[std::size_t(i)];
            TCourbeMontree courbe;
            courbe.nom = c->getCapVM(voie);
            courbe.couleur = voie >= 0 && voie < 8 ? static_cast<TColor>(fiche_.reglages.clsVX[std::size_t(voie)]) : 0;
            courbe.v = v.data() + progres.pt0Trame;
            courbe.nbPoints = base.nbPtsAff;
            courbe.demiEtendue = demiEtendue(int(indice));
            courbes.courbes.push_back(std::move(courbe));
        }
        return true;
    }

    // Half the height of curve c's axis on the time screen, V.
    double demiEtendue(int c)
    {
        TGeometrieEcran& g = fiche_.ecran().geometrie;
        const float ech = g.etatCourbe(c).ech;
        return ech > 0 ? g.hauG / 2.0 / ech : 0;
    }

    // Measures and draws again what changed since last time, for the
    // views shown.
    void suit()
    {
        if (xyMontre()) {
            TCourbesMontrees courbes;
            TCle cle;
            if (courbesMontrees(courbes, cle) && !(xyAJour_ && cle == cleXY_)) {
                xy->montre(courbes);
                cleXY_ = cle;
                xyAJour_ = true;
                lecturesXY();
            }
        }
        if (tableMontree()) {
            TCourbesMontrees courbes;
            TCle cle;
            if (courbesMontrees(courbes, cle) && !(tableAJour_ && cle == cleTable_)) {
                table->mesure(courbes);
                ajusteHauteurTable();
                cleTable_ = cle;
                tableAJour_ = true;
            }
        }
    }

    // The table's height: its header and its rows, no more.
    void ajusteHauteurTable()
    {
        const int lignes = std::max(table->model()->rowCount(), 1);
        const int hauteur = table->horizontalHeader()->height() + lignes * table->verticalHeader()->defaultSectionSize() +
                            2 * table->frameWidth() + 2;
        table->setMaximumHeight(hauteur);
    }

    void lecturesXY()
    {
        fiche_.EditSerieP->setText(QString::fromStdString(xy->xy().EditSerieP));
        fiche_.EditPointP->setText(QString::fromStdString(xy->xy().EditPointP));
        fiche_.EditPointP->setToolTip(QString::fromStdString(xy->xy().EditPointP));
    }
};

namespace {

QToolButton* boutonVue(QWidget* parent, const char* nom, const QString& texte, const QString& nomAccessible,
                       const QString& bulle)
{
    QToolButton* b = new TBoutonBarre;
    b->setParent(parent);
    b->setObjectName(QString::fromUtf8(nom));
    b->setText(texte);
    b->setAccessibleName(nomAccessible);
    b->setToolTip(bulle);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    b->setCheckable(true);
    QFont police = b->font();
    police.setBold(true);
    b->setFont(police);
    b->show();
    return b;
}

} // namespace

void TFicheGVMixte::construitMesuresAuto()
{
    auto* v = new TVuesMesuresAuto(*this);
    vuesMesuresAuto_ = v;

    v->SBMesuresAuto = boutonVue(PBoutons, "SBMesuresAuto", QStringLiteral("Mes"),
                                 QStringLiteral("Mesures automatiques"),
                                 QStringLiteral("Mesures automatiques\n(période, fréquence, crête à crête, extremums, "
                                                "moyenne et valeur efficace de chaque courbe entre les curseurs verts)"));
    v->SBModeXY = boutonVue(PBoutons, "SBModeXY", QStringLiteral("XY"), QStringLiteral("Mode XY"),
                            QStringLiteral("Mode XY\n(les courbes tracées en fonction de l'une d'elles : "
                                           "figures de Lissajous, caractéristiques)"));
    SBVues_ = {v->SBMesuresAuto, v->SBModeXY};

    // The measurements under the screen and the table, in a splitter of
    // their own: the time screen's splitter stays as it is.
    v->table = new TPanneauMesuresAuto;
    v->separateur = new QSplitter(Qt::Vertical, PanelEcranTab);
    v->separateur->setObjectName(QStringLiteral("SplitterMesuresAuto"));
    v->separateur->setChildrenCollapsible(false);
    // The layout hands back the item that held the old widget: ours to free.
    delete PanelEcranTab->layout()->replaceWidget(Splitter1, v->separateur);
    v->separateur->addWidget(Splitter1);
    v->separateur->addWidget(v->table);
    v->separateur->setStretchFactor(0, 4);
    v->separateur->setStretchFactor(1, 1);
    v->table->hide();

    // The XY view, in the screen's place while "Mode XY" is down.
    v->xy = new TWidgetXY;
    v->xy->hide();
    v->xy->setParent(PanelEcranTab);
    v->xy->surLectures = [v] { v->lecturesXY(); };
    v->xy->image()->addAction(ACopierGraphique);
    v->xy->image()->setAccessibleDescription(
        QStringLiteral("Ctrl+C copie le graphique ; la touche Menu ouvre les commandes du graphique ; "
                       "+ et - changent le zoom ; les flèches font défiler le graphique agrandi"));
    v->xy->image()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(v->xy->image(), &QWidget::customContextMenuRequested, this, [this, v](const QPoint& position) {
        menuGraphique_->popup(v->xy->image()->mapToGlobal(position));
    });

    gv::surCommande(v->SBMesuresAuto, this, [this, v](bool coche) {
        v->table->setVisible(coche);
        v->tableAJour_ = false;
        v->suit();
        redimensionnement();
    });
    gv::surCommande(v->SBModeXY, this, [this, v](bool coche) {
        // One other view at a time: the XY view takes the spectrum's place.
        if (coche && SBSpectre && SBSpectre->isChecked())
            gv::sansCommande(SBSpectre, false);
        v->xyAJour_ = false;
        choisitVueEcran();
    });

    // Every time the screen shows something new, the views follow.
    TEcran& e = ecran();
    e.surRepeint = [ancien = e.surRepeint, v] {
        if (ancien)
            ancien();
        v->suit();
    };
}

void TFicheGVMixte::choisitVueEcran()
{
    TVuesMesuresAuto* v = vuesMesuresAuto_;
    if (!v)
        return;
    QWidget* vue = v->xyMontre() ? static_cast<QWidget*>(v->xy) : static_cast<QWidget*>(widgetEcran);
    if (PEcran != vue) {
        // The red cursors and levels belong to the time screen.
        if (vue != widgetEcran && modeGeneral() == TModeGeneral::mesuresSurEcran)
            fermeMesures();
        const int index = Splitter1->indexOf(PEcran);
        if (index < 0)
            return;
        QWidget* ancienne = PEcran;
        Splitter1->replaceWidget(index, vue);
        // The screen that leaves keeps living (a run draws on it), hidden.
        ancienne->hide();
        ancienne->setParent(PanelEcranTab);
        PEcran = vue;
        vue->show();
    }
    if (v->xyMontre()) {
        v->suit();
        v->xy->redessine();
    } else {
        EditPointP->setToolTip(QString());
        EditSerieP->clear();
        EditPointP->clear();
    }
    montreOuCacheSpectre();
    if (!bloqueRedim)
        redimensionnement();
}

bool TFicheGVMixte::vueXYMontree() const
{
    return vuesMesuresAuto_ && vuesMesuresAuto_->xyMontre();
}

void TFicheGVMixte::relacheModeXY()
{
    if (vuesMesuresAuto_ && vuesMesuresAuto_->SBModeXY->isChecked())
        gv::sansCommande(vuesMesuresAuto_->SBModeXY, false);
}

QMimeData* TFicheGVMixte::donneesGraphiqueMontre()
{
    if (spectreMontre())
        return donneesSpectre(PSpectre->graphe()->dessin());
    if (vueXYMontree())
        return donneesGraphiqueXY(vuesMesuresAuto_->xy->xy());
    return donneesGraphique(ecran());
}

QByteArray TFicheGVMixte::octetsGraphiqueMontre(TFormatGraphique format)
{
    if (spectreMontre())
        return octetsSpectre(PSpectre->graphe()->dessin(), format);
    if (vueXYMontree())
        return octetsGraphiqueXY(vuesMesuresAuto_->xy->xy(), format);
    return octetsGraphique(ecran(), format);
}
