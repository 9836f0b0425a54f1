/*
 * Builds and drives a frameless, always-on-top title window. The constructor lays out two tab
 * pages: a drawn picture with the program's texts and a start-up memo, then a unit page kept
 * hidden. placeControles sizes the window around them, and ajouteLigneMemo fills the memo during
 * start-up. demarreFondu starts a 10 ms timer whose ticks lower alpha_ by 5 until it reaches 0,
 * removing the memo on the way. The first fade to end also shrinks the window and reveals the
 * close button through reduitPremiereFois, which montrePourAPropos runs too if no fade has ended.
 * The unit page reads the unit's state through the etatCentrale callback, and only while it is the
 * current page.
 */
#include "app/TFicheGVMixteTitre.h"

#include "app/CapacitesFenetres.h"

#include "app/DocumentationGV.h"
#include "model/UniteBaseCouleurs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QUrl>
#include <QtMath>

namespace {

// Packed as the trailing comment says: couleurDe takes red from the low byte, green from the next
// and blue from the third, and ignores the top byte.
const int couleurFenetre = 0x02B9FFEB; // 0x00BBGGRR
const int hauteurTitre = 40;
// Height of the tab widget while the memo is still there; retireMemo later takes hau pixels off
// it.
const int hauteurPages = 598;
const int hauteurMemo = 124;
const int largeurFenetre = 560;

// What the link opens: the README installed with the program.
QString documentation()
{
    return gv::documentationInstallee(QCoreApplication::applicationDirPath());
}

void ouvreDocumentation()
{
    // An empty path means no installed README, and then nothing is opened; showEvent hides the
    // link in that case.
    const QString chemin = documentation();
    if (!chemin.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
}

QColor couleurDe(int valeur)
{
    // Example: 0x00102030 gives red 0x30, green 0x20 and blue 0x10.
    return QColor(valeur & 0xFF, (valeur >> 8) & 0xFF, (valeur >> 16) & 0xFF);
}

// The picture of the first page: a few periods of two signals on a screen.
QPixmap imageProgramme(int largeur, int hauteur)
{
    QPixmap image(largeur, hauteur);
    image.fill(QColor(16, 28, 24));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(50, 80, 70), 1));
    // With the 520-pixel width used by the constructor the step is 52, giving 11 vertical lines
    // from 0 to 520; the 200-pixel height gives a step of 25 and 9 horizontal lines.
    for (int x = 0; x <= largeur; x += largeur / 10)
        p.drawLine(x, 0, x, hauteur);
    for (int y = 0; y <= hauteur; y += hauteur / 8)
        p.drawLine(0, y, largeur, y);
    const QColor couleurs[2] = {QColor(255, 210, 90), QColor(120, 220, 255)};
    for (int signal = 0; signal < 2; ++signal) {
        QPainterPath courbe;
        for (int x = 0; x <= largeur; ++x) {
            // t runs from 0 to 4π across the width: two periods for the first signal and, with 2t,
            // four for the second.
            const double t = x * 4 * M_PI / largeur;
            // Screen y grows downward, so the sine is subtracted from the middle line; the
            // amplitudes are 35 % and 20 % of the height, that is ±70 and ±40 pixels for a
            // 200-pixel image.
            const double y = hauteur / 2.0 - hauteur * (signal == 0 ? 0.35 * qSin(t) : 0.2 * qSin(2 * t + 0.8));
            // The first point starts the path; every later point joins it with a straight segment.
            if (x == 0)
                courbe.moveTo(x, y);
            else
                courbe.lineTo(x, y);
        }
        p.setPen(QPen(couleurs[signal], 2.5));
        p.drawPath(courbe);
    }
    return image;
}

} // namespace

