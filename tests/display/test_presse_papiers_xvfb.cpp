// The graph copied to a real X11 clipboard (under Xvfb): another program
// (xclip) is offered "image/png" and reads the picture, twice the screen's
// size, as the program made it.
#include "Fixtures.h"
#include "display/Ecran.h"
#include "display/ImageGraphique.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// What xclip reads from the clipboard for a target, the program serving the
// selection meanwhile.
QByteArray litAvecXclip(const QString& cible)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-t"), cible, QStringLiteral("-o")});
    if (!xclip.waitForStarted(5000))
        return {};
    QElapsedTimer duree;
    duree.start();
    while (xclip.state() != QProcess::NotRunning && duree.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        xclip.waitForFinished(20);
    }
    return xclip.exitCode() == 0 ? xclip.readAllStandardOutput() : QByteArray();
}

TEST(PressePapiersX11, UnAutreProgrammeLitLeGraphiqueEnPNG)
{
    assureApplication();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TVueCentrale vue = vueSP5({{0, 0}}, 1, 2001);
    TMesures mesures = courbesDe(1, 2001, {0}, [](double t) { return 5 * std::sin(6.283 * t); });
    TEcran ecran;
    ecran.setVue(vue);
    ecran.setMesures(&mesures);
    etatGeneral(ecran.geometrie, 2);
    mesures.tFin = 1;
    ecran.redimensionnementEcran(640, 400);

    QGuiApplication::clipboard()->setMimeData(donneesGraphique(ecran));
    const QByteArray cibles = litAvecXclip(QStringLiteral("TARGETS"));
    EXPECT_TRUE(cibles.contains("image/png")) << cibles.toStdString();
    const QImage lue = QImage::fromData(litAvecXclip(QStringLiteral("image/png")), "PNG");
    ASSERT_FALSE(lue.isNull());
    EXPECT_EQ(lue.size(), QSize(1280, 800));
    const QImage faite = imageGraphique(ecran);
    EXPECT_EQ(lue.convertToFormat(QImage::Format_RGB32), faite.convertToFormat(QImage::Format_RGB32));
}

} // namespace
