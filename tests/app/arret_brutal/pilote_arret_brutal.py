#!/usr/bin/env python3
"""The real program killed (SIGKILL) at a random moment of a 10-second run on
the simulated SP5, then started again, several times: each restart must ask
whether to restore the unsaved measurements, "Oui" must draw them, and the
points kept must be the simulator's known signal up to at most one second
(and the block under way) before the kill.

Run on the X display of the environment (Xvfb), driven with xdotool as a
user would.

  pilote_arret_brutal.py <galvora> <work folder> [kills, default 20] [seed]
"""
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import time
import zlib

TITRE_FENETRE = "^Galvora : pilotage des interfaces"
TITRE_QUESTION = "^Galvora$"
DUREE_RUN = 10.0
# The run starts a little after F10 (the unit is programmed first): the
# points received at the kill may lag the time since F10 by that much.
RETARD_DEMARRAGE_MAX = 1.0
# What a kill may lose: the last second, and the block under way (100 ms).
PERTE_MAX = 1.0 + 0.15
# EA0 of the simulated SP5: a 5 V sine of 50 Hz, phase 0 at t = 0.
AMPLITUDE, FREQUENCE = 5.0, 50.0
TOLERANCE_V = 0.05  # converter step on +/-10 V is 4.9 mV
COULEUR_COURBE = (144, 0, 0)


def attend(condition, delai, pas=0.2):
    fin = time.monotonic() + delai
    while True:
        resultat = condition()
        if resultat or time.monotonic() > fin:
            return resultat
        time.sleep(pas)


def fenetres(titre):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", titre],
                       capture_output=True, text=True)
    return [int(x) for x in r.stdout.split()]


def touche(fenetre, nom):
    subprocess.run(["xdotool", "windowfocus", "--sync", str(fenetre)], check=True, timeout=10)
    time.sleep(0.3)
    subprocess.run(["xdotool", "key", "--clearmodifiers", nom], check=True, timeout=10)


