#pragma once

#include <QString>

class EditorWindow;

// One check of a whole diagram: the top-level scene and every scene nested in composite blocks.
// `check` runs it; only after it returned false do `message` and `show` mean anything. A check
// keeps plain pointers to the items it found, so `show` is used at once, while the diagram stays
// unchanged; every run starts afresh. `message` reads none of those items: it tells the finding
// again in the language in use for as long as the diagram's top-level scene lives, also after the
// items it found were edited or deleted.
class DiagramCheckAbstract {
public:
    DiagramCheckAbstract() = default;
    DiagramCheckAbstract(DiagramCheckAbstract const&) = delete;
    DiagramCheckAbstract& operator=(DiagramCheckAbstract const&) = delete;
    virtual ~DiagramCheckAbstract() = default;

    // True when nothing was found.
    virtual bool check() = 0;
    // The sentence that describes the finding, translated when it is asked for.
    virtual QString message() const = 0;
    // Presents the finding in the window.
    virtual void show(EditorWindow* window) = 0;
};
