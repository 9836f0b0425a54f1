/*
 * Keeps a colour as red, green and blue bytes plus their packed value, and runs a colour dialog
 * seeded with that value. The colour is taken back only when the dialog returns 1.
 */
#include "widgets/TComposantChoixCouleurCercleChro.h"

#include "widgets/TFicheChoixCouleurCercleChro.h"

TComposantChoixCouleurCercleChro::TComposantChoixCouleurCercleChro(QWidget* proprietaire)
    : QObject(proprietaire), proprietaire_(proprietaire)
{
}

void TComposantChoixCouleurCercleChro::recalculeCouleur()
{
    // Red is the low byte, e.g. red 0x12, green 0x34, blue 0x56 gives 0x563412.
    fCouleur = uint32_t(fRouge) + 256u * uint32_t(fVert) + 65536u * uint32_t(fBleu);
}

void TComposantChoixCouleurCercleChro::setCouleur(uint32_t c)
{
    // Each setter repacks, so the result equals c's low 24 bits: 0xFF563412 becomes 0x563412.
    setBleu(uint8_t((c >> 16) & 255));
    setRouge(uint8_t(c & 255));
    setVert(uint8_t((c >> 8) & 255));
}

void TComposantChoixCouleurCercleChro::setRouge(uint8_t v)
{
    fRouge = v;
    recalculeCouleur();
}

void TComposantChoixCouleurCercleChro::setVert(uint8_t v)
{
    fVert = v;
    recalculeCouleur();
}

void TComposantChoixCouleurCercleChro::setBleu(uint8_t v)
{
    fBleu = v;
    recalculeCouleur();
}

bool TComposantChoixCouleurCercleChro::execute()
{
    TFicheChoixCouleurCercleChro fiche(proprietaire_);
    fiche.clChoisie = fCouleur;
    fiche.echantillon(0);
    if (!fTitre.isEmpty()) {
        // A screen reader announces the caption the dialog shows.
        fiche.setWindowTitle(fTitre);
        fiche.setAccessibleName(fTitre);
    }
    // When set, executeur runs the dialog in place of exec.
    const int resultat = executeur ? executeur(fiche) : fiche.exec();
    // Any other result leaves the colour unchanged.
    if (resultat != 1)
        return false;
    setCouleur(fiche.clChoisie);
    return true;
}