def colonnes_courbe(chemin):
    """How many pixel columns of the screen carry input 0's colour."""
    subprocess.run(["import", "-window", "root", chemin], check=True, timeout=30)
    ppm = subprocess.run(["convert", chemin, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True, timeout=30).stdout
    _, dimensions, _, pixels = ppm.split(b"\n", 3)
    largeur, hauteur = map(int, dimensions.split())
    colonnes = set()
    r0, g0, b0 = COULEUR_COURBE
    for y in range(hauteur):
        base = y * largeur * 3
        for x in range(largeur):
            r, g, b = pixels[base + 3 * x:base + 3 * x + 3]
            if abs(r - r0) <= 12 and abs(g - g0) <= 12 and abs(b - b0) <= 12:
                colonnes.add(x)
    return len(colonnes)


def lit_journal(octets):
    """(dt, samples of the run's first curve) from the journal's complete
    records: the format's header, then type, length, payload, CRC-32."""
    entete = b"GVJOURNAL1\r\n"
    assert octets.startswith(entete), "not a journal"
    i = len(entete)
    dt, courbe = None, []
    while len(octets) - i >= 9:
        type_, taille = octets[i:i + 1], struct.unpack_from("<I", octets, i + 1)[0]
        if taille > len(octets) - i - 9:
            break
        if zlib.crc32(octets[i:i + 5 + taille]) != struct.unpack_from("<I", octets, i + 5 + taille)[0]:
            break
        charge = octets[i + 5:i + 5 + taille]
        if type_ == b"D":
            j = 0
            for _ in range(3):  # date, unit, serial number
                j += 4 + struct.unpack_from("<I", charge, j)[0]
            dt = struct.unpack_from("<d", charge, j + 2)[0]
        elif type_ == b"B":
            c0, nc, premier, n = struct.unpack_from("<IIqI", charge, 0)
            if c0 == 0:
                valeurs = struct.unpack_from("<%df" % n, charge, 20)
                if len(courbe) < premier + n:
                    courbe.extend([None] * (premier + n - len(courbe)))
                courbe[premier:premier + n] = valeurs
        i += 9 + taille
    return dt, courbe


def signal_connu(dt, u):
    """The largest gap between the samples and the 50 Hz sine at the best
    start instant (the run's start on the signals' clock is unknown)."""
    import math
    def ecart(t0, n):
        return max(abs(u[k] - AMPLITUDE * math.sin(2 * math.pi * FREQUENCE * (t0 + k * dt))) for k in range(n))
    periode = 1.0 / FREQUENCE
    meilleur = min((ecart(periode * m / 20000, 12), periode * m / 20000) for m in range(20000))[1]
    return ecart(meilleur, len(u))


def echec(message):
    print("ÉCHEC: " + message, flush=True)
    return 1


def main():
    galvora, travail = sys.argv[1], sys.argv[2]
    nombre = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    hasard = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else time.time_ns())
    shutil.rmtree(travail, ignore_errors=True)
    env = dict(os.environ)
    env.update(HOME=os.path.join(travail, "home"), XDG_RUNTIME_DIR=os.path.join(travail, "run"),
               XDG_CONFIG_HOME=os.path.join(travail, "home", ".config"),
               XDG_DATA_HOME=os.path.join(travail, "home", ".local", "share"),
               QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    os.makedirs(env["XDG_CONFIG_HOME"])
    # Runs of 10 s and 1 001 points from the start.
    with open(os.path.join(env["XDG_CONFIG_HOME"], "Galvora.conf"), "w", encoding="utf-8") as f:
        f.write("[General]\nDurée totale=10\nNombre de points=1001\n")
    journaux = os.path.join(env["XDG_DATA_HOME"], "Galvora", "journal")

    def lance(nom):
        journal = open(os.path.join(travail, nom + ".log"), "w")
        return subprocess.Popen([galvora], env=env, stdout=journal, stderr=subprocess.STDOUT)

    for essai in range(1, nombre + 1):
        shutil.rmtree(journaux, ignore_errors=True)
        programme = lance("run%d" % essai)
        fenetre = attend(lambda: fenetres(TITRE_FENETRE), 30)
        if not fenetre:
            programme.kill()
            return echec("essai %d: the main window did not appear" % essai)
        time.sleep(1.0)
        touche(fenetre[0], "F10")
        depart = time.monotonic()
        attente = hasard.uniform(1.5, DUREE_RUN - 0.5)
        time.sleep(max(0.0, attente - (time.monotonic() - depart)))
        programme.send_signal(signal.SIGKILL)
        tue = time.monotonic() - depart
        programme.wait()

        fichiers = sorted(os.listdir(journaux))
        if len(fichiers) != 1:
            return echec("essai %d: %d journals instead of one" % (essai, len(fichiers)))
        with open(os.path.join(journaux, fichiers[0]), "rb") as f:
            dt, courbe = lit_journal(f.read())
        n = len(courbe)
        if dt is None or n == 0 or None in courbe:
            return echec("essai %d: the journal holds no complete run start" % essai)
        recus_min = (tue - RETARD_DEMARRAGE_MAX - PERTE_MAX) / dt
        if n * dt > tue + 0.05 or n < recus_min:
            return echec("essai %d: killed after %.2f s, %d points (%.2f s) kept" % (essai, tue, n, n * dt))
        ecart = signal_connu(dt, courbe)
        if ecart > TOLERANCE_V:
            return echec("essai %d: the points differ from the simulator's signal by %.3f V" % (essai, ecart))

        # The next start asks, and "Oui" draws them.
        programme = lance("reprise%d" % essai)
        question = attend(lambda: fenetres(TITRE_QUESTION), 30)
        if not question:
            programme.kill()
            return echec("essai %d: no recovery question at the restart" % essai)
        # A loaded machine may lose a key: pressed again until the box goes.
        for _ in range(5):
            touche(question[0], "Return")
            if attend(lambda: not fenetres(TITRE_QUESTION), 5):
                break
        else:
            programme.kill()
            return echec("essai %d: the question does not take the answer" % essai)
        time.sleep(2.0)
        colonnes = colonnes_courbe(os.path.join(travail, "reprise%d.png" % essai))
        programme.send_signal(signal.SIGKILL)
        programme.wait()
        if colonnes < 500:
            return echec("essai %d: the restored curve is not drawn (%d columns)" % (essai, colonnes))
        print("essai %d: tué à %.2f s, %d points récupérés (%.2f s), écart au signal %.3f V"
              % (essai, tue, n, n * dt, ecart), flush=True)
    print("%d arrêts brutaux, chaque fois les mesures récupérées" % nombre)
    return 0


if __name__ == "__main__":
    sys.exit(main())
