// Saves simulated measurements (three curves) as a text file and transfers
// them "to Excel" as a user's window would, with real message boxes, the
// choice dialog and the desktop's program for the workbook; to look at the
// files in the programs that open them.
// demo_export <documents folder> <optionTransfertEXCEL> [transfers]
#include "app/HoteTransfertExcelQt.h"
#include "export/TexteTXT.h"
#include "export/TransfertExcel.h"
#include "mesures/TMesures.h"
#include "model/UniteBaseChaines.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace {

// Builds 1001 samples at 20 µs per channel. tFin = 1000 × 2e-5 = 0.02 s, while dureeTotaleAX
// counts 1001 intervals, giving 0.02002 s. Channel i is a 100 Hz sine with two periods over the
// record. Its amplitude is 3 - i (3, 2 and 1), and its phase is the call's phase plus i, so each
// transfer of the loop gets different curves.
TMesures mesuresSimulees(double phase)
{
    TMesures m;
    const int n = 1001;
    m.dtAX = 2e-5;
    m.nbPtsAX = n;
    m.nbPtsAffAX = n;
    m.dureeTotaleAX = n * m.dtAX;
    m.t0 = 0.0;
    m.tFin = (n - 1) * m.dtAX;
    const char* noms[3] = {"u[EA0]", "u[EA1]", "u[EA2-EA3]"};
    for (int i = 0; i < 3; ++i) {
        std::vector<float> v(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k)
            v[std::size_t(k)] = float((3 - i) * std::sin(2 * M_PI * 100 * k * m.dtAX + phase + i));
        // Curves and channels are appended through temporary TEcritureMesures writers in the same
        // order, so curve i pairs with channel i.
        TEcritureMesures(m).courbes().push_back(v);
        TVoieMesuree vm;
        vm.sEnteteVM = noms[i];
        TEcritureMesures(m).voies().push_back(vm);
    }
    m.gardeCourbes(3);
    return m;
}

// The window's side: its message box and progress bar.
class TFenetreDemo : public QWidget, public THoteTransfertExcelQt {
public:
    // QWidget is the first base, so this already points to a constructed widget when the host base
    // receives it.
    TFenetreDemo() : THoteTransfertExcelQt(this)
    {
        auto* l = new QVBoxLayout(this);
        EditMessageX = new QLabel(this);
        PBarExcel = new QProgressBar(this);
        l->addWidget(EditMessageX);
        l->addWidget(PBarExcel);
        resize(420, 80);
    }
    void debutTransfert() override { setEnabled(false); }
    void message(const QString& texte) override { EditMessageX->setText(texte); }
    void progression(int pourcent) override
    {
        PBarExcel->setValue(pourcent);
        // The transfer runs on the GUI thread without an event loop, so processing events here
        // lets the bar and label repaint between steps.
        QApplication::processEvents();
    }
    void finTransfert() override
    {
        PBarExcel->setValue(0);
        setEnabled(true);
    }

    QLabel* EditMessageX;
    QProgressBar* PBarExcel;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    setSeparateurDecimal(',');
    // Without arguments the documents folder is the home folder, option is 0 and one transfer is
    // made.
    const QString documents = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::homePath();
    const int option = argc > 2 ? std::atoi(argv[2]) : 0;
    const int transferts = argc > 3 ? std::atoi(argv[3]) : 1;
    TFenetreDemo fenetre;
    fenetre.show();
    // etat and bureau outlive the loop, so whatever the transfer keeps in etat carries from one
    // transfer to the next.
    TEtatTransfertExcel etat;
    TOuvreurBureau bureau;
    for (int i = 0; i < transferts; ++i) {
        const TMesures m = mesuresSimulees(i);
        const QDateTime heure(QDate(2025, 12, 8), QTime(14, 3 + i, 27));
        TSourceTexte texte {&m, QStringLiteral("0.1.0.0"), QStringLiteral("SYSAM SP5"), heure,
                            QLocale(QLocale::French, QLocale::France)};
        // Only the first iteration writes the text file, into the given documents folder.
        if (i == 0)
            EnregistrerTXT(texte, QDir(documents).filePath(QStringLiteral("Galvora 001.txt")));
        TSourceClasseur classeur {&m, texte.nomCentrale, heure,
                                  QStringLiteral("08 déc. 25 - 14h 0%1mn").arg(3 + i),
                                  QStringLiteral("08 déc. 25 - 14h 0%1mn 27s").arg(3 + i), texte.locale};
        TransfertExcel(classeur, option, documents, etat, fenetre, bureau);
    }
    return 0;
}
