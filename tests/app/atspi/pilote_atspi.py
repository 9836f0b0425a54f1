#!/usr/bin/env python3
"""Drives Galvora through the accessibility bus alone, as a screen reader or a
GUI test tool does: the program runs on the X display and in the D-Bus
session of the environment (lance_atspi.sh), with Qt's AT-SPI bridge on, and
this script reads and acts on its windows with pyatspi.

Two checks, each over every window the program shows (the unit choice, the
main window with its measurement panel, table and spectrum, its automatic
measurements and XY view, the title window, the options dialog on each of
its pages, the colour chooser):
- every showing control that takes the focus or offers an action has a name
  made of words, not an identifier;
- each checkable control's accessible action changes the program's state as
  a click does.
And a user's spectrum of the simulated square wave, read from its table.

  pilote_atspi.py <galvora> <simulators folder> <work folder>
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# A loaded machine (2 cores shared with other tests) answers slowly: every
# wait polls for the state it expects, up to this many seconds.
DELAI = 60

TITRE_CHOIX = re.compile(r"^Choix de la centrale")
TITRE_FENETRE = re.compile(r"^Galvora : pilotage des interfaces")
TITRE_OPTIONS = re.compile(r"^Galvora - Préférences$")
TITRE_TITRE = re.compile(r"^Galvora - (?!Préférences)")
TITRE_COULEUR = re.compile(r"^Couleur de la courbe de la voie EA0$")

# A word is an identifier when a capital follows a small letter inside it
# ("EditT0M", "iTe") or a run of capitals opens a word going on in small
# letters ("BFermerMesuresSurEcran", "CBAxes"). Acronyms ("SP5", "EA0",
# "REGRESSI") and these proper names are words.
IDENTIFIANT = re.compile(r"[a-z][A-Z]|[A-Z]{2,}[a-z]")
NOMS_PROPRES = {"LibreOffice", "OpenOffice"}
# Qt's own action that every focusable widget has: not a command.
ACTION_FOCUS = "SetFocus"


class Echec(Exception):
    pass


def attend(condition, quoi, delai=DELAI, pas=0.1):
    """Polls condition() until it gives something true; fails after delai."""
    fin = time.monotonic() + delai
    while True:
        try:
            resultat = condition()
        except Echec:
            raise
        except Exception:  # an object gone while it was read: poll again
            resultat = None
        if resultat:
            return resultat
        if time.monotonic() > fin:
            raise Echec("waited %d s in vain for %s" % (delai, quoi))
        time.sleep(pas)


def etat(acc, quel):
    try:
        return acc.getState().contains(quel)
    except Exception:
        return False


def montre(acc):
    return etat(acc, pyatspi.STATE_SHOWING)


def enfants(acc):
    try:
        n = acc.childCount
    except Exception:
        return []
    resultat = []
    for i in range(n):
        try:
            enfant = acc.getChildAtIndex(i)
        except Exception:
            enfant = None
        if enfant is not None:
            resultat.append(enfant)
    return resultat


def parcours(racine):
    """The showing objects under racine, itself included. A table's cells and
    a list box's items are read through their table and list, not walked."""
    pile = [racine]
    while pile:
        acc = pile.pop()
        if not montre(acc):
            continue
        yield acc
        if acc.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST):
            continue
        pile.extend(reversed(enfants(acc)))


def actions(acc):
    try:
        a = acc.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def agit(acc, action):
    noms = actions(acc)
    if action not in noms:
        raise Echec("%s %r offers no %s action (only %s)" % (acc.getRoleName(), acc.name, action, noms))
    try:
        acc.queryAction().doAction(noms.index(action))
    except GLib.Error as e:
        # A command that shows a modal dialog before the action is answered
        # holds the screen reader until the dialog closes.
        raise Echec("%s of %s %r got no answer: %s" % (action, acc.getRoleName(), acc.name, e.message))


