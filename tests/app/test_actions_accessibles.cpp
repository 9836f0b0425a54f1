// The actions that assistive technology performs on the controls, through
// their accessible interfaces as Qt's AT-SPI bridge calls them: a checkable
// control's "Toggle" (Qt calls toggle(), which emits no clicked) and a
// button's "Press" must run the same command as a click, once. The same
// actions through the real accessibility bus: atspi/pilote_atspi.py.
#include "ControlesFiche.h"
#include "EnvironnementTest.h"
#include "MessagesTest.h"
#include "FenetreSimulee.h"
#include "app/Messages.h"
#include "app/TFicheGVAttenteDeclAcq.h"
#include "app/TFicheGVMixteTitre.h"
#include "widgets/TFicheChoixCouleurCercleChro.h"
#include "app/TFicheGVChoixCentrale.h"
#include "app/TFicheGVMixte.h"
#include "app/TFicheGVMixteOptions.h"
#include "display/PanelMesuresSurEcran.h"
#include "app/TFicheChoixTransfert.h"
#include "model/TCentrale.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QtTest>
#include <filesystem>
#include <functional>

using testgv::ui;

namespace {
std::string racineTest;

QAccessibleInterface* interfaceDe(QObject* controle)
{
    return QAccessible::queryAccessibleInterface(controle);
}

// The accessible action, as an assistive technology performs it; false when
// the control does not offer it.
bool agit(QWidget* controle, const QString& action)
{
    QAccessibleInterface* i = interfaceDe(controle);
    QAccessibleActionInterface* actions = i ? i->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action)) {
        qWarning("%s %s offers no %s action", controle->metaObject()->className(), qPrintable(controle->objectName()),
                 qPrintable(action));
        return false;
    }
    actions->doAction(action);
    return true;
}

const QString basculer = QAccessibleActionInterface::toggleAction();
const QString presser = QAccessibleActionInterface::pressAction();

// Why an accessible name is not words, or nothing: the rule of the AT-SPI
// test (atspi/pilote_atspi.py).
QString nomFautif(const QString& nom)
{
    if (nom.trimmed().isEmpty())
        return QStringLiteral("no name");
    static const QRegularExpression mot(QStringLiteral("\\w+"));
    static const QRegularExpression identifiant(QStringLiteral("[a-z][A-Z]|[A-Z]{2,}[a-z]"));
    for (auto mots = mot.globalMatch(nom); mots.hasNext();) {
        const QString m = mots.next().captured();
        if (m != QLatin1String("LibreOffice") && m != QLatin1String("OpenOffice") && identifiant.match(m).hasMatch())
            return QStringLiteral("identifier ") + m;
    }
    return {};
}

// Every shown control under i that takes the focus or has an action.
void verifieNoms(QAccessibleInterface* i, QStringList& fautes)
{
    if (!i || i->state().invisible)
        return;
    QStringList commandes = i->actionInterface() ? i->actionInterface()->actionNames() : QStringList();
    commandes.removeAll(QAccessibleActionInterface::setFocusAction());
    if (!commandes.isEmpty() || i->state().focusable) {
        const QString faute = nomFautif(i->text(QAccessible::Name));
        if (!faute.isEmpty())
        {
            const auto* w = qobject_cast<const QWidget*>(i->object());
            fautes << (w ? w->window()->windowTitle() + QStringLiteral(": ") : QString()) +
                          i->object()->metaObject()->className() + QStringLiteral(" ") + i->object()->objectName() +
                          QStringLiteral(" in ") +
                          (w && w->parentWidget() ? w->parentWidget()->metaObject()->className() : "") +
                          QStringLiteral(": ") + faute;
        }
    }
    // A list's own text box speaks through the list.
    if (i->role() == QAccessible::ComboBox)
        return;
    for (int k = 0; k < i->childCount(); ++k)
        verifieNoms(i->child(k), fautes);
}
} // namespace

class TestActionsAccessibles : public QObject {
    Q_OBJECT

    testgv::TFenetreSimulee fenetre;
    std::vector<gv::TMessage> messages;

    std::unique_ptr<TFicheGVMixte> ouvre(int32_t type)
    {
        auto fiche = fenetre.ouvre(racineTest, type);
        fiche->TimerAcqDir.stop();
        fiche->TimerPresenceSP5.stop();
        messages.clear();
        return fiche;
    }

private slots:
    void init()
    {
        testgv::gardeMessagesOK(messages);
        testgv::effaceFichiersDuCas(racineTest, false);
    }

    void cleanup()
    {
        gv::installeIntercepteurMessages({});
        fenetre.ferme();
    }

