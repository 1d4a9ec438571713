#pragma once

#include "ElementBoxWidget.h"

#include <QPushButton>
#include <QString>
#include <QStringList>

// The header of one palette category above its item list. A left press opens or closes the list;
// the button is never shown pressed and never clicks.
class ElementBoxWidget::Category : public QPushButton {
public:
    class List;

    // `previous` is the category above, null for the first; its state shapes the top edge.
    explicit Category(Category* previous);

    void setExpanded(bool expanded);
    bool isExpanded() const;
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
    Category* const previous;
    List* const items;
};
