#pragma once

#include "cells/CellDependentData.h"

#include <QList>
#include <QScrollArea>
#include <QSet>
#include <QString>

#include <functional>

class Diagram;
class GraphicsScene;
class GraphicsView;
class QAction;
class QIcon;
class QListWidget;
class QListWidgetItem;
class QPoint;
class QVBoxLayout;

// The block palette: a column of collapsible categories whose items are dragged onto a scene.
// Each item carries its kind key in the user role and, for elements and composite-block files, a
// number in the role after it; the scene reads both from the drag. The palette follows the scene
// shown (register terminals at the top level, composite pin terminals inside a composite), the
// diagram's idle state and its layout settings.
class ElementBoxWidget : public QScrollArea {
    Q_OBJECT

public:
    class Category;

    // The palette follows the scene `view` shows.
    ElementBoxWidget(Diagram* diagram, GraphicsView* view, QWidget* parent);

    // The indices of the categories whose header shows and whose list is hidden.
    QList<int> collapsedCategories() const;
    // Collapses each listed category; indices out of range are skipped, nothing is expanded.
    void setCollapsedCategories(QList<int> const& indices);
    QSet<QListWidget*> categoryLists() const;
    // The current item of the first list that has one, or null.
    QListWidgetItem* currentItem() const;
    void setViewModeActions(QList<QAction*> const& actions);
    void setIconSizeActions(QList<QAction*> const& actions);

    // The palette icon of the name, from the compiled-in resources.
    static QIcon paletteIcon(QString const& name);

public slots:
    void expandAll();
    void collapseAll();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Category* appendCategory(QVBoxLayout* layout, std::function<QString()> const& title);
    Category* appendCategory(QVBoxLayout* layout, char const* title);
    QListWidgetItem* appendItem(Category* category, char const* key, char const* text);
    QListWidgetItem* appendItemElement(Category* category, unsigned short type);
    // The item of the favourites list under the point of the screen, when that list is on view.
    QListWidgetItem* favoriteAt(QPoint const& globalPosition) const;
    void appendTerminalCategory(QVBoxLayout* layout, GraphicsView* view);
    Category* appendKfbFileCategory(QVBoxLayout* layout, char const* title, QString const& key,
                                    QStringList (*paths)(Diagram const*));

    Diagram* const diagram;
    QList<QAction*> viewModeActions;
    QList<QAction*> iconSizeActions;
    QList<Category*> categories;
    Category* favorites = nullptr;
    CellDependentData actions;
};
