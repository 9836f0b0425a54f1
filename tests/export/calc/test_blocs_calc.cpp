// The header rows, the blocks, the numbers of the cells and the target
// rules, without an office.
#include "export/calc/BlocSYLK.h"
#include "export/calc/CibleCalc.h"

#include "model/UniteBaseChaines.h"

#include <gtest/gtest.h>

namespace {

// A channel that carries only its header name.
TVoieMesuree courbe(const char* nom)
{
    TVoieMesuree vm;
    vm.sEnteteVM = nom;
    return vm;
}

// Two curves of three points 100 µs apart, with names in brackets and braces, the second curve
// ending on a very small value.
TMesures deuxCourbes()
{
    TMesures m;
    TEcritureMesures(m).courbes() = {{0.125f, 0.25f, 0.5f}, {-1.5f, -1.25f, 3e-7f}};
    TEcritureMesures(m).voies() = {courbe("u[EA0]"), courbe("u{EA1}")};
    m.gardeCourbes(2);
    m.dtAX = 0.0001;
    m.nbPtsAX = 3;
    m.nbPtsAffAX = 3;
    m.dureeTotaleAX = 0.0003;
    m.t0 = 0;
    m.tFin = 0.0002;
    return m;
}

} // namespace

TEST(BlocSYLK, BlocksHoldAboutFiveHundredCells)
{
    // Each pair fits floor(500 / (curves + 1)) + 1 points: 8 curves give 500 / 9 → 55, plus 1 →
    // 56. From 500 curves on, a block is a single point.
    const std::pair<int, int64_t> cas[] = {{0, 501}, {1, 251}, {2, 167}, {3, 126}, {8, 56}, {499, 2}, {500, 1}, {600, 1}};
    for (auto [courbes, points] : cas)
        EXPECT_EQ(tailleBlocCalc(courbes), points) << courbes << " curves";
}

using Lignes = std::vector<std::vector<std::string>>;

TEST(BlocSYLK, HeaderRowsInTheUsersFormatsWithNamesWithoutBrackets)
{
    // The comma is what shows in "200,0 µs"; '.' is set back right after the call so later tests
    // keep the point.
    setSeparateurDecimal(',');
    const TMesures m = deuxCourbes();
    TSourceCalc source{&m, "SYSAM SP5", QDateTime(QDate(2025, 12, 8), QTime(14, 3, 27)),
                       QLocale(QLocale::French, QLocale::France)};
    const Lignes enTete = textesEnTete(source, plageExport(m));
    setSeparateurDecimal('.');
    // The span shown is tFin − t0 = 0.0002 s, not dureeTotaleAX, and it is written in µs.
    const Lignes attendu = {{"Mesures réalisées avec l'interface SYSAM SP5 le 08/12/2025 à 14:03:27"},
                            {"3 points répartis sur 200,0 µs   2 séries mesurées "},
                            {"t", "uEA0", "uEA1"},
                            {"s", "V", "V"}};
    EXPECT_EQ(enTete, attendu);
}

TEST(BlocSYLK, OneCurveSentenceAndADurationInSeconds)
{
    TMesures m = deuxCourbes();
    m.gardeCourbes(1);
    m.dtAX = 0.25;
    m.tFin = 0.5;
    // Here too the span follows tFin (0.5 s), not dureeTotaleAX (0.75 s).
    m.dureeTotaleAX = 0.75;
    TSourceCalc source{&m, "SYSAM V6", QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)), QLocale(QLocale::French)};
    const Lignes enTete = textesEnTete(source, plageExport(m));
    ASSERT_EQ(enTete.size(), 4u);
    EXPECT_EQ(enTete[1], std::vector<std::string>{"3 points répartis sur 0,5 s   1 série mesurée "});
    EXPECT_EQ(enTete[2], (std::vector<std::string>{"t", "uEA0"}));
}

// The sheet holds the numbers the six-digit texts read as, the samples'
// float noise gone, as the office had them from the records.
TEST(BlocSYLK, CellsHoldTheNumbersOfTheTexts)
{
    // Values are kept to six significant digits: 1/3 → 0.333333, −1234567 → −1.23457e6, 999999.5
    // rounds up to 1e6, and the float 0.1f, slightly above 0.1, comes back as exactly 0.1.
    const struct {
        double x, attendu;
    } cas[] = {{double(0.1f), 0.1}, {1.0 / 3.0, 0.333333}, {double(3e-7f), 3e-7}, {-1234567.0, -1.23457e6},
               {0.0, 0.0}, {999999.5, 1e6}, {double(-2.675f), -2.675}};
    for (const auto& c : cas)
        EXPECT_EQ(valeurCalc(c.x), c.attendu) << c.x;
}

TEST(CibleCalc, FirstConnectionAndClosedDocumentAlwaysGiveANewDocument)
{
    struct Cas {
        int option;
        bool nouvelleConnexion;
        bool ouvert;
        TCibleCalc attendu;
    };
    // Option 1 gives a new sheet and option 3 asks, but only when the connection already existed
    // and the document is open. A new connection, a closed document, or options 0, 2 and −1 give a
    // new workbook in every listed case.
    const Cas cas[] = {
        {1, true, true, TCibleCalc::nouveauClasseur},   {3, true, false, TCibleCalc::nouveauClasseur},
        {0, false, true, TCibleCalc::nouveauClasseur},  {1, false, true, TCibleCalc::nouvelleFeuille},
        {1, false, false, TCibleCalc::nouveauClasseur}, {3, false, true, TCibleCalc::demander},
        {3, false, false, TCibleCalc::nouveauClasseur}, {2, false, true, TCibleCalc::nouveauClasseur},
        {-1, false, true, TCibleCalc::nouveauClasseur},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(cibleTransfertCalc(c.option, c.nouvelleConnexion, c.ouvert), c.attendu)
            << c.option << " " << c.nouvelleConnexion << " " << c.ouvert;
}

TEST(CibleCalc, NewSheetNamesAvoidEveryNameInUpperCase)
{
    // Names are compared in upper case, so "TRANSFERT2" blocks "Transfert2" and a letter is
    // appended: a, then b, then c. With all 26 single letters taken, the next suffix is "aa".
    EXPECT_EQ(nomNouvelleFeuille(3, {"Transfert", "Transfert2"}), "Transfert3");
    EXPECT_EQ(nomNouvelleFeuille(2, {"Transfert", "TRANSFERT2"}), "Transfert2a");
    EXPECT_EQ(nomNouvelleFeuille(2, {"transfert2", "Transfert2A", "Transfert2b"}), "Transfert2c");
    std::vector<std::string> pris = {"Transfert12"};
    for (int i = 0; i < 26; ++i)
        pris.push_back("Transfert12" + lettresIndice(i));
    EXPECT_EQ(nomNouvelleFeuille(12, pris), "Transfert12aa");
}
