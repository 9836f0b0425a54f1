// Read-out boxes show every value their format writes whole: the live
// value of an input (four digits) and the on-screen measurement panel's
// read-outs (three digits), for the extreme values, in the window's narrow
// font and in a large one, at the smallest width the layout gives them.
// Run once more under QT_SCALE_FACTOR 2 (the test command starts this
// program again).
#include "Fixtures.h"
#include "display/Ecran.h"
#include "display/LargeurLecture.h"
#include "display/PanelMesuresSurEcran.h"
#include "model/UniteBaseChaines.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Volts (or seconds) a lab input or a cursor can give, the sign and every
// prefix's widest figures among them.
const long double valeursExtremes[] = {
    -9.999e-15L, 1e-7L, -1.234e-6L, -99.99e-6L, -999.9e-6L, -1e-2L, -99.99e-3L, -786.4e-3L, -0.786L,
    4.786L, -9.999L, -10.0L, -99.99L, -999.9L, 0.0L, -1.234e3L,
};

QString texte(int chiffres, long double x, const char* unite)
{
    return QStringLiteral("  ") + QString::fromStdString(formatValeur(chiffres, styleIngenieur, x)) +
           QString::fromUtf8(unite);
}

// The text fits: no wider than the box's contents, and the box, painted
// with its cursor at the end as after setText, does not scroll it (the
// cursor stands where the text ends when written from the box's start).
void verifieTexteEntier(QLineEdit& boite, const QString& donne)
{
    boite.setText(donne);
    const QString t = boite.text();
    const int avance = boite.fontMetrics().horizontalAdvance(t);
    EXPECT_LE(avance, boite.contentsRect().width()) << t.toStdString();
    boite.setCursorPosition(0);
    boite.grab();
    const int debut = boite.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    boite.setCursorPosition(int(t.size()));
    boite.grab();
    EXPECT_GE(boite.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() - debut, avance - 1)
        << t.toStdString() << " scrolled in a box " << boite.width() << " wide";
}

// The box at the smallest width its row allows, as in the settings panel:
// the input's name, "=", the box, the colour.
struct LigneVoie {
    QGroupBox groupe{QStringLiteral(" Voie/Canal 1 ")};
    QLineEdit* valeur = new QLineEdit;

    explicit LigneVoie(const QFont& police)
    {
        groupe.setFont(police);
        auto* rangee = new QHBoxLayout(&groupe);
        rangee->setSpacing(1);
        rangee->addWidget(new QLabel(QStringLiteral("u")));
        rangee->addWidget(new QLabel(QStringLiteral("=")));
        valeur->setReadOnly(true);
        ajusteLargeurLecture(*valeur, textesExtremes(4, QStringLiteral("  "), QStringLiteral("V")));
        rangee->addWidget(valeur, 1);
        groupe.resize(groupe.minimumSizeHint());
        groupe.show();
    }
};

} // namespace

TEST(LargeurLecture, ValeurInstantaneeEntiere)
{
    assureApplication();
    QFont etroite(QStringLiteral("Arial Narrow"));
    QFont grande = etroite;
    grande.setPointSize(20);
    for (const QFont& police : {etroite, grande}) {
        LigneVoie ligne(police);
        // Placed, the box took the group's font after it was first sized.
        EXPECT_EQ(ligne.valeur->font().family(), police.family());
        if (police.pointSize() == 20) {
            EXPECT_EQ(ligne.valeur->font().pointSize(), 20);
        }
        for (long double x : valeursExtremes)
            verifieTexteEntier(*ligne.valeur, texte(4, x, "V"));
    }
}

TEST(LargeurLecture, LecturesDuPanneauDeMesuresEntieres)
{
    assureApplication();
    TEcran ecran;
    TPanelMesuresSurEcran panneau(ecran);
    panneau.resize(panneau.minimumSizeHint());
    panneau.show();
    for (QLineEdit* boite : {panneau.EditT0M, panneau.EditTFM, panneau.EditDTM, panneau.EditUmaxM, panneau.EditUMinM,
                             panneau.EditDUM})
        for (long double x : valeursExtremes)
            for (const char* unite : {"V", "s"})
                verifieTexteEntier(*boite, texte(3, x, unite));
}

// The pointed point's box keeps the width the layout gives it: a long
// text is written smaller and whole, a short one in the layout's font,
// which a resize or a new font from the layout brings back.
TEST(LargeurLecture, PointPointeEntierDansSaBoite)
{
    assureApplication();
    QWidget barre;
    auto* boite = new QLineEdit(&barre);
    boite->setReadOnly(true);
    QFont police = boite->font();
    police.setPixelSize(11);
    boite->setFont(police);
    suitTexteEntier(*boite);
    barre.show();
    const QString courts[] = {QStringLiteral("t = 1.000 s")};
    const QString longs[] = {QStringLiteral("t = 12.34 ms   u = -786.0 mV"),
                             QStringLiteral("n° 1000   x = -9.999 V   y = -999.9 mV"),
                             QStringLiteral("f = 10.0 Hz   A = 3.18 V")};
    for (int largeur : {80, 130, 170, 400}) {
        boite->setGeometry(0, 0, largeur, 20);
        for (const QString& t : longs) {
            verifieTexteEntier(*boite, t);
            // Shortened by its first parts only: the last value stays whole.
            const QString montre = boite->text();
            if (montre != t) {
                EXPECT_TRUE(montre.startsWith(QStringLiteral("… ")) && t.endsWith(montre.mid(2)))
                    << montre.toStdString();
                EXPECT_EQ(boite->accessibleDescription(), t);
            }
            if (largeur == 400) {
                EXPECT_EQ(montre, t);
            }
        }
        for (const QString& t : courts) {
            verifieTexteEntier(*boite, t);
            EXPECT_EQ(boite->font().pixelSize(), 11);
        }
    }
    // The layout's new font is the one a short text takes.
    police.setPixelSize(14);
    boite->setText(longs[0]);
    boite->setFont(police);
    verifieTexteEntier(*boite, longs[0]);
    verifieTexteEntier(*boite, courts[0]);
    EXPECT_EQ(boite->font().pixelSize(), 14);
}
