// Transfers through Galvora's code into a real office, read back through UNO.
#include "OfficeTest.h"

#include "model/UniteBaseChaines.h"

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace officetest;
using namespace css;
using css::uno::Reference;

namespace {

// The exact journal lines a transfer writes at the start, before filling, and at the end.
const std::string kConnexion = "message: Connexion à OpenOffice/LibreOffice...";
const std::string kEnCours = "message: Transfert vers OpenOffice.org Calc en cours...";
const std::string kTermine = "message: Transfert vers OO/LO terminé. ";

// TearDown runs once after every test, so the shared office is ended and its profile deleted a
// single time.
class Environnement : public ::testing::Environment {
public:
    void TearDown() override { termine(); }
};
// Registered while statics are built, before main runs the tests; gtest takes ownership of the
// environment.
const auto* const environnement = ::testing::AddGlobalTestEnvironment(new Environnement);

TSourceCalc source(const TMesures& m)
{
    // A fixed date and the French locale make the header texts exact.
    return {&m, "SYSAM SP5", QDateTime(QDate(2025, 12, 8), QTime(14, 3, 27)), QLocale(QLocale::French, QLocale::France)};
}

// Runs one transfer and remembers the office it may have started.
void transfere(TTransfertCalc& t, const TMesures& m, int option, TVueEnregistree& vue)
{
    t.TransfertOOCalcPP(source(m), option, vue);
    // The office is recorded after each transfer, since any transfer may have started a new one.
    retiensOffice(t);
}

double tempsAttendu(const TMesures& m, int64_t k)
{
    // The time of point k is measured from the cursor t0, and a time within half a step of 0 is
    // taken as exactly 0. With t0 = 3.4 steps, point 3 gives −0.4 steps and so 0.0.
    const double t = double(k) * m.dtAX - m.t0;
    return std::fabs(t) < m.dtAX / 2 ? 0.0 : t;
}

// Rows 5 .. n + 4 hold points k0 .. k1 (time then samples) and row n + 5 is empty.
void verifieValeurs(const Reference<sheet::XSpreadsheet>& f, const TMesures& m)
{
    const TPlageExport p = plageExport(m);
    const int nv = m.nbVoiesMesurees();
    // Reads from A5 to the column after the last curve, and one row past the last point: 2 curves
    // and 7 points give "A5:D12", which is 8 rows.
    const auto lignes = contenu(f, "A5:" + lettresColonne(nv + 1) + std::to_string(p.n() + 5));
    ASSERT_EQ(int64_t(lignes.size()), p.n() + 1);
    for (int64_t i = 0; i < p.n(); ++i) {
        const int64_t k = p.k0 + i;
        const auto& ligne = lignes[std::size_t(i)];
        ASSERT_TRUE(ligne[0].nombre) << "row " << i + 5;
        // Relative tolerances of 1e-6 for times and 1e-5 for samples leave room for the six
        // significant digits the cells keep; the 1e-15 term covers values of 0.
        ASSERT_NEAR(ligne[0].valeur, tempsAttendu(m, k), 1e-6 * std::fabs(tempsAttendu(m, k)) + 1e-15) << "row " << i + 5;
        for (int c = 0; c < nv; ++c) {
            const double v = echantillon(c, k);
            ASSERT_TRUE(ligne[std::size_t(c + 1)].nombre) << "row " << i + 5 << " curve " << c;
            ASSERT_NEAR(ligne[std::size_t(c + 1)].valeur, v, 1e-5 * std::fabs(v) + 1e-15) << "row " << i + 5;
        }
        // The column after the curves must stay empty on every data row.
        ASSERT_FALSE(ligne[std::size_t(nv + 1)].nombre) << "column after the curves, row " << i + 5;
        ASSERT_EQ(ligne[std::size_t(nv + 1)].texte, "");
    }
    // The row after the last point must be empty in every column.
    for (const TCellule& c : lignes.back())
        ASSERT_TRUE(!c.nombre && c.texte.empty()) << "a row after the last point";
}

sal_Int32 entier(const uno::Any& a)
{
    // -1 stays when the Any does not hold an integer.
    sal_Int32 v = -1;
    a >>= v;
    return v;
}

table::CellHoriJustify alignement(const Reference<sheet::XSpreadsheet>& f, const std::string& plage)
{
    // REPEAT is never an expected value, so a property that cannot be read fails the check.
    table::CellHoriJustify j = table::CellHoriJustify_REPEAT;
    propriete(f, plage, "HoriJustify") >>= j;
    return j;
}

float graisse(const Reference<sheet::XSpreadsheet>& f, const std::string& plage)
{
    // Likewise, 0 is never an expected weight.
    float g = 0;
    propriete(f, plage, "CharWeight") >>= g;
    return g;
}

} // namespace

