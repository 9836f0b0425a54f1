#!/usr/bin/env python3
"""The start command installs only what building and running Galvora need
(scripts/installer-dependances.sh without --tests): that list must be enough.

Every file the program's own build read from the system (the headers its
objects and the simulators' included, from the build's dependency log) and
every library the built program and its simulators load must belong to a
package that the list installs, itself or through its dependencies. A
package only the test command installs would be missing on a machine set up
by the start command alone.

    test_dependances_execution.py <source folder> <build folder> <executable> <simulators folder>
"""
import glob
import os
import re
import subprocess
import sys

source, build, executable, simulateurs = sys.argv[1:5]


def sortie(*commande, **options):
    return subprocess.run(commande, check=True, capture_output=True, text=True, **options).stdout


execution = sortie(os.path.join(source, "scripts/installer-dependances.sh"), "--liste").split()
tests = sortie(os.path.join(source, "scripts/installer-dependances.sh"), "--tests", "--liste").split()
problemes = []
if not execution:
    problemes.append("the start command's list is empty")

# What installing the list brings, through the dependencies of each package
# (every alternative counted).
apportes = set(execution)
arbre = subprocess.run(["apt-cache", "depends", "--recurse", "--installed", "--no-recommends", "--no-suggests",
                        "--no-conflicts", "--no-breaks", "--no-replaces", "--no-enhances", *execution],
                       capture_output=True, text=True).stdout
for ligne in arbre.splitlines():
    nom = re.sub(r"^[ |]*(Pre)?Depends: ", "", ligne).strip().strip("<>")
    apportes.add(nom.split(":")[0])

# The files the build read from the system, for the program and simulators'
# objects (the tests' own objects left out, and the V6's umockdev test bed,
# built only where the test command installed umockdev).
fichiers = set()
garde = False
outils_de_test = ("tests/", "simulators/v6/CMakeFiles/banc_umockdev_v6.dir/", "simulators/v6/CMakeFiles/banc-v6-pty.dir/")
for ligne in sortie("ninja", "-t", "deps", cwd=build).splitlines():
    if ligne and not ligne.startswith(" "):
        garde = not ligne.startswith(outils_de_test) and ": #deps" in ligne
    elif garde and ligne.strip().startswith("/usr/"):
        fichiers.add(ligne.strip())
if not fichiers:
    problemes.append("no system header in the dependency log of " + build)
# The libraries the program and its simulators load.
for binaire in [executable, *glob.glob(os.path.join(simulateurs, "*.DLL"))]:
    for ligne in sortie("ldd", binaire).splitlines():
        morceaux = ligne.split()
        if len(morceaux) >= 3 and morceaux[1] == "=>" and morceaux[2].startswith("/"):
            fichiers.add(morceaux[2])


def chemins_possibles(fichier):
    """The file under the names a package may list it by: as used, resolved,
    and on each side of the merged /usr."""
    noms = {fichier, os.path.normpath(fichier), os.path.realpath(fichier)}
    for nom in list(noms):
        if nom.startswith("/usr/lib/"):
            noms.add(nom[len("/usr"):])
        elif nom.startswith("/lib/"):
            noms.add("/usr" + nom)
    return noms


# Who installed each file, from dpkg's lists of files.
proprietaires = {}
for liste in glob.glob("/var/lib/dpkg/info/*.list"):
    paquet = os.path.basename(liste)[:-len(".list")].split(":")[0]
    with open(liste, encoding="utf-8", errors="replace") as f:
        for chemin in f:
            proprietaires.setdefault(chemin.rstrip("\n"), set()).add(paquet)

for fichier in sorted(fichiers):
    paquets = set()
    for nom in chemins_possibles(fichier):
        paquets |= proprietaires.get(nom, set())
    if not paquets:
        problemes.append("no package owns " + fichier)
    elif not paquets & apportes:
        problemes.append(f"{' or '.join(sorted(paquets))} (for {fichier}) is not brought by the start command's packages")

# The test tools themselves are left to the test command, which installs both lists.
for outil in ("libgtest-dev", "libbenchmark-dev", "lintian", "debhelper", "xvfb", "clang", "python3-pyatspi"):
    if outil in execution:
        problemes.append("the start command installs the test tool " + outil)
    if outil not in tests:
        problemes.append("the test command does not install " + outil)
if not set(execution) <= set(tests):
    problemes.append("the test command misses packages of the start command")

for probleme in problemes:
    print(probleme, file=sys.stderr)
print(f"{len(fichiers)} files checked, {len(apportes)} packages brought by {len(execution)}")
sys.exit(1 if problemes else 0)
