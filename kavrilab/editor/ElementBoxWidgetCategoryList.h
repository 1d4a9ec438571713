#pragma once

#include "ElementBoxWidgetCategory.h"

#include <QListWidget>

// The items of one palette category. It is always as high as its contents, so that the palette
// scrolls as one column and no list scrolls on its own.
class ElementBoxWidget::Category::List : public QListWidget {
public:
    List();

protected:
    void updateGeometries() override;
};
