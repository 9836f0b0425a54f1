/*
 * Puts the measurements into a Calc sheet by driving an OpenOffice/LibreOffice office through UNO.
 * TransfertOOCalcPP checks the range and marks the window busy, with a TFinTransfert guard that
 * undoes this on every exit. It then connects or reuses the connection and picks a new workbook or
 * a new sheet, asking the user when cibleTransfertCalc says so. Finally it hides the suite's
 * windows, fills the sheet and shows them again. TEtat outlives each transfer and keeps the
 * service manager, the desktop, the last new workbook and the one being written. Cell contents go
 * through setDataArray; formatting goes through .uno: commands dispatched to the frame being
 * written.
 */
#include "export/calc/TransfertCalc.h"

#include "export/calc/CibleCalc.h"
#include "export/calc/ConnexionUno.h"
#include "export/calc/BlocSYLK.h"
#include "model/UniteBaseChaines.h"
#include "model/UniteMath.h"
#include "platform/PompeMessages.h"

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XDispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>
#include <cppuhelper/exc_hlp.hxx>

#include <algorithm>

using namespace css;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

namespace {

// Texts for the window's boxes, with the "\n\r" and "\r\n" line breaks those boxes expect.
const char* const kPasDeValeurs = "Il n'y a pas de valeurs dans l'intervalle de temps retenu entre les deux curseurs "
                                  "verts ! \n\rLe transfert est donc inutile. ";
const char* const kConnexion = "Connexion à OpenOffice/LibreOffice...";
const char* const kConnexionImpossible = "Impossible de se connecter à OpenOffice/LibreOffice. Le logiciel n'est sans "
                                         "doute pas installé sur cet ordinateur ";
const char* const kReconnexionImpossible = "Impossible de se connecter à LibreOffice/OpenOffice. Le logiciel n'est sans "
                                           "doute pas installé sur cet ordinateur ";
const char* const kErreurCible = "Une erreur est survenue au cours du transfert des valeurs. \r\nImpossible de "
                                 "continuer, veuillez recommencer toute l'opération. ";
const char* const kEnCours = "Transfert vers OpenOffice.org Calc en cours...";
const char* const kIntrouvable = "L'application OpenOffice.org Calc n'a pas été trouvée.  \n\rImpossible de passer "
                                 "directement à OpenOffice.org Calc.";
const char* const kTermine = "Transfert vers OO/LO terminé. ";

// Colours are packed as red * 65536 + green * 256 + blue: 149 * 65536 + 201 * 256 + 255 = 9816575,
// and 255 * 65536 + 245 * 256 + 199 = 16774599.
constexpr sal_Int32 kBleuTitre = 9816575;    // red 149, green 201, blue 255
constexpr sal_Int32 kJauneEnTete = 16774599; // red 255, green 245, blue 199
// The data are numbers and must read as numbers. In LibreOffice's table of
// built-in formats key 61 is "HH:MM:SS" (in every locale), which shows a
// time of 0.0025 s as 00:00:00 and 1.25 V as 30:00:00: the columns get the
// suite's standard number format (key 0) instead.
constexpr sal_Int32 kFormatNombres = 0;

// The RuntimeException carries the name of what failed; createFromAscii needs ASCII text, which
// the service and step names given here are.
[[noreturn]] void echec(const char* quoi)
{
    throw uno::RuntimeException(OUString::createFromAscii(quoi));
}

// The closing steps: whatever way the transfer ends once begun, the window
// gets its controls and state back; a button disabled by a failure stays
// disabled after them.
class TFinTransfert {
public:
    // Built only after etatTransfert(true), so its destructor runs on every return and on every
    // exception that leaves TransfertOOCalcPP, whatever the outcome.
    explicit TFinTransfert(TVueTransfertCalc& vue) : vue_(vue) {}
    ~TFinTransfert()
    {
        vue_.etatTransfert(false);
        vue_.progression(0);
        vue_.presenceVisible(true);
        // The "finished" message is shown also after a cancel or a failure.
        vue_.afficheMessage(kTermine);
        vue_.sablier(false);
        // This comes after etatTransfert(false), which re-enables the controls, so it is not
        // undone.
        if (desactiverBouton_)
            vue_.desactiveBoutonCalc();
    }
    void desactiveBouton() { desactiverBouton_ = true; }

private:
    TVueTransfertCalc& vue_;
    bool desactiverBouton_ = false;
};

} // namespace

