#pragma once
// A row of page selectors: checkable push buttons, one checked at a time,
// each reached with Tab and chosen with Space like any button. To assistive
// technology the row is a tab list and each selector one of its tabs
// (selected while its page is shown), so that a screen reader announces
// "onglet 2 sur 5"; an assistive technology's "Press" chooses the page as a
// click does.
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <vector>

class QButtonGroup;

class TOnglet : public QPushButton {
    Q_OBJECT
public:
    // Built without a parent and captioned once built: assistive technology
    // keeps the first interface it makes for a widget, which must be a tab's.
    explicit TOnglet(const QString& titre);
};

class TListeOnglets : public QWidget {
    Q_OBJECT
public:
    // Built without a parent (see TOnglet), then put into a layout.
    explicit TListeOnglets(const QStringList& titres);

    int count() const { return static_cast<int>(onglets_.size()); }
    // The selectors' exclusive group, ids their indexes.
    QButtonGroup* groupe() const { return groupe_; }
    TOnglet* onglet(int index) const;
    int currentIndex() const;
    // The program's own choice of a page: pageChoisie is emitted too.
    void setCurrentIndex(int index);

signals:
    // A page was chosen: by a click, Space, an assistive technology's
    // action, or the program.
    void pageChoisie(int index);

private:
    QButtonGroup* groupe_;
    std::vector<TOnglet*> onglets_;
};
