/*
 * Gives window tests typed pointers to the main window's controls, each found by object name under
 * the window, and helpers that drive those controls with real mouse clicks. TControlesFiche
 * resolves every control when it is built: first its named members in declaration order, then the
 * numbered channel and group controls, then the unit buttons by name prefix. A missing name aborts
 * the whole run instead of leaving a null pointer. ui() builds a fresh set at each call, so the
 * pointers match the window as it stands at that call.
 */
#pragma once
// The main window's controls as a user finds them: by the names they carry
// (their accessible names), never through the window's own fields.
#include "app/GroupeRadio.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>
#include <QtTest>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <vector>

namespace testgv {

// The window's child of that name; a missing control ends the test run.
template <class T = QWidget>
T* controle(const QWidget& fenetre, const QString& nom)
{
    // findChild searches all descendants recursively, not only direct children. It returns the
    // first one matching both type T and the name, so a control with the right name but another
    // type counts as missing.
    T* w = fenetre.findChild<T*>(nom);
    if (!w) {
        std::fprintf(stderr, "no control named %s\n", qPrintable(nom));
        // Aborting instead of returning null keeps every later dereference in the test valid, and
        // the log names the control that was missing.
        std::abort();
    }
    return w;
}

// The graph's picture, the surface the screen draws on, found by the name
// assistive technology reads.
inline QWidget* imageEcran(const QWidget& fenetre)
{
    // This matches on accessibleName, not objectName, so it walks every descendant widget; the
    // first match wins.
    for (QWidget* w : fenetre.findChildren<QWidget*>())
        if (w->accessibleName() == QStringLiteral("Graphique des mesures"))
            return w;
    std::fprintf(stderr, "no graph picture\n");
    std::abort();
}

struct TControlesVoie {
    QCheckBox* active = nullptr;
    TGroupeRadio* calibre = nullptr;
    QLineEdit* valeur = nullptr;
};

class TControlesFiche {
    // First: the other members are found from it.
    const QWidget* fenetre_;
    // The member initializers below call this before the constructor body runs. They depend on
    // fenetre_ being declared, and so initialized, ahead of them; moving it lower would
    // dereference an unset pointer.
    const QWidget& f_() const { return *fenetre_; }

public:
    explicit TControlesFiche(const QWidget& f) : fenetre_(&f)
    {
        // This runs after every member initializer and builds names from the index. For example, i
        // = 3 gives CBVoiesActives3, RGCalsEA3 and EditValU3.
        for (int i = 0; i < 8; ++i) {
            voies[std::size_t(i)].active = controle<QCheckBox>(f, QStringLiteral("CBVoiesActives%1").arg(i));
            voies[std::size_t(i)].calibre = controle<TGroupeRadio>(f, QStringLiteral("RGCalsEA%1").arg(i));
            voies[std::size_t(i)].valeur = controle<QLineEdit>(f, QStringLiteral("EditValU%1").arg(i));
        }
        for (int c = 0; c < 4; ++c) {
            GBCanaux[std::size_t(c)] = controle<QGroupBox>(f, QStringLiteral("gbCanaux%1").arg(c));
            CBModeDiff[std::size_t(c)] = controle<QCheckBox>(f, QStringLiteral("CBModeDiff%1").arg(c));
        }
        // Unlike controle, this prefix match never aborts. A window with no unit buttons leaves
        // SBCentrales_ empty, and the order is whatever findChildren returns.
        for (QToolButton* b : f.findChildren<QToolButton*>())
            if (b->objectName().startsWith(QStringLiteral("SBCentrale")))
                SBCentrales_.push_back(b);
    }

    // Settings panel.
    QComboBox* CBDureeTotale = controle<QComboBox>(f_(), "CBDureeTotale");
    QComboBox* CBNbPoints = controle<QComboBox>(f_(), "CBNbPoints");
    QToolButton* SBDureeTotalePlus = controle<QToolButton>(f_(), "SBDureeTotalePlus");
    QToolButton* SBDureeTotaleMoins = controle<QToolButton>(f_(), "SBDureeTotaleMoins");
    QToolButton* SBNbPointsPlus = controle<QToolButton>(f_(), "SBNbPointsPlus");
    QToolButton* SBNbPointsMoins = controle<QToolButton>(f_(), "SBNbPointsMoins");
    QLabel* iTe = controle<QLabel>(f_(), "iTe");
    QPushButton* BAcquisitionPrecedente = controle<QPushButton>(f_(), "BAcquisitionPrecedente");
    QGroupBox* GBDeclenchement = controle<QGroupBox>(f_(), "GBDeclenchement");
    QComboBox* CBTypeDeclenchement = controle<QComboBox>(f_(), "CBTypeDeclenchement");
    TGroupeRadio* RGSensDeclenchement = controle<TGroupeRadio>(f_(), "RGSensDeclenchement");
    QComboBox* CBVoieSynchro = controle<QComboBox>(f_(), "CBVoieSynchro");
    QLineEdit* EditUSeuilDecl = controle<QLineEdit>(f_(), "EditUSeuilDecl");
    QComboBox* CBPretrigX = controle<QComboBox>(f_(), "CBPretrigX");
    QCheckBox* CBAjouterCourbes = controle<QCheckBox>(f_(), "CBAjouterCourbes");
    QCheckBox* CBModePermanent = controle<QCheckBox>(f_(), "CBModePermanent");
    QPushButton* BAcquisition = controle<QPushButton>(f_(), "BAcquisition");