TFicheGVMixteTitre::TFicheGVMixteTitre(const QString& version, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Closing this window does not count when Qt decides whether the last window has closed and
    // the application should quit.
    setAttribute(Qt::WA_QuitOnClose, false);
    const QColor fond = couleurDe(couleurFenetre);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, fond);
    setPalette(palette);
    const QString titre = QStringLiteral("Galvora - ") + version;
    setWindowTitle(titre);

    LabelTitreFicheTitre = new QLabel(titre, this);
    LabelTitreFicheTitre->setAlignment(Qt::AlignCenter);
    LabelTitreFicheTitre->setAutoFillBackground(true);
    QPalette paletteTitre = LabelTitreFicheTitre->palette();
    // The title strip uses a darker shade of the window colour, and its text keeps the
    // application's normal text colour.
    paletteTitre.setColor(QPalette::Window, couleurDe(assombrirCouleur(couleurFenetre, 16)));
    paletteTitre.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    LabelTitreFicheTitre->setPalette(paletteTitre);
    QFont policeTitre = LabelTitreFicheTitre->font();
    policeTitre.setPixelSize(20);
    policeTitre.setBold(true);
    LabelTitreFicheTitre->setFont(policeTitre);

    PageControl1 = new QTabWidget(this);
    PageControl1->setAccessibleName(QStringLiteral("Pages de présentation"));
    TSProgramme = new QWidget;
    TSInterface = new QWidget;
    PageControl1->addTab(TSProgramme, QStringLiteral("   A propos de Galvora...   "));
    PageControl1->addTab(TSInterface, QStringLiteral("Centrale en cours d'utilisation"));
    // Changing page runs PageControl1Change, which can stop a fade in progress.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFicheGVMixteTitre::PageControl1Change);

    auto* image = new QLabel(TSProgramme);
    image->setObjectName(QStringLiteral("ImageProgramme"));
    // The picture is 40 pixels narrower than the window, the same width placeControles gives the
    // other labels of the first page.
    image->setPixmap(imageProgramme(largeurFenetre - 40, 200));
    image->setGeometry(10, 10, largeurFenetre - 40, 200);
    auto* auteurs = new QLabel(QStringLiteral("Galvora, pilotage des centrales d'acquisition SYSAM\n"
                                              "pour les travaux pratiques de physique et de chimie"),
                               TSProgramme);
    auteurs->setObjectName(QStringLiteral("LabelAuteurs"));
    auteurs->setAlignment(Qt::AlignCenter);
    auteurs->setGeometry(10, 216, largeurFenetre - 40, 36);
    // The text carries \n\r pairs; replace turns each pair into a single line break before the
    // label is made.
    LabelObjectif = new QLabel(QStringLiteral("Logiciel de pilotage des interfaces \n\rSYSAM SP5 \n\rSYSAM V6 \n\r"
                                              "SYSAM CAMPUS \n\rpour les galvora")
                                   .replace(QStringLiteral("\n\r"), QStringLiteral("\n")),
                               TSProgramme);
    LabelObjectif->setAlignment(Qt::AlignCenter);
    LabelVersion = new QLabel(TSProgramme);
    LabelCreation = new QLabel(QStringLiteral("05/2025"), TSProgramme);
    LVorelia = new QLabel(QStringLiteral("Documentation de Galvora"), TSProgramme);
    LVorelia->setObjectName(QStringLiteral("LVorelia"));
    LVorelia->setAccessibleName(QStringLiteral("Documentation de Galvora"));
    LVorelia->setCursor(Qt::PointingHandCursor);
    // Reached with Tab too, opened with Enter or Space.
    LVorelia->setFocusPolicy(Qt::TabFocus);
    LVorelia->installEventFilter(this);
    // The use label stays empty: the count of starts is only kept.
    LabelNumUtilisation = new QLabel(QString(), TSProgramme);
    MemoDemarrage = new QPlainTextEdit(TSProgramme);
    MemoDemarrage->setReadOnly(true);
    MemoDemarrage->setAccessibleName(QStringLiteral("Déroulement du démarrage"));
    MemoDemarrage->clear();
    QPalette paletteMemo = MemoDemarrage->palette();
    paletteMemo.setColor(QPalette::Base, Qt::black);
    paletteMemo.setColor(QPalette::Text, fond);
    MemoDemarrage->setPalette(paletteMemo);

    auto* intitule = new QLabel(QStringLiteral("Centrale SYSAM en cours d'utilisation:"), TSInterface);
    intitule->setGeometry(20, 30, 300, 22);
    auto* intituleSerie = new QLabel(QStringLiteral("Numéro de série "), TSInterface);
    intituleSerie->setGeometry(20, 70, 130, 22);
    EditNumeroSerie = new QLineEdit(TSInterface);
    EditNumeroSerie->setReadOnly(true);
    EditNumeroSerie->setGeometry(150, 68, 200, 26);
    LabelNonDisponible = new QLabel(QStringLiteral("Interface non connectée ou non installée"), TSInterface);
    LabelNonDisponible->setGeometry(20, 110, 400, 22);
    // The unit page (index 1) stays hidden until afficheUnitePage(true) or prepareGuideLire shows
    // it.
    PageControl1->setTabVisible(1, false);

    ButtonFermerFicheTitre = new QPushButton(QStringLiteral("Sysam, ouvre-toi !"), this);
    ButtonFermerFicheTitre->setObjectName(QStringLiteral("ButtonFermerFicheTitre"));
    // It takes its place under the pages once the start-up fade has ended.
    ButtonFermerFicheTitre->hide();
    connect(ButtonFermerFicheTitre, &QPushButton::clicked, this, &TFicheGVMixteTitre::ButtonFermerFicheTitreClick);

    // 10 ms per tick and 5 alpha steps per tick: a fade from 255 takes 51 ticks, about half a
    // second; the close button halves the interval.
    TimerFicheTitre.setInterval(10);
    connect(&TimerFicheTitre, &QTimer::timeout, this, &TFicheGVMixteTitre::TimerFicheTitreTimer);

    // placeControles reads hau and lar, so both must be set before the call: the memo height and
    // the window width.
    hau = hauteurMemo;
    lar = largeurFenetre;
    placeControles();
    PageControl1->setCurrentIndex(0);
    hide();
}

