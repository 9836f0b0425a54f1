// The transfer choice dialog for each of its three destinations, operated as a user would: nothing
// chosen at first, OK only once a choice is made, the answer returned, and
// the background fading to white.
#include "app/Messages.h"
#include "app/TFicheChoixTransfert.h"
#include "model/UniteBaseCouleurs.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Each entry holds the texts and object names one destination's dialog is expected to show; cree
// builds a fresh dialog for that destination, while demande goes through the static call, so a
// test sees it only through the dialog interceptor.
struct Modele {
    const char* titre;
    const char* texte;
    const char* choix1;
    const char* choix2;
    const char* noms[4]; // the two radio buttons, OK, Cancel
    TFicheChoixTransfert::TDestination destination;
    std::unique_ptr<TFicheChoixTransfert> cree() const { return std::make_unique<TFicheChoixTransfert>(destination); }
    int demande() const { return TFicheChoixTransfert::demande(destination); }
};

// The list is built once, on the first call, and returned by reference, so every test walks the
// same three entries in the order excel, regressi, calc.
const std::vector<Modele>& modeles()
{
    static const std::vector<Modele> liste = {
        {"Transfert vers EXCEL...",
         "Lors du transfert vers EXCEL que vous souhaitez, vous pouvez, dans l'état actuel des choses, ",
         "créer un nouveau classeur EXCEL",
         "créer une nouvelle feuille dans le classeur EXCEL actif",
         {"RBNouveauClasseur", "RBNouvelleFeuille", "BChoixTEOK", "BChoixTEAnnuler"},
         TFicheChoixTransfert::TDestination::excel},
        {"Transfert vers REGRESSI...",
         "Lors du transfert vers REGRESSI que vous souhaitez, vous pouvez, dans l'état actuel des choses, ",
         "créer un nouveau document REGRESSI",
         "créer une nouvelle page dans REGRESSI actuellement en cours",
         {"RBNouveauFichier", "RBNouvellePage", "BChoixTROK", "BChoixTRAnnuler"},
         TFicheChoixTransfert::TDestination::regressi},
        {"Transfert vers OpenOffice.org Calc",
         "Lors du transfert vers OpenOffice.org Calc que vous souhaitez, vous pouvez, dans l'état actuel des "
         "choses, ",
         "créer un nouveau classeur OpenOffice.org Calc",
         "créer une nouvelle feuille dans le classeur OpenOffice.org Calc actif",
         {"RBNouveauClasseurOO", "RBNouvelleFeuilleOO", "BChoixTOOOK", "BChoixTOOAnnuler"},
         TFicheChoixTransfert::TDestination::calc},
    };
    return liste;
}

// findChild yields null when no child has that name or the type differs; only textesEtNoms checks
// for null, the other tests dereference at once and would crash on a renamed control.
template <typename T>
T* enfant(QDialog& d, const char* nom)
{
    return d.findChild<T*>(QString::fromUtf8(nom));
}

// Only an exact match of a label's whole text counts, so a change of spacing or punctuation in a
// label makes the check fail.
bool montreTexte(QDialog& d, const QString& texte)
{
    for (QLabel* l : d.findChildren<QLabel*>())
        if (l->text() == texte)
            return true;
    return false;
}

// What the user does in the dialog once it is on screen.
using Geste = std::function<void(QDialog&)>;

// Runs `demande` with the dialog shown and operated by `geste`; records
// what the dialog looked like when it appeared.
struct Passage {
    // The defaults are chosen to fail if the interceptor never records: true fails the checks for
    // a disabled OK and nothing checked, and -2 matches none of the expected results 0, 1 or -1.
    bool okActifAuDebut = true;
    bool unCocheAuDebut = true;
    int resultat = -2;
};

