#pragma once
// The question asked before a transfer to Excel, REGRESSI or Calc: a
// sentence, two exclusive choices separated by "ou bien", OK enabled only
// once a choice is made, Cancel, a picture, and a background that fades from
// light grey-green on the left to white on the right. The three differ only
// in their texts, taken from one table.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;

class TFicheChoixTransfert : public QDialog {
    Q_OBJECT
public:
    // Where the measurements go; each has its own texts and picture.
    enum class TDestination { excel, regressi, calc };

    // The answer of demandeChoix: the first choice (new workbook, new
    // document), the second (new sheet, new page), or nothing (Cancel).
    enum : int { choixAnnule = -1, choixPremier = 0, choixSecond = 1 };

    explicit TFicheChoixTransfert(TDestination destination, QWidget* parent = nullptr);

    // Shows a dialog for `destination`: choixPremier, choixSecond or choixAnnule.
    static int demande(TDestination destination, QWidget* parent = nullptr);

    // Shows the dialog with neither choice checked and OK disabled (through
    // gv::executeDialogue, so that a test can answer it); returns choix()
    // after OK, choixAnnule after Cancel.
    int demandeChoix();

    // 0 or 1 when a radio button is checked, -1 otherwise.
    int choix() const;

    TDestination destination() const { return destination_; }

    // The radio button of choixPremier or choixSecond, and the two buttons.
    QRadioButton* boutonChoix(int choix) const { return choix == choixPremier ? choixUn_ : choixDeux_; }
    QPushButton* boutonOK() const { return boutonOK_; }
    QPushButton* boutonAnnuler() const { return boutonAnnuler_; }

    // The colour of column i of a client area `largeur` pixels wide:
    // RGB(224, 228, 224) lightened by i / (largeur - 1) × 100 %, as
    // red + 256 × green + 65536 × blue.
    static int couleurColonne(int i, int largeur);

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    void choixClique();
    void reinitialise();

    TDestination destination_;
    QRadioButton* choixUn_ = nullptr;
    QRadioButton* choixDeux_ = nullptr;
    QPushButton* boutonOK_ = nullptr;
    QPushButton* boutonAnnuler_ = nullptr;
};
