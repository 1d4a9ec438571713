#pragma once

#include "lgcykfd/model/UndoStack.h"
#include "lgcykfd/model/cells/PtrCell.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace LegacyKfd {

class Composite;
class EditorNetData;
class Element;
class ElementGroups;
class ElementIn;
class ElementOut;
class UndoContext;
class WiringState;

// The document of the legacy item model: it loads a version-9 body into its one sheet and writes
// the sheet back as a version-9 body. The per-file data lives in a pointer cell, so loading
// replaces it whole and every reader of the old one recomputes.
class Diagram {
public:
    // What belongs to one loaded (or new) file. The undo stack is the first member, so it goes
    // last: the commands on it delete the items they had taken out only after the sheet's own.
    struct FileData {
        UndoStack undoStack;
        // The payloads of the kept records, written back unchanged.
        QList<QByteArray> rawBlocks;
        short deviceType = 1;
        int headerValue1 = 0;
        int headerValue2 = 0;
        std::unique_ptr<Composite> root;

        FileData();
        ~FileData();
    };

    // An empty 3000 by 2000 sheet for device type 1.
    Diagram();
    ~Diagram();
    Diagram(Diagram const&) = delete;
    Diagram& operator=(Diagram const&) = delete;

    // Replaces the file data by one read from a version-9 body. Throws a `LegacyKfd::Exception`
    // for a damaged body and then keeps the previous file data.
    void load(QByteArray const& body);
    // The version-9 body of the diagram.
    QByteArray toByteArray() const;
    // Removes every transfer element (type 43) that is plain wiring, joining the net on its input
    // with the net on its output by a drawn wire, through commands on the undo stack. A transfer
    // element stays when a pin of it is inverted, when it lacks an input or an output, when its
    // group of connected elements holds a feedback loop, or when joining would merge two nets of
    // different names.
    void removePassThroughElements();

    // Reads of the current file data, registered with the cells.
    Composite* composite() const;
    UndoStack* undoStack() const;
    short deviceType() const;
    int headerValue1() const;
    int headerValue2() const;
    QList<QByteArray> unknownBlocks() const;

    EditorNetData* editorNetData() const { return _netData.get(); }
    UndoContext* undoContext() const { return _undoContext.get(); }

    // Joins the net of the input's wire with the net of the output's wire by a drawn wire; nothing
    // when either pin has no wire.
    void joinPinWires(ElementIn* input, ElementOut* output);
    void deleteElement(Element* element);

private:
    bool isPassThrough(Element* element, ElementGroups& groups) const;
    std::unique_ptr<FileData> makeFileData(unsigned short deviceType);
    std::unique_ptr<FileData> readFileData(QByteArray const& body);

    std::unique_ptr<EditorNetData> _netData;
    std::unique_ptr<UndoContext> _undoContext;
    std::unique_ptr<WiringState> _wiringState;
    Cells::PtrCell<FileData> _fileData;
};

} // namespace LegacyKfd
