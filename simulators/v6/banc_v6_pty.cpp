// Runs a command with the simulated V6 plugged in the way the kernel's USB
// serial driver shows a real one ("Sysam-V6" on /dev/ttyUSB0), without any
// D2XX library:
//
//     banc-v6-pty [--debut-runs NS] -- galvora
//
// The command sees the bed's /sys and /dev through umockdev's preload; the
// unit's model answers on the pseudo-terminal until the command ends.
#include "simulators/v6/BancUmockdevV6.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

volatile pid_t g_enfant = 0;

// Ended from outside (Ctrl+C, kill): the command ends first, then the bed
// goes away with its files.
void transmet(int signal)
{
    if (g_enfant > 0)
        kill(g_enfant, signal);
}

} // namespace

int main(int argc, char** argv)
{
    int premier = 1;
    long long debutRuns = -1;
    while (premier < argc && std::strcmp(argv[premier], "--") != 0) {
        if (std::strcmp(argv[premier], "--debut-runs") == 0 && premier + 1 < argc) {
            debutRuns = std::atoll(argv[premier + 1]);
            premier += 2;
            continue;
        }
        std::fprintf(stderr, "usage : %s [--debut-runs NS] -- commande [arguments]\n", argv[0]);
        return 2;
    }
    if (premier + 1 >= argc) {
        std::fprintf(stderr, "usage : %s [--debut-runs NS] -- commande [arguments]\n", argv[0]);
        return 2;
    }
    BancUmockdevV6 banc;
    if (!banc.pret()) {
        std::fprintf(stderr, "banc umockdev : %s\n", banc.erreur().c_str());
        return 1;
    }
    banc.serveur().fixeDebutRuns(debutRuns);
    std::fprintf(stderr, "SYSAM V6 simulée sur /dev/ttyUSB0 (pseudo-terminal %s), banc %s\n",
                 banc.serveur().cheminEsclave().c_str(), banc.racine().c_str());

    const char* existant = std::getenv("LD_PRELOAD");
    std::string preload = "libumockdev-preload.so.0";
    if (existant != nullptr && *existant != '\0')
        preload = std::string(existant) + ":" + preload;
    const pid_t enfant = fork();
    if (enfant < 0) {
        std::perror("fork");
        return 1;
    }
    if (enfant == 0) {
        setenv("LD_PRELOAD", preload.c_str(), 1);
        execvp(argv[premier + 1], argv + premier + 1);
        std::perror(argv[premier + 1]);
        _exit(127);
    }
    g_enfant = enfant;
    std::signal(SIGINT, transmet);
    std::signal(SIGTERM, transmet);
    int etat = 0;
    while (waitpid(enfant, &etat, 0) < 0) {
    }
    return WIFEXITED(etat) ? WEXITSTATUS(etat) : 1;
}