def nom_fautif(nom):
    """Why an accessible name is not words, or None."""
    if not nom.strip():
        return "no name"
    for mot in re.findall(r"\w+", nom):
        if mot not in NOMS_PROPRES and IDENTIFIANT.search(mot):
            return "identifier %r" % mot
    return None


def verifie_noms(fenetre, ou, fautes):
    """Every showing control of fenetre that takes the focus or has an action."""
    vus = 0
    for acc in parcours(fenetre):
        commandes = [a for a in actions(acc) if a != ACTION_FOCUS]
        if not commandes and not etat(acc, pyatspi.STATE_FOCUSABLE):
            continue
        vus += 1
        faute = nom_fautif(acc.name or "")
        if faute:
            parent = acc.parent
            fautes.append("%s: %s %r in %s %r (actions %s): %s" % (
                ou, acc.getRoleName(), acc.name, parent.getRoleName() if parent else "nothing",
                parent.name if parent else "", commandes, faute))
    if vus == 0:
        fautes.append("%s: no control found" % ou)
    print("%s: %d controls named" % (ou, vus), flush=True)


def trouve(racine, nom, role=None):
    """The first showing object under racine of that name (a string, or a
    compiled pattern searched in it) and role."""
    for acc in parcours(racine):
        if role is not None and acc.getRole() != role:
            continue
        n = acc.name or ""
        if (nom.search(n) if hasattr(nom, "search") else n == nom):
            return acc
    return None


def fenetre(app, titre):
    for acc in enfants(app):
        if montre(acc) and titre.search(acc.name or ""):
            return acc
    return None


def application(pid):
    bureau = pyatspi.Registry.getDesktop(0)
    for app in enfants(bureau):
        try:
            if app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


