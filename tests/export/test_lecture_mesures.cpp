// Reading back what the program saved: a REGRESSI file and a text file,
// opened and saved again, give the same values, names and time base; a file
// not ours, cut short or altered is refused with a reason.
#include "export/FichierTexteWindows.h"
#include "export/LectureMesures.h"
#include "export/RegressiRW3.h"
#include "export/TexteTXT.h"
#include "model/UniteBaseChaines.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 1 001 points of three curves over 10 s, as a run leaves them.
TMesures mesuresDeRun()
{
    // Curve 0 is a sine, curve 1 a small negative ramp reaching -0.0123 at k = 1000, and curve 2 a
    // constant 5, so the files hold ordinary, tiny and constant values.
    TMesures m;
    std::vector<std::vector<float>> u(3, std::vector<float>(1001));
    for (int k = 0; k < 1001; ++k) {
        u[0][std::size_t(k)] = float(std::sin(k * 0.01));
        u[1][std::size_t(k)] = -0.0000123f * float(k);
        u[2][std::size_t(k)] = 5.0f;
    }
    std::vector<TVoieMesuree> voies(3);
    // The names exercise the name rules of the format: a bracketed name with a letter after it,
    // and a name with braces.
    const char* noms[3] = {"u[EA0]", "u[EA1]a", "U{2}"};
    for (std::size_t c = 0; c < 3; ++c) {
        voies[c].sEnteteVM = noms[c];
        voies[c].capCommRegvoie1VM = "EA" + std::to_string(c);
        voies[c].clVM = 0x02000000 + int32_t(c);
    }
    // calVM indexes kCalibres: 0 is the 10 V calibre and 3 the 0.2 V one, the two values checked
    // when the file is read back.
    voies[0].calVM = 0;
    voies[1].calVM = 3;
    voies[1].ModeDiffVM = true;
    voies[1].capCommRegvoie2VM = "EA5";
    m.restaure({.dt = 0.01, .nbPts = 1001, .nbPtsAff = 1001, .duree = 10}, voies, u);
    return m;
}

// The same list goes to the writer as calibresEAStandard and to retrouveCalibres, so calibre
// indices survive the round trip.
const std::vector<float> kCalibres = {10, 5, 1, 0.2f};

QStringList texteRegressi(const TMesures& m)
{
    TSourceRegressi s;
    s.mesures = &m;
    s.nomCentrale = QStringLiteral("SYSAM SP5");
    s.heureAcq = QDateTime(QDate(2026, 12, 13), QTime(10, 4, 5));
    s.maintenant = s.heureAcq;
    s.cheminProgramme = QStringLiteral("/usr/bin/galvora");
    s.OptionCouleursRegressi = 1;
    s.locale = QLocale(QLocale::French, QLocale::France);
    s.calibresEAStandard = kCalibres;
    // true asks for every value row inside SL, none held back, so the list is the whole file.
    return prepareSL(s, true).SL;
}

QByteArray texteTXT(const TMesures& m)
{
    // The temporary folder and its file are removed when the function returns, after the bytes
    // have been read.
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("m.txt"));
    TSourceTexte s {&m, QStringLiteral("1.0.0.0"), QStringLiteral("SYSAM SP5"),
                    QDateTime(QDate(2026, 12, 13), QTime(10, 4, 5)), QLocale(QLocale::French, QLocale::France)};
    EXPECT_TRUE(EnregistrerTXT(s, chemin));
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Restores a record from what was read, after matching its calibres against kCalibres; an invalid
// read is reported with its reason.
TMesures rouvre(TMesuresLues lu)
{
    TMesures m;
    EXPECT_TRUE(lu.valide) << lu.erreur;
    retrouveCalibres(lu, kCalibres, int(kCalibres.size()));
    m.restaure(lu.base, lu.voies, lu.courbes);
    return m;
}

// Uses the array's size rather than a terminating zero, so the string keeps every byte of the
// file.
std::string octets(const QByteArray& b)
{
    return std::string(b.constData(), std::size_t(b.size()));
}

} // namespace

