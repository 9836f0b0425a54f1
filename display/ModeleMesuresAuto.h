#pragma once
// The automatic measurements as a table: one row per curve shown, the
// columns "Courbe", "Période", "Fréquence", "Crête à crête", "Maximum",
// "Minimum", "Moyenne" and "Valeur efficace", measured between the green
// cursors. A cell never stays blank: a period that cannot be measured shows
// "—" and says why in its tooltip and accessible description.
#include "display/CourbesMesuresAutoXY.h"

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <string>
#include <vector>

inline constexpr int nbColonnesMesuresAuto = 8;
extern const std::array<const char*, nbColonnesMesuresAuto> titresMesuresAuto;
// What a period cell says when it shows "—".
extern const char* const raisonSansPeriode;
inline constexpr const char* tiretSansValeur = "—";

// The texts of one row: values with three significant digits, an SI prefix
// and the curve's unit (s and Hz for the period and the frequency).
std::array<std::string, nbColonnesMesuresAuto> textesMesuresAuto(const TCourbeMontree& courbe,
                                                                 const TMesuresCourbe& m);

class TModeleMesuresAuto : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeleMesuresAuto(QObject* parent = nullptr);

    // Measures the curves given (between their cursors) and shows them.
    void mesure(const TCourbesMontrees& courbes);
    const std::vector<TMesuresCourbe>& mesures() const { return mesures_; }

    // The table as tab-separated text: the titles, then one line per row.
    QString texteTabule() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<TMesuresCourbe> mesures_;
    std::vector<std::array<QString, nbColonnesMesuresAuto>> textes_;
    std::vector<TColor> couleurs_;
};
