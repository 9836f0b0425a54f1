// The preferences kept between runs, and the temporary files cleaned at exit.
#include "app/ReglagesGV.h"
#include "platform/Systeme.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace gv;

namespace {

// Each test gets a fresh folder and an INI file in it; the tests write that file through one
// QSettings and read it back through another, so what they check is what reached the disk.
class Reglages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder name keeps test binaries running at the same time apart,
        // and remove_all first clears any folder left by an earlier run that stopped with the same
        // id.
        dossier = fs::temp_directory_path() / ("reglages-" + std::to_string(::getpid()));
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        fichier = QString::fromStdString((dossier / "Galvora.conf").string());
    }
    void TearDown() override { fs::remove_all(dossier); }
    // A new QSettings for each use; the tests let it go out of scope at the end of a block so its
    // writes reach the file before the next one reads it.
    std::unique_ptr<QSettings> stockage() { return std::make_unique<QSettings>(fichier, QSettings::IniFormat); }
    // Settings as a fresh start of the program would see them: a default TReglagesGV filled by
    // litReglages from whatever keys the file holds.
    TReglagesGV lus()
    {
        TReglagesGV r;
        auto s = stockage();
        litReglages(*s, r);
        return r;
    }
    fs::path dossier;
    QString fichier;
};

// Colours are packed as blue·65536 + green·256 + red; for entry 2, the three components 52, 171
// and 40 each times 0.7 round to 36, 120 and 28. Entries 0 and 7 are compared as literal values.
TEST(CouleursDefaut, DeuxCouleursAssombriesDe30PourCent)
{
    const TCouleursVoies c = couleursDefaut();
    EXPECT_EQ(c[0], 0x02000090u);
    EXPECT_EQ(c[2], 28u * 65536 + 120u * 256 + 36u); // 52, 171, 40 darkened: 36, 120, 28
    EXPECT_EQ(c[6], 94u * 65536 + 178u * 256 + 131u);
    EXPECT_EQ(c[7], 0x02363636u);
}

// With no file at all, every field read takes its default, and both the regressi option and the
// colours match what is written here.
TEST_F(Reglages, CleAbsenteDonneLesValeursParDefaut)
{
    const TReglagesGV r = lus();
    EXPECT_EQ(r.typeDERNCentraleUtilisee, 0);
    EXPECT_EQ(r.nbUtilisations, 0);
    EXPECT_DOUBLE_EQ(r.DureeTotaleDFT, 0.02);
    EXPECT_EQ(r.NbPtsDFT, 1001);
    EXPECT_TRUE(r.versionRegressiDefaut);
    EXPECT_EQ(r.OptionCouleursRegressi, 1);
    EXPECT_EQ(r.tMaxPretrigDispo, 5.0L);
    EXPECT_EQ(r.clsVX, couleursDefaut());
}

// The file holds two keys and none of the DFT ones, so the two DFT values still take their
// defaults; the interface name "SYSAM CAMPUS" is read back as 3.
TEST_F(Reglages, ValeurAbsenteDUneCleExistante)
{
    {
        auto s = stockage();
        s->setValue(QStringLiteral("Nombre d'utilisations"), 7);
        s->setValue(QStringLiteral("Interface utilisée"), QStringLiteral("SYSAM CAMPUS"));
    }
    const TReglagesGV r = lus();
    EXPECT_EQ(r.nbUtilisations, 7);
    EXPECT_EQ(r.typeDERNCentraleUtilisee, 3);
    // The only value whose two defaults differ.
    EXPECT_EQ(r.OptionCouleursRegressi, 0);
    EXPECT_DOUBLE_EQ(r.DureeTotaleDFT, 0.02);
    EXPECT_EQ(r.NbPtsDFT, 1001);
}

