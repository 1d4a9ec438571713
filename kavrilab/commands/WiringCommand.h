#pragma once

#include "AbstractSceneCommand.h"

#include <memory>

// The command a wire drawing becomes: it exists from the press on and is pushed when the wire is
// ended.
class WiringCommand : public AbstractSceneCommand {
public:
    // Pushes the finished drawing through its scene; the undo stack takes it when it changed
    // something, otherwise it is deleted here.
    static void pushToScene(std::unique_ptr<WiringCommand>&& command);
};