    // Each checkable control of the main window: its toggle changes what a
    // click changes, and a second toggle changes it back.
    void basculesDeLaFenetre()
    {
        auto fiche = ouvre(kSysamSP5);
        // The measurement and table buttons act on measured curves.
        QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
        QCOMPARE(fiche->modeGeneral(), TModeGeneral::acquisitionFinie);
        TFicheGVMixte& f = *fiche;
        auto* panneauMesures = testgv::controle<TPanelMesuresSurEcran>(f, QStringLiteral("PanelMesuresSurEcran"));
        const struct {
            const char* controle;
            std::function<bool()> apres; // the state after one toggle
        } cas[] = {
            {"CBModePermanent",
             [&] {
                 return ui(f).GBDeclenchement->title() == QStringLiteral("Synchronisation") &&
                        ui(f).CBTypeDeclenchement->itemText(0) == QStringLiteral("aucune");
             }},
            {"CBVoiesActives1", [&] { return f.SP5->VoiesX[1].active && ui(f).voies[1].calibre->isEnabled(); }},
            {"SBVoirTableau", [&] { return f.PTableauVisible && ui(f).PTableau->isVisible(); }},
            {"SBMesures",
             [&] { return panneauMesures->isVisible() && f.modeGeneral() == TModeGeneral::mesuresSurEcran; }},
        };
        // The toolbar's buttons click once the action is answered: the
        // state is awaited.
        for (const auto& c : cas) {
            auto* controle = testgv::controle<QAbstractButton>(f, QString::fromUtf8(c.controle));
            QVERIFY2(!c.apres(), c.controle);
            QVERIFY(agit(controle, basculer));
            QTRY_VERIFY2(c.apres(), c.controle);
            QVERIFY2(controle->isChecked(), c.controle);
            QVERIFY(agit(controle, basculer));
            QTRY_VERIFY2(!c.apres(), c.controle);
            QVERIFY2(!controle->isChecked(), c.controle);
        }
        // The panel's "Fermer", pressed by assistive technology, closes it and
        // lets the toolbar button up.
        QVERIFY(agit(ui(f).SBMesures, basculer));
        QTRY_VERIFY(panneauMesures->isVisible());
        QVERIFY(agit(panneauMesures->BFermerMesuresSurEcran, presser));
        QTRY_VERIFY(!panneauMesures->isVisible());
        QVERIFY(!ui(f).SBMesures->isChecked());
        QCOMPARE(f.modeGeneral(), TModeGeneral::acquisitionFinie);
        // A calibre item chosen by its toggle is the input's calibre.
        QVERIFY(agit(ui(f).voies[0].calibre->bouton(1), basculer));
        QCOMPARE(f.SP5->VoiesX[0].idxCalibreUt, 1);
        QVERIFY(messages.empty());
    }

    // A unit's toolbar button toggled runs the switch once: the CAMPUS chosen
    // while the V6 is connected warns once, not twice, and becomes the unit;
    // the action is answered before the warning shows.
    void boutonDeCentraleUneFois()
    {
        auto fiche = ouvre(kSysamV6);
        QCOMPARE(fiche->SP5->typeCentrale, kSysamV6);
        QToolButton* campus = nullptr;
        for (QToolButton* b : ui(*fiche).SBCentrales_)
            if (b->property("tag").toInt() == 6000 + kSysamCampus)
                campus = b;
        QVERIFY(campus);
        QVERIFY(agit(campus, basculer));
        QVERIFY(messages.empty());
        QTRY_COMPARE(fiche->SP5->typeCentrale, kSysamCampus);
        QCOMPARE(messages.size(), size_t(1));
        QVERIFY(campus->isChecked());
        for (QToolButton* b : ui(*fiche).SBCentrales_)
            QCOMPARE(b->isChecked(), b == campus);
    }

    // The unit choice: a unit's button toggled enables OK as a click does.
    void choixDeLaCentrale()
    {
        TFicheGVChoixCentrale choix;
        choix.PrepareChoixCentrale({1, 2});
        choix.FormShow(0);
        QVERIFY(!choix.BOK->isEnabled());
        QVERIFY(agit(choix.BV6, basculer));
        QVERIFY(choix.BOK->isEnabled());
        QVERIFY(agit(choix.BSP5, basculer));
        QVERIFY(choix.BOK->isEnabled());
        QVERIFY(!choix.BV6->isChecked());
        QVERIFY(agit(choix.BSP5, basculer));
        QVERIFY(!choix.BOK->isEnabled());
    }