// State kept from one transfer to the next. OOoClTP and OOoFrClTP hold the workbook and frame of
// the last new-workbook transfer, where a new-sheet transfer writes. OOoClAction and OOoFrClAction
// hold those of the current transfer, which envoie dispatches to.
struct TTransfertCalc::TEtat {
    explicit TEtat(const TParametresConnexionCalc& p) : parametres(p) {}
    TEtat(const TEtat&) = delete;
    TEtat& operator=(const TEtat&) = delete;

    TParametresConnexionCalc parametres;
    TPontUno pont;
    Reference<lang::XMultiComponentFactory> OOoCalcServiceManager;
    Reference<frame::XDesktop2> OOoDesktop;
    Reference<lang::XComponent> OOoClTP;
    Reference<frame::XFrame> OOoFrClTP;
    Reference<lang::XComponent> OOoClAction;
    Reference<frame::XFrame> OOoFrClAction;
    Reference<frame::XDispatchHelper> dispatcher;
    Reference<sheet::XSpreadsheet> feuille; // the sheet being filled
    // Counts the transfers that got as far as creating their target; the new sheet's name is made
    // from it.
    int numTransfertOOO_CC = 0;
    // Stays -1 until a connection reports a started office process; after that it keeps the last
    // positive id.
    int64_t processusOffice = -1;
    // The suite's windows hidden during the filling, in the order hidden.
    std::vector<Reference<awt::XWindow2>> fenetresCachees;

    bool connecte();
    bool documentPrecedentOuvert();
    Reference<uno::XInterface> cree(const char* service);
    void nouveauClasseur();
    void nouvelleFeuille();
    void envoie(const char* commande, const char* nom = nullptr, const Any& valeur = Any());
    // Selects a cell or a range by its address, for the dispatched commands that follow.
    void vaA(const std::string& adresse) { envoie(".uno:GoToCell", "ToPoint", Any(ouUtf8(adresse))); }
    void ecrit(sal_Int32 ligne, const Sequence<Sequence<Any>>& cellules);
    void cacheFenetres();
    void montreFenetres();
    void remplit(const TSourceCalc& source, const TPlageExport& plage, TVueTransfertCalc& vue);
};

// The service manager and the desktop of the office, reached through the
// pipe (the office is started when nothing answers there).
bool TTransfertCalc::TEtat::connecte()
{
    // Nothing of the former connection is kept: its objects belong to a
    // document or an office that is gone.
    OOoCalcServiceManager.clear();
    OOoDesktop.clear();
    dispatcher.clear();
    feuille.clear();
    OOoClTP.clear();
    OOoFrClTP.clear();
    OOoClAction.clear();
    OOoFrClAction.clear();
    try {
        if (!pont.ouvreOuDemarre(parametres))
            return false;
        // Only a positive id replaces the one remembered, so connecting to an office that is
        // already running keeps the earlier id.
        if (pont.processusDemarre() > 0)
            processusOffice = pont.processusDemarre();
        OOoCalcServiceManager = pont.gestionnaireServices();
        if (!OOoCalcServiceManager.is())
            return false;
        // UNO_QUERY does not throw: a desktop without XDesktop2 gives false.
        OOoDesktop.set(cree("com.sun.star.frame.Desktop"), UNO_QUERY);
        return OOoDesktop.is();
    } catch (const uno::Exception&) {
        // With the service manager cleared, the next transfer takes the first-connection path
        // again.
        OOoCalcServiceManager.clear();
        OOoDesktop.clear();
        return false;
    }
}

