#include "mesures/NommageSeries.h"

#include <gtest/gtest.h>

TEST(NommageSeries, RepeatedRunsGetLettersAndOthersKeepTheirNames)
{
    TNommageSeries nommage;
    std::vector<std::string> noms;
    auto ajoute = [&](const char* nom) {
        noms.push_back(nom);
        nommage.nomme(noms, int32_t(noms.size() - 1));
    };
    ajoute("u[0_M]");
    ajoute("u[1_M]");
    EXPECT_EQ(noms, (std::vector<std::string> { "u[0_M]", "u[1_M]" }));
    ajoute("u[0_M]");
    ajoute("u[0_M]");
    EXPECT_EQ(noms, (std::vector<std::string> { "u[0_M]a", "u[1_M]", "u[0_M]b", "u[0_M]c" }));
    for (int i = 0; i < 24; ++i)
        ajoute("u[0_M]");
    EXPECT_EQ(noms.back(), "u[0_M]aa"); // the 27th series
    EXPECT_EQ(noms[noms.size() - 2], "u[0_M]z");
    EXPECT_EQ(nommage.nbUMesurees()[0], 27);

    nommage.vide();
    noms = { "u[0_M]" };
    nommage.nomme(noms, 0);
    EXPECT_EQ(noms[0], "u[0_M]");
}

TEST(NommageSeries, UnitFromTheLargerExtremeInSize)
{
    const struct {
        float max, min;
        float mult;
        const char* unite;
    } cas[] = {
        { 0.0005f, 0.0001f, 1e6f, "µV" }, { -0.0001f, -0.0005f, 1e6f, "µV" }, { 0.5f, -0.0002f, 1000, "mV" },
        { -0.2f, -4, 1, "V" },             { 0.3f, -1, 1, "V" },               { -0.0005f, -0.002f, 1000, "mV" },
        { 1, 0, 1, "V" },                  { 8, 2, 1, "V" },
    };
    for (const auto& c : cas) {
        const TUniteCourbe u = uniteDeCourbe(c.max, c.min);
        EXPECT_EQ(u.multVM, c.mult) << c.max << " " << c.min;
        EXPECT_STREQ(u.sUniteVM, c.unite) << c.max << " " << c.min;
    }
}

// Curves brought back from a journal or a file keep their names; the lists
// are what the runs that named them left, so a run added next continues
// their series and never repeats a name.
TEST(NommageSeries, RestoredNamesAreContinued)
{
    const struct {
        std::vector<std::string> restaures;
        std::vector<std::string> run;
        std::vector<std::string> apres;
    } cas[] = {
        {{"u[0_M]"}, {"u[0_M]"}, {"u[0_M]a", "u[0_M]b"}},
        {{"u[0_M]a", "u[0_M]b"}, {"u[0_M]"}, {"u[0_M]a", "u[0_M]b", "u[0_M]c"}},
        {{"u[0_M]a", "u[1_M]", "u[0_M]b"}, {"u[0_M]", "u[1_M]"},
         {"u[0_M]a", "u[1_M]a", "u[0_M]b", "u[0_M]c", "u[1_M]b"}},
        // One series of several deleted: the letters go on after the last.
        {{"u[0_M]c"}, {"u[0_M]"}, {"u[0_M]c", "u[0_M]d"}},
        {{"u[0_M]z", "u[0_M]aa"}, {"u[0_M]"}, {"u[0_M]z", "u[0_M]aa", "u[0_M]ab"}},
        // Another input's series is not this one's.
        {{"u[1_M]b"}, {"u[0_M]"}, {"u[1_M]b", "u[0_M]"}},
        // Names without letters of ours (a file's own): kept, a base each.
        {{"temps", "uEA1"}, {"u[0_M]"}, {"temps", "uEA1", "u[0_M]"}},
    };
    for (const auto& c : cas) {
        TNommageSeries nommage;
        nommage.reprend(c.restaures);
        std::vector<std::string> noms = c.restaures;
        for (const std::string& nom : c.run) {
            noms.push_back(nom);
            nommage.nomme(noms, int32_t(noms.size() - 1));
        }
        EXPECT_EQ(noms, c.apres) << c.restaures.front();
    }
}
