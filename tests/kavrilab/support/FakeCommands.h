#pragma once

// Commands whose steps a test scripts: each logs what happens to it ("redo A", "undo A",
// "delete A") into a shared log and runs the given functions.

#include "commands/AbstractCommandMove.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using CommandLog = std::vector<std::string>;

struct CommandScript {
    std::string name{};
    CommandLog* log = nullptr;
    QVector<AbstractComponent*> components{};
    bool changes = true;
    std::function<void()> onRedo{};
    std::function<void()> onUndo{};
    // The scene the command names when it is not the first component's.
    GraphicsScene* scene = nullptr;
};

template <class Base>
class ScriptedCommandOf : public Base {
public:
    explicit ScriptedCommandOf(CommandScript script)
        : script(std::move(script))
    {
    }
    ~ScriptedCommandOf() override { write("delete"); }

    bool execute() override
    {
        write("execute");
        if (!script.changes)
            return false;
        redo();
        return true;
    }
    void redo() override
    {
        write("redo");
        if (script.onRedo)
            script.onRedo();
    }
    void undo() override
    {
        write("undo");
        if (script.onUndo)
            script.onUndo();
    }
    QVector<AbstractComponent*> components() const override { return script.components; }
    GraphicsScene* scene() const override { return script.scene ? script.scene : Base::scene(); }

protected:
    void write(char const* what) const
    {
        if (script.log)
            script.log->push_back(std::string(what) + " " + script.name);
    }

    CommandScript script;
};

using ScriptedCommand = ScriptedCommandOf<AbstractSceneCommand>;

// A drag: `moveTo` runs the script's redo function live, as a real drag changes the diagram while
// the pointer moves; deleting it without its having been executed runs the undo function, which
// puts the diagram back.
class ScriptedMove : public ScriptedCommandOf<AbstractCommandMove> {
public:
    using ScriptedCommandOf::ScriptedCommandOf;
    ~ScriptedMove() override
    {
        if (moved && !executed && script.onUndo)
            script.onUndo();
    }

    bool execute() override
    {
        write("execute");
        executed = true;
        return true;
    }
    void moveTo(int, int) override
    {
        moved = true;
        if (script.onRedo)
            script.onRedo();
    }
    bool hasChanged() const override { return moved; }

private:
    bool moved = false;
    bool executed = false;
};