// The document of the last new-document transfer is open when its sheets,
// their count and the last of them can all be had.
bool TTransfertCalc::TEtat::documentPrecedentOuvert()
{
    if (!OOoClTP.is())
        return false;
    try {
        Reference<sheet::XSpreadsheetDocument> document(OOoClTP, UNO_QUERY);
        if (!document.is())
            return false;
        Reference<container::XIndexAccess> feuilles(document->getSheets(), UNO_QUERY);
        if (!feuilles.is())
            return false;
        // With no sheet, getByIndex(-1) throws and the catch gives false; any exception from a
        // document that can no longer be reached also ends in false.
        return feuilles->getByIndex(feuilles->getCount() - 1).hasValue();
    } catch (const uno::Exception&) {
        return false;
    }
}

Reference<uno::XInterface> TTransfertCalc::TEtat::cree(const char* service)
{
    // Made in the bridge's component context; a null result throws through echec, so callers get
    // either an object or an exception.
    Reference<uno::XInterface> objet =
        OOoCalcServiceManager->createInstanceWithContext(OUString::createFromAscii(service), pont.contexte());
    if (!objet.is())
        echec(service);
    return objet;
}

void TTransfertCalc::TEtat::nouveauClasseur()
{
    Reference<frame::XComponentLoader> chargeur(OOoDesktop, UNO_QUERY_THROW);
    // "_blank" opens the new Calc document in a frame of its own.
    OOoClAction = chargeur->loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                                 Sequence<beans::PropertyValue>());
    if (!OOoClAction.is())
        echec("private:factory/scalc");
    Reference<sheet::XSpreadsheetDocument> document(OOoClAction, UNO_QUERY_THROW);
    Reference<sheet::XSpreadsheets> feuilles = document->getSheets();
    Reference<container::XIndexAccess> index(feuilles, UNO_QUERY_THROW);
    // Sheets are removed from the last one down to index 1, so each removal leaves the indexes
    // still to visit unchanged; sheet 0 stays and is renamed.
    for (sal_Int32 i = index->getCount() - 1; i >= 1; --i)
        feuilles->removeByName(Reference<container::XNamed>(index->getByIndex(i), UNO_QUERY_THROW)->getName());
    Reference<container::XNamed>(index->getByIndex(0), UNO_QUERY_THROW)->setName("Transfert");
    feuille.set(index->getByIndex(0), UNO_QUERY_THROW);
    dispatcher.set(cree("com.sun.star.frame.DispatchHelper"), UNO_QUERY_THROW);
    Reference<frame::XModel> modele(OOoClAction, UNO_QUERY_THROW);
    Reference<frame::XController> controleur = modele->getCurrentController();
    if (!controleur.is())
        echec("CurrentController");
    OOoFrClAction = controleur->getFrame();
    if (!OOoFrClAction.is())
        echec("Frame");
    // The new workbook becomes the target of later new-sheet transfers too.
    OOoFrClTP = OOoFrClAction;
    OOoClTP = OOoClAction;
}

void TTransfertCalc::TEtat::nouvelleFeuille()
{
    // Writes into the last new workbook; if it is gone, the UNO calls throw and TransfertOOCalcPP
    // reports kErreurCible.
    OOoClAction = OOoClTP;
    OOoFrClAction = OOoFrClTP;
    Reference<sheet::XSpreadsheetDocument> document(OOoClAction, UNO_QUERY_THROW);
    Reference<sheet::XSpreadsheets> feuilles = document->getSheets();
    if (!feuilles.is())
        echec("getSheets");
    std::vector<std::string> noms;
    for (const OUString& nom : feuilles->getElementNames())
        noms.push_back(texteUtf8(nom));
    Reference<container::XIndexAccess> index(feuilles, UNO_QUERY_THROW);
    // The existing names, in UTF-8, go to nomNouvelleFeuille together with the transfer number.
    const OUString nom = ouUtf8(nomNouvelleFeuille(numTransfertOOO_CC, noms));
    // Inserted at the position equal to the count, that is, after the last sheet.
    feuilles->insertNewByName(nom, sal_Int16(index->getCount()));
    feuille.set(feuilles->getByName(nom), UNO_QUERY_THROW);
    // The workbook's frame is made active, and a fresh dispatcher is made, before the dispatched
    // commands that follow.
    Reference<frame::XFramesSupplier>(OOoDesktop, UNO_QUERY_THROW)->setActiveFrame(OOoFrClAction);
    dispatcher.set(cree("com.sun.star.frame.DispatchHelper"), UNO_QUERY_THROW);
    // The count is read after the insertion: with 3 sheets before, Nr is 4, the new last sheet
    // counted from 1.
    envoie(".uno:JumpToTable", "Nr", Any(sal_Int32(index->getCount())));
}

