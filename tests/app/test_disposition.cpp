// The layout computed from the window's size.
#include "app/Disposition.h"

#include <gtest/gtest.h>

using namespace gv;

namespace {

// Builds the input for a window of largeur × hauteur. The client area gets the same size, except
// that a positive largeurClient widens only the client, never its height. All other input fields
// keep their defaults. boutonsCentrales sets how many unit buttons the toolbar must hold.
TDisposition pour(int largeur, int hauteur, int boutonsCentrales = 0, int largeurClient = 0)
{
    TEntreeDisposition e;
    e.largeurFenetre = e.largeurClient = largeur;
    if (largeurClient > 0)
        e.largeurClient = largeurClient;
    e.hauteurFenetre = e.hauteurClient = hauteur;
    e.nbBoutonsCentrales = boutonsCentrales;
    return calculeDisposition(e);
}

// The 1060 × 725 window is the reference: both coefficients are 1.0, so every size below is a base
// value. The derived ones trace as PanelVoies.y = 725 − 180 − 3 = 542, PanelVoies.largeur = 1060 −
// 169 − 6 = 885 and PanelEcranTab.hauteur = 542 − 30 − 6 = 506.
TEST(Disposition, FenetreDeReference)
{
    const TDisposition d = pour(1060, 725);
    EXPECT_EQ(d.LarNomPParametres, 169);
    EXPECT_EQ(d.hauNomPVoies, 180);
    EXPECT_FLOAT_EQ(d.coDIMH, 1.0f);
    EXPECT_FLOAT_EQ(d.coDimV, 1.0f);
    EXPECT_EQ(d.hauteurOutils, 30);
    EXPECT_EQ(d.cote, 26);
    EXPECT_EQ(d.ecart, 2);
    EXPECT_EQ(d.panelParametres.largeur, 169);
    EXPECT_EQ(d.panelParametres.hauteur, 626);
    EXPECT_EQ(d.PanelVoies.hauteur, 180);
    EXPECT_EQ(d.PanelVoies.y, 725 - 180 - 3);
    EXPECT_EQ(d.PanelVoies.largeur, 1060 - 169 - 6);
    EXPECT_EQ(d.PanelEcranTab.y, 32);
    EXPECT_EQ(d.PanelEcranTab.hauteur, 542 - 30 - 6);
    EXPECT_EQ(d.largeurSplitter, 5);
    EXPECT_EQ(d.tailleMinSplitter, 80);
}

// Doubling the window scales the two directions apart. Vertically coDimV is 1.8, so 180 × 1.8 =
// 324 and 30 × 1.8 = 54. Horizontally the parameters panel is held to 287 rather than 2 × 169 − 34
// = 304, which gives coDIMH = 287 / 169 ≈ 1.698. The gap 2 truncates to 3 under either
// coefficient.
TEST(Disposition, FenetreDoublee)
{
    const TDisposition d = pour(2120, 1450);
    EXPECT_EQ(d.LarNomPParametres, 287); // min(304, 287)
    EXPECT_FLOAT_EQ(d.coDIMH, 287.0f / 169.0f);
    EXPECT_EQ(d.hauNomPVoies, 324);
    EXPECT_FLOAT_EQ(d.coDimV, 1.8f);
    EXPECT_EQ(d.hauteurOutils, 54);
    // min(trunc(26 × 1.8), trunc(26 × 1.698)) = min(46, 44)
    EXPECT_EQ(d.cote, 44);
    EXPECT_EQ(d.ecart, 3);
    EXPECT_EQ(d.panelParametres.largeur, 287);
    EXPECT_EQ(d.PanelVoies.hauteur, 324);
}

// At 600 pixels high the horizontal coefficient drops below 1 while the vertical one stays at 1.0.
// The second check shows that widening to 3000 changes nothing, because the height alone sets the
// width of the parameters panel.
TEST(Disposition, FenetreBasse)
{
    const TDisposition d = pour(1060, 600);
    EXPECT_LT(d.LarNomPParametres, 169);
    EXPECT_LT(d.coDIMH, 1.0f);
    EXPECT_FLOAT_EQ(d.coDimV, 1.0f);
    EXPECT_EQ(d.hauNomPVoies, 180);
    // The buttons never shrink below 26 pixels.
    EXPECT_EQ(d.cote, 26);
    // A wide but low window is limited by its height.
    EXPECT_EQ(pour(3000, 600).LarNomPParametres, d.LarNomPParametres);
}

TEST(Disposition, BoutonsDeLaBarreDOutils)
{
    // The coefficients of a 1060 × 725 window, the room of a wider client.
    const TDisposition d = pour(1060, 725, 0, 1400);
    const int s = 26, q = 2;
    // Offsets of the ten buttons from index 0 to boutonAproposDe. A gap of q separates neighbours.
    // Groups are split by 5q after button 2, and by 4q after buttons 5 and 7, since each step adds
    // s plus that gap. With s = 26 and q = 2, button 3 sits at 78 + 16 = 94.
    const int gauches[] = {q, s + 2 * q, 2 * s + 3 * q, 3 * s + 8 * q, 4 * s + 9 * q, 5 * s + 10 * q,
                           6 * s + 14 * q, 7 * s + 15 * q, 8 * s + 19 * q, 9 * s + 20 * q};
    for (int b = 0; b <= boutonAproposDe; ++b) {
        EXPECT_EQ(d.boutons[b].x, gauches[b]) << b;
        EXPECT_EQ(d.boutons[b].y, q);
        EXPECT_EQ(d.boutons[b].largeur, s);
    }
    // Quit is 4q past the right edge of button 9: 260 + 40 + 8 = 308. The pointing panel then
    // starts at 308 + 26 + 8 = 342, and the messages start at 342 + 336 + 8 = 686 with width 460,
    // ending at 1146, inside the 1400 client.
    EXPECT_EQ(d.boutons[boutonQuitter].x, 10 * s + 20 * q + 4 * q);
    EXPECT_EQ(d.PPointage.x, d.boutons[boutonQuitter].droite() + 4 * q);
    EXPECT_EQ(d.PPointage.largeur, 336);
    EXPECT_EQ(d.PMessages.x, d.PPointage.droite() + 4 * q);
    EXPECT_EQ(d.PMessages.largeur, 460);

    // Three unit buttons, 3.5 × 26 wide, between about and quit.
    const TDisposition u = pour(1060, 725, 3, 1700);
    ASSERT_EQ(u.boutonsCentrales.size(), 3u);
    EXPECT_EQ(u.boutonsCentrales[0].x, u.boutons[boutonAproposDe].droite() + q);
    EXPECT_EQ(u.boutonsCentrales[0].largeur, 91);
    EXPECT_EQ(u.boutonsCentrales[1].x, u.boutonsCentrales[0].droite() + q);
    EXPECT_EQ(u.boutons[boutonQuitter].x, u.boutonsCentrales[2].droite() + 4 * q);
    EXPECT_EQ(u.policeBoutonsCentrales, 12);
}

// Two view buttons are placed in both a wide and a narrow client. The chain is always quit, 4q,
// the views q apart, 4q, then the pointing panel. The messages must end within the client width in
// both cases.
TEST(Disposition, BoutonsDesVuesApresQuitter)
{
    // The views' buttons form a group after Quit; the pointed-sample panel
    // and the messages follow them, and a narrow window still keeps the
    // presence box whole.
    for (const int largeurClient : {1700, 1060}) {
        TEntreeDisposition e;
        e.largeurFenetre = 1060;
        e.hauteurFenetre = e.hauteurClient = 725;
        e.largeurClient = largeurClient;
        e.nbBoutonsVues = 2;
        const TDisposition d = calculeDisposition(e);
        const int q = d.ecart;
        ASSERT_EQ(d.boutonsVues.size(), 2u);
        EXPECT_EQ(d.boutonsVues[0].x, d.boutons[boutonQuitter].droite() + 4 * q);
        EXPECT_EQ(d.boutonsVues[1].x, d.boutonsVues[0].droite() + q);
        EXPECT_EQ(d.boutonsVues[1].largeur, d.cote);
        EXPECT_EQ(d.PPointage.x, d.boutonsVues[1].droite() + 4 * q);
        EXPECT_LE(d.PMessages.droite(), largeurClient);
    }
}

// A 1060 client cannot hold the full 336 + 460 panels, so the pointing panel gives up width,
// staying between 120 and 336 pixels. The message edit also shrinks, but not below 40. The rest of
// the messages panel stays at 240 in every case, and its right edge lands exactly one gap short of
// 1060.
TEST(Disposition, LaBoitePresenceResteDansUneFenetreEtroite)
{
    for (const int boutons : {0, 3}) {
        const TDisposition d = pour(1060, 725, boutons);
        EXPECT_LE(d.PMessages.droite(), 1060) << boutons;
        EXPECT_EQ(d.PMessages.largeur - d.largeurEditMessageX, 240) << boutons; // the presence box keeps 230
        EXPECT_EQ(d.PMessages.x, d.PPointage.droite() + 4 * d.ecart);
        EXPECT_LT(d.PPointage.largeur, 336);
        EXPECT_GE(d.PPointage.largeur, 120);
        EXPECT_GE(d.largeurEditMessageX, 40);
        // Nothing is given up beyond what the window lacks.
        EXPECT_EQ(d.PMessages.droite() + d.ecart, 1060);
    }
}

// The default input is used here, so the expected widths assume it describes a 1060 × 725 window.
// A reduced panel keeps a tenth of its size: trunc(169 × 0.1) = 16 and 18 for the channels. The
// screen area then grows to (725 − 18 − 3) − 30 − 6 = 668.
TEST(Disposition, PanneauxReduits)
{
    TEntreeDisposition e;
    e.pParametresReduit = true;
    e.pVoiesReduit = true;
    const TDisposition d = calculeDisposition(e);
    EXPECT_EQ(d.panelParametres.largeur, 16); // trunc(169 × 0.1)
    EXPECT_EQ(d.PanelVoies.hauteur, 18);
    EXPECT_EQ(d.PanelVoies.largeur, 1060 - 16 - 6);
    EXPECT_EQ(d.PanelEcranTab.hauteur, (725 - 18 - 3) - 30 - 6);
}

} // namespace
