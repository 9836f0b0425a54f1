#pragma once
// The message boxes and the choice dialog of a real window for the workbook
// transfer; the window derives from it and adds its own steps.
#include "export/TransfertExcel.h"

class QWidget;

class THoteTransfertExcelQt : public THoteTransfertExcel {
public:
    explicit THoteTransfertExcelQt(QWidget* fiche) : fiche_(fiche) {}
    void information(const QString& texte) override;
    void avertissement(const QString& texte) override;
    // The Excel transfer's TFicheChoixTransfert.
    int choixClasseurOuFeuille() override;

private:
    QWidget* fiche_;
};
