#include "widgets/ListeOnglets.h"

#include "widgets/AccessibleAppui.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QHBoxLayout>

namespace {

// A selector as assistive technology sees it: a tab, selected while its
// page is shown, whose "Press" chooses its page.
class TAccessibleOnglet : public TAccessibleAppui {
public:
    explicit TAccessibleOnglet(TOnglet* onglet) : TAccessibleAppui(onglet, QAccessible::PageTab) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString nom = onglet()->accessibleName();
            return nom.isEmpty() ? onglet()->text().trimmed() : nom;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.selectable = true;
        etat.selected = onglet()->isChecked();
        return etat;
    }

protected:
    void appuie() override { onglet()->click(); }

private:
    TOnglet* onglet() const { return static_cast<TOnglet*>(widget()); }
};

// The selectors' row: a tab list.
class TAccessibleListeOnglets : public QAccessibleWidget {
public:
    explicit TAccessibleListeOnglets(TListeOnglets* liste) : QAccessibleWidget(liste, QAccessible::PageTabList) {}
};

} // namespace

TOnglet::TOnglet(const QString& titre) : QPushButton(nullptr)
{
    setCheckable(true);
    // Space chooses a page; Enter stays the dialog's default button's.
    setAutoDefault(false);
    setText(titre);
}

TListeOnglets::TListeOnglets(const QStringList& titres) : QWidget(nullptr), groupe_(new QButtonGroup(this))
{
    installeAccessible<TOnglet, TAccessibleOnglet>();
    installeAccessible<TListeOnglets, TAccessibleListeOnglets>();
    groupe_->setExclusive(true);
    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(2);
    for (int i = 0; i < titres.size(); ++i) {
        auto* onglet = new TOnglet(titres[i]);
        onglet->setAccessibleName(titres[i].trimmed());
        groupe_->addButton(onglet, i);
        rangee->addWidget(onglet);
        onglets_.push_back(onglet);
    }
    rangee->addStretch(1);
    // A page is chosen whichever way its selector becomes the checked one: a
    // click, Space, or an assistive technology's action.
    connect(groupe_, &QButtonGroup::idToggled, this, [this](int id, bool coche) {
        QAccessible::State change;
        change.selected = true;
        QAccessibleStateChangeEvent evenement(onglet(id), change);
        QAccessible::updateAccessibility(&evenement);
        if (coche)
            emit pageChoisie(id);
    });
}

TOnglet* TListeOnglets::onglet(int index) const
{
    return index >= 0 && index < count() ? onglets_[std::size_t(index)] : nullptr;
}

int TListeOnglets::currentIndex() const
{
    return groupe_->checkedId();
}

void TListeOnglets::setCurrentIndex(int index)
{
    if (TOnglet* o = onglet(index))
        o->setChecked(true);
}
