#pragma once
// The spectrum view that takes the graduated screen's place: the graph
// (TWidgetSpectre) and, at its right, its choices (window, amplitude
// scale), the resolution and the warning about too few periods, and the
// harmonics' table of the curve chosen with its distortion. What it shows
// is computed elsewhere (TSpectresCourbes, the harmonics) and handed to
// montre(); the choices come back through the notifications.
#include "display/ModeleHarmoniques.h"
#include "display/WidgetSpectre.h"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

class TPanneauSpectre : public QWidget {
public:
    explicit TPanneauSpectre(QWidget* parent = nullptr);

    TWidgetSpectre* graphe() { return graphe_; }
    TFenetreSpectre fenetre() const;
    void setFenetre(TFenetreSpectre fenetre);
    TEchelleAmplitude echelle() const;
    void setEchelle(TEchelleAmplitude echelle);
    // The curve whose harmonics are shown: its place in the list (-1 none).
    int courbeHarmoniques() const;
    // The list of curves shown as `noms`, the curve chosen kept by its name
    // (else by its place); returns the curve chosen.
    int choisitCourbes(const std::vector<std::string>& noms);

    // The spectra (kept, not owned), the names and colours of their curves,
    // and the harmonics of the chosen one.
    void montre(const TSpectresCourbes* spectres, const std::vector<std::string>& noms,
                const std::vector<TColor>& couleurs, const TAnalyseHarmoniques& analyse);
    // The table as tab-separated text onto the clipboard.
    void copieTableau();

    const TModeleHarmoniques& modele() const { return modele_; }

    QComboBox* CBFenetreSpectre = nullptr;
    QComboBox* CBEchelleSpectre = nullptr;
    QLabel* LResolutionSpectre = nullptr;
    QLabel* LAvertissementSpectre = nullptr;
    QComboBox* CBCourbeHarmoniques = nullptr;
    QTableView* TVHarmoniques = nullptr;
    QLabel* LDistorsion = nullptr;
    QPushButton* BEnregistrerSpectre = nullptr;

    // The window or the curve changed: compute again.
    std::function<void()> surChoix;
    std::function<void()> surEnregistrer;

private:
    TWidgetSpectre* graphe_ = nullptr;
    TModeleHarmoniques modele_;
    bool bloque_ = false;
    std::vector<std::string> nomsListe_;
};
