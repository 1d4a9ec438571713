#pragma once

#include <QString>

class EditorWindow;

// One check of a whole diagram: the top-level scene and every scene nested in composite blocks.
// `check` runs it; only after it returned false do `message` and `show` mean anything. A check
// keeps plain pointers to the items it found, so it is used at once, while the diagram stays
// unchanged; every run starts afresh.
class DiagramCheckAbstract {
public:
    DiagramCheckAbstract() = default;
    DiagramCheckAbstract(DiagramCheckAbstract const&) = delete;
    DiagramCheckAbstract& operator=(DiagramCheckAbstract const&) = delete;
    virtual ~DiagramCheckAbstract() = default;

    // True when nothing was found.
    virtual bool check() = 0;
    // The translated sentence that describes the finding.
    virtual QString message() const = 0;
    // Presents the finding in the window.
    virtual void show(EditorWindow* window) = 0;
};
