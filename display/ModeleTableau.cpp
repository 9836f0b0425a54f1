/*
 * Table model of the measured series. `remplit` copies from `TMesures` into one `TContenuTableau`
 * everything the table shows. After that, `texteCellule`, the headers and `data` read only that
 * copy. Column 0 is the row number, column 1 is the time, and each further column is one series.
 * The extra header roles `roleLigneTitre` and `roleLigneUnite` give the name and the unit
 * separately.
 */
#include "display/ModeleTableau.h"

#include <algorithm>

namespace {

QString texte(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

TModeleTableau::TModeleTableau(const TMesures& mesures, QObject* parent)
    : QAbstractTableModel(parent), mesures_(mesures)
{
}

void TModeleTableau::remplit()
{
    TContenuTableau c;
    const TMesures& m = mesures_;
    // The channel count is kept within the size of `voiesMesurees`, so the loop below never
    // indexes past it.
    c.NC = std::clamp<int>(m.nbVoiesMesurees(), 0, static_cast<int>(m.voiesMesurees().size()));
    // With no channel there are no rows either, so the table is fully empty.
    c.N = c.NC > 0 ? std::max<int64_t>(m.nbPtsAffAX, 0) : 0;
    c.uniteT = uniteTemps(m.dureeTotaleAX);
    c.dtAX = m.dtAX;
    c.t0 = m.t0;
    for (int i = 0; i < c.NC; ++i) {
        const TVoieMesuree& vm = m.voiesMesurees()[std::size_t(i)];
        c.sEnteteVM.push_back(vm.sEnteteVM);
        c.sUniteVM.push_back(vm.sUniteVM);
        c.multVM.push_back(vm.multVM);
        std::vector<float>& valeurs = c.valeurs.emplace_back();
        // A channel without values in `tv2` keeps an empty vector, and its cells are then blank.
        if (std::size_t(i) < m.tv2().size()) {
            const std::vector<float>& u = m.tv2()[std::size_t(i)];
            // Values are cut to N. A shorter series leaves its last rows blank rather than reading
            // past its end.
            valeurs.assign(u.begin(), u.begin() + std::ptrdiff_t(std::min<int64_t>(c.N, int64_t(u.size()))));
        }
    }
    // The copy is built before the reset, so views see the old content until the finished one is
    // moved in.
    beginResetModel();
    contenu_ = std::move(c);
    endResetModel();
}

QString TModeleTableau::texteCellule(int colonne, int64_t k) const
{
    const TContenuTableau& c = contenu_;
    if (k < 0 || k >= c.N)
        return {};
    // Column 0 shows the row number from 0, the same as the vertical header.
    if (colonne == 0)
        return QString::number(k);
    // The time is computed from k, dt and t0 instead of being stored, so rows cost nothing for
    // this column.
    if (colonne == 1)
        return texte(texteTemps(k, c.dtAX, c.t0, c.uniteT.multT));
    // Series columns start at 2, so column 2 is series 0.
    const int i = colonne - 2;
    if (i < 0 || i >= c.NC)
        return {};
    const std::vector<float>& u = c.valeurs[std::size_t(i)];
    if (std::size_t(k) >= u.size())
        return {};
    return texte(texteValeur(u[std::size_t(k)], c.multVM[std::size_t(i)], c.dtAX));
}

QString TModeleTableau::texteTitre(int colonne) const
{
    if (colonne == 0)
        return QString::fromUtf8(marqueCoin);
    if (colonne == 1)
        return QStringLiteral("t");
    const int i = colonne - 2;
    return i >= 0 && i < contenu_.NC ? texte(contenu_.sEnteteVM[std::size_t(i)]) : QString();
}

QString TModeleTableau::texteUnite(int colonne) const
{
    if (colonne == 0)
        return QStringLiteral("Unités");
    if (colonne == 1)
        return QString::fromUtf8(contenu_.uniteT.sUniteT);
    const int i = colonne - 2;
    return i >= 0 && i < contenu_.NC ? texte(contenu_.sUniteVM[std::size_t(i)]) : QString();
}

int TModeleTableau::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(contenu_.N);
}

int TModeleTableau::columnCount(const QModelIndex& parent) const
{
    // With no series there are no columns at all, not just the two index columns.
    return parent.isValid() || contenu_.NC == 0 ? 0 : contenu_.NC + 2;
}

QVariant TModeleTableau::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return texteCellule(index.column(), index.row());
}

QVariant TModeleTableau::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section) : QVariant();
    switch (role) {
    case roleLigneTitre:
        return texteTitre(section);
    case roleLigneUnite:
        return texteUnite(section);
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // Read out as one heading: the name and its unit.
        return section == 0 ? texteTitre(section) : texteTitre(section) + QStringLiteral(" (") + texteUnite(section) +
                                                         QStringLiteral(")");
    case Qt::AccessibleDescriptionRole:
        // What a series' delete mark does, for whoever does not see it.
        return section >= 2 ? QStringLiteral("La touche Suppr supprime cette série de mesures") : QVariant();
    default:
        return {};
    }
}

// Cells are `ItemIsEnabled` only, so they cannot be selected or edited.
Qt::ItemFlags TModeleTableau::flags(const QModelIndex& index) const
{
    // Readable, never selectable nor editable.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}
