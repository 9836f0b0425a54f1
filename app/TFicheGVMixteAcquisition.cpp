// The window's side of a run, which the session leads from the Start button
// to its end: the points drawn as they come, the live values, the
// slow-trigger dialog, the screen prepared before the run and given back
// after it.
#include "app/TFicheGVMixte.h"

#include "app/Messages.h"
#include "app/TFicheGVAttenteDeclAcq.h"
#include "model/TCentrale.h"
#include "model/UniteBaseChaines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <utility>

namespace {

QString texte(const std::string& s)
{
    return QString::fromStdString(s);
}

const QString texteDemarrer = QStringLiteral("Démarrer l'acquisition");

} // namespace

// The front point is stored in the screen's progress before drawing. Each signal channel is drawn
// over the received range premier..dernier. repaint() draws at once, so the points appear while
// the run keeps the event loop busy.
void TFicheGVMixte::pointsAcquis(const TPointsRecus& recus, int64_t ptFront)
{
    TEcran& e = ecran();
    e.progres().ptFront = ptFront;
    for (int i = 0; i < centrale()->nbVoiesSignaux; ++i)
        e.dessinePointsAcquis(i, recus.premier, recus.dernier);
    // The live values show the last point stored (with the threshold
    // trigger the newest raw sample is not stored yet).
    afficheValeursAuPoint(recus.dernier);
    widgetEcran->iEcranX()->repaint();
}

// Pending events are handled here. The result is false only when the window was visible at the
// start of the run (see debutAcquisition) and is hidden now. A window that was already hidden at
// the start never stops the run this way.
bool TFicheGVMixte::traiteMessages()
{
    QCoreApplication::processEvents();
    return !(visibleAuDebutRun_ && !isVisible());
}

void TFicheGVMixte::afficheValeursAuPoint(int64_t indice)
{
    const TCentrale& centrale = *seance_.centrale();
    for (int i = 0; i < centrale.nbVoiesSignaux; ++i) {
        const int v = centrale.VoiesActivesSignaux[std::size_t(i)];
        // Signal columns follow the measured ones in tv2. With 2 measured channels, signal i = 0
        // reads column 2.
        const std::size_t c = std::size_t(mesures.nbVoiesMesurees() + i);
        // A channel is skipped when its input number is out of range, its row has no value box,
        // its column is missing, or the index lies outside that column.
        if (v < 0 || v >= int(voies.size()) || !voies[std::size_t(v)].valeur || c >= mesures.tv2().size() ||
            indice < 0 || indice >= int64_t(mesures.tv2()[c].size()))
            continue;
        const float u = mesures.tv2()[c][std::size_t(indice)];
        voies[std::size_t(v)].valeur->setText(QStringLiteral("  ") + texte(formatValeur(4, styleIngenieur, u)) +
                                              QStringLiteral("V"));
    }
}

void TFicheGVMixte::montreAttenteDeclenchement()
{
    // The dialog is created on first use, with this window as parent, and reused afterwards.
    if (!FicheAttenteDecl)
        FicheAttenteDecl = new TFicheGVAttenteDeclAcq(this);
    FicheAttenteDecl->montre();
}

// Binds the screen to the current unit and time base, then asks for the measurement cursors at the
// bounds only when a unit exists. It builds the colours from the settings, applies the general
// mode again and ends with a full redraw.
void TFicheGVMixte::initialiseAcquisition()
{
    connect(BAcquisition, &QPushButton::clicked, this, [this] { BAcquisitionClick(); });
    ecran().setCentrale(centrale(), &controleur().baseDeTemps());
    if (centrale())
        demandeEcran(TActionEcran::curseursMesureAuxBornes);
    // This lambda is called in place and fills all 8 screen colours from clsVX.
    ecran().setCouleurs([this] {
        std::array<TColor, 8> c {};
        for (std::size_t v = 0; v < c.size(); ++v)
            c[v] = static_cast<TColor>(reglages.clsVX[v]);
        return c;
    }());
    setModeGeneral(modeGeneral());
    ecran().dessineEcranN(true);
}

void TFicheGVMixte::nouvelleExperience()
{
    seance_.nouvelleExperience();
}

void TFicheGVMixte::BAcquisitionClick()
{
    seance_.demarreOuArrete();
}

void TFicheGVMixte::boutonDemarrerArreter(bool arreter)
{
    BAcquisition->setText(arreter ? QStringLiteral("Arrêter") : texteDemarrer);
}

void TFicheGVMixte::debutAcquisition()
{
    // This is the flag that traiteMessages compares with the current visibility.
    visibleAuDebutRun_ = isVisible();
    TProgresTrame& progres = ecran().progres();
    // Each run starts on frame 0 in single-frame mode.
    progres.modeDoubleTrameX = false;
    progres.trameX = 0;
    // Zooms back to 1 and disabled, cursors at 0 and the duration, axes,
    // drawing style, and the screen with the curves kept.
    ecran().preparePourAcquisition();
}

void TFicheGVMixte::marquePretrig()
{
    ecran().dessin.dessinetPretrig(ecran().iEcranX);
}

void TFicheGVMixte::apresDefaillanceEcran(bool permanent)
{
    // Outside the permanent mode nothing is given back here.
    if (!permanent)
        return;
    ecran().geometrie.activerZooms();
    widgetEcran->MAJBarres();
}

void TFicheGVMixte::finRunAvantCourbes(bool dessinePretrig)
{
    const TCentrale& c = *centrale();
    if (dessinePretrig)
        ecran().dessin.dessinetPretrig(ecran().iEcranX);
    // Clears the live values with the same range checks as afficheValeursAuPoint.
    for (int i = 0; i < c.nbVoiesSignaux; ++i) {
        const int v = c.VoiesActivesSignaux[std::size_t(i)];
        if (v >= 0 && v < int(voies.size()) && voies[std::size_t(v)].valeur)
            voies[std::size_t(v)].valeur->clear();
    }
}

void TFicheGVMixte::finRunEcran(bool permanent)
{
    if (permanent)
        ecran().finModePermanent();
    else
        ecran().finAcquisition();
}

void TFicheGVMixte::setModeDessinVM()
{
    const TCentrale* SP5 = centrale();
    // Nothing changes without a unit, without any active channel, with zero points, or with an
    // empty table.
    if (!SP5 || (SP5->nbVoiesActivesX == 0 && SP5->nbVoiesSignaux == 0) || controleur().baseDeTemps().nbPts == 0 || mesures.tv2().empty())
        return;
    ecran().geometrie.setModeDessinVM();
}

void TFicheGVMixte::razEcran(TEtapeRaz etape)
{
    switch (etape) {
    case TEtapeRaz::tableauEtCurseurs:
        cacheTableau();
        if (centrale())
            demandeEcran(TActionEcran::curseursMesureAuxBornes);
        break;
    case TEtapeRaz::ecranVide:
        // The grid axis and the table flag are reset before the empty screen, the axes and the
        // grid are prepared. The redraw comes last.
        ecran().geometrie.axeQuadrilleX = 0;
        PTableauVisible = false;
        ecran().prepareEcranVide();
        ecran().prepareAxesX();
        ecran().prepareQuadAxes();
        ecran().dessineEcranN(false);
        break;
    case TEtapeRaz::zooms:
        ecran().geometrie.activerZooms();
        widgetEcran->MAJBarres();
        break;
    }
}

void TFicheGVMixte::afficheMessage(const std::string& texte)
{
    EditMessageX->setText(QString::fromStdString(texte));
    // Painted at once, so the message shows during work that does not return to the event loop.
    EditMessageX->repaint();
}