// Round trip: each field set to a value other than its default must come back unchanged after
// ecritReglages and a fresh read.
TEST_F(Reglages, EcritureEtRelecture)
{
    TReglagesGV r = lus();
    r.nbUtilisations = 3;
    r.DureeTotaleDFT = 1.5e-3;
    r.NbPtsDFT = 20001;
    r.tMaxPretrigDispo = 2.0L;
    r.optionTransfertREGRESSI = 1;
    r.optionTransfertEXCEL = 3;
    r.optionTransfertOOo = 1;
    r.OptionCouleursRegressi = 0;
    r.fenetreSpectre = 2;
    r.echelleSpectre = 1;
    // A non-default REGRESSI is kept only while its file exists.
    const std::string regressi = (dossier / "REGRESSI.EXE").string();
    // The file must exist on disk for the path to survive the read that follows.
    std::ofstream(regressi) << "x";
    r.versionRegressiDefaut = false;
    r.cheminREGRESSINonDefautX = regressi;
    {
        auto s = stockage();
        ecritReglages(*s, r);
    }
    TReglagesGV relus = lus();
    EXPECT_EQ(relus.nbUtilisations, 3);
    EXPECT_DOUBLE_EQ(relus.DureeTotaleDFT, 1.5e-3);
    EXPECT_EQ(relus.NbPtsDFT, 20001);
    EXPECT_EQ(relus.tMaxPretrigDispo, 2.0L);
    EXPECT_EQ(relus.optionTransfertREGRESSI, 1);
    EXPECT_EQ(relus.optionTransfertEXCEL, 3);
    EXPECT_EQ(relus.optionTransfertOOo, 1);
    EXPECT_EQ(relus.OptionCouleursRegressi, 0);
    EXPECT_EQ(relus.fenetreSpectre, 2);
    EXPECT_EQ(relus.echelleSpectre, 1);
    EXPECT_FALSE(relus.versionRegressiDefaut);
    EXPECT_EQ(relus.cheminREGRESSINonDefautX, regressi);
    // Once the file is gone, reading the same settings drops the path to an empty string.
    fs::remove(regressi);
    EXPECT_EQ(lus().cheminREGRESSINonDefautX, "");
    // "Interface utilisée" is never written.
    EXPECT_FALSE(stockage()->contains(QStringLiteral("Interface utilisée")));
}

// Without enregistrerCouleurs the changed colour is not written, so the read gives the defaults
// back; with it, only entry 1 of clsVX differs, and clsV0 keeps the defaults.
TEST_F(Reglages, CouleursEcritesSeulementAvecEnregistrerCouleurs)
{
    TReglagesGV r = lus();
    r.clsVX[1] = 0x00123456;
    {
        auto s = stockage();
        ecritReglages(*s, r);
    }
    EXPECT_EQ(lus().clsVX, couleursDefaut());
    r.enregistrerCouleurs = true;
    {
        auto s = stockage();
        ecritReglages(*s, r);
    }
    TCouleursVoies attendues = couleursDefaut();
    attendues[1] = 0x00123456;
    EXPECT_EQ(lus().clsVX, attendues);
    EXPECT_EQ(lus().clsV0, couleursDefaut());
}

