#pragma once

#include "AbstractBlockPin.h"

class Element;

// An output of a library block; its name comes from the element type table.
class ElementOut : public AbstractBlockPin {
public:
    explicit ElementOut(Element* element);

    bool isSource() const override;
    AbstractPin* counterpart(CloningMap const& map) const override;
    AbstractBlock* block() const override;
    void appendActions(QMenu* menu, QGraphicsSceneEvent const* event) override;
    QString name() const override;
    int index() const override;

private:
    Element* element;
};
