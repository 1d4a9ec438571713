#pragma once

#include "AbstractComponent.h"

// A free-text comment box.
class CommentLabel : public AbstractComponent {};
