/*
 * Table model of a harmonic analysis. `montre` copies an analysis and a scale and resets the
 * model. `texte` writes each cell, and `data`, the headers and `texteTabule` all read their text
 * from it. The clipboard text therefore has the same cells as the view.
 */
#include "display/ModeleHarmoniques.h"

namespace {

// The order must match the `Colonne` enum, because `headerData` and `texteTabule` index it by
// column.
const char* const titres[TModeleHarmoniques::nbColonnes] = {"Rang", "Fréquence", "Amplitude", "Relatif"};

} // namespace

void TModeleHarmoniques::montre(const TAnalyseHarmoniques& analyse, TEchelleAmplitude echelle)
{
    // The reset brackets the copy, so views drop their old rows before the row count changes.
    beginResetModel();
    // Copied into storage that keeps its capacity: a frame allocates nothing.
    analyse_.grille = analyse.grille;
    analyse_.moyenne = analyse.moyenne;
    analyse_.fondamentaleTrouvee = analyse.fondamentaleTrouvee;
    analyse_.distorsion = analyse.distorsion;
    // `assign` reuses the vector's existing capacity when the new list is no longer than the old
    // one.
    analyse_.harmoniques.assign(analyse.harmoniques.begin(), analyse.harmoniques.end());
    echelle_ = echelle;
    endResetModel();
}

int TModeleHarmoniques::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(analyse_.harmoniques.size());
}

int TModeleHarmoniques::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : nbColonnes;
}

QString TModeleHarmoniques::texte(int ligne, int colonne) const
{
    // Out-of-range rows give an empty text, so `texteTabule` and any caller can ask for any cell.
    if (ligne < 0 || ligne >= rowCount())
        return {};
    const THarmonique& h = analyse_.harmoniques[static_cast<std::size_t>(ligne)];
    switch (colonne) {
    case colRang:
        return QString::number(h.rang);
    case colFrequence:
        return QString::fromStdString(texteFrequence(h.frequence));
    case colAmplitude:
        return QString::fromStdString(texteAmplitude(h.amplitude, echelle_));
    case colRelatif:
        return QString::fromStdString(textePourcent(h.relatif));
    default:
        return {};
    }
}

QVariant TModeleHarmoniques::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return texte(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TModeleHarmoniques::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < nbColonnes ? QString::fromUtf8(titres[section]) : QString();
    // Row headers count from 1: section 0 is labelled "1".
    return QString::number(section + 1);
}

QString TModeleHarmoniques::texteTabule() const
{
    QStringList lignes;
    QStringList cellules;
    for (const char* titre : titres)
        cellules << QString::fromUtf8(titre);
    lignes << cellules.join(QLatin1Char('\t'));
    for (int l = 0; l < rowCount(); ++l) {
        cellules.clear();
        for (int c = 0; c < nbColonnes; ++c)
            cellules << texte(l, c);
        lignes << cellules.join(QLatin1Char('\t'));
    }
    // The final newline ends the last row as well, so each line of the pasted text ends the same
    // way.
    return lignes.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
