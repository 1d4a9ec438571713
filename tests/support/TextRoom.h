#pragma once

#include <QComboBox>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QTreeWidgetItem>

// The room the style gives the text of a combo box's item `index` when it is the current one: the
// edit field, less the item's icon and the space after it, drawn one pixel inside each side.
inline int comboTextRoom(QComboBox* box, int index)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_All;
    int room = box->style()
                   ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                   .width() -
               2;
    if (!box->itemIcon(index).isNull())
        room -= box->iconSize().width() + 4;
    return room;
}

// The room the style gives the text of `item` in `column` of a shown tree, whether or not the
// cell is scrolled into view.
inline int treeTextRoom(QTreeWidget* tree, QTreeWidgetItem* item, int column)
{
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.font = tree->font();
    option.fontMetrics = tree->fontMetrics();
    option.rect = tree->visualItemRect(item);
    option.rect.setLeft(tree->header()->sectionViewportPosition(column));
    option.rect.setWidth(tree->header()->sectionSize(column));
    option.text = item->text(column);
    option.features = QStyleOptionViewItem::HasDisplay;
    if (!item->icon(column).isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.icon = item->icon(column);
        int const extent = tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
        option.decorationSize = tree->iconSize().isValid() ? tree->iconSize() : QSize(extent, extent);
    }
    return tree->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, tree).width();
}