// The interceptor records the dialog's state before the gesture runs, so the first-appearance
// checks see it untouched; it is removed afterwards so no later test inherits it. It captures p
// and m by reference, which holds because demande runs the interceptor before passe returns.
Passage passe(const Modele& m, const Geste& geste)
{
    Passage p;
    gv::installeIntercepteurDialogues([&](QDialog& d) {
        d.show();
        // If the window never appears, nothing is recorded and p keeps its failing defaults.
        if (!QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        p.okActifAuDebut = enfant<QPushButton>(d, m.noms[2])->isEnabled();
        p.unCocheAuDebut = enfant<QRadioButton>(d, m.noms[0])->isChecked()
            || enfant<QRadioButton>(d, m.noms[1])->isChecked();
        geste(d);
        // A gesture that leaves the dialog open counts as a rejection, whatever result the dialog
        // holds.
        const int r = d.isVisible() ? int(QDialog::Rejected) : d.result();
        d.hide();
        return r;
    });
    p.resultat = m.demande();
    gv::installeIntercepteurDialogues({});
    return p;
}

} // namespace

class TestChoixTransfert : public QObject {
    Q_OBJECT
private slots:
    void textesEtNoms()
    {
        for (const Modele& m : modeles()) {
            auto d = m.cree();
            QCOMPARE(d->destination(), m.destination);
            QCOMPARE(d->windowTitle(), QString::fromUtf8(m.titre));
            QVERIFY(montreTexte(*d, QString::fromUtf8(m.texte)));
            QVERIFY(montreTexte(*d, QStringLiteral("ou bien")));
            QVERIFY(montreTexte(*d, QStringLiteral("Choisissez en cochant ci-dessus, puis cliquez sur -->")));
            QVERIFY(montreTexte(*d, QStringLiteral("Sinon: -->")));
            auto* rb1 = enfant<QRadioButton>(*d, m.noms[0]);
            auto* rb2 = enfant<QRadioButton>(*d, m.noms[1]);
            auto* ok = enfant<QPushButton>(*d, m.noms[2]);
            auto* annuler = enfant<QPushButton>(*d, m.noms[3]);
            QVERIFY(rb1 && rb2 && ok && annuler);
            QCOMPARE(rb1->text(), QString::fromUtf8(m.choix1));
            QCOMPARE(rb2->text(), QString::fromUtf8(m.choix2));
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            QCOMPARE(annuler->text(), QStringLiteral("Annuler"));
            // Every one of the four controls must carry an accessible name; the failing control's
            // object name is printed.
            for (QWidget* w : {static_cast<QWidget*>(rb1), static_cast<QWidget*>(rb2), static_cast<QWidget*>(ok),
                               static_cast<QWidget*>(annuler)})
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            // A picture beside the choices.
            bool image = false;
            // Any label holding a non-null pixmap counts as the picture.
            for (QLabel* l : d->findChildren<QLabel*>())
                image = image || !l->pixmap().isNull();
            QVERIFY(image);
        }
    }

    // Each choice by the mouse, and Cancel after a choice.
    void choixALaSouris()
    {
        for (const Modele& m : modeles()) {
            for (int choix : {0, 1}) {
                // choix doubles as the index into noms, so clicking noms[0] must give result 0 and
                // noms[1] result 1.
                const Passage p = passe(m, [&](QDialog& d) {
                    auto* ok = enfant<QPushButton>(d, m.noms[2]);
                    QTest::mouseClick(enfant<QRadioButton>(d, m.noms[choix]), Qt::LeftButton);
                    QVERIFY(ok->isEnabled());
                    QTest::mouseClick(ok, Qt::LeftButton);
                });
                QVERIFY(!p.okActifAuDebut);
                QVERIFY(!p.unCocheAuDebut);
                QCOMPARE(p.resultat, choix);
            }
            // Checking the second choice first shows that Cancel still yields -1 after a choice
            // has been made.
            const Passage annule = passe(m, [&](QDialog& d) {
                QTest::mouseClick(enfant<QRadioButton>(d, m.noms[1]), Qt::LeftButton);
                QTest::mouseClick(enfant<QPushButton>(d, m.noms[3]), Qt::LeftButton);
            });
            QCOMPARE(annule.resultat, -1);
        }
    }