class Galvora:
    def __init__(self, programme, simulateurs, travail, avec_v6):
        os.makedirs(travail, exist_ok=True)
        maison = os.path.join(travail, "maison")
        shutil.rmtree(maison, ignore_errors=True)
        execution = os.path.join(maison, "run")
        os.makedirs(execution, mode=0o700)
        # The simulated V6 beside the SP5: the program starts on the unit
        # choice dialog, then the toolbar holds the unit buttons.
        if avec_v6:
            centrales = os.path.join(maison, ".local", "share", "Galvora", "centrales")
            os.makedirs(centrales)
            os.symlink(os.path.join(os.path.abspath(simulateurs), "FTD2XX-V6.DLL"),
                       os.path.join(centrales, "FTD2XX-V6.DLL"))
        env = {k: os.environ[k] for k in ("PATH", "DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS")
               if k in os.environ}
        env.update({"HOME": maison, "XDG_RUNTIME_DIR": execution, "QT_QPA_PLATFORM": "xcb",
                    "LANG": "C.UTF-8", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.journal = open(os.path.join(travail, "galvora.log"), "w")
        self.processus = subprocess.Popen([programme], env=env, stdout=self.journal, stderr=subprocess.STDOUT)
        self.app = attend(lambda: self.vivant() or application(self.processus.pid),
                          "the program on the accessibility bus")
        # Read every state afresh: the checks are about the program's
        # present state, not what an event last said.
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def vivant(self):
        if self.processus.poll() is not None:
            raise Echec("the program ended (code %d)" % self.processus.returncode)

    def fenetre(self, titre, quoi):
        self.vivant()
        try:
            return attend(lambda: fenetre(self.app, titre), quoi)
        except Echec as e:
            montrees = ["%s %r" % (acc.getRoleName(), acc.name) for acc in enfants(self.app) if montre(acc)]
            raise Echec("%s; the windows shown: %s" % (e, ", ".join(montrees)))

    def arrete(self):
        if self.processus.poll() is None:
            self.processus.send_signal(signal.SIGTERM)
            try:
                self.processus.wait(15)
            except subprocess.TimeoutExpired:
                self.processus.kill()
                self.processus.wait()
        self.journal.close()


def controle(racine, nom, role=None):
    return attend(lambda: trouve(racine, nom, role), "%r in %r" % (getattr(nom, "pattern", nom), racine.name))


def disparu(racine, nom, quoi):
    attend(lambda: trouve(racine, nom) is None, quoi)


# ---- The checks ---------------------------------------------------------------

def choix_de_la_centrale(g, fautes):
    """The unit choice: names, then the SP5 chosen by its button's toggle,
    which enables OK as a click does."""
    choix = g.fenetre(TITRE_CHOIX, "the unit choice dialog")
    verifie_noms(choix, "unit choice", fautes)
    ok = controle(choix, "OK", pyatspi.ROLE_PUSH_BUTTON)
    sp5 = controle(choix, "SIMULATION SP5")
    agit(sp5, "Toggle")
    attend(lambda: etat(ok, pyatspi.STATE_ENABLED), "OK enabled once SIMULATION SP5 is toggled")
    agit(ok, "Press")


def fenetre_principale(g):
    principale = g.fenetre(TITRE_FENETRE, "the main window")
    # The title window fades out over it at start.
    attend(lambda: fenetre(g.app, TITRE_TITRE) is None, "the title window to fade out")
    return principale


def bascule(acc):
    """A checkable control's accessible action, which is Toggle for Qt."""
    agit(acc, "Toggle")


def mode_permanent(g, f):
    """Toggling "Mode permanent" turns the trigger group into the permanent
    mode's synchronisation, and back."""
    boite = controle(f, "Mode permanent", pyatspi.ROLE_CHECK_BOX)
    bascule(boite)
    controle(f, "Synchronisation")
    controle(f, "aucune", pyatspi.ROLE_COMBO_BOX)
    attend(lambda: etat(boite, pyatspi.STATE_CHECKED), "Mode permanent checked")
    bascule(boite)
    controle(f, "Déclenchement")
    controle(f, "manuel", pyatspi.ROLE_COMBO_BOX)


def acquisition(g, f):
    """A run started from its button; it has ended when the save command is
    enabled."""
    agit(controle(f, "Démarrer l'acquisition", pyatspi.ROLE_PUSH_BUTTON), "Press")
    enregistrer = controle(f, re.compile(r"^Enregistrer les mesures dans un"))
    attend(lambda: etat(enregistrer, pyatspi.STATE_ENABLED), "the end of the run (save enabled)")


BOUTON_TABLEAU = re.compile(r"^(Afficher|Masquer) le tableau de mesures$")


def tableau(g, f):
    """The table button's toggle shows the table, every one of its 1 001 rows
    readable, and a second toggle hides it."""
    bouton = controle(f, BOUTON_TABLEAU)
    bascule(bouton)
    table = controle(f, "Tableau de mesures", pyatspi.ROLE_TABLE)
    t = table.queryTable()
    attend(lambda: t.nRows == 1001, "1 001 rows in the table (it has %d)" % t.nRows)
    for ligne in (0, 500, 1000):
        cellule = t.getAccessibleAt(ligne, 1)
        if cellule is None or not (cellule.name or "").strip():
            raise Echec("row %d of the table cannot be read" % ligne)
    print("table: %d rows, %d columns; last row %s" % (
        t.nRows, t.nColumns, [t.getAccessibleAt(1000, c).name for c in range(t.nColumns)]), flush=True)
    # The headings are words; a series' heading says how to delete it (its
    # delete mark is a picture).
    for colonne in range(t.nColumns):
        entete = t.getColumnHeader(colonne)
        faute = nom_fautif(entete.name or "") if entete is not None else "no heading"
        print("heading %d: %r, %r" % (colonne, entete.name, entete.description), flush=True)
        if faute:
            raise Echec("heading of column %d: %s" % (colonne, faute))
        if colonne >= 2 and "Suppr" not in (entete.description or ""):
            raise Echec("the heading of series column %d does not say how to delete it" % colonne)
    bascule(bouton)
    attend(lambda: trouve(f, "Tableau de mesures", pyatspi.ROLE_TABLE) is None, "the table hidden again")


def mesures(g, f, fautes):
    """The measurement button's toggle opens the panel; its "Fermer" closes it
    and lets the button up."""
    bouton = controle(f, "Ouvrir la boite de dialogue de mesures sur le graphique")
    bascule(bouton)
    fermer = controle(f, "Fermer le panneau de mesures", pyatspi.ROLE_PUSH_BUTTON)
    attend(lambda: etat(bouton, pyatspi.STATE_CHECKED), "the measurement button down")
    verifie_noms(f, "main window with the measurement panel", fautes)
    agit(fermer, "Press")
    disparu(f, "Fermer le panneau de mesures", "the measurement panel closed")
    attend(lambda: not etat(bouton, pyatspi.STATE_CHECKED), "the measurement button up")


def texte(acc):
    """What a control shows as text: its own text, else its first child's
    that has one (an editable list's text box)."""
    try:
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        pass
    for enfant in enfants(acc):
        contenu = texte(enfant)
        if contenu:
            return contenu
    return ""


def nombre(cellule):
    """The number of a value text such as "3.54 V" or "-12.5 mV", in the
    unit without prefix."""
    m = re.match(r"^\s*(-?[0-9]+(?:[.,][0-9]+)?)\s*([munµkM]?)", cellule)
    if not m:
        raise Echec("%r is not a value" % cellule)
    prefixes = {"": 1, "m": 1e-3, "µ": 1e-6, "u": 1e-6, "n": 1e-9, "k": 1e3, "M": 1e6}
    return float(m.group(1).replace(",", ".")) * prefixes[m.group(2)]


DUREE = re.compile(r"^[0-9]+(?:[.,][0-9]+)? [mµ]?s$")


def regle_duree(f, cible, bouton):
    """Presses the duration's step button until the duration reads cible.
    The editable list is read by its text (Qt names an editable list after
    it): the first list showing a duration."""
    duree = attend(lambda: next((acc for acc in parcours(f) if acc.getRole() == pyatspi.ROLE_COMBO_BOX
                                 and DUREE.match(texte(acc).strip())), None), "the duration list")
    pas = controle(f, bouton, pyatspi.ROLE_PUSH_BUTTON)
    for _ in range(12):
        if texte(duree).strip() == cible:
            return
        agit(pas, "Press")
        time.sleep(0.3)
    raise Echec("the duration never read %r (it reads %r)" % (cible, texte(duree)))


def bouton_nomme(f, nom):
    """The button of that name (a table may bear the same)."""
    boutons = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX)
    return attend(lambda: next((acc for acc in parcours(f) if acc.name == nom and acc.getRole() in boutons), None),
                  "the button %r" % nom)


def ecart_ea0(cellules):
    """What differs from EA0's values (50 Hz, ±5 V) in a row of the automatic
    measurements, or None."""
    if len(cellules) != len(COLONNES_MESURES):
        return "not a whole row"
    attendu = {1: (0.020, 0.002, "ms"), 2: (50.0, 0.002, "Hz"), 3: (10.0, 0.005, " V"),
               7: (5 / 2 ** 0.5, 0.005, " V")}
    try:
        for colonne, (valeur, tolerance, unite) in attendu.items():
            if abs(nombre(cellules[colonne]) - valeur) > tolerance * valeur or not cellules[colonne].endswith(unite):
                return "%s reads %r, not %g%s" % (COLONNES_MESURES[colonne], cellules[colonne], valeur, unite)
        if abs(nombre(cellules[6])) > 0.05:
            return "the mean reads %r" % cellules[6]
    except Echec as e:
        return str(e)
    return None


COLONNES_MESURES = ["Courbe", "Période", "Fréquence", "Crête à crête", "Maximum", "Minimum", "Moyenne",
                    "Valeur efficace"]


def mesures_automatiques(g, f, fautes):
    """EA0 of the simulated SP5 (50 Hz, ±5 V) over 100 ms: the automatic
    measurements give its period, frequency, peak-to-peak, mean and RMS
    values without a cursor moved; the XY view then shows with its abscissa
    list. The duration goes back to what it was."""
    regle_duree(f, "100 ms", "Durée totale : valeur suivante")
    bouton = bouton_nomme(f, "Mesures automatiques")
    bascule(bouton)
    table = controle(f, "Mesures automatiques", pyatspi.ROLE_TABLE)
    t = table.queryTable()
    entetes = [t.getColumnHeader(c).name for c in range(t.nColumns)]
    if entetes != COLONNES_MESURES:
        raise Echec("the automatic measurements' columns are %s" % entetes)
    # The table shows the 20 ms run before; it follows the new run by itself.
    agit(controle(f, "Démarrer l'acquisition", pyatspi.ROLE_PUSH_BUTTON), "Press")
    lu = {}

    def valeurs_de_ea0():
        if t.nRows < 1:
            return False
        lu["cellules"] = [t.getAccessibleAt(0, c).name for c in range(t.nColumns)]
        return ecart_ea0(lu["cellules"]) is None

    try:
        attend(valeurs_de_ea0, "EA0's measurements over 100 ms")
    except Echec:
        raise Echec("EA0's measurements read %s: %s" % (lu.get("cellules"), ecart_ea0(lu.get("cellules", []))))
    print("automatic measurements of EA0: %s" % lu["cellules"], flush=True)
    verifie_noms(f, "main window with the automatic measurements", fautes)
    xy = bouton_nomme(f, "Mode XY")
    bascule(xy)
    # The abscissa list, labelled "Abscisse" (Qt names a list after the item
    # it shows): EA0's series by default.
    controle(f, "Abscisse", pyatspi.ROLE_LABEL)
    controle(f, lu["cellules"][0], pyatspi.ROLE_COMBO_BOX)
    controle(f, "Graphique XY")
    verifie_noms(f, "main window in the XY mode", fautes)
    bascule(xy)
    disparu(f, "Graphique XY", "the XY view gone")
    controle(f, "Graphique des mesures")
    bascule(bouton)
    attend(lambda: trouve(f, "Mesures automatiques", pyatspi.ROLE_TABLE) is None,
           "the automatic measurements hidden again")
    regle_duree(f, "20.0 ms", "Durée totale : valeur précédente")


def fenetre_titre(g, f, fautes):
    agit(controle(f, "Informations générales"), "Press")
    titre = g.fenetre(TITRE_TITRE, "the title window")
    verifie_noms(titre, "title window", fautes)
    fermer = [acc for acc in parcours(titre) if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    if not fermer:
        raise Echec("the title window has no button to close it")
    agit(fermer[0], "Press")
    attend(lambda: fenetre(g.app, TITRE_TITRE) is None, "the title window closed")


PAGES = ["Paramètres temporels par défaut et autres", "Transfert vers REGRESSI", "Transfert vers EXCEL",
         "Transfert vers Open/LibreOffice Calc", "Couleurs des courbes"]


def options(g, f, fautes):
    """The options' pages are a tab list of five tabs; pressing a tab shows
    its page (the colour page shows its colour panels)."""
    agit(controle(f, "Choisir les paramètres de configuration"), "Press")
    dialogue = g.fenetre(TITRE_OPTIONS, "the options dialog")
    liste = controle(dialogue, re.compile(""), pyatspi.ROLE_PAGE_TAB_LIST)
    onglets = [acc for acc in enfants(liste) if acc.getRole() == pyatspi.ROLE_PAGE_TAB]
    noms = [acc.name for acc in onglets]
    if noms != PAGES:
        raise Echec("the options' tab list holds %s, not the five pages" % noms)
    for index, onglet in enumerate(onglets):
        agit(onglet, "Press")
        attend(lambda: etat(onglet, pyatspi.STATE_SELECTED), "tab %d of 5 selected" % (index + 1))
        if index > 0 and etat(onglets[0], pyatspi.STATE_SELECTED):
            raise Echec("two tabs selected at once")
        verifie_noms(dialogue, "options, page %r" % PAGES[index], fautes)
    couleur = controle(dialogue, "Couleur des courbes de la voie EA0")
    controle(dialogue, "Couleur des courbes de la voie EA3")
    choisit_couleur(g, couleur, fautes)
    agit(controle(dialogue, "Annuler", pyatspi.ROLE_PUSH_BUTTON), "Press")
    attend(lambda: fenetre(g.app, TITRE_OPTIONS) is None, "the options dialog closed")


def choisit_couleur(g, panneau, fautes):
    """A colour panel's action opens the colour chooser."""
    agit(panneau, "Press")
    dialogue = g.fenetre(TITRE_COULEUR, "the colour chooser")
    verifie_noms(dialogue, "colour chooser", fautes)
    agit(controle(dialogue, "Annuler", pyatspi.ROLE_PUSH_BUTTON), "Press")
    attend(lambda: fenetre(g.app, TITRE_COULEUR) is None, "the colour chooser closed")


def texte(acc):
    """The text an object shows: its own, or that of its first child that
    has one (an editable list's entry)."""
    for objet in [acc] + enfants(acc):
        try:
            t = objet.queryText()
            return t.getText(0, t.characterCount)
        except Exception:
            pass
    return acc.name or ""


def spectre(programme, simulateurs, travail, fautes):
    """A user's spectrum of the square wave of input EA2 (10 Hz, 0 V / 5 V):
    one second acquired on EA2 alone, the "Spectre en fréquences" button
    toggled, the harmonics' table read: the fundamental at 10 Hz and about
    3.18 V, rank 3 at a third of it, rank 5 at a fifth, the even ranks at
    nearly nothing."""
    g = Galvora(programme, simulateurs, os.path.join(travail, "spectre"), avec_v6=False)
    try:
        f = fenetre_principale(g)
        # The duration's list, read by the value it shows ("20.0 ms").
        duree = controle(f, re.compile(r"^[0-9.,]+ [mµ]?s$"), pyatspi.ROLE_COMBO_BOX)
        plus = controle(f, "Durée totale : valeur suivante")
        for _ in range(30):
            if texte(duree).replace(",", ".").startswith("1.00 s"):
                break
            agit(plus, "Press")
            time.sleep(0.2)
        attend(lambda: texte(duree).replace(",", ".").startswith("1.00 s"), "a duration of 1 s (it shows %r)" % texte(duree))
        # The inputs' boxes, channel after channel: EA0, EA4, EA1, EA5, EA2 …
        cases = [acc for acc in parcours(f) if acc.getRole() == pyatspi.ROLE_CHECK_BOX and acc.name == "Activée"]
        if len(cases) != 8:
            raise Echec("%d input boxes instead of 8" % len(cases))
        ea2 = cases[4]
        if not etat(ea2, pyatspi.STATE_CHECKED):
            bascule(ea2)
            attend(lambda: etat(ea2, pyatspi.STATE_CHECKED), "EA2 active")
        for case in cases:
            if case is not ea2 and etat(case, pyatspi.STATE_CHECKED):
                bascule(case)
                attend(lambda: not etat(case, pyatspi.STATE_CHECKED), "the other inputs off")
        acquisition(g, f)
        bouton = controle(f, "Spectre en fréquences")
        attend(lambda: etat(bouton, pyatspi.STATE_ENABLED), "the spectrum button enabled after the run")
        bascule(bouton)
        table = controle(f, "Harmoniques", pyatspi.ROLE_TABLE)
        t = table.queryTable()
        attend(lambda: t.nRows == 10, "10 ranks in the harmonics' table (it has %d)" % t.nRows)
        lignes = [[t.getAccessibleAt(r, c).name for c in range(t.nColumns)] for r in range(t.nRows)]
        for ligne in lignes:
            print("harmonics: %s" % " | ".join(ligne), flush=True)
        entetes = [t.getColumnHeader(c).name for c in range(t.nColumns)]
        if entetes != ["Rang", "Fréquence", "Amplitude", "Relatif"]:
            raise Echec("the table's headings: %s" % entetes)

        def pourcent(texte_cellule):
            if texte_cellule.startswith("<"):
                return 0.0
            return float(texte_cellule.replace(",", ".").split()[0])

        if lignes[0][1] != "10.0 Hz":
            raise Echec("fundamental at %r, not 10.0 Hz" % lignes[0][1])
        volts = float(lignes[0][2].replace(",", ".").split()[0])
        if abs(volts - 3.18) > 0.05 or not lignes[0][2].endswith(" V"):
            raise Echec("fundamental of %r, not about 3.18 V" % lignes[0][2])
        for rang, attendu in ((3, 100 / 3), (5, 20.0), (7, 100 / 7)):
            if abs(pourcent(lignes[rang - 1][3]) - attendu) > 1:
                raise Echec("rank %d at %r, not about %.1f %%" % (rang, lignes[rang - 1][3], attendu))
        for rang in (2, 4, 6):
            if pourcent(lignes[rang - 1][3]) >= 1:
                raise Echec("even rank %d at %r" % (rang, lignes[rang - 1][3]))
        distorsion = controle(f, re.compile(r"^Distorsion harmonique : "))
        print("spectrum: %s" % distorsion.name, flush=True)
        verifie_noms(f, "main window with the spectrum", fautes)
        bascule(bouton)
        attend(lambda: trouve(f, "Harmoniques", pyatspi.ROLE_TABLE) is None, "the time view back")
    finally:
        g.arrete()


def main():
    programme, simulateurs, travail = sys.argv[1:4]
    # A busy program answers late: calls wait up to 30 s for their answer
    # (the library's default, under a second, fails on a loaded machine).
    Atspi.set_timeout(30000, 60000)
    fautes = []
    g = Galvora(programme, simulateurs, os.path.join(travail, "avec-V6"), avec_v6=True)
    try:
        try:
            choix_de_la_centrale(g, fautes)
            f = fenetre_principale(g)
        except (Echec, GLib.Error) as e:
            # The rest is checked all the same, on the SP5 alone (no choice).
            fautes.append("unit choice: " + str(e))
            g.arrete()
            g = Galvora(programme, simulateurs, os.path.join(travail, "SP5"), avec_v6=False)
            f = fenetre_principale(g)
        verifie_noms(f, "main window", fautes)
        # Each step leaves the program as it found it; a failed step is
        # reported and the next ones run all the same.
        etapes = [
            ("permanent mode", lambda: mode_permanent(g, f)),
            ("acquisition", lambda: acquisition(g, f)),
            ("table", lambda: tableau(g, f)),
            ("measurement panel", lambda: mesures(g, f, fautes)),
            ("automatic measurements", lambda: mesures_automatiques(g, f, fautes)),
            ("title window", lambda: fenetre_titre(g, f, fautes)),
            ("options", lambda: options(g, f, fautes)),
        ]
        for nom, etape in etapes:
            debut = time.monotonic()
            try:
                etape()
                print("%s: passed (%.1f s)" % (nom, time.monotonic() - debut), flush=True)
            except (Echec, GLib.Error) as e:
                fautes.append("%s: %s" % (nom, e))
            g.vivant()
    except (Echec, GLib.Error) as e:
        fautes.append(str(e))
    finally:
        g.arrete()
    debut = time.monotonic()
    try:
        spectre(programme, simulateurs, travail, fautes)
        print("spectrum: passed (%.1f s)" % (time.monotonic() - debut), flush=True)
    except (Echec, GLib.Error) as e:
        fautes.append("spectrum: %s" % e)
    for faute in fautes:
        print("ÉCHEC: " + faute, flush=True)
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
