#pragma once
// The harmonics' table: one row per rank, its frequency, amplitude and
// amplitude relative to the fundamental's; and the same as tab-separated
// text for the clipboard.
#include "display/TextesSpectre.h"
#include "mesures/Harmoniques.h"

#include <QAbstractTableModel>
#include <QString>

class TModeleHarmoniques : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    enum Colonne { colRang, colFrequence, colAmplitude, colRelatif, nbColonnes };

    // The rows of `analyse`, amplitudes written on `echelle`.
    void montre(const TAnalyseHarmoniques& analyse, TEchelleAmplitude echelle);
    const TAnalyseHarmoniques& analyse() const { return analyse_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The cell's text.
    QString texte(int ligne, int colonne) const;
    // Titles then rows, tab-separated, one line each.
    QString texteTabule() const;

private:
    TAnalyseHarmoniques analyse_;
    TEchelleAmplitude echelle_ = TEchelleAmplitude::volts;
};
