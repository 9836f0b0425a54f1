// The permanent mode on the window's screen: what the frame loop, which the
// session runs, asks the screen to draw frame after frame.
#include "app/TFicheGVMixte.h"

#include "model/TCentrale.h"

class TFicheGVMixte::TEcranTramesFenetre : public TEcranTrames {
public:
    explicit TEcranTramesFenetre(TFicheGVMixte& fiche) : fiche_(fiche) {}

    void setModeDessinVM() override { fiche_.setModeDessinVM(); }

    void prepareEcranMode() override
    {
        // Zooms back to 1 and disabled, time cursors at 0 and the duration,
        // the axes of the unit as it is now.
        fiche_.ecran().preparePourAcquisition();
    }

    void dessineEcranN(bool avecCourbes) override
    {
        fiche_.ecran().progres().ptFront = 0;
        fiche_.ecran().dessineEcranN(avecCourbes);
    }

    void prepareFondTrames() override { fiche_.ecran().prepareFondTrames(); }

    void prepareEcranTrame() override
    {
        TEcran& ecran = fiche_.ecran();
        ecran.progres().ptFront = 0;
        ecran.dessinePretrig();
        ecran.prepareAxesX();
        ecran.prepareQuadAxes();
    }

    void debutTrame(const TTrame& trame) override
    {
        trame_ = trame;
        TEcran& ecran = fiche_.ecran();
        TProgresTrame& progres = ecran.progres();
        progres.ptFront = 0;
        progres.pt0Trame = trame.pt0Trame;
        progres.trameX = fiche_.seance_.trames().trameX;
        progres.modeDoubleTrameX = fiche_.seance_.trames().modeDoubleTrameX;
        if (trame.rapide)
            ecran.debutTrameRapide();
        else
            ecran.debutTrameLente();
    }

    void premieresDonneesTrame() override
    {
        if (!trame_.rapide && trame_.efface)
            fiche_.ecran().effaceEcranTrame();
    }

    void pointsTrame(const TPointsRecus& recus, int64_t ptFront) override
    {
        TEcran& ecran = fiche_.ecran();
        ecran.progres().ptFront = ptFront;
        if (trame_.rapide) {
            // Off screen: shown when the frame is complete.
            for (int i = 0; i < fiche_.centrale()->nbVoiesSignaux; ++i)
                ecran.dessinePointsAcquis(i, recus.premier, recus.dernier);
            return;
        }
        ecran.dessinePointsTrameLente(recus.premier, recus.dernier, trame_.efface,
                                      fiche_.seance_.controleur().pretrigActif);
        fiche_.afficheValeursAuPoint(trame_.pt0Trame + recus.dernier);
        fiche_.widgetEcran->iEcranX()->repaint();
    }

    void finTrameRapide(int64_t ptFront) override
    {
        fiche_.afficheValeursAuPoint(ptFront);
        fiche_.ecran().finTrameRapide();
    }

private:
    TFicheGVMixte& fiche_;
    TTrame trame_;
};

TEcranTrames& TFicheGVMixte::ecranTrames()
{
    // Whether the window was shown when the mode began: its going away
    // ends the mode.
    visibleAuDebutRun_ = isVisible();
    if (!ecranTrames_)
        ecranTrames_ = std::make_unique<TEcranTramesFenetre>(*this);
    return *ecranTrames_;
}
