#pragma once

#include "cells/FormulaCell.h"

#include <QFont>
#include <QString>

// The measures of a terminal's text box, kept in cells so that the box follows its text: the font
// (the items' normal font, italic on request), the text, its width and line height, the width of
// the box's pointed or rounded ends and the top edge of the box, which is centred on the pin line.
// The item coordinates have their origin at the connection point.
class ConstantGeometry {
public:
    ConstantGeometry();
    ConstantGeometry(ConstantGeometry const&) = delete;
    ConstantGeometry& operator=(ConstantGeometry const&) = delete;
    virtual ~ConstantGeometry();

    // Tracked reads.
    QFont font() const;
    QString text() const;
    int textWidth() const;
    int textHeight() const;
    // The width of the box's ends: 5/18 of the text height, truncated.
    int tipWidth() const;
    // The y of the box's top edge: minus half the text height, truncated.
    int boxTop() const;

protected:
    virtual bool isItalic() const;
    // The text shown in the box.
    virtual QString displayText() const = 0;
    // The x of the box's left edge.
    virtual int boxLeft() const = 0;

private:
    Cells::FormulaCell<QFont> fontCell;
    Cells::FormulaCell<QString> textCell;
    Cells::FormulaCell<int> textWidthCell;
    Cells::FormulaCell<int> textHeightCell;
};
