// The diagram clipboard: its MIME type, the body it carries and the cell that tells whether the
// system clipboard holds a fragment, on the real clipboard of the offscreen platform.

#include "CaseName.h"

#include "cells/FormulaCell.h"
#include "editor/ClipboardManager.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/CommentLabel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>

namespace {

std::unique_ptr<Diagram> clipboardTestDiagram()
{
    auto diagram = std::make_unique<Diagram>();
    auto* comment = new CommentLabel(diagram->scene());
    comment->setPosition(26, 26);
    comment->addToScene();
    return diagram;
}

// Puts raw bytes under any format, so that a test can offer a type that ClipboardManager itself
// would not write.
void putOnClipboard(QString const& format, QByteArray const& data)
{
    // Allocated without a matching delete because the clipboard takes ownership in setMimeData.
    auto* mime = new QMimeData;
    mime->setData(format, data);
    QGuiApplication::clipboard()->setMimeData(mime);
}

TEST(ClipboardManager, MimeTypeNamesTheVersionWithDashes)
{
    // Spelled out in full, so a change to the version part of the type fails here until the
    // literal follows.
    EXPECT_EQ(ClipboardManager::mimeType(), QString("application/x-kavrilab-diagram-2-5"));
}

TEST(ClipboardManager, CopiedDiagramIsOnTheClipboardAsItsBody)
{
    // The clipboard is shared by the whole process, so the first reading needs it emptied.
    QGuiApplication::clipboard()->clear();
    std::unique_ptr<Diagram> const diagram = clipboardTestDiagram();
    Cells::FormulaCell<bool> pasteEnabled([] { return ClipboardManager::instance()->hasDiagramData(); });
    // This reading gives the cell a value before the copy. The two later readings then show that
    // it follows clipboard changes instead of keeping its first result.
    EXPECT_FALSE(pasteEnabled.get());
    ClipboardManager::setDiagram(diagram);
    EXPECT_TRUE(pasteEnabled.get());
    EXPECT_EQ(ClipboardManager::data(), diagram->toByteArray());
    QGuiApplication::clipboard()->setText("from another program");
    EXPECT_FALSE(pasteEnabled.get());
    QGuiApplication::clipboard()->clear();
}

struct ClipboardContentCase {
    char const* name;
    // Runs in the test body, not when the rows are built, which happens while tests are registered
    // and may be before the application object exists.
    std::function<void()> fill;
    bool diagram;
};

class ClipboardContent : public ::testing::TestWithParam<ClipboardContentCase> {
protected:
    // The clipboard outlives the test; later tests expect it empty.
    void TearDown() override { QGuiApplication::clipboard()->clear(); }
};

TEST_P(ClipboardContent, OnlyThisBuildsTypeIsDiagramData)
{
    GetParam().fill();
    EXPECT_EQ(ClipboardManager::instance()->hasDiagramData(), GetParam().diagram);
    // The bytes must agree with the flag: data() is empty for each foreign content, even when that
    // content has a body.
    EXPECT_EQ(ClipboardManager::data().isEmpty(), !GetParam().diagram);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, ClipboardContent,
    ::testing::Values(
        ClipboardContentCase{"empty", [] { QGuiApplication::clipboard()->clear(); }, false},
        ClipboardContentCase{"plain text", [] { QGuiApplication::clipboard()->setText("A"); }, false},
        ClipboardContentCase{"another version",
                             [] { putOnClipboard("application/x-kavrilab-diagram-2-4", "body"); }, false},
        ClipboardContentCase{"this version", [] { putOnClipboard(ClipboardManager::mimeType(), "body"); },
                             true}),
    ByCaseName());

} // namespace
