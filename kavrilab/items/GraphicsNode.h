#pragma once

#include "GraphicsItem.h"

// The junction dot where a vertical wire joins a horizontal one. It is a graphics item of the
// scene but no component: the vertical wire owns it and takes it into and out of the scene.
class GraphicsNode : public GraphicsItem {};