TEST(TransfertCalc, FirstTransferOfTwoCurvesGivesTheWholeSheet)
{
    // The comma shows in "15,00 ms"; the point is set back right after the transfer.
    setSeparateurDecimal(',');
    TMesures m = mesures(2, 7, 0.0025);
    TTransfertCalc t(parametres());
    TVueEnregistree vue;
    const std::size_t avant = 0; // the office is not running yet: no document
    transfere(t, m, 3, vue);     // the option asks, but a first transfer never does
    setSeparateurDecimal('.');

    // Option 3 asks only on an existing connection, and this first transfer opens a new one.
    EXPECT_EQ(vue.nbChoix, 0);
    const std::vector<std::string> attendu = {
        "etat 8", kConnexion, "sablier", kEnCours, "presence cachee", "etat rendu", "presence visible", kTermine,
        "curseur normal"};
    EXPECT_EQ(vue.journal, attendu);
    // Seven points of three columns fit in one block: a single 100 between the opening and closing
    // 0.
    EXPECT_EQ(vue.progressions, (std::vector<int>{0, 100, 0}));
    EXPECT_EQ(t.numTransfertOOO_CC(), 1);

    const auto docs = documents();
    ASSERT_EQ(docs.size(), avant + 1);
    EXPECT_EQ(nomsFeuilles(docs.back()), (std::vector<std::string>{"Transfert"}));
    const auto f = feuille(docs.back(), "Transfert");
    const auto enTete = contenu(f, "A1:D4");
    EXPECT_EQ(enTete[0][0].texte, "Mesures réalisées avec l'interface SYSAM SP5 le 08/12/2025 à 14:03:27");
    // Seven points 2.5 ms apart span tFin = 15 ms, shown with two decimals.
    EXPECT_EQ(enTete[1][0].texte, "7 points répartis sur 15,00 ms   2 séries mesurées ");
    // Column D lies outside the table, so its name and unit are empty.
    const std::vector<std::string> noms = {"t", "uEA0", "uEA1", ""}, unites = {"s", "V", "V", ""};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(enTete[2][std::size_t(c)].texte, noms[std::size_t(c)]);
        EXPECT_EQ(enTete[3][std::size_t(c)].texte, unites[std::size_t(c)]);
    }
    verifieValeurs(f, m);

    EXPECT_TRUE(fusionnee(f, "A1:G1"));
    EXPECT_TRUE(fusionnee(f, "A2:G2"));
    EXPECT_FALSE(fusionnee(f, "A3:G3"));
    EXPECT_EQ(graisse(f, "A1:A2"), awt::FontWeight::BOLD);
    EXPECT_EQ(graisse(f, "A3:C4"), awt::FontWeight::BOLD);
    EXPECT_EQ(graisse(f, "A5:C11"), awt::FontWeight::NORMAL);
    EXPECT_EQ(graisse(f, "D3:D4"), awt::FontWeight::NORMAL);
    EXPECT_EQ(entier(propriete(f, "A1", "CellBackColor")), 9816575);
    EXPECT_EQ(entier(propriete(f, "A2", "CellBackColor")), 9816575);
    EXPECT_EQ(entier(propriete(f, "A3:C4", "CellBackColor")), 16774599);
    EXPECT_NE(entier(propriete(f, "D3", "CellBackColor")), 16774599);
    EXPECT_EQ(alignement(f, "A1"), table::CellHoriJustify_LEFT);
    EXPECT_EQ(alignement(f, "A3:C4"), table::CellHoriJustify_CENTER);
    EXPECT_EQ(alignement(f, "A5:C12"), table::CellHoriJustify_CENTER);
    // The data read as numbers, not as the clock times of the suite's key 61.
    EXPECT_EQ(entier(propriete(f, "A5:C12", "NumberFormat")), 0);
    for (const char* cellule : {"A6", "B7", "C8"}) {
        std::string montre = texteAffiche(f, cellule);
        // Commas become points so that stod can read the shown text whatever the separator.
        std::replace(montre.begin(), montre.end(), ',', '.');
        // No ':' in the shown text means the cell is not displayed as a time.
        EXPECT_EQ(montre.find(':'), std::string::npos) << cellule << " " << montre;
        EXPECT_NEAR(std::stod(montre), contenu(f, cellule)[0][0].valeur, 1e-3) << cellule << " " << montre;
    }
    // The cursor is left on the first data row, in the column after the last curve.
    EXPECT_EQ(selection(docs.back()), "D5");
}

