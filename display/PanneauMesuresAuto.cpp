/*
 * Sets up the automatic measurements' table view over its own model, one row selectable at a time
 * and no editing. Copying has two ways in, Ctrl+C through keyPressEvent and a context-menu action,
 * and both go through copie(), which puts the model's tab-separated text on the clipboard.
 * mesure() only passes the curves to the model.
 */
#include "display/PanneauMesuresAuto.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

TPanneauMesuresAuto::TPanneauMesuresAuto(QWidget* parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("TableMesuresAuto"));
    setAccessibleName(QStringLiteral("Mesures automatiques"));
    setAccessibleDescription(QStringLiteral("Mesures entre les curseurs verts ; Ctrl+C copie le tableau"));
    setModel(&modele_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the table instead of moving from cell to cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    // Columns are resized to their texts each time the model changes.
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The context menu gives the copy to the mouse too.
    auto* copier = new QAction(QStringLiteral("Copier le tableau"), this);
    copier->setObjectName(QStringLiteral("ACopierMesuresAuto"));
    connect(copier, &QAction::triggered, this, [this] { copie(); });
    addAction(copier);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TPanneauMesuresAuto::mesure(const TCourbesMontrees& courbes)
{
    modele_.mesure(courbes);
}

void TPanneauMesuresAuto::copie()
{
    QApplication::clipboard()->setText(modele_.texteTabule());
}

void TPanneauMesuresAuto::keyPressEvent(QKeyEvent* event)
{
    // The platform's copy shortcut is accepted here and not passed on, so the base view's own
    // handling of it does not run.
    if (event->matches(QKeySequence::Copy)) {
        copie();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
