#pragma once
// The table of the automatic measurements, under the screen: a table view
// named "Mesures automatiques" over TModeleMesuresAuto, read from the
// keyboard cell by cell; Ctrl+C copies the whole table as tab-separated text.
#include "display/ModeleMesuresAuto.h"

#include <QTableView>

class TPanneauMesuresAuto : public QTableView {
    Q_OBJECT
public:
    explicit TPanneauMesuresAuto(QWidget* parent = nullptr);

    TModeleMesuresAuto& modele() { return modele_; }
    // Measures and shows the curves given, the columns fitted to their texts.
    void mesure(const TCourbesMontrees& courbes);
    // The table on the clipboard, as text.
    void copie();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TModeleMesuresAuto modele_;
};
