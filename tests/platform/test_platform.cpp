/*
 * Checks the platform layer's clocks and sleeps, the hook pumped during sleeping waits, and
 * loading shared libraries and their entry points. The Linux-only test restores the timer slack it
 * changes on the test thread.
 */
#include "platform/Bibliotheque.h"
#include "platform/PompeMessages.h"
#include "platform/Temps.h"

#include <gtest/gtest.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

using namespace plateforme;

TEST(Temps, TicksAndSleepAgree)
{
    const uint32_t debut = compteurTicks();
    const double s0 = secondesMonotones();
    dors(30);
    // Unsigned subtraction keeps the count right even if the tick counter wraps between the two
    // reads.
    const uint32_t ecoule = compteurTicks() - debut;
    EXPECT_GE(ecoule, 29u);
    EXPECT_LT(ecoule, 500u);
    // Both clocks must agree within 10 ms over the same sleep.
    EXPECT_NEAR(secondesMonotones() - s0, ecoule / 1000.0, 0.01);
    EXPECT_GT(frequencePerformance(), 1000);
}

#ifdef __linux__
// The short sleeps narrow the thread's timer slack for themselves only: the
// thread's other waits (the event loop's) keep the slack they had.
TEST(Temps, ShortSleepsLeaveTheThreadsTimerSlack)
{
    const int avant = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    for (const unsigned long marge : {50'000ul, 200'000ul}) {
        ASSERT_EQ(prctl(PR_SET_TIMERSLACK, marge, 0, 0, 0), 0);
        const double s0 = secondesMonotones();
        dorsMicrosecondes(200);
        EXPECT_GE(secondesMonotones() - s0, 200e-6);
        EXPECT_EQ(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), int(marge));
    }
    // Puts back the slack read before the loop, so later tests on this thread keep it.
    prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(avant), 0, 0, 0);
}
#endif

TEST(PompeMessages, SleepingWaitPumpsInSlicesAndHookCanBeRemoved)
{
    int appels = 0;
    installePompeMessages([&] { ++appels; });
    // 50 ms in 10 ms slices gives about five calls; 4 to 8 leaves room for scheduling delays.
    dorsEnTraitantMessages(50, 10);
    EXPECT_GE(appels, 4);
    EXPECT_LE(appels, 8);
    // An empty hook removes the pump, so the next pumping calls nothing.
    installePompeMessages({});
    const int avant = appels;
    traiteMessages();
    EXPECT_EQ(appels, avant);
}

TEST(Bibliotheque, MissingLibraryAndEntryPoint)
{
    EXPECT_EQ(chargeBibliotheque("/nonexistent/SP5.DLL"), nullptr);
    EXPECT_EQ(chargeBibliotheque(""), nullptr);
    EXPECT_EQ(adresseProcedure(nullptr, "Reset"), nullptr);
    HandleBibliotheque libc = chargeBibliotheque("libc.so.6");
    ASSERT_NE(libc, nullptr);
    EXPECT_NE(adresseProcedure(libc, "strlen"), nullptr);
    EXPECT_EQ(adresseProcedure(libc, "PasUnPointDEntree"), nullptr);
    libereBibliotheque(libc);
    EXPECT_FALSE(fichierExiste("/nonexistent"));
    // A directory does not count as an existing file.
    EXPECT_FALSE(fichierExiste("/tmp"));
}