void TFicheGVMixteTitre::placeControles()
{
    // Positions are absolute. With lar 560 and hau 124, LabelObjectif spans 262 to 358, the four
    // labels sit at 362, 382, 402 and 422, and the memo runs from 446 to 570 inside the pages,
    // which start at 44.
    LabelTitreFicheTitre->setGeometry(0, 0, lar, hauteurTitre);
    int y = 262;
    LabelObjectif->setGeometry(10, y, lar - 40, 96);
    y += 100;
    // Version, date, link and use count stacked 20 pixels apart: 18 high,
    // 2 pixels between them.
    for (QLabel* label : {LabelVersion, LabelCreation, LVorelia, LabelNumUtilisation}) {
        label->setGeometry(10, y, lar - 40, 18);
        label->setAlignment(Qt::AlignCenter);
        y += 20;
    }
    y += 4;
    MemoDemarrage->setGeometry(10, y, lar - 40, hau);
    PageControl1->setGeometry(8, hauteurTitre + 4, lar - 16, hauteurPages);
    // The client area fitted to the title and the pages.
    resize(lar, PageControl1->geometry().bottom() + 1 + 8);
}

void TFicheGVMixteTitre::retireMemo()
{
    // Hiding is repeated on every call, but memoRetire_ lets the height come off the pages only
    // once; the fade calls this on every tick below 180.
    MemoDemarrage->hide();
    if (memoRetire_)
        return;
    memoRetire_ = true;
    // With hau 124 the pages go from 598 to 474 pixels high.
    PageControl1->resize(PageControl1->width(), PageControl1->height() - hau);
}

void TFicheGVMixteTitre::reduitPremiereFois()
{
    // From now on the window only serves "about": smaller, its close button
    // centred between the pages and the bottom.
    premiereFois = false;
    // Must come before basPages is read, so the button is centred under the already shortened
    // pages.
    retireMemo();
    // Uses hau before it is lowered: 124/3 + 35 = 76, so a 650-pixel window becomes 574.
    resize(width(), height() - (hau / 3 + 35));
    // 124 becomes 89; the max keeps the memo height from going negative.
    hau = std::max(hau - 35, 0);
    MemoDemarrage->resize(MemoDemarrage->width(), hau);
    const int basPages = PageControl1->geometry().bottom() + 1;
    const int hauteurBouton = 30;
    const int largeurBouton = 200;
    // With the numbers above, basPages is 518 and the button sits at x = (560 − 200)/2 = 180 and y
    // = 518 + (574 − 518 − 30)/2 = 531.
    ButtonFermerFicheTitre->setGeometry((width() - largeurBouton) / 2,
                                        basPages + (height() - basPages - hauteurBouton) / 2, largeurBouton,
                                        hauteurBouton);
    ButtonFermerFicheTitre->show();
}

void TFicheGVMixteTitre::centre()
{
    // A Wayland compositor places the window itself.
    if (!gv::placementFenetresPossible())
        return;
    // screen() may return null, and then the window stays where it is; otherwise its centre moves
    // onto the centre of the screen's available area.
    if (QScreen* ecran = screen())
        move(ecran->availableGeometry().center() - rect().center());
}

void TFicheGVMixteTitre::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A program run from its build tree has no documentation to open.
    LVorelia->setVisible(!documentation().isEmpty());
    // Centring runs on every showing with the current size, so the smaller window left by the
    // first reduction is centred too.
    centre();
    afficheCaracteristiques();
}

