/*
 * Ties the abstract side texts to a plain table of source strings, so that a kind of side is
 * described by data instead of by a subclass of its own.
 */
#pragma once

#include "CompositeSideInfo.h"

// A side's texts given as source texts of the translation context "GraphicsScene", translated
// when asked for.
class CompositeSideTexts : public CompositeSideInfo {
public:
    // An aggregate: a positional initialiser depends on the field order, and swapping two text
    // fields would still compile.
    struct Sources {
        char const* renameDialogTitle;
        char const* nameExistsMessage;
        int minPinCount;
        char const* renameAction;
        char const* removeOneAction;
        char const* removeSeveralAction;
        char const* removeSeveralDialogTitle;
        char const* addOneAction;
        char const* addSeveralAction;
        char const* addSeveralDialogTitle;
    };

    explicit CompositeSideTexts(Sources const& sources);

    QString renameDialogTitle() const override;
    QString nameExistsMessage() const override;
    int minPinCount() const override;
    QString renameActionText() const override;
    QString removeOneActionText() const override;
    QString removeSeveralActionText() const override;
    QString removeSeveralDialogTitle() const override;
    QString addOneActionText() const override;
    QString addSeveralActionText() const override;
    QString addSeveralDialogTitle() const override;

private:
    // The struct is copied but the characters are not, so the strings must outlive this object, as
    // literals do.
    Sources const sources;
};
