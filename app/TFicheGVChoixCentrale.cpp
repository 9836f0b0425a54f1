/*
 * Builds and lays out the dialog for choosing a unit: a bold title, up to three checkable unit
 * buttons each beside its description, then OK and "Abandonner". The constructor creates every
 * control once; PrepareChoixCentrale hides the absent types, stacks the present ones 100 pixels
 * apart and sizes the panel and the dialog to fit. FormShow presses the active type's button.
 * Later clicks keep at most one button down, store its tag in typeCentraleAActiver1, and enable OK
 * only while one is down. OK ends the dialog with resultatOK, "Abandonner" with resultatAbandon.
 */
#include "app/TFicheGVChoixCentrale.h"

#include "app/Messages.h"
#include "widgets/CommandeBouton.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
const int largeurBouton = 160;
const int hauteurBouton = 60;
const int largeurDescription = 470;
} // namespace

TFicheGVChoixCentrale::TFicheGVChoixCentrale(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Choix de la centrale"));
    PanelChoix = new QFrame(this);
    PanelChoix->setFrameShape(QFrame::StyledPanel);
    PanelChoix->move(10, 10);
    LabelTitre = new QLabel(QStringLiteral("Plusieurs centrales sont connectées à l'ordinateur.\r\n"
                                           "Veuillez choisir celle qui doit être utilisée.")
                                .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                            PanelChoix);
    QFont police = LabelTitre->font();
    police.setBold(true);
    LabelTitre->setFont(police);
    // The title spans a button, the 20-pixel gap and a description: 650 pixels.
    LabelTitre->setGeometry(20, 20, largeurBouton + 20 + largeurDescription, 40);

    const char* const descriptions[3] = {
        "- Fréquence d'échantillonnage maximale 10 MHz, 500 kHz si mode différentiel \n\r- Mode différentiel "
        "indépendant par canal\n\r- 8 entrées (sur 4 canaux), 4 calibres par voie\n\r- Capteurs non reconnus "
        "automatiquement",
        "- Fréquence d'échantillonnage maximale 100 kHz sur une voie,\n\r  50 kHz si deux voies activées, 33 kHz si "
        "trois voies activées  \n\r- 3 entrées analogiques différentielles de tension, 4 calibres\n\r  virtuels par "
        "voie\n\r- Capteurs non reconnus automatiquement",
        "- Fréquence d'échantillonnage maximale 10 MHz \n\r- 4 entrées différentielles de tension, 4 calibres par "
        "voie\n\r- Capteurs non reconnus automatiquement"};
    QPushButton** boutons[3] = {&BSP5, &BV6, &BCampus};
    QLabel** labels[3] = {&LSP5, &LV6, &LCampus};
    for (int i = 0; i < 3; ++i) {
        auto* bouton = new QPushButton(PanelChoix);
        bouton->setCheckable(true);
        // Space chooses a unit; Enter is OK's.
        bouton->setAutoDefault(false);
        // The tag equals the unit type (1 to 3), as boutonDuType counts. A click reads it back
        // into typeCentraleAActiver1.
        bouton->setProperty("tag", i + 1);
        QFont policeBouton = bouton->font();
        policeBouton.setBold(true);
        bouton->setFont(policeBouton);
        gv::surCommande(bouton, this, [this, bouton] { BOKChoixCentraleClick(bouton); });
        *boutons[i] = bouton;
        *labels[i] = new QLabel(gv::texteAffichable(QString::fromUtf8(descriptions[i])), PanelChoix);
    }
    BOK = new QPushButton(QStringLiteral("OK"), PanelChoix);
    BAbandonner = new QPushButton(QStringLiteral("Abandonner"), PanelChoix);
    // Enter gives OK, Escape abandons as "Abandonner" does.
    BOK->setDefault(true);
    BAbandonner->setAutoDefault(false);
    connect(BOK, &QPushButton::clicked, this, [this] { done(resultatOK); });
    connect(BAbandonner, &QPushButton::clicked, this, [this] { done(resultatAbandon); });
    // All three types are laid out at first, so a dialog never prepared again shows every unit.
    PrepareChoixCentrale({1, 2, 3});
}