    // OK stays disabled without a choice: clicking it or pressing Enter does
    // nothing; Escape cancels.
    void sansChoixPasDeOK()
    {
        // Only the excel dialog is tried here.
        const Modele& m = modeles()[0];
        const Passage p = passe(m, [&](QDialog& d) {
            QTest::mouseClick(enfant<QPushButton>(d, m.noms[2]), Qt::LeftButton);
            QTest::keyClick(&d, Qt::Key_Return);
            // Neither the click on the disabled OK nor Return may have closed the dialog.
            QVERIFY(d.isVisible());
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QCOMPARE(p.resultat, -1);
    }

    // From the keyboard: the focus starts on the first choice, the arrow
    // moves to the second, Space checks it, Enter is OK.
    void choixAuClavier()
    {
        for (const Modele& m : modeles()) {
            const Passage p = passe(m, [&](QDialog& d) {
                auto* rb1 = enfant<QRadioButton>(d, m.noms[0]);
                // QTRY_VERIFY polls, since focus can reach the first button only after the window
                // is exposed.
                QTRY_VERIFY(rb1->hasFocus());
                QTest::keyClick(rb1, Qt::Key_Space);
                QVERIFY(rb1->isChecked());
                // Down moves the focus to the second button and, as the next check requires,
                // checks it, replacing the first choice.
                QTest::keyClick(rb1, Qt::Key_Down);
                QVERIFY(enfant<QRadioButton>(d, m.noms[1])->isChecked());
                QVERIFY(enfant<QPushButton>(d, m.noms[2])->isEnabled());
                // Return goes to whichever widget now has focus, and must act as OK.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            QCOMPARE(p.resultat, 1);
        }
    }

    // A dialog kept and shown again starts again with nothing chosen.
    void reutiliseSansChoix()
    {
        // One dialog object serves both demandeChoix calls; the interceptor overwrites okActif and
        // coche at each appearance, so the final checks see the second appearance, after the first
        // had chosen and accepted.
        TFicheChoixTransfert d(TFicheChoixTransfert::TDestination::excel);
        bool okActif = true, coche = true;
        int tour = 0;
        gv::installeIntercepteurDialogues([&](QDialog& dlg) {
            okActif = d.boutonOK()->isEnabled();
            coche = d.boutonChoix(0)->isChecked() || d.boutonChoix(1)->isChecked();
            // The first appearance checks the second choice and accepts; the second cancels,
            // giving 1 then -1.
            if (tour++ == 0) {
                d.boutonChoix(1)->click();
                d.boutonOK()->click();
            } else {
                d.boutonAnnuler()->click();
            }
            // The clicks only set the dialog's result, so that result is what the interceptor
            // hands back.
            return dlg.result();
        });
        QCOMPARE(d.demandeChoix(), 1);
        QCOMPARE(d.demandeChoix(), -1);
        gv::installeIntercepteurDialogues({});
        QVERIFY(!okActif);
        QVERIFY(!coche);
    }

    void degrade()
    {
        // Over 401 columns the ends are column 0, the grey (224, 228, 224), and column 400, pure
        // white.
        QCOMPARE(TFicheChoixTransfert::couleurColonne(0, 401), couleurRGB(224, 228, 224));
        QCOMPARE(TFicheChoixTransfert::couleurColonne(400, 401), couleurRGB(255, 255, 255));
        // Half way: each component half way to 255, truncated.
        QCOMPARE(TFicheChoixTransfert::couleurColonne(200, 401), couleurRGB(239, 241, 239));

        for (const Modele& m : modeles()) {
            auto d = m.cree();
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d.get()));
            const QImage image = d->grab().toImage();
            const int w = image.width();
            const int y = image.height() - 2; // the bottom margin: background only
            // The expected colour is computed from the grabbed width, so the check holds whatever
            // size the dialog takes on screen.
            for (int x : {0, w / 3, w / 2, w - 1}) {
                const int attendu = TFicheChoixTransfert::couleurColonne(x, w);
                const QColor vu = image.pixelColor(x, y);
                QCOMPARE(couleurRGB(vu.red(), vu.green(), vu.blue()), attendu);
            }
        }
    }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order.
QTEST_MAIN(TestChoixTransfert)
#include "test_choix_transfert.moc"
