#pragma once

#include "cells/CellDependentData.h"
#include "items/BlockIdNumber.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QRectF>

#include <vector>

class Composite;
class Diagram;
class DiagramView;
class QCheckBox;

// Composite blocks of one name whose contents differ, shown one at a time: a row with the path of
// each, the picture of the current one and, when their pins agree so that the insides can be laid
// over one another, a veil that leaves clear only the neighbourhood of the differing pixels. The
// window keeps one instance and shows it without blocking the editor; the pictures stay as they
// were rendered while the diagram is edited, only the way back to a block looks it up anew.
class DialogDifferentComposites : public QDialog {
    Q_OBJECT

public:
    class ListWidget;
    class ScrollArea;

    // No pointer to the composite, so that an entry outlives edits of the diagram.
    struct Entry {
        // The numbers of the composites from the outermost one holding it down to the composite.
        QList<BlockIdNumber> path;
        // The composite with its children, in its scene, when the group was shown.
        QRectF rect;
        QImage image;
    };

    // The view is the main editor view, in which a double-clicked row is shown; it may be null.
    DialogDifferentComposites(DiagramView* view, QWidget* parent);
    ~DialogDifferentComposites() override;

    // Replaces the group shown; the list is never empty.
    void showComposites(QList<Composite*> const& composites);

private:
    void appendEntry(Composite* composite, bool sidesEqual, QRect const& common);
    void computeOverlay();
    void redraw();
    void followCurrentItem();
    void selectCurrentRow();
    void showCurrentInView();
    void stepToNext();

    ListWidget* list;
    ScrollArea* pictureArea;
    QCheckBox* differences;
    CellDependentData actions;
    Diagram* diagram = nullptr;
    DiagramView* const view;
    std::vector<Entry> entries;
    QPixmap overlay;
    int currentIndex = -1;
};