TEST(LectureMesures, ARegressiFileSavedAgainIsTheSameFile)
{
    const TMesures m = mesuresDeRun();
    const QStringList premier = texteRegressi(m);
    // The lines are first turned into the file's bytes, so the reader sees exactly what would be
    // on disk.
    const TMesuresLues lu = litMesures(octets(octetsWindows1252(premier)));
    ASSERT_TRUE(lu.valide) << lu.erreur;
    EXPECT_EQ(lu.nomCentrale, "SYSAM SP5");
    EXPECT_EQ(lu.date, "13/12/2026");
    EXPECT_NEAR(lu.base.dt, 0.01, 1e-12);
    EXPECT_EQ(lu.base.nbPtsAff, 1001);
    ASSERT_EQ(lu.voies.size(), 3u);
    // REGRESSI's names lose their brackets; ours get them back, the
    // series' letters after them.
    EXPECT_EQ(lu.voies[0].sEnteteVM, "u[EA0]");
    EXPECT_EQ(lu.voies[1].sEnteteVM, "u[EA1]a");
    // The braces of "U{2}" are lost in the file and do not come back.
    EXPECT_EQ(lu.voies[2].sEnteteVM, "U2");
    // Each calibre from its uncertainty, one step of the converter.
    EXPECT_NEAR(lu.calibres[0], 10, 0.1);
    EXPECT_NEAR(lu.calibres[1], 0.2, 0.002);
    EXPECT_EQ(lu.calibres[2], 0);
    EXPECT_TRUE(lu.voies[1].ModeDiffVM);
    EXPECT_EQ(lu.voies[1].capCommRegvoie2VM, "EA5");
    EXPECT_EQ(lu.voies[2].clVM, 0x02000002);
    // -0.0000123 × 1000 gives the last value of the ramp.
    EXPECT_FLOAT_EQ(lu.courbes[1][1000], -0.0123f);
    // Saved again: line for line the same text but the moment of saving.
    const QStringList second = texteRegressi(rouvre(lu));
    ASSERT_EQ(second.size(), premier.size());
    for (int i = 0; i < premier.size(); ++i) {
        if (!premier[i].startsWith(QStringLiteral("Mesures réalisées"))) {
            EXPECT_EQ(second[i], premier[i]) << "ligne " << i + 1;
        }
    }
}

TEST(LectureMesures, ATextFileSavedAgainIsTheSameFile)
{
    const TMesures m = mesuresDeRun();
    const QByteArray premier = texteTXT(m);
    const TMesuresLues lu = litMesures(octets(premier));
    ASSERT_TRUE(lu.valide) << lu.erreur;
    ASSERT_EQ(lu.voies.size(), 3u);
    EXPECT_EQ(lu.voies[1].sEnteteVM, "u[EA1]a");
    EXPECT_EQ(lu.base.nbPts, 1001);
    // Both writes use the same fixed acquisition time, so the text file saved again matches the
    // first byte for byte.
    EXPECT_EQ(texteTXT(rouvre(lu)), premier);
}

TEST(LectureMesures, FilesNotOursCutOrAlteredAreRefusedWithAReason)
{
    const std::string rw3 = octets(octetsWindows1252(texteRegressi(mesuresDeRun())));
    const std::size_t valeurs = rw3.find("VALEUR VAR");
    ASSERT_NE(valeurs, std::string::npos);
    std::string altere = rw3;
    // Replaces the third byte of the row after the first line break at least 200 bytes past the
    // values marker, corrupting a value.
    altere[rw3.find('\n', valeurs + 200) + 3] = 'x';
    const struct {
        const char* cas;
        std::string octets;
    } cas[] = {
        {"vide", ""},
        {"autre programme", "PK\x03\x04 un classeur"},
        {"coupé dans les valeurs", rw3.substr(0, valeurs + 5000)},
        {"coupé avant les valeurs", rw3.substr(0, valeurs - 10)},
        {"valeur altérée", altere},
        {"compte hostile", "EVARISTE REGRESSI WINDOWS 1.0\r\n\xA3" "99999999999 NOM VAR\r\n"},
        {"texte sans colonnes", "Galvora - 1\r\n\r\nx\r\n\r\nt(s) u\r\n\r\n0 1\r\n"},
    };
    // Every case, the empty input included, must be refused and carry a non-empty reason.
    for (const auto& c : cas) {
        const TMesuresLues lu = litMesures(c.octets);
        EXPECT_FALSE(lu.valide) << c.cas;
        EXPECT_FALSE(lu.erreur.empty()) << c.cas;
    }
}
