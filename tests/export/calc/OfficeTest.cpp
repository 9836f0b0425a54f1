/*
 * Keeps one test office per process, along with the helpers that read back what a transfer left in
 * it. TOffice is built on first use and fixes a temporary profile, a pipe name and the start
 * options. Tests pass parametres() to each TTransfertCalc, record the office it started with
 * retiensOffice, and call termine() once at the end, while tueOffice kills those processes in the
 * middle of a test. bureau() opens a second UNO bridge on the same pipe, and every read helper
 * goes through it, addressing cells by their A1 names. mesures builds acquisitions whose samples
 * echantillon can recompute, so checks need no stored copy.
 */
#include "OfficeTest.h"

#include "platform/Processus.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/datatransfer/XTransferable.hpp>
#include <com/sun/star/datatransfer/clipboard/XClipboard.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>

#include "model/UniteBaseChaines.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>
#include <unistd.h>

using namespace css;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace officetest {

namespace {

struct TOffice {
    // Temporary directory made by mkdtemp, given to the office as its user installation and
    // deleted by termine.
    std::string profil;
    TParametresConnexionCalc parametres;
    // Process ids recorded by retiensOffice; the set keeps a single entry when several transfers
    // report the same office.
    std::set<int64_t> processus;
    // The tests' own bridge, apart from the one each transfer opens; ferme and ouvre close and
    // reopen it.
    TPontUno lecture;
    bool visible = false;

    TOffice()
    {
        // mkdtemp rewrites the trailing X's in place, so the template must be a writable array
        // rather than a literal.
        char modele[] = "/tmp/galvora-calc-XXXXXX";
        profil = mkdtemp(modele);
        // The process id in the pipe name keeps two test programs running at once on different
        // offices.
        parametres.nomTube = "galvora-test-" + std::to_string(getpid());
        // GALVORA_OFFICE_VISIBLE=1 (under a display) shows the office, left open
        // 15 s after the tests to be looked at.
        visible = std::getenv("GALVORA_OFFICE_VISIBLE") != nullptr;
        // A fresh profile for each run keeps the user's own office settings and lock out of the
        // tests.
        parametres.optionsSupplementaires = {"-env:UserInstallation=file://" + profil};
        if (!visible)
            parametres.optionsSupplementaires.push_back("--headless");
        // Two minutes, which leaves room for a first start that has to build the new profile.
        parametres.delaiDemarrageMs = 120000;
    }
};

TOffice& office()
{
    // A function-local static, built once on the first call and shared by every test in the
    // program.
    static TOffice o;
    return o;
}

void attendsFin(int64_t pid, int delaiMs)
{
    // Polls every 100 ms until the process is gone or delaiMs has passed, so 10000 gives at most
    // 100 sleeps; the caller checks afterwards whether the process is still there.
    for (int t = 0; t < delaiMs && plateforme::processusExiste(pid); t += 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

} // namespace

TParametresConnexionCalc parametres()
{
    return office().parametres;
}

void retiensOffice(const TTransfertCalc& transfert)
{
    // A pid of 0 or less means the transfer reported no process, and nothing is kept.
    if (transfert.processusOffice() > 0)
        office().processus.insert(transfert.processusOffice());
}

void tueOffice()
{
    TOffice& o = office();
    // The bridge is closed first, so the next bureau() opens a new bridge instead of using the
    // dead one.
    o.lecture.ferme();
    // The office leads a session and a process group of its own.
    for (int64_t pid : o.processus) {
        // A negative pid sends the signal to the whole process group, so the office's children die
        // with it.
        kill(-pid_t(pid), SIGKILL);
        attendsFin(pid, 10000);
    }
    o.processus.clear();
    // A killed office leaves its lock file in the profile; removing it lets the next office start
    // on the same profile.
    std::filesystem::remove(o.profil + "/.lock");
}

void termine()
{
    TOffice& o = office();
    if (o.visible)
        std::this_thread::sleep_for(std::chrono::seconds(15)); // time to look at it
    // The bridge is opened if needed only to ask the office to quit. Any UNO error, such as one
    // from an office already gone, is ignored so the cleanup below still runs.
    try {
        if (o.lecture.ouvert() || o.lecture.ouvre(o.parametres))
            bureau()->terminate();
    } catch (const uno::Exception&) {
    }
    o.lecture.ferme();
    // The office gets up to 20 s to quit by itself; then its group is killed and given 5 s more.
    for (int64_t pid : o.processus) {
        attendsFin(pid, 20000);
        if (plateforme::processusExiste(pid))
            kill(-pid_t(pid), SIGKILL);
        attendsFin(pid, 5000);
    }
    o.processus.clear();
    std::error_code ignore;
    // The error_code overload keeps a failed removal from throwing at the end of the run.
    std::filesystem::remove_all(o.profil, ignore);
}

Reference<frame::XDesktop2> bureau()
{
    TOffice& o = office();
    // An office started for the first time on a machine may refuse a second
    // connection for a moment while it finishes setting up its profile: the
    // test's own look at the documents waits for it a little.
    for (int essai = 0; !o.lecture.ouvert() && !o.lecture.ouvre(o.parametres); ++essai) {
        if (essai == 100)
            throw std::runtime_error("the test office does not answer on its pipe");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // The desktop is created from the bridge's context on every call, so a caller may call
    // bureau() just to open the bridge.
    return frame::Desktop::create(o.lecture.contexte());
}

// Walks the desktop's frames in index order and keeps each one whose controller's model is a
// spreadsheet. Frames without a controller, or holding another kind of document, are skipped, so
// back() is the spreadsheet of the last such frame.
std::vector<Reference<sheet::XSpreadsheetDocument>> documents()
{
    std::vector<Reference<sheet::XSpreadsheetDocument>> resultat;
    Reference<container::XIndexAccess> cadres(Reference<frame::XFramesSupplier>(bureau(), UNO_QUERY_THROW)->getFrames(),
                                              UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < cadres->getCount(); ++i) {
        Reference<frame::XFrame> cadre(cadres->getByIndex(i), UNO_QUERY);
        Reference<frame::XController> controleur = cadre.is() ? cadre->getController() : nullptr;
        Reference<sheet::XSpreadsheetDocument> document(controleur.is() ? controleur->getModel() : nullptr, UNO_QUERY);
        if (document.is())
            resultat.push_back(document);
    }
    return resultat;
}

std::vector<std::string> typesPressePapiers()
{
    // Called only to open the bridge; its result is not needed.
    bureau();
    const TPontUno& pont = office().lecture;
    Reference<datatransfer::clipboard::XClipboard> pressePapiers(
        pont.gestionnaireServices()->createInstanceWithContext(
            ouUtf8("com.sun.star.datatransfer.clipboard.SystemClipboard"), pont.contexte()),
        UNO_QUERY_THROW);
    std::vector<std::string> types;
    // An empty clipboard gives no contents, and so an empty list.
    const Reference<datatransfer::XTransferable> contenu = pressePapiers->getContents();
    if (contenu.is())
        for (const datatransfer::DataFlavor& type : contenu->getTransferDataFlavors())
            types.push_back(texteUtf8(type.MimeType));
    return types;
}

std::vector<std::string> nomsFeuilles(const Reference<sheet::XSpreadsheetDocument>& document)
{
    // Sheets are listed in their order in the document.
    Reference<container::XIndexAccess> feuilles(document->getSheets(), UNO_QUERY_THROW);
    std::vector<std::string> noms;
    for (sal_Int32 i = 0; i < feuilles->getCount(); ++i)
        noms.push_back(texteUtf8(Reference<container::XNamed>(feuilles->getByIndex(i), UNO_QUERY_THROW)->getName()));
    return noms;
}

Reference<sheet::XSpreadsheet> feuille(const Reference<sheet::XSpreadsheetDocument>& document, const std::string& nom)
{
    // getByName throws for a name the document does not have.
    return Reference<sheet::XSpreadsheet>(document->getSheets()->getByName(ouUtf8(nom)), UNO_QUERY_THROW);
}

namespace {

Reference<table::XCellRange> plage(const Reference<sheet::XSpreadsheet>& f, const std::string& adresse)
{
    // adresse is an A1-style name: a single cell such as "A1" or a range such as "A5:C12".
    return Reference<table::XCellRange>(f, UNO_QUERY_THROW)->getCellRangeByName(ouUtf8(adresse));
}

} // namespace

std::vector<std::vector<TCellule>> contenu(const Reference<sheet::XSpreadsheet>& f, const std::string& adresse)
{
    Reference<sheet::XCellRangeData> donnees(plage(f, adresse), UNO_QUERY_THROW);
    std::vector<std::vector<TCellule>> lignes;
    // Each row of the data array holds one Any per cell. A value that reads as a double makes a
    // number, otherwise a string fills texte, and anything else leaves the cell as default-built.
    for (const auto& ligne : donnees->getDataArray()) {
        std::vector<TCellule> cellules;
        for (const uno::Any& valeur : ligne) {
            TCellule c;
            rtl::OUString texte;
            if (valeur >>= c.valeur)
                c.nombre = true;
            else if (valeur >>= texte)
                c.texte = texteUtf8(texte);
            cellules.push_back(c);
        }
        lignes.push_back(cellules);
    }
    return lignes;
}

std::string texteAffiche(const Reference<sheet::XSpreadsheet>& f, const std::string& cellule)
{
    // This is the top-left cell of the range. Its XText string is the text as shown with the
    // cell's number format, not the stored value.
    return texteUtf8(Reference<text::XText>(plage(f, cellule)->getCellByPosition(0, 0), UNO_QUERY_THROW)->getString());
}

bool fusionnee(const Reference<sheet::XSpreadsheet>& f, const std::string& adresse)
{
    return Reference<util::XMergeable>(plage(f, adresse), UNO_QUERY_THROW)->getIsMerged();
}

uno::Any propriete(const Reference<sheet::XSpreadsheet>& f, const std::string& adresse, const char* nom)
{
    // nom must be plain ASCII for createFromAscii.
    return Reference<beans::XPropertySet>(plage(f, adresse), UNO_QUERY_THROW)->getPropertyValue(rtl::OUString::createFromAscii(nom));
}

std::string selection(const Reference<sheet::XSpreadsheetDocument>& document)
{
    Reference<frame::XModel> modele(document, UNO_QUERY_THROW);
    // UNO_QUERY rather than UNO_QUERY_THROW, so a selection that is not a cell range gives "?"
    // instead of an exception.
    Reference<sheet::XCellRangeAddressable> choisi(modele->getCurrentSelection(), UNO_QUERY);
    if (!choisi.is())
        return "?";
    const table::CellRangeAddress a = choisi->getRangeAddress();
    // Rows and columns are counted from 0, so start column 3, row 4 gives "D5".
    std::string texte = lettresColonne(a.StartColumn) + std::to_string(a.StartRow + 1);
    // A single cell stays "D5"; a range adds its end, as in "A1:C4".
    if (a.EndColumn != a.StartColumn || a.EndRow != a.StartRow)
        texte += ":" + lettresColonne(a.EndColumn) + std::to_string(a.EndRow + 1);
    return texte;
}

void ferme(const Reference<sheet::XSpreadsheetDocument>& document)
{
    // Passing true hands the duty of closing to any listener that vetoes the close.
    Reference<util::XCloseable>(document, UNO_QUERY_THROW)->close(true);
}

float echantillon(int courbe, int64_t k)
{
    // A ramp of slope (courbe + 1) × 0.001 over k modulo 977, shifted down by 0.5 per curve, plus
    // 1.25e-5 on every third point. For curve 1, point 3: 0.006 − 0.5 + 1.25e-5 = −0.4939875.
    return float((courbe + 1) * 0.001 * double(k % 977) - 0.5 * courbe + (k % 3 == 0 ? 1.25e-5 : 0));
}

TMesures mesures(int nbCourbes, int64_t nbPoints, double dt)
{
    TMesures m;
    m.dtAX = dt;
    m.nbPtsAX = nbPoints;
    m.nbPtsAffAX = nbPoints;
    // dureeTotaleAX counts nbPoints steps, while tFin, the last point's time, counts nbPoints − 1:
    // 7 points 2.5 ms apart give 17.5 ms and 15 ms.
    m.dureeTotaleAX = double(nbPoints) * dt;
    m.t0 = 0;
    m.tFin = double(nbPoints - 1) * dt;
    for (int c = 0; c < nbCourbes; ++c) {
        TVoieMesuree vm;
        // Names are in brackets, like "u[EA0]"; the header rows show them without brackets.
        vm.sEnteteVM = "u[EA" + std::to_string(c) + "]";
        TEcritureMesures(m).voies().push_back(vm);
        std::vector<float> valeurs(static_cast<std::size_t>(nbPoints));
        for (int64_t k = 0; k < nbPoints; ++k)
            valeurs[std::size_t(k)] = echantillon(c, k);
        TEcritureMesures(m).courbes().push_back(std::move(valeurs));
    }
    m.gardeCourbes(nbCourbes);
    return m;
}

bool TVueEnregistree::contient(const std::string& ligne) const
{
    // Matches whole lines only; a line that merely contains ligne does not count.
    return std::find(journal.begin(), journal.end(), ligne) != journal.end();
}

} // namespace officetest
