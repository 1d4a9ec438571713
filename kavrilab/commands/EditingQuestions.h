#pragma once

// The questions that editing commands ask the user while they are built, never in redo or undo.
// The window's editor dialogs ask them; a command given none asks nothing and changes nothing that
// an answer would have decided.
class EditingQuestions {
public:
    virtual ~EditingQuestions() = default;

    // Whether the nets of a pasted fragment whose names are already used on the diagram get new
    // names.
    virtual bool askRenamePastedNets() = 0;
};