TEST(TransfertCalc, BlocksOfAboutFiveHundredCellsFollowWithoutGaps)
{
    struct Cas {
        int courbes;
        int64_t points;
        std::vector<int> progressions; // one per block, between the 0 of the start and of the end
    };
    // 1 curve: blocks of 251 points end at 250, 501, 599; 3 curves: of 126 at 125, 251, 299.
    const Cas cas[] = {{1, 600, {0, 42, 84, 100, 0}}, {3, 300, {0, 42, 84, 100, 0}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.courbes);
        const TMesures m = mesures(c.courbes, c.points, 0.001);
        // Each case uses a new TTransfertCalc with option 0, so it fills a new document, the last
        // one in documents().
        TTransfertCalc t(parametres());
        TVueEnregistree vue;
        transfere(t, m, 0, vue);
        // On failure, the journal is printed as well.
        EXPECT_EQ(vue.progressions, c.progressions) << ::testing::PrintToString(vue.journal);
        verifieValeurs(feuille(documents().back(), "Transfert"), m);
        // Column index courbes + 1 is the one right after the last curve: "C5" for 1 curve, "E5"
        // for 3.
        EXPECT_EQ(selection(documents().back()), lettresColonne(c.courbes + 1) + "5");
    }
}

TEST(TransfertCalc, CursorTZeroMovedStillStartsAtRowFiveWithTimeZero)
{
    TMesures m = mesures(2, 40, 0.001);
    m.t0 = 3.4 * m.dtAX; // point 3 lies 0.4 × dtAX before "t = 0"
    m.tFin = 30 * m.dtAX;
    TTransfertCalc t(parametres());
    TVueEnregistree vue;
    transfere(t, m, 0, vue);
    const auto f = feuille(documents().back(), "Transfert");
    const auto premiere = contenu(f, "A5:C5")[0];
    EXPECT_TRUE(premiere[0].nombre);
    // Point 3 lies 0.4 steps before t0, within half a step, so its time is written as 0.
    EXPECT_EQ(premiere[0].valeur, 0.0);
    EXPECT_NEAR(premiere[1].valeur, echantillon(0, 3), 1e-6);
    // Points 3 to 30, with tFin at 30 steps, make 28 rows.
    EXPECT_EQ(contenu(f, "A2")[0][0].texte.substr(0, 3), "28 ");
    verifieValeurs(f, m);
    // The General format must hold on the 28 data rows and on the row after them.
    EXPECT_EQ(entier(propriete(f, "A5:C33", "NumberFormat")), 0);
}

// After a threshold run the arrays hold one sample more than the points
// shown (only for the interpolation of the trigger instant), and a curve
// kept from a shorter run holds fewer: the rows are the points shown, that
// curve's cell empty, as in the text file and the workbook.
TEST(TransfertCalc, AfterAThresholdRunThePointsShownAndEmptyCells)
{
    TMesures m = mesures(2, 8, 0.001);
    // The arrays hold eight samples, of which seven are shown.
    m.nbPtsAffAX = 7;
    // The extra sample gets a value that must not appear anywhere in the sheet.
    TEcritureMesures(m).echantillons(0)[7] = 9.5f;
    // The second curve stops at six samples, so point 6 has no value for it.
    TEcritureMesures(m).echantillons(1).resize(6);
    m.tFin = 7 * m.dtAX; // "t[Fin]" on the extra sample
    TTransfertCalc t(parametres());
    TVueEnregistree vue;
    transfere(t, m, 0, vue);
    const auto f = feuille(documents().back(), "Transfert");
    // The header counts the points shown, not the samples.
    EXPECT_EQ(contenu(f, "A2")[0][0].texte.substr(0, 2), "7 ");
    const auto lignes = contenu(f, "A5:C12");
    // Points 0 to 5 have all three cells filled.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(lignes[std::size_t(r)][std::size_t(c)].nombre) << "row " << r + 5 << " column " << c;
    // Point 6: the time and the first curve; the second curve has none.
    EXPECT_NEAR(lignes[6][0].valeur, 0.006, 1e-9);
    EXPECT_NEAR(lignes[6][1].valeur, echantillon(0, 6), 1e-5);
    EXPECT_FALSE(lignes[6][2].nombre);
    EXPECT_EQ(lignes[6][2].texte, "");
    // No row for the extra sample.
    for (const TCellule& c : lignes[7])
        EXPECT_TRUE(!c.nombre && c.texte.empty());
}