// Sends at most one named argument, none when nom is null. It needs dispatcher and OOoFrClAction
// set, which nouveauClasseur and nouvelleFeuille both do.
void TTransfertCalc::TEtat::envoie(const char* commande, const char* nom, const Any& valeur)
{
    Sequence<beans::PropertyValue> arguments;
    if (nom) {
        beans::PropertyValue argument;
        argument.Name = OUString::createFromAscii(nom);
        argument.Value = valeur;
        arguments = Sequence<beans::PropertyValue>(&argument, 1);
    }
    Reference<frame::XDispatchProvider> fournisseur(OOoFrClAction, UNO_QUERY_THROW);
    dispatcher->executeDispatch(fournisseur, OUString::createFromAscii(commande), OUString(), 0, arguments);
}

// Rows from `ligne` (from 0), each from column A, in one call: the office
// takes numbers as numbers and texts as texts, and the user's clipboard is
// left alone.
void TTransfertCalc::TEtat::ecrit(sal_Int32 ligne, const Sequence<Sequence<Any>>& cellules)
{
    // The width comes from the first row, and setDataArray needs every row to match the range, so
    // rows of different widths must be written in separate calls.
    const sal_Int32 colonnes = cellules.getLength() > 0 ? cellules[0].getLength() : 0;
    if (colonnes == 0)
        return;
    Reference<sheet::XCellRangeData> plage(
        feuille->getCellRangeByPosition(0, ligne, colonnes - 1, ligne + cellules.getLength() - 1), UNO_QUERY_THROW);
    plage->setDataArray(cellules);
}

// The suite's windows (its frames' container windows) are hidden while they
// are filled; only those visible now, to be shown again at the end.
void TTransfertCalc::TEtat::cacheFenetres()
{
    // Only windows visible now are recorded, so montreFenetres never shows a window that was
    // already hidden.
    fenetresCachees.clear();
    Reference<container::XIndexAccess> cadres(Reference<frame::XFramesSupplier>(OOoDesktop, UNO_QUERY_THROW)->getFrames(),
                                              UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < cadres->getCount(); ++i) {
        Reference<frame::XFrame> cadre(cadres->getByIndex(i), UNO_QUERY);
        // Frames with no container window, or one without XWindow2, are skipped.
        Reference<awt::XWindow2> fenetre(cadre.is() ? cadre->getContainerWindow() : nullptr, UNO_QUERY);
        if (fenetre.is() && fenetre->isVisible()) {
            fenetre->setVisible(false);
            fenetresCachees.push_back(fenetre);
        }
    }
}

void TTransfertCalc::TEtat::montreFenetres()
{
    // Shown in the reverse of the order hidden. Each one is tried on its own, and the active frame
    // is reset with errors ignored, because this also runs on the failure path and must not throw.
    for (auto fenetre = fenetresCachees.rbegin(); fenetre != fenetresCachees.rend(); ++fenetre) {
        try {
            (*fenetre)->setVisible(true);
        } catch (const uno::Exception&) {
        }
    }
    fenetresCachees.clear();
    try {
        Reference<frame::XFramesSupplier> bureau(OOoDesktop, UNO_QUERY_THROW);
        bureau->setActiveFrame(OOoDesktop->getCurrentFrame());
    } catch (const uno::Exception&) {
    }
}