    // Channel panel.
    std::array<TControlesVoie, 8> voies {};
    std::array<QGroupBox*, 4> GBCanaux {};
    std::array<QCheckBox*, 4> CBModeDiff {};
    QWidget* ContenuVoies = controle(f_(), "ContenuVoies");

    // Regions.
    QFrame* PBoutons = controle<QFrame>(f_(), "PBoutons");
    QFrame* panelParametres = controle<QFrame>(f_(), "panelParametres");
    QScrollArea* ScrollBoxParametres = controle<QScrollArea>(f_(), "ScrollBoxParametres");
    QToolButton* SBReduirePParametres = controle<QToolButton>(f_(), "SBReduirePParametres");
    QFrame* PanelVoies = controle<QFrame>(f_(), "PanelVoies");
    QScrollArea* ScrollBoxVoies = controle<QScrollArea>(f_(), "ScrollBoxVoies");
    QToolButton* SBReduirePVoies = controle<QToolButton>(f_(), "SBReduirePVoies");
    QFrame* PanelEcranTab = controle<QFrame>(f_(), "PanelEcranTab");
    QWidget* PEcran = controle(f_(), "PEcran");
    QWidget* PTableau = controle(f_(), "PTableau");

    // Toolbar.
    QToolButton* SBNouveau = controle<QToolButton>(f_(), "SBNouveau");
    QToolButton* SBenregistrerRW3 = controle<QToolButton>(f_(), "SBenregistrerRW3");
    QToolButton* SBenregistrerTXT = controle<QToolButton>(f_(), "SBenregistrerTXT");
    QToolButton* SBTransfertDirectREG = controle<QToolButton>(f_(), "SBTransfertDirectREG");
    QToolButton* SBTransfertDirectExcel = controle<QToolButton>(f_(), "SBTransfertDirectExcel");
    QToolButton* SBtransfertDirectOOLO = controle<QToolButton>(f_(), "SBtransfertDirectOOLO");
    QToolButton* SBMesures = controle<QToolButton>(f_(), "SBMesures");
    QToolButton* SBVoirTableau = controle<QToolButton>(f_(), "SBVoirTableau");
    QToolButton* SBOptions = controle<QToolButton>(f_(), "SBOptions");
    QToolButton* SBAproposDe = controle<QToolButton>(f_(), "SBAproposDe");
    QToolButton* SBQuitter = controle<QToolButton>(f_(), "SBQuitter");
    // This vector starts empty from its declaration and is filled only by the constructor body's
    // loop.
    std::vector<QToolButton*> SBCentrales_;
    QLineEdit* EditSerieP = controle<QLineEdit>(f_(), "EditSerieP");
    QLineEdit* EditPointP = controle<QLineEdit>(f_(), "EditPointP");
    QLineEdit* EditMessageX = controle<QLineEdit>(f_(), "EditMessageX");
    QLineEdit* EditPresence = controle<QLineEdit>(f_(), "EditPresence");
};

// An item chosen in a list as a user does it: the list dropped down, the
// item clicked. (What the list shows afterwards is what the unit made of
// the choice.)
inline void choisitDansListe(QComboBox* liste, int index)
{
    // On failure QVERIFY returns from this void function, so a disabled list or an out-of-range
    // index stops the helper before any click.
    QVERIFY(liste->isEnabled());
    QVERIFY(index >= 0 && index < liste->count());
    liste->showPopup();
    QAbstractItemView* vue = liste->view();
    // The popup shows asynchronously. QTRY_VERIFY polls until it is visible, or fails the check
    // once its timeout runs out.
    QTRY_VERIFY(vue->isVisible());
    const QModelIndex item = vue->model()->index(index, liste->modelColumn(), liste->rootModelIndex());
    // Scrolling first puts the item's visualRect inside the viewport, so the click at its center
    // lands on the item even in a long list.
    vue->scrollTo(item);
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(item).center());
    // The caller continues only once the popup has gone after the click.
    QTRY_VERIFY(!vue->isVisible());
}

// A check box or button clicked near its left edge, on its box or label.
inline void cliqueBouton(QAbstractButton* bouton)
{
    QVERIFY(bouton->isVisible() && bouton->isEnabled());
    // x = 8 stays on a check box's indicator, and y is the vertical middle; for example, a
    // 20-pixel-high button is clicked at (8, 10).
    QTest::mouseClick(bouton, Qt::LeftButton, {}, QPoint(8, bouton->height() / 2));
}

// The controls of a window, found anew at each call.
inline TControlesFiche ui(const QWidget& fenetre)
{
    // Each call repeats all the lookups and aborts if any control is gone. Keep the result in a
    // local when several controls are used together.
    return TControlesFiche(fenetre);
}

} // namespace testgv