TEST(TransfertCalc, NewSheetsInTheLastDocumentThenANewOneWhenTheUserClosedIt)
{
    const TMesures m = mesures(2, 30, 0.001);
    TTransfertCalc t(parametres());
    TVueEnregistree vue;
    // Option 1 on a new connection still makes a new document, with a first sheet named
    // "Transfert".
    transfere(t, m, 1, vue);
    const auto docs1 = documents();
    const auto document = docs1.back();
    EXPECT_EQ(nomsFeuilles(document), (std::vector<std::string>{"Transfert"}));

    // The user named a sheet like the next one: another name is chosen.
    document->getSheets()->insertNewByName("TRANSFERT2", 1);
    // The user's "TRANSFERT2" blocks "Transfert2" whatever its case, so this transfer takes
    // "Transfert2a" and the next takes "Transfert3".
    transfere(t, m, 1, vue);
    transfere(t, m, 1, vue);
    // Both transfers stayed in the same document.
    EXPECT_EQ(documents().size(), docs1.size());
    EXPECT_EQ(nomsFeuilles(document),
              (std::vector<std::string>{"Transfert", "TRANSFERT2", "Transfert2a", "Transfert3"}));
    verifieValeurs(feuille(document, "Transfert3"), m);
    verifieValeurs(feuille(document, "Transfert2a"), m);
    // The selection follows the last sheet filled.
    EXPECT_EQ(selection(document), "D5");
    // Option 1 never opens the dialog.
    EXPECT_FALSE(vue.contient("choix"));

    ferme(document);
    // Counted after closing, to compare with the count after the next transfer.
    const std::size_t apresFermeture = documents().size();
    transfere(t, m, 1, vue);
    // Four transfers so far; the counter also counts the one into a new document.
    EXPECT_EQ(t.numTransfertOOO_CC(), 4);
    // The closed document forces a new one despite option 1.
    ASSERT_EQ(documents().size(), apresFermeture + 1);
    EXPECT_EQ(nomsFeuilles(documents().back()), (std::vector<std::string>{"Transfert"}));
    verifieValeurs(feuille(documents().back(), "Transfert"), m);
}

TEST(TransfertCalc, AskingOptionFollowsTheDialogAndCancelLeavesEverything)
{
    const TMesures m = mesures(1, 10, 0.01);
    TTransfertCalc t(parametres());
    TVueEnregistree vue;
    // Answers are used in order, one per dialog. The first transfer, on a new connection, opens no
    // dialog, so the three answers go to transfers 2, 3 and 4.
    vue.reponses = {TChoixCalc::nouvelleFeuille, TChoixCalc::nouveauClasseur, TChoixCalc::annule};
    transfere(t, m, 3, vue);
    const auto premier = documents().back();
    const std::size_t nbDocuments = documents().size();

    transfere(t, m, 3, vue);
    // The answer nouvelleFeuille adds a second sheet to the first document.
    EXPECT_EQ(nomsFeuilles(premier), (std::vector<std::string>{"Transfert", "Transfert2"}));
    transfere(t, m, 3, vue);
    // The answer nouveauClasseur makes one more document.
    EXPECT_EQ(documents().size(), nbDocuments + 1);
    EXPECT_EQ(nomsFeuilles(documents().back()), (std::vector<std::string>{"Transfert"}));

    // Cleared so that the journal checked below belongs to the cancelled transfer alone.
    vue.journal.clear();
    transfere(t, m, 3, vue);
    // All three answers were used.
    EXPECT_EQ(vue.nbChoix, 3);
    // The cancelled transfer is not counted.
    EXPECT_EQ(t.numTransfertOOO_CC(), 3);
    EXPECT_EQ(documents().size(), nbDocuments + 1);
    EXPECT_EQ(nomsFeuilles(documents().back()), (std::vector<std::string>{"Transfert"}));
    // There is no progress message and no hidden presence, because nothing was filled.
    const std::vector<std::string> attendu = {"etat 8", kConnexion, "sablier", "choix", "etat rendu",
                                              "presence visible", kTermine, "curseur normal"};
    EXPECT_EQ(vue.journal, attendu);

    // Option 0 (and an unknown value, acting as 0): a new document every time.
    for (int option : {0, 7}) {
        const std::size_t avant = documents().size();
        transfere(t, m, option, vue);
        EXPECT_EQ(documents().size(), avant + 1) << option;
    }
}

