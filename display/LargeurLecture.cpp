#include "display/LargeurLecture.h"

#include "model/UniteBaseChaines.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

namespace {

// QLineEdit keeps this margin on each side of its text.
constexpr int kMargeLigne = 2;

QChar chiffreLePlusLarge(const QFontMetrics& fm)
{
    QChar large = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (fm.horizontalAdvance(QLatin1Char(c)) > fm.horizontalAdvance(large))
            large = QLatin1Char(c);
    return large;
}

// Sizes the box again when its font or style changes (it takes its
// parent's font once placed, and the window's layout scales the fonts).
class TSuitPolice : public QObject {
public:
    TSuitPolice(QLineEdit& boite, QStringList textes) : QObject(&boite), textes_(std::move(textes))
    {
        boite.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::FontChange || evenement->type() == QEvent::StyleChange)
            ajusteLargeur(*static_cast<QLineEdit*>(objet), textes_);
        return QObject::eventFilter(objet, evenement);
    }

public:
    static void ajusteLargeur(QLineEdit& boite, const QStringList& textes);

private:
    QStringList textes_;
};

// Smallest pixel size a shrunk text keeps.
constexpr int kPoliceMinimale = 7;

class TTexteEntier : public QObject {
public:
    explicit TTexteEntier(QLineEdit& boite) : QObject(&boite), boite_(boite)
    {
        retientPolice();
        boite.installEventFilter(this);
        connect(&boite, &QLineEdit::textChanged, this, [this] { ajuste(); });
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::FontChange && !ajustement_) {
            retientPolice();
            ajuste();
        } else if (evenement->type() == QEvent::Resize) {
            ajuste();
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    void retientPolice()
    {
        police_ = boite_.font();
        if (police_.pixelSize() <= 0)
            police_.setPixelSize(QFontInfo(police_).pixelSize());
    }

    // The largest size, down to the smallest legible one, at which `texte`
    // fits; 0 when none does.
    int tailleQuiTient(const QString& texte, int place) const
    {
        QFont police = police_;
        for (int pixels = police_.pixelSize(); pixels >= kPoliceMinimale; --pixels) {
            police.setPixelSize(pixels);
            if (QFontMetrics(police).horizontalAdvance(texte) <= place)
                return pixels;
        }
        return 0;
    }

    // The text whole if it fits, else without its first parts (the point's
    // number or instant before its values), the last value always kept.
    void ajuste()
    {
        if (ajustement_)
            return;
        if (boite_.text() != montre_) {
            complet_ = boite_.text();
            boite_.setAccessibleDescription(QString());
        }
        const int place = largeurTexteDisponible(boite_) - 1;
        const QString separateur = QStringLiteral("   ");
        QStringList parties = complet_.split(separateur);
        QString texte = complet_;
        int pixels = tailleQuiTient(texte, place);
        for (qsizetype debut = 1; pixels == 0 && debut < parties.size(); ++debut) {
            texte = QStringLiteral("… ") + parties.mid(debut).join(separateur);
            pixels = tailleQuiTient(texte, place);
        }
        QFont police = police_;
        police.setPixelSize(std::max(pixels, kPoliceMinimale));
        ajustement_ = true;
        if (police != boite_.font())
            boite_.setFont(police);
        if (texte != boite_.text()) {
            boite_.setText(texte);
            boite_.setAccessibleDescription(complet_);
        }
        montre_ = texte;
        ajustement_ = false;
    }

    QLineEdit& boite_;
    QFont police_;
    QString complet_; // the text given to the box
    QString montre_;  // what it shows of it
    bool ajustement_ = false;
};

} // namespace

void suitTexteEntier(QLineEdit& boite)
{
    new TTexteEntier(boite);
}

QStringList textesExtremes(int chiffres, const QString& avant, const QString& unite)
{
    QStringList textes;
    // -9.999, -99.99, -999.9 times each power of a thousand: every place of
    // the separator under every prefix, the sign included.
    for (int puissance = -15; puissance <= 5; ++puissance) {
        const long double x = -(10.0L - std::pow(10.0L, 1 - chiffres)) * std::pow(10.0L, puissance);
        textes << avant + QString::fromStdString(formatValeur(chiffres, styleIngenieur, x)) + unite;
    }
    textes << avant + QString::fromStdString(formatValeur(chiffres, styleIngenieur, 0.0L)) + unite;
    return textes;
}

int largeurTexteDisponible(const QLineEdit& boite)
{
    QStyleOptionFrame option;
    option.initFrom(&boite);
    option.rect = boite.contentsRect();
    option.lineWidth = boite.hasFrame() ? boite.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &boite) : 0;
    option.features = QStyleOptionFrame::None;
    const QRect r = boite.style()->subElementRect(QStyle::SE_LineEditContents, &option, &boite);
    const QMargins t = boite.textMargins();
    return r.width() - t.left() - t.right() - 2 * kMargeLigne;
}

void ajusteLargeurLecture(QLineEdit& boite, const QStringList& textes)
{
    TSuitPolice::ajusteLargeur(boite, textes);
    new TSuitPolice(boite, textes);
}

void TSuitPolice::ajusteLargeur(QLineEdit& boite, const QStringList& textes)
{
    const QFontMetrics fm = boite.fontMetrics();
    const QChar large = chiffreLePlusLarge(fm);
    int texte = 0;
    for (QString t : textes) {
        for (QChar& c : t)
            if (c.isDigit())
                c = large;
        texte = std::max(texte, fm.horizontalAdvance(t));
    }
    // The text cursor's pixel and the glyphs' overhang are kept too, as
    // the box scrolls its text to show them.
    texte += 1 + std::max(0, -fm.minRightBearing()) + std::max(0, -fm.minLeftBearing());
    // What the frame and margins take, measured on the box as it is.
    const int autour = boite.width() - largeurTexteDisponible(boite);
    boite.setMinimumWidth(texte + autour);
}
