#pragma once

#include "ElementBoxWidget.h"

#include <QPushButton>
#include <QString>
#include <QStringList>

// The header of one palette category above its item list. A left press opens or closes the list;
// the button is never shown pressed and never clicks. A category can be hidden as a whole, header
// and list; it keeps whether it is expanded, and its list shows only while its header does.
class ElementBoxWidget::Category : public QPushButton {
public:
    class List;

    // `previous` is the category above, null for the first; its state shapes the top edge.
    explicit Category(Category* previous);

    // Opens or closes the list; a hidden category only remembers it for when it is shown.
    void setExpanded(bool expanded);
    bool isExpanded() const;
    // Shows or hides the header, and the list with it while the category is expanded.
    void setShown(bool shown);
    List* list() const;
    // One item per path, with the composite name read from the file, or the file name without
    // ".kfb" when it cannot be read or names no composite. `key` is the items' kind.
    void fillWithKfbFiles(QString const& key, QStringList const& paths);

    // Headers never widen the palette.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The nearest category above that is not hidden, or null.
    Category const* shownAbove() const;

    Category* const previous;
    List* const items;
    bool expanded = true;
};