// A damaged or hand-edited file: each value that is not of its type or lies
// out of its range takes that value's default, and the file written at exit
// holds the default instead of the damaged value. A valid value beside it is
// kept.
TEST_F(Reglages, ValeursEndommageesRemplaceesParLeurDefaut)
{
    struct Cas {
        const char* cle;
        QVariant endommagee;
        QString ecriteApres; // the value in the file written at exit
        // A correct value for the same key, tried in a second pass; valideEcrite is the text
        // expected in the file for it.
        QVariant valide;
        QString valideEcrite;
    };
    // For example, "2147483648" is one past the largest int, so it reads as damaged and 0 is
    // written, while 2147483647 is kept; a duration of 7200 is rejected and 3600 kept; " 2e-3 "
    // with spaces is accepted and written as 0.002.
    const Cas cas[] = {
        {"Nombre d'utilisations", QStringLiteral("beaucoup"), "0", 12, "12"},
        {"Nombre d'utilisations", -3, "0", 0, "0"},
        {"Nombre d'utilisations", QStringLiteral("2147483648"), "0", 2147483647, "2147483647"},
        {"Durée totale", QStringLiteral("abc"), "0.02", 0.5, "0.5"},
        {"Durée totale", -2.0, "0.02", 1e-6, "1.0e-6"},
        {"Durée totale", 7200.0, "0.02", 3600.0, "3600"},
        {"Durée totale", QStringLiteral("nan"), "0.02", QStringLiteral(" 2e-3 "), "0.002"},
        {"Nombre de points", -7, "1001", 11, "11"},
        {"Nombre de points", QStringLiteral("12.5"), "1001", 20001, "20001"},
        {"Nombre de points", QStringLiteral("1e99"), "1001", 50001, "50001"},
        {"Version de Regressi", QStringLiteral("peut-être"), "true", false, "false"},
        {"Option transfert vers Regressi", 99, "0", 3, "3"},
        {"Option transfert vers Excel", 2, "0", 1, "1"},
        {"Option transfert vers OOo", QStringLiteral("x"), "0", 3, "3"},
        {"Option transfert vers OOo", -1, "0", 1, "1"},
        {"Couleurs GV dans Regressi", 5, "0", 1, "1"},
        {"Seuil Pretrig", QStringLiteral("nan"), "5", 2.0, "2"},
        {"Seuil Pretrig", QStringLiteral("inf"), "5", 1000.0, "1000"},
        {"Seuil Pretrig", -1.0, "5", 10.0, "10"},
        {"Seuil Pretrig", 0.0, "5", 1.0, "1"},
        {"Fenêtre du spectre", 3, "0", 2, "2"},
        {"Fenêtre du spectre", QStringLiteral("Hann"), "0", 1, "1"},
        {"Amplitude du spectre", -1, "0", 1, "1"},
        {"Amplitude du spectre", QStringLiteral("dB"), "0", 0, "0"},
        {"voie 3", QStringLiteral("rouge"), QString::number(couleursDefaut()[3]), 0x00123456, "1193046"},
        {"voie 0", -1, QString::number(couleursDefaut()[0]), 0x02654321, QString::number(0x02654321)},
        {"voie 6", 0x7F000000LL, QString::number(couleursDefaut()[6]), 0, "0"},
    };
    // First pass writes each damaged value and expects the default back; second pass writes the
    // valid value and expects it kept.
    for (const bool valide : {false, true})
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.cle) + (valide ? " (valide)" : " ") + c.endommagee.toString().toStdString());
            // Starting each case from no file leaves only the two keys written below.
            fs::remove(fichier.toStdString());
            {
                auto s = stockage();
                // The key exists: "Couleurs GV dans Regressi" then defaults to 0.
                s->setValue(QStringLiteral("Interface utilisée"), QStringLiteral("SYSAM SP5"));
                s->setValue(QString::fromUtf8(c.cle), valide ? c.valide : c.endommagee);
            }
            TReglagesGV r = lus();
            // So the "voie N" colour keys are written as well and can be checked like the other
            // keys.
            r.enregistrerCouleurs = true;
            {
                auto s = stockage();
                ASSERT_TRUE(ecritReglages(*s, r));
            }
            const QString ecrite = stockage()->value(QString::fromUtf8(c.cle)).toString();
            const QString attendue = valide ? c.valideEcrite : c.ecriteApres;
            // Numbers compared as numbers: the file's way of writing them is its own.
            bool nombreEcrit = false, nombreAttendu = false;
            const double v = ecrite.toDouble(&nombreEcrit);
            const double a = attendue.toDouble(&nombreAttendu);
            if (nombreEcrit && nombreAttendu)
                EXPECT_EQ(v, a) << ecrite.toStdString();
            else
                EXPECT_EQ(ecrite, attendue);
        }
}

