/*
 * Keeps a comment label's place, size, selection and look in separate cells, so a reader of one is
 * not tied to changes of the others. The label knows its sheet from construction but is listed
 * there only after addToComposite.
 */
#pragma once

#include "lgcykfd/model/CommentLabelProperties.h"
#include "lgcykfd/model/cells/ValueCell.h"

namespace LegacyKfd {

class Composite;

// A free text box of a legacy sheet.
class CommentLabel {
public:
    explicit CommentLabel(Composite* composite);

    Composite* composite() const { return _composite; }
    void addToComposite();
    // Once off the list, the label is no longer deleted by the sheet; the caller owns it.
    void removeFromComposite();

    int x() const { return _x.get(); }
    int y() const { return _y.get(); }
    unsigned int width() const { return _width.get(); }
    unsigned int height() const { return _height.get(); }
    bool isSelected() const { return _selected.get(); }
    CommentLabelProperties properties() const { return _properties.get(); }

    void setPos(int x, int y);
    void setWidth(unsigned int width) { _width.set(width); }
    void setHeight(unsigned int height) { _height.set(height); }
    void setSelected(bool selected) { _selected.set(selected); }
    // Stores the record and notifies once when any field differs; otherwise does nothing.
    void setProperties(CommentLabelProperties const& properties) { _properties.set(properties); }

private:
    // Fixed for the label's lifetime, so adding and removing address the same sheet.
    Composite* const _composite;
    Cells::ValueCell<int> _x{0};
    Cells::ValueCell<int> _y{0};
    Cells::ValueCell<unsigned int> _width{260};
    Cells::ValueCell<unsigned int> _height{195};
    Cells::ValueCell<bool> _selected{false};
    Cells::ValueCell<CommentLabelProperties> _properties;
};

} // namespace LegacyKfd