// Title rows, header, values by blocks, formatting and the cursor.
void TTransfertCalc::TEtat::remplit(const TSourceCalc& source, const TPlageExport& plage, TVueTransfertCalc& vue)
{
    const TMesures& mesures = *source.mesures;
    const int nv = nombreCourbesCalc(mesures);
    vue.afficheMessage(kEnCours);
    vue.progression(0);
    vue.presenceVisible(false);

    // The first two rows are merged over columns A to G before their texts are written.
    for (const char* ligne : {"$A$1:$G$1", "$A$2:$G$2"}) {
        vaA(ligne);
        envoie(".uno:ToggleMergeCells", "MoveContents", Any(true));
        envoie(".uno:HorizontalAlignment", "HorizontalAlignment", Any(sal_Int32(1)));
    }

    try {
        // Row by row: the first two rows are merged, the next two as wide
        // as the curves.
        const std::vector<std::vector<std::string>> textes = textesEnTete(source, plage);
        for (std::size_t l = 0; l < textes.size(); ++l) {
            Sequence<Any> ligne(sal_Int32(textes[l].size()));
            for (std::size_t c = 0; c < textes[l].size(); ++c)
                ligne.getArray()[c] <<= ouUtf8(textes[l][c]);
            // Each header row is written in its own call, since the rows are 1, 1, nv + 1 and nv +
            // 1 cells wide.
            ecrit(sal_Int32(l), Sequence<Sequence<Any>>(&ligne, 1));
        }
    } catch (const uno::Exception& erreur) {
        // A failure in the header rows is shown with its message and exception type, and the
        // values are still written.
        vue.messageSimple(texteUtf8(erreur.Message) + "\n" + texteUtf8(cppu::getCaughtException().getValueTypeName()));
    }

    const int64_t B = tailleBlocCalc(mesures.nbVoiesMesurees());
    int64_t ecrites = 0;
    // Blocks of B points from k0 to k1 inclusive, the last one possibly shorter. Example: k0 0, k1
    // 299, B 126 give 0..125, 126..251 and 252..299.
    for (int64_t debut = plage.k0; debut <= plage.k1; debut += B) {
        const int64_t fin = std::min(debut + B - 1, plage.k1);
        Sequence<Sequence<Any>> bloc(sal_Int32(fin - debut + 1));
        Sequence<Any>* lignes = bloc.getArray();
        for (int64_t k = debut; k <= fin; ++k) {
            Sequence<Any>& ligne = lignes[k - debut];
            ligne.realloc(nv + 1);
            Any* cellules = ligne.getArray();
            cellules[0] <<= valeurCalc(tempsExporte(mesures, k));
            // A curve without a sample there leaves its cell empty, as in
            // the text file and the workbook.
            for (int c = 0; c < nv; ++c) {
                if (const float* u = mesures.echantillon(c, k))
                    cellules[c + 1] <<= valeurCalc(*u);
                else
                    cellules[c + 1] <<= OUString();
            }
        }
        // Sheet rows from 0: the values begin at index 4 (row 5), under the four header rows, and
        // follow on from the rows already written.
        ecrit(sal_Int32(4 + ecrites), bloc);
        ecrites += fin - debut + 1;
        // Example: fin 125 with k1 299 gives 41.8, rounded to 42. When k1 is 0, 100 is used, which
        // avoids a division by zero.
        vue.progression(plage.k1 > 0 ? arrondiEntier((long double)fin / plage.k1 * 100) : 100);
    }

    const std::string L = lettresColonne(nv);
    vaA("$A$1:$A$2");
    envoie(".uno:BackgroundColor", "BackgroundColor", Any(kBleuTitre));
    envoie(".uno:Bold", "Bold", Any(true));
    // Header rows 3 and 4 span column A to column L, as wide as the time column and the curves.
    vaA("$A$3:$" + L + "4");
    envoie(".uno:Bold", "Bold", Any(true));
    envoie(".uno:BackgroundColor", "BackgroundColor", Any(kJauneEnTete));
    envoie(".uno:HorizontalAlignment", "HorizontalAlignment", Any(sal_Int32(2)));
    vaA("A5:" + L + std::to_string(plage.n() + 5));
    envoie(".uno:NumberFormatValue", "NumberFormatValue", Any(kFormatNombres));
    envoie(".uno:HorizontalAlignment", "HorizontalAlignment", Any(sal_Int32(2)));

    vaA("$" + lettresColonne(nv + 1) + "5");
}

