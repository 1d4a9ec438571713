#pragma once

#include "cells/ValueCell.h"

#include <QByteArray>
#include <QString>

#include <memory>

class Diagram;

// Diagram fragments on the system clipboard: a diagram body under a MIME type that names this
// build's version, so that fragments of other builds, whose bodies may differ, are not taken for
// ours. Keeps in a cell whether the clipboard holds such a fragment now, following every change of
// the clipboard, also those made by other programs. GUI thread only.
class ClipboardManager {
public:
    static ClipboardManager* instance();
    static QString mimeType();

    // Puts the diagram's body on the clipboard in place of whatever was there.
    static void setDiagram(std::unique_ptr<Diagram> const& diagram);
    // The body on the clipboard; empty when it holds none. It may come from any program, so it is
    // read only by the hardened body reader.
    static QByteArray data();

    virtual ~ClipboardManager();

    // A tracked read, so an enabling rule that reads it follows the clipboard.
    bool hasDiagramData() const;

private:
    ClipboardManager();
    void onDataChanged();

    Cells::ValueCell<bool> diagramDataPresent{false};
};
