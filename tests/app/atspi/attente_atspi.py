#!/usr/bin/env python3
"""A screen reader during a slow run: the simulated SP5 takes a point every
second, and every question the screen reader asks meanwhile (a control's
name, its state) must be answered at once, not when the unit's next block
comes. The program runs under lance_atspi.sh like the other checks.

  attente_atspi.py <galvora> <simulators folder> <work folder>
"""
import os
import re
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pilote_atspi import Echec, Galvora, agit, attend, controle, fenetre_principale, parcours  # noqa: E402

# Seconds per point of the slow run: a block of the SP5 then takes a second.
INTERVALLE = 1.0
# The longest a question may wait for its answer during the run, s. The
# program handles its input every 10 ms; the rest is the bus and a loaded
# machine.
ATTENTE_MAX = 0.25
QUESTIONS = 40

UNITES = {"µs": 1e-6, "us": 1e-6, "ms": 1e-3, "s": 1.0, "min": 60.0, "h": 3600.0}


NOMBRE = r"([0-9]+(?:[.,][0-9]+)?)"
DUREE = re.compile(r"^" + NOMBRE + r"\s*(µs|us|ms|s|min|h)$")
POINTS = re.compile(r"^" + NOMBRE + r"$")


def valeur(acc, forme):
    """The number an editable list shows: Qt names the list after its text
    ("20.0 ms", "1001")."""
    t = (acc.name or "").replace("\u00a0", " ").strip()
    m = forme.match(t)
    if not m:
        raise Echec("cannot read %r" % t)
    unite = m.group(2) if forme.groups > 1 else None
    return float(m.group(1).replace(",", ".")) * UNITES.get(unite or "", 1.0)


def liste(f, forme, quoi):
    """The editable list whose text has that form (the duration's has a
    unit, the points' none)."""
    return attend(lambda: next((a for a in parcours(f) if a.getRole() == pyatspi.ROLE_COMBO_BOX
                                and forme.match((a.name or "").replace("\u00a0", " ").strip())), None), quoi)


def pas_a_pas(f, forme, bouton, condition, quoi):
    """Presses a list's step button until its value meets condition."""
    pas = controle(f, bouton, pyatspi.ROLE_PUSH_BUTTON)
    for _ in range(80):
        v = valeur(liste(f, forme, quoi), forme)
        if condition(v):
            return v
        agit(pas, "Press")
        time.sleep(0.05)
    raise Echec("%s never reached" % quoi)


def main():
    programme, simulateurs, travail = sys.argv[1:4]
    Atspi.set_timeout(30000, 60000)
    fautes = []
    g = Galvora(programme, simulateurs, os.path.join(travail, "attente"), avec_v6=False)
    try:
        f = fenetre_principale(g)
        points = pas_a_pas(f, POINTS, "Nombre de points : valeur précédente",
                           lambda n: n <= 101, "101 points or fewer")
        duree = pas_a_pas(f, DUREE, "Durée totale : valeur suivante",
                          lambda d: d / max(points - 1, 1) >= INTERVALLE, "a point a second")
        print("slow run: %g s, %d points" % (duree, points), flush=True)
        agit(controle(f, "Démarrer l'acquisition", pyatspi.ROLE_PUSH_BUTTON), "Press")
        arreter = controle(f, "Arrêter", pyatspi.ROLE_PUSH_BUTTON)
        # The run is going: question after question, each timed.
        attentes = []
        for i in range(QUESTIONS):
            debut = time.monotonic()
            if i % 2:
                arreter.getState()
            else:
                nom = arreter.name
                if nom != "Arrêter":
                    raise Echec("the run ended early (%r)" % nom)
            attentes.append(time.monotonic() - debut)
            time.sleep(0.037)
        attentes.sort()
        print("answers during the run: median %.1f ms, longest %.1f ms" %
              (1000 * attentes[len(attentes) // 2], 1000 * attentes[-1]), flush=True)
        if attentes[-1] > ATTENTE_MAX:
            fautes.append("a question waited %.0f ms for its answer during the slow run" % (1000 * attentes[-1]))
        debut = time.monotonic()
        agit(arreter, "Press")
        controle(f, "Démarrer l'acquisition", pyatspi.ROLE_PUSH_BUTTON)
        print("Stop through the bus: the run ended after %.0f ms" % (1000 * (time.monotonic() - debut)), flush=True)
    except (Echec, GLib.Error) as e:
        fautes.append(str(e))
    finally:
        g.arrete()
    for faute in fautes:
        print("ÉCHEC: " + faute, flush=True)
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
