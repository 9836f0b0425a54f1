// The automatic measurements' table: the texts of its cells for curves in
// volts and in millivolts, the "—" of a period that cannot be measured and
// what it says, the range between the green cursors, and Ctrl+C.
#include "MesuresTableau.h"
#include "display/PanneauMesuresAuto.h"
#include "model/UniteBaseChaines.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

namespace {

// Made once and never destroyed: the clipboard and the fonts outlive the
// tests.
void application()
{
    static int argc = 1;
    static char nom[] = "test";
    static char* argv[] = {nom, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

constexpr double pi = std::numbers::pi;

// 100 ms at 10 kHz: a 50 Hz sine of 5 V, a 50 mV one at 250 Hz (shown in
// mV), a constant 1.2 V. Both sines have a sample on each peak.
TMesures troisCourbes()
{
    return mesuresDe(0.1, 1001,
                     {[](double t) { return 5 * std::sin(2 * pi * 50 * t); },
                      [](double t) { return 0.05 * std::sin(2 * pi * 250 * t); }, [](double) { return 1.2; }},
                     {"u[EA0_M]", "u[EA1_M]", "u[EA2_M]"});
}

std::string cellule(const TModeleMesuresAuto& m, int ligne, int colonne, int role = Qt::DisplayRole)
{
    return m.data(m.index(ligne, colonne), role).toString().toStdString();
}

class MesuresAutoTableau : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        setSeparateurDecimal('.');
    }
};

TEST_F(MesuresAutoTableau, ecritLesValeursDeChaqueCourbe)
{
    const TMesures mesures = troisCourbes();
    TModeleMesuresAuto modele;
    modele.mesure(courbesMesurees(mesures));
    ASSERT_EQ(modele.rowCount(), 3);
    ASSERT_EQ(modele.columnCount(), 8);
    const char* titres[] = {"Courbe", "Période", "Fréquence", "Crête à crête", "Maximum", "Minimum", "Moyenne",
                            "Valeur efficace"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(modele.headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(titres[c]));
    struct {
        int ligne;
        const char* attendus[8];
    } lignes[] = {
        {0, {"u[EA0_M]", "20.0 ms", "50.0 Hz", "10.0 V", "5.00 V", "-5.00 V", "0.00 V", "3.54 V"}},
        // In millivolts, the curve's unit: the prefixes follow the values.
        {1, {"u[EA1_M]", "4.00 ms", "250 Hz", "100 mV", "50.0 mV", "-50.0 mV", "0.00 mV", "35.4 mV"}},
        {2, {"u[EA2_M]", "—", "—", "0.00 V", "1.20 V", "1.20 V", "1.20 V", "1.20 V"}},
    };
    for (const auto& l : lignes)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(cellule(modele, l.ligne, c), l.attendus[c]) << l.ligne << " " << c;
    // The sine's mean is a few µV off zero at most: written as zero or
    // with a small prefix, never blank.
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 8; ++c)
            EXPECT_FALSE(QString::fromStdString(cellule(modele, l, c)).trimmed().isEmpty());
}

// A mean under half a step of the 12-bit converter over the curve's
// calibre (±10 V: 2.4 mV) is written as zero; one above it is written.
TEST_F(MesuresAutoTableau, moyenneSousLeDemiPasDuConvertisseur)
{
    TCourbeMontree courbe;
    courbe.nom = "u[EA0]";
    courbe.demiEtendue = 10;
    TMesuresCourbe m;
    m.nbEchantillons = 1000;
    m.maximum = 5;
    m.minimum = -5;
    m.creteACrete = 10;
    m.efficace = 3.54;
    const struct {
        double moyenne;
        const char* texte;
    } cas[] = {{-0.000487, "0.00 V"}, {0.0020, "0.00 V"}, {0.0050, "5.00 mV"}, {-0.0125, "-12.5 mV"}};
    for (const auto& c : cas) {
        m.moyenne = c.moyenne;
        EXPECT_EQ(textesMesuresAuto(courbe, m)[6], c.texte) << c.moyenne;
    }
}

TEST_F(MesuresAutoTableau, uneDemiPeriodeDonneUnTiretExplique)
{
    TMesures mesures = troisCourbes();
    // 10 ms of the 50 Hz sine: half a period between the cursors.
    mesures.t0 = 0;
    mesures.tFin = 0.010;
    TModeleMesuresAuto modele;
    modele.mesure(courbesMesurees(mesures));
    for (int c : {1, 2}) {
        EXPECT_EQ(cellule(modele, 0, c), "—");
        EXPECT_EQ(cellule(modele, 0, c, Qt::ToolTipRole), "moins d'une période entre les curseurs");
        EXPECT_EQ(cellule(modele, 0, c, Qt::AccessibleDescriptionRole),
                  "moins d'une période entre les curseurs");
    }
    // The 250 Hz curve has two whole periods there.
    EXPECT_EQ(cellule(modele, 1, 2), "250 Hz");
    EXPECT_TRUE(cellule(modele, 1, 2, Qt::ToolTipRole).empty());
    // Over the range: the mean of the 101 samples of half a sine, both
    // zeros included, 5 × cot(π / 200) / 101.
    EXPECT_EQ(cellule(modele, 0, 6), "3.15 V");
}

TEST_F(MesuresAutoTableau, suitLesCurseurs)
{
    TMesures mesures = mesuresDe(0.1, 1001,
                                 {[](double t) { return t < 0.05 ? std::sin(2 * pi * 100 * t) : 3 * std::sin(2 * pi * 250 * t); }},
                                 {"u[EA0_M]"});
    TModeleMesuresAuto modele;
    mesures.t0 = 0.06;
    mesures.tFin = 0.1;
    modele.mesure(courbesMesurees(mesures));
    EXPECT_EQ(cellule(modele, 0, 2), "250 Hz");
    EXPECT_EQ(cellule(modele, 0, 3), "6.00 V");
    mesures.t0 = 0;
    mesures.tFin = 0.04;
    modele.mesure(courbesMesurees(mesures));
    EXPECT_EQ(cellule(modele, 0, 2), "100 Hz");
    EXPECT_EQ(cellule(modele, 0, 3), "2.00 V");
}

TEST_F(MesuresAutoTableau, ctrlCCopieLeTableauEnTexteTabule)
{
    const TMesures mesures = troisCourbes();
    TPanneauMesuresAuto panneau;
    EXPECT_EQ(panneau.accessibleName(), QStringLiteral("Mesures automatiques"));
    panneau.mesure(courbesMesurees(mesures));
    panneau.show();
    QApplication::clipboard()->clear();
    QTest::keyClick(&panneau, Qt::Key_C, Qt::ControlModifier);
    const QStringList lignes = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lignes.size(), 4);
    EXPECT_EQ(lignes[0], QStringLiteral("Courbe\tPériode\tFréquence\tCrête à crête\tMaximum\tMinimum\tMoyenne\tValeur "
                                        "efficace"));
    EXPECT_EQ(lignes[1], QStringLiteral("u[EA0_M]\t20.0 ms\t50.0 Hz\t10.0 V\t5.00 V\t-5.00 V\t0.00 V\t3.54 V"));
    EXPECT_EQ(lignes[3].split(QLatin1Char('\t')).value(1).toStdString(), "—");
}

} // namespace