// Delegates with default connection parameters.
TTransfertCalc::TTransfertCalc() : TTransfertCalc(TParametresConnexionCalc{}) {}

TTransfertCalc::TTransfertCalc(const TParametresConnexionCalc& parametres)
    : etat_(std::make_unique<TEtat>(parametres))
{
}

// Defined here, where TEtat is complete, as std::unique_ptr needs for its destruction.
TTransfertCalc::~TTransfertCalc() = default;

int TTransfertCalc::numTransfertOOO_CC() const
{
    return etat_->numTransfertOOO_CC;
}

int64_t TTransfertCalc::processusOffice() const
{
    return etat_->processusOffice;
}

void TTransfertCalc::TransfertOOCalcPP(const TSourceCalc& source, int optionTransfertOOo, TVueTransfertCalc& vue)
{
    TEtat& e = *etat_;
    const TMesures& mesures = *source.mesures;
    const TPlageExport plage = plageExport(mesures);
    // An empty range (cursors crossed, no curve points) has nothing to give
    // either: the sheet would get a header over no rows.
    if (mesures.dureeTotaleAX <= mesures.t0 || plage.vide()) {
        vue.information(kPasDeValeurs);
        return;
    }

    vue.etatTransfert(true);
    vue.afficheMessage(kConnexion);
    vue.sablier(true);
    TFinTransfert fin(vue);

    try {
        bool nouvelleConnexion = false;
        bool ouvert = false;
        // No service manager means a first transfer, or one after a failed connection. Otherwise
        // an open earlier document keeps the connection; when it is not open, the connection is
        // made again, since its objects may belong to an office that is gone.
        if (!e.OOoCalcServiceManager.is()) {
            if (!e.connecte()) {
                vue.information(kConnexionImpossible);
                fin.desactiveBouton();
                return;
            }
            nouvelleConnexion = true;
        } else {
            ouvert = e.documentPrecedentOuvert();
            if (!ouvert && !e.connecte()) {
                vue.information(kReconnexionImpossible);
                fin.desactiveBouton();
                return;
            }
        }

        // The target depends on the option, on whether the connection was just made and on whether
        // the earlier document is open; "demander" leads to the choice dialog.
        TCibleCalc cible = cibleTransfertCalc(optionTransfertOOo, nouvelleConnexion, ouvert);
        if (cible == TCibleCalc::demander) {
            const TChoixCalc choix = vue.choixCible();
            // A cancel leaves before the counter changes.
            if (choix == TChoixCalc::annule)
                return;
            cible = choix == TChoixCalc::nouvelleFeuille ? TCibleCalc::nouvelleFeuille : TCibleCalc::nouveauClasseur;
        }

        // Incremented before the target is made, so the new sheet's name uses the new number; a
        // failure after this point does not undo it.
        ++e.numTransfertOOO_CC;
        try {
            if (cible == TCibleCalc::nouvelleFeuille)
                e.nouvelleFeuille();
            else
                e.nouveauClasseur();
        } catch (const uno::Exception&) {
            // After this error the Calc button stays enabled, unlike after a connection failure.
            vue.information(kErreurCible);
            return;
        }

        try {
            e.cacheFenetres();
            // Pending window messages are processed once before the long filling.
            plateforme::traiteMessages();
            e.remplit(source, plage, vue);
        } catch (...) {
            e.montreFenetres();
            throw;
        }
        e.montreFenetres();
    } catch (const uno::Exception&) {
        // Any UNO exception not handled above, mostly from the filling and its dispatched
        // commands, ends here as a warning.
        vue.avertissement(kIntrouvable);
    }
}
