#pragma once

class QGraphicsSceneMouseEvent;

// The left button alone, no keyboard modifier.
bool isPlainLeftPress(QGraphicsSceneMouseEvent const* e);

// The left button alone with exactly the Control modifier.
bool isCtrlLeftPress(QGraphicsSceneMouseEvent const* e);
