#pragma once

#include "DialogDifferentComposites.h"

#include <QListWidget>

// The rows of the group: always as tall as all of them together, so that every path is in sight
// and the list never scrolls.
class DialogDifferentComposites::ListWidget : public QListWidget {
public:
    explicit ListWidget(QWidget* parent);

protected:
    void updateGeometries() override;
};
