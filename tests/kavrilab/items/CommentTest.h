#pragma once

#include "EditorTest.h"

#include "items/CommentLabel.h"
#include "items/CommentLabelImpl.h"

#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <functional>

// Comments in the test window's diagram.
class CommentTest : public EditorTest {
protected:
    void TearDown() override;

    // A new comment at (x, y), entered into the scene, which owns it.
    CommentLabel* add(int x, int y, GraphicsScene* in = nullptr);
    // The properties of the comment after `change`, given to it without a command.
    static void change(CommentLabel* comment, std::function<void(CommentLabelProperties&)> const& edit);
    // The metrics of the comments' default font, Arial 16 px.
    static QFontMetrics defaultMetrics();
};

// Renders the item alone at scale 1 into a white image; the item's origin maps to `origin`.
QImage renderAlone(QGraphicsItem* item, QPoint const& origin, QSize const& size);