    // Every window's shown controls are named in words (the AT-SPI test
    // reads the same through the bus): the main window with its measurement
    // panel, the options on each page, the colour chooser, the title window,
    // the unit choice and the wait for a trigger.
    void nomsEnMots()
    {
        auto fiche = ouvre(kSysamSP5);
        QTest::mouseClick(ui(*fiche).BAcquisition, Qt::LeftButton);
        QTest::mouseClick(ui(*fiche).SBMesures, Qt::LeftButton);
        QTRY_VERIFY(testgv::controle(*fiche, QStringLiteral("PanelMesuresSurEcran"))->isVisible());
        QStringList fautes;
        verifieNoms(interfaceDe(fiche.get()), fautes);

        TFicheGVMixteOptions options(*fiche->SP5, fiche->reglages, fiche.get());
        options.FormShow();
        options.show();
        for (int page = 0; page < options.pages->count(); ++page) {
            options.onglets->button(page)->click();
            verifieNoms(interfaceDe(&options), fautes);
        }
        TFicheChoixCouleurCercleChro couleur;
        TFicheGVMixteTitre titre(QStringLiteral("0.1.0.0"));
        TFicheGVChoixCentrale choix;
        choix.PrepareChoixCentrale({1, 2, 3});
        TFicheGVAttenteDeclAcq attente;
        for (QWidget* w : std::initializer_list<QWidget*>{&couleur, &titre, &choix, &attente}) {
            w->show();
            verifieNoms(interfaceDe(w), fautes);
            w->hide();
        }
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QStringLiteral("\n"))));
    }

    // The three transfer choice dialogs: names of words, and a choice toggled
    // by assistive technology enables OK as a click does.
    void dialoguesDeChoix()
    {
        using TDestination = TFicheChoixTransfert::TDestination;
        std::unique_ptr<TFicheChoixTransfert> dialogues[] = {
            std::make_unique<TFicheChoixTransfert>(TDestination::regressi),
            std::make_unique<TFicheChoixTransfert>(TDestination::excel),
            std::make_unique<TFicheChoixTransfert>(TDestination::calc)};
        for (auto& d : dialogues) {
            d->show();
            QStringList fautes;
            verifieNoms(interfaceDe(d.get()), fautes);
            QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QStringLiteral("; "))));
            const QList<QRadioButton*> choix = d->findChildren<QRadioButton*>();
            QPushButton* ok = nullptr;
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("OK"))
                    ok = b;
            QVERIFY(choix.size() == 2 && ok);
            QVERIFY(!ok->isEnabled());
            QVERIFY(agit(choix[1], basculer));
            QVERIFY(ok->isEnabled());
            QCOMPARE(d->choix(), int(TFicheChoixTransfert::choixSecond));
        }
    }

    // The options' page selectors are a tab list of five tabs to assistive
    // technology; a tab's "Press" shows its page and selects the tab.
    void ongletsDesOptions()
    {
        auto fiche = ouvre(kSysamSP5);
        TFicheGVMixteOptions f(*fiche->SP5, fiche->reglages, fiche.get());
        f.FormShow();
        f.show();
        QCOMPARE(f.onglets->buttons().size(), 5);
        QAccessibleInterface* liste = interfaceDe(f.onglets->button(0))->parent();
        QVERIFY(liste);
        QCOMPARE(liste->role(), QAccessible::PageTabList);
        QCOMPARE(liste->childCount(), 5);
        for (int i = 4; i >= 0; --i) {
            QAbstractButton* onglet = f.onglets->button(i);
            QAccessibleInterface* tab = interfaceDe(onglet);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(liste->indexOfChild(tab), i);
            QCOMPARE(tab->text(QAccessible::Name), onglet->text().trimmed());
            QVERIFY(agit(onglet, presser));
            QCOMPARE(f.pages->currentIndex(), i);
            QVERIFY(tab->state().selected);
            QVERIFY(!interfaceDe(f.onglets->button((i + 1) % 5))->state().selected);
        }
        // Still five buttons to the keyboard: Space on a selector chooses its page.
        f.onglets->button(4)->setFocus();
        QTest::keyClick(f.onglets->button(4), Qt::Key_Space);
        QCOMPARE(f.pages->currentIndex(), 4);
    }
};

int main(int argc, char* argv[])
{
    racineTest = testgv::prepareEnvironnement("actions-accessibles");
    QApplication application(argc, argv);
    TestActionsAccessibles test;
    const int resultat = QTest::qExec(&test, argc, argv);
    std::filesystem::remove_all(racineTest);
    return resultat;
}

#include "test_actions_accessibles.moc"