TEST(TransfertCalc, NoPointBetweenTheCursorsOnlySaysSo)
{
    TMesures m = mesures(2, 10, 0.001);
    // Putting t0 at the total duration leaves no point between the cursors.
    m.t0 = m.dureeTotaleAX;
    TTransfertCalc t(parametres());
    TVueEnregistree vue;
    // Called directly, since the transfer stops before any connection and there is no office to
    // record.
    t.TransfertOOCalcPP(source(m), 1, vue);
    const std::vector<std::string> attendu = {
        "information: Il n'y a pas de valeurs dans l'intervalle de temps retenu entre les deux curseurs verts ! "
        "\n\rLe transfert est donc inutile. "};
    EXPECT_EQ(vue.journal, attendu);
    // There is no progress and no count.
    EXPECT_TRUE(vue.progressions.empty());
    EXPECT_EQ(t.numTransfertOOO_CC(), 0);
}

TEST(TransfertCalc, MissingOrSilentOfficeDisablesTheButtonAfterTheClosingSteps)
{
    const TMesures m = mesures(1, 10, 0.01);
    TParametresConnexionCalc absent = parametres();
    // A pipe no office listens on, with a short start delay so both cases fail quickly.
    absent.nomTube += "-absent";
    absent.delaiDemarrageMs = 1500;
    // First a path that cannot start, then "true", which starts and exits without opening the
    // pipe.
    for (const char* programme : {"/nonexistent/soffice", "true"}) {
        SCOPED_TRACE(programme);
        absent.programme = programme;
        TTransfertCalc t(absent);
        TVueEnregistree vue;
        t.TransfertOOCalcPP(source(m), 0, vue);
        const std::vector<std::string> attendu = {
            "etat 8", kConnexion, "sablier",
            "information: Impossible de se connecter à OpenOffice/LibreOffice. Le logiciel n'est sans doute pas "
            "installé sur cet ordinateur ",
            "etat rendu", "presence visible", kTermine, "curseur normal", "bouton Calc desactive"};
        // The closing steps still run, and the button is disabled last.
        EXPECT_EQ(vue.journal, attendu);
        EXPECT_EQ(t.numTransfertOOO_CC(), 0);
    }
}

// Last: the office is ended in the middle of a transfer, then started again.
TEST(TransfertCalc, OfficeLostDuringTheFillingWarnsThenTheNextTransferReconnects)
{
    const TMesures m = mesures(1, 1000, 0.001);
    TTransfertCalc t(parametres());
    TVueEnregistree vue;
    // This first transfer must succeed, so the office is connected before it is lost.
    transfere(t, m, 1, vue);
    ASSERT_FALSE(vue.contient("avertissement: L'application OpenOffice.org Calc n'a pas été trouvée.  \n\rImpossible "
                              "de passer directement à OpenOffice.org Calc."));

    vue.journal.clear();
    // Acts only for a value strictly between 0 and 100, so the office is lost after filling has
    // begun and before the last block.
    vue.pendantProgression = [](int p) {
        if (p > 0 && p < 100)
            tueOffice();
    };
    transfere(t, m, 1, vue);
    // Removed so the next transfer is not killed too.
    vue.pendantProgression = nullptr;
    // The warning replaces the rest of the filling, and the closing steps follow it.
    const std::vector<std::string> attendu = {
        "etat 8", kConnexion, "sablier", kEnCours, "presence cachee",
        "avertissement: L'application OpenOffice.org Calc n'a pas été trouvée.  \n\rImpossible de passer directement "
        "à OpenOffice.org Calc.",
        "etat rendu", "presence visible", kTermine, "curseur normal"};
    EXPECT_EQ(vue.journal, attendu);

    // The previous document is gone with its office: connect again (a new
    // office is started) and make a new document, whatever the option.
    vue.journal.clear();
    transfere(t, m, 1, vue);
    // The button stays enabled: losing the office in the middle of a transfer does not disable it.
    EXPECT_FALSE(vue.contient("bouton Calc desactive"));
    EXPECT_TRUE(vue.contient(kEnCours));
    // The failed transfer counts, which makes three transfers so far.
    EXPECT_EQ(t.numTransfertOOO_CC(), 3);
    const auto docs = documents();
    // Only the new office's document is open.
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(nomsFeuilles(docs.back()), (std::vector<std::string>{"Transfert"}));
    verifieValeurs(feuille(docs.back(), "Transfert"), m);
}