bool TFicheGVMixteTitre::eventFilter(QObject* objet, QEvent* event)
{
    // Only the documentation label is watched; every other object goes to the base class.
    if (objet == LVorelia) {
        QPalette palette = LVorelia->palette();
        switch (event->type()) {
        case QEvent::Enter:
            // Hovering turns the link blue; leaving it restores the application's text colour.
            palette.setColor(QPalette::WindowText, Qt::blue);
            LVorelia->setPalette(palette);
            break;
        case QEvent::Leave:
            palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
            LVorelia->setPalette(palette);
            break;
        case QEvent::MouseButtonRelease:
            ouvreDocumentation();
            // Returning true consumes the release, so the label does not handle it further.
            return true;
        case QEvent::KeyPress: {
            const int touche = static_cast<QKeyEvent*>(event)->key();
            // Other keys fall through to the base class, so Tab still moves the focus.
            if (touche != Qt::Key_Return && touche != Qt::Key_Enter && touche != Qt::Key_Space)
                break;
            ouvreDocumentation();
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(objet, event);
}

void TFicheGVMixteTitre::keyPressEvent(QKeyEvent* event)
{
    // Escape closes it as its button does, once it has one.
    if (event->key() == Qt::Key_Escape && ButtonFermerFicheTitre->isVisible()) {
        ButtonFermerFicheTitreClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFicheGVMixteTitre::ajouteLigneMemo(const QString& ligne)
{
    MemoDemarrage->appendPlainText(ligne);
}

void TFicheGVMixteTitre::setAlpha(int alpha)
{
    // alpha_ is stored even when the opacity cannot be applied, so the fade has the same number of
    // ticks and ends the same way on every windowing system.
    alpha_ = alpha;
    // Where the windowing system cannot fade a window (Wayland), the window
    // stays opaque for the same time and then goes.
    if (gv::opaciteFenetresPossible())
        setWindowOpacity(alpha_ / 255.0);
}

void TFicheGVMixteTitre::demarreFondu()
{
    // The interval is reset to 10 ms because a click on the close button leaves it at 5.
    TimerFicheTitre.setInterval(10);
    TimerFicheTitre.start();
}

void TFicheGVMixteTitre::TimerFicheTitreTimer()
{
    // The max clamps at 0, so the last tick always lands exactly on 0.
    setAlpha(std::max(alpha_ - 5, 0));
    // From the 16th tick (alpha 175) the memo is removed while the window is still fading.
    if (alpha_ < 180)
        retireMemo();
    if (alpha_ > 0)
        return;
    TimerFicheTitre.stop();
    if (premiereFois)
        reduitPremiereFois();
    // Read before hide(), which takes the activation away from this window.
    const bool active = isActiveWindow();
    hide();
    // Back to full opacity while hidden, so the next showing is not transparent.
    setAlpha(255);
    // The keyboard goes back to the program's window.
    if (active)
        for (QWidget* fenetre : QApplication::topLevelWidgets())
            if (fenetre != this && fenetre->isVisible() && fenetre->windowType() == Qt::Window) {
                fenetre->activateWindow();
                break;
            }
}

void TFicheGVMixteTitre::ButtonFermerFicheTitreClick()
{
    // The same fade at 5 ms per tick, about twice as fast, continuing from the current alpha_.
    TimerFicheTitre.setInterval(5);
    TimerFicheTitre.start();
}

void TFicheGVMixteTitre::PageControl1Change(int index)
{
    // Going to the unit page stops a running fade and leaves the window at its current opacity;
    // going back to the first page does not restart it.
    if (index > 0)
        TimerFicheTitre.stop();
    afficheCaracteristiques();
}

void TFicheGVMixteTitre::afficheCaracteristiques()
{
    // Acts only when the unit page is current and the etatCentrale callback has been set.
    if (PageControl1->currentIndex() != 1 || !etatCentrale)
        return;
    const TEtatCentrale etat = etatCentrale();
    // Units other than SP5 leave the page as it is.
    if (!etat.estSP5)
        return;
    if (etat.installeeEtPresente) {
        LabelNonDisponible->hide();
    } else {
        LabelNonDisponible->show();
        // An absent unit shows the notice and clears any serial number shown before; a present one
        // hides the notice and keeps the number set by afficheNumeroSerie.
        EditNumeroSerie->clear();
    }
}

void TFicheGVMixteTitre::prepareGuideLire()
{
    // The first page is selected first, so the afficheCaracteristiques call inside
    // afficheUnitePage returns without reading the unit.
    PageControl1->setCurrentIndex(0);
    afficheUnitePage(true);
}

void TFicheGVMixteTitre::afficheUnitePage(bool visible)
{
    PageControl1->setTabVisible(1, visible);
    if (visible)
        afficheCaracteristiques();
}

void TFicheGVMixteTitre::afficheNumeroSerie(const QString& numero)
{
    EditNumeroSerie->setText(numero);
}

void TFicheGVMixteTitre::montrePourAPropos()
{
    // Stops any running fade so it cannot hide the window that is about to be shown.
    TimerFicheTitre.stop();
    if (premiereFois)
        reduitPremiereFois();
    setAlpha(255);
    ButtonFermerFicheTitre->setText(QStringLiteral("Sysam, ferme-toi !"));
    show();
    raise();
    activateWindow();
    // With the focus on the button, Enter or Space presses it and Escape closes the window through
    // keyPressEvent.
    ButtonFermerFicheTitre->setFocus(Qt::OtherFocusReason);
}

