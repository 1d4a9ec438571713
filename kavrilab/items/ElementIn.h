#pragma once

#include "AbstractBlockPin.h"

class Element;

// An input of a library block; its name comes from the element type table.
class ElementIn : public AbstractBlockPin {
public:
    explicit ElementIn(Element* element);

    bool isSource() const override;
    AbstractPin* counterpart(CloningMap const& map) const override;
    AbstractBlock* block() const override;
    void appendActions(QMenu* menu, QGraphicsSceneEvent const* event) override;
    QString name() const override;
    int index() const override;

private:
    Element* element;
};