// The defaults read from a damaged file are the program's, not a unit's: a
// duration of "abc" is 20 ms, not 0 (which the unit would turn into its own).
TEST_F(Reglages, DefautsDuProgrammePourUneValeurIllisible)
{
    {
        auto s = stockage();
        s->setValue(QStringLiteral("Durée totale"), QStringLiteral("abc"));
        s->setValue(QStringLiteral("Nombre de points"), -7);
        s->setValue(QStringLiteral("Seuil Pretrig"), QStringLiteral("nan"));
    }
    // Each unreadable value gives the program's default on the first read, with nothing written in
    // between.
    const TReglagesGV r = lus();
    EXPECT_DOUBLE_EQ(r.DureeTotaleDFT, 0.02);
    EXPECT_EQ(r.NbPtsDFT, 1001);
    EXPECT_EQ(r.tMaxPretrigDispo, 5.0L);
}

// compteDemarrage adds one per start but holds at 2147483647, the largest int, instead of wrapping
// to a negative count.
TEST(CompteurUtilisations, SArreteASaPlusGrandeValeur)
{
    TReglagesGV r;
    r.nbUtilisations = 41;
    compteDemarrage(r);
    EXPECT_EQ(r.nbUtilisations, 42);
    r.nbUtilisations = 2147483646;
    compteDemarrage(r);
    EXPECT_EQ(r.nbUtilisations, 2147483647);
    compteDemarrage(r);
    EXPECT_EQ(r.nbUtilisations, 2147483647);
}

// Five paths cover the cases: unchanged (deleted), re-saved (kept), already gone, locked by an
// open document (kept), and a folder that cannot be removed.
TEST_F(Reglages, FichiersTemporairesSupprimesSaufSiModifiesOuOuverts)
{
    const std::string intact = (dossier / "Acquisition GV-1.rw3").string();
    const std::string resauve = (dossier / "Acquisition GV-2.rw3").string();
    const std::string disparu = (dossier / "Acquisition GV-3.rw3").string();
    const std::string indestructible = (dossier / "occupe").string();
    const std::string ouvert = (dossier / "Acquisition GV-4.rw3").string();
    for (const std::string& f : {intact, resauve, disparu, ouvert})
        std::ofstream(f) << "x";
    // A non-empty directory stands for an entry whose removal fails.
    fs::create_directories(indestructible + "/contenu");
    // Open in LibreOffice, which shows it from this very file.
    std::ofstream((dossier / ".~lock.Acquisition GV-4.rw3#").string()) << "x";
    std::vector<std::string> aSupprimer;
    // Entries are taken before the re-saved file's time is moved, so its recorded date no longer
    // matches.
    for (const std::string& f : {intact, resauve, disparu, indestructible, ouvert})
        aSupprimer.push_back(entreeFichierTemporaire(f));
    // A malformed entry; it is not among the entries returned.
    aSupprimer.push_back("entrée sans séparateur");
    // Saved again by the user: another date.
    fs::last_write_time(resauve, fs::last_write_time(resauve) + std::chrono::seconds(5));
    fs::remove(disparu);

    // Only the folder's entry comes back: the deleted, vanished, re-saved, locked and malformed
    // entries are all left out.
    const std::vector<std::string> aMemoriser = supprimeFichiersTemporaires(aSupprimer);
    EXPECT_FALSE(fs::exists(intact));
    EXPECT_TRUE(fs::exists(resauve));
    EXPECT_TRUE(fs::exists(ouvert));
    ASSERT_EQ(aMemoriser.size(), 1u);
    EXPECT_EQ(aMemoriser[0], aSupprimer[3]);

    const std::string par = (dossier / "galvora.par").string();
    // Each entry is written followed by CRLF; called with an empty list, the file is deleted
    // instead of left empty.
    ecritFichierTemporairesGV(par, aMemoriser);
    // Binary mode so the CRLF is read exactly as written.
    std::ifstream lu(par, std::ios::binary);
    const std::string contenu((std::istreambuf_iterator<char>(lu)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contenu, aSupprimer[3] + "\r\n");
    ecritFichierTemporairesGV(par, {});
    EXPECT_FALSE(fs::exists(par));
}

} // namespace
