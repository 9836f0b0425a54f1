/*
 * Measures each shown curve between its cursors and keeps three arrays indexed by row: the
 * measurements, the eight texts of each row and the curve's colour. `textesMesuresAuto` turns one
 * measurement into the row's texts. `mesure` refills all three arrays at once, and `data` reads
 * them: the texts for display, the measurements for tooltips and the colours for the curve's name.
 * `texteTabule` writes the same texts as tab-separated lines.
 */
#include "display/ModeleMesuresAuto.h"

#include "display/Couleurs.h"
#include "model/UniteBaseChaines.h"

#include <QBrush>
#include <algorithm>
#include <cmath>

const std::array<const char*, nbColonnesMesuresAuto> titresMesuresAuto = {
    "Courbe", "Période", "Fréquence", "Crête à crête", "Maximum", "Minimum", "Moyenne", "Valeur efficace"};
const char* const raisonSansPeriode = "moins d'une période entre les curseurs";

namespace {

// The order matches `titresMesuresAuto` and `nbColonnesMesuresAuto`. Each row's texts are indexed
// by these values.
enum TColonne { colCourbe, colPeriode, colFrequence, colCreteACrete, colMaximum, colMinimum, colMoyenne, colEfficace };

std::string valeur(double x, const std::string& unite)
{
    // Three significant digits in engineering style, followed by the unit. For example, 0.01234
    // with "s" gives a millisecond value with three digits.
    return formatValeur(3, styleIngenieur, static_cast<long double>(x)) + unite;
}

bool sansPeriode(int colonne)
{
    return colonne == colPeriode || colonne == colFrequence;
}

} // namespace

std::array<std::string, nbColonnesMesuresAuto> textesMesuresAuto(const TCourbeMontree& courbe, const TMesuresCourbe& m)
{
    std::array<std::string, nbColonnesMesuresAuto> t;
    t[colCourbe] = courbe.nom;
    // Without samples, every value column shows the dash. Period and frequency depend only on
    // whether the period is known.
    const bool mesuree = m.nbEchantillons > 0;
    t[colPeriode] = m.periodeConnue() ? valeur(m.periode, "s") : tiretSansValeur;
    t[colFrequence] = m.periodeConnue() ? valeur(m.frequence, "Hz") : tiretSansValeur;
    const double k = courbe.mult;
    // A mean the converter cannot tell from zero (under half a step of its
    // 12 bits over the curve's calibre, or far below the curve's size when
    // the calibre is not known) is written as zero, not as the microvolts
    // its rounding leaves.
    const double taille = std::max(std::fabs(m.maximum), std::fabs(m.minimum));
    // With a calibre, the threshold is half-range / 4096. For a half-range of 10, that is about
    // 2.44e-3, so a mean of 1e-3 is written as 0. Without a calibre, it is 1e-4 of the larger of
    // |max| and |min|. With a max of 5 and a min of -3, that is 5e-4.
    const double seuil = courbe.demiEtendue > 0 ? courbe.demiEtendue / 4096 : 1e-4 * taille;
    // The threshold is applied to the mean before it is multiplied by `mult`. Only the mean is
    // tested against it.
    const auto significatif = [seuil](double x) { return std::fabs(x) < seuil ? 0.0 : x; };
    const std::pair<int, double> valeurs[] = {{colCreteACrete, m.creteACrete}, {colMaximum, m.maximum},
                                              {colMinimum, m.minimum},         {colMoyenne, significatif(m.moyenne)},
                                              {colEfficace, m.efficace}};
    for (const auto& [colonne, x] : valeurs)
        t[std::size_t(colonne)] = mesuree ? valeur(x * k, courbe.unite) : tiretSansValeur;
    return t;
}

TModeleMesuresAuto::TModeleMesuresAuto(QObject* parent) : QAbstractTableModel(parent) {}

void TModeleMesuresAuto::mesure(const TCourbesMontrees& courbes)
{
    // When the row count is unchanged, cells are updated through `dataChanged` instead of a reset.
    // This keeps the view's selection and scroll position from one measurement to the next.
    const bool memeTaille = courbes.courbes.size() == mesures_.size();
    if (!memeTaille)
        beginResetModel();
    // All three arrays are resized to the same length before the loop, so that `data` can index
    // each of them by row.
    mesures_.resize(courbes.courbes.size());
    textes_.resize(courbes.courbes.size());
    couleurs_.resize(courbes.courbes.size());
    for (std::size_t c = 0; c < courbes.courbes.size(); ++c) {
        const TCourbeMontree& courbe = courbes.courbes[c];
        const TPlagePoints plage = courbes.plage(c);
        mesures_[c] = mesureCourbe(courbe.v, plage.premier, plage.dernier, courbes.dt);
        const auto textes = textesMesuresAuto(courbe, mesures_[c]);
        for (std::size_t j = 0; j < textes.size(); ++j)
            textes_[c][j] = QString::fromStdString(textes[j]);
        couleurs_[c] = courbe.couleur;
    }
    // When the row count changed, `endResetModel` closes the reset opened above. An empty table
    // with an unchanged size emits nothing, because there is no cell to name.
    if (!memeTaille)
        endResetModel();
    else if (!mesures_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, nbColonnesMesuresAuto - 1));
}

QString TModeleMesuresAuto::texteTabule() const
{
    QStringList lignes;
    QStringList titres;
    for (const char* titre : titresMesuresAuto)
        titres << QString::fromUtf8(titre);
    lignes << titres.join(QLatin1Char('\t'));
    for (const auto& ligne : textes_) {
        QStringList cellules;
        for (const QString& texte : ligne)
            cellules << texte.trimmed();
        lignes << cellules.join(QLatin1Char('\t'));
    }
    return lignes.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

int TModeleMesuresAuto::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(textes_.size());
}

int TModeleMesuresAuto::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : nbColonnesMesuresAuto;
}

QVariant TModeleMesuresAuto::data(const QModelIndex& index, int role) const
{
    // A row past the arrays' end returns nothing, because `data` could otherwise index out of
    // range.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= nbColonnesMesuresAuto)
        return {};
    const auto ligne = std::size_t(index.row());
    const int colonne = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return textes_[ligne][std::size_t(colonne)];
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // The reason is given only when a period cell shows the dash.
        if (sansPeriode(colonne) && !mesures_[ligne].periodeConnue())
            return QString::fromUtf8(raisonSansPeriode);
        // For the mean and the RMS value, the tooltip says whether they were measured over whole
        // periods or over the whole span between the cursors.
        if (colonne == colMoyenne || colonne == colEfficace)
            return mesures_[ligne].surPeriodesEntieres ? QStringLiteral("sur un nombre entier de périodes")
                                                       : QStringLiteral("sur tout l'intervalle entre les curseurs");
        return {};
    case Qt::TextAlignmentRole:
        return colonne == colCourbe ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (colonne == colCourbe) {
            // Only the curve's name is drawn in the curve's colour.
            return QBrush(qcouleur(couleurs_[ligne]));
        }
        return {};
    default:
        return {};
    }
}

QVariant TModeleMesuresAuto::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) &&
        section >= 0 && section < nbColonnesMesuresAuto)
        return QString::fromUtf8(titresMesuresAuto[std::size_t(section)]);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}
