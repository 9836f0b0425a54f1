// Shows one of the transfer choice dialogs (TE, TR or TOO, first argument)
// for a few seconds, to look at it on a real display.
#include "app/TFicheChoixTransfert.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString genre = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("TE");
    using TDestination = TFicheChoixTransfert::TDestination;
    const TDestination destination = genre == QLatin1String("TR") ? TDestination::regressi
        : genre == QLatin1String("TOO")                           ? TDestination::calc
                                                                  : TDestination::excel;
    auto d = std::make_unique<TFicheChoixTransfert>(destination);
    // A second argument "1" checks the second choice, as after a click.
    if (argc > 2 && QByteArray(argv[2]) == "1")
        d->findChildren<QRadioButton*>().last()->click();
    d->show();
    QTimer::singleShot(argc > 3 ? atoi(argv[3]) : 4000, &app, &QApplication::quit);
    return app.exec();
}