QPushButton* TFicheGVChoixCentrale::boutonDuType(int type) const
{
    switch (type) {
    case 1:
        return BSP5;
    case 2:
        return BV6;
    case 3:
        return BCampus;
    default:
        return nullptr;
    }
}

void TFicheGVChoixCentrale::nommeCentrale(int type, const QString& nom)
{
    // An unknown type has no button and is ignored.
    if (QPushButton* bouton = boutonDuType(type)) {
        bouton->setText(nom);
        bouton->setAccessibleName(nom);
    }
}

void TFicheGVChoixCentrale::PrepareChoixCentrale(const std::set<int>& ListeTypesCentrales)
{
    // The default names are written again on each call, so a name set by nommeCentrale lasts only
    // until then.
    const char* const noms[3] = {"SYSAM SP5", "SYSAM V6", "SYSAM CAMPUS"};
    for (int type = 1; type <= 3; ++type)
        nommeCentrale(type, QString::fromUtf8(noms[type - 1]));
    // The title ends at bottom() 59 (top 20, height 40), so the first button starts at y = 100.
    // Each description starts 10 pixels above its button and is 90 pixels tall.
    int y = LabelTitre->geometry().bottom() + 1 + 40;
    int basDernier = y;
    int dernierType = 0;
    QLabel* const labels[3] = {LSP5, LV6, LCampus};
    for (int type = 1; type <= 3; ++type) {
        QPushButton* bouton = boutonDuType(type);
        QLabel* label = labels[type - 1];
        const bool montre = ListeTypesCentrales.count(type) > 0;
        bouton->setVisible(montre);
        label->setVisible(montre);
        if (!montre)
            continue;
        bouton->setGeometry(20, y, largeurBouton, hauteurBouton);
        label->setGeometry(20 + largeurBouton + 20, y - 10, largeurDescription, 90);
        basDernier = y + hauteurBouton;
        dernierType = type;
        y += 100;
    }
    // OK comes 100 pixels under the last SP5 or V6 button, 40 pixels under
    // the CAMPUS button (whose description is shorter).
    const int yBoutons = dernierType == 3 ? basDernier + 40 : basDernier - hauteurBouton + 100;
    // For types {1, 2}, the buttons sit at y 100 and 200, basDernier is 260, and OK lands at 300.
    // With an empty set, basDernier stays 100 and dernierType stays 0, so OK lands at 140.
    BOK->setGeometry(20 + largeurBouton + 20, yBoutons, 120, 30);
    BAbandonner->setGeometry(20 + largeurBouton + 20 + 140, yBoutons, 120, 30);
    // The panel is 690 pixels wide (20 + 160 + 20 + 470 + 20) and ends 20 pixels below the
    // 30-pixel buttons. The dialog adds the panel's 10-pixel margin on each side and cannot be
    // resized.
    PanelChoix->resize(20 + largeurBouton + 20 + largeurDescription + 20, yBoutons + 30 + 20);
    setFixedSize(PanelChoix->width() + 20, PanelChoix->height() + 20);
}

void TFicheGVChoixCentrale::FormShow(int typeCentraleActive)
{
    for (int type = 1; type <= 3; ++type)
        gv::sansCommande(boutonDuType(type), type == typeCentraleActive);
    // With no active unit (0 or less), nothing is chosen and OK stays disabled until a click.
    typeCentraleAActiver1 = typeCentraleActive > 0 ? typeCentraleActive : -1;
    BOK->setEnabled(typeCentraleActive > 0);
}

void TFicheGVChoixCentrale::BOKChoixCentraleClick(QPushButton* bouton)
{
    // One exclusive group that may be all up.
    for (int type = 1; type <= 3; ++type)
        if (boutonDuType(type) != bouton)
            gv::sansCommande(boutonDuType(type), false);
    // Clicking the button that was already down leaves no choice: -1 and OK disabled.
    if (bouton->isChecked()) {
        typeCentraleAActiver1 = bouton->property("tag").toInt();
        BOK->setEnabled(true);
    } else {
        typeCentraleAActiver1 = -1;
        BOK->setEnabled(false);
    }
}
