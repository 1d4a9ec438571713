// How deep composite blocks may nest: every edit that would pass the deepest level is refused with
// nothing changed, and a diagram built to that level saves and opens again.

#include "EditorTest.h"

#include "commands/UndoStack.h"
#include "items/Composite.h"
#include "items/Element.h"
#include "kfd/KfdFileIO.h"
#include "settings/Settings.h"

#include <QPointF>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The inside of the one composite of the scene.
GraphicsScene* nestingInsideOf(GraphicsScene* scene)
{
    return scene->compositeItems().value(0)->innerScene();
}

// A windowless document holding `levels` composites, each inside the one before, with an element
// in the innermost scene (at the top level when `levels` is 0).
QByteArray nestingFragment(int levels)
{
    Diagram fragment;
    GraphicsScene* level = fragment.scene();
    for (int i = 0; i < levels; ++i) {
        level->createComposite(QPointF(0, 0));
        level = nestingInsideOf(level);
    }
    level->createElement(3, QPointF(130, 130));
    return fragment.toByteArray();
}

class SceneNesting : public EditorTest {
protected:
    // Creates composites through the editor, each inside the one before, until a scene of the
    // level exists, and returns the scenes from the top level down.
    QVector<GraphicsScene*> nestTo(int level)
    {
        QVector<GraphicsScene*> levels{scene()};
        while (levels.size() <= level) {
            levels.last()->createComposite(QPointF(0, 0));
            levels.append(nestingInsideOf(levels.last()));
        }
        return levels;
    }

    // Runs the refused edit and checks that the diagram and its history are as they were.
    template <class Edit>
    void expectRefused(Edit&& edit)
    {
        QByteArray const before = diagram->toByteArray();
        AbstractSceneCommand const* top = undoStack()->topCommand();
        EXPECT_THROW(edit(), GraphicsScene::ExceptionNestingTooDeep);
        EXPECT_EQ(diagram->toByteArray(), before);
        EXPECT_EQ(undoStack()->topCommand(), top);
        EXPECT_FALSE(undoStack()->canRedo());
    }
};

TEST_F(SceneNesting, CompositesAreCreatedDownToTheDeepestLevelAndNoFurther)
{
    QVector<GraphicsScene*> const levels = nestTo(GraphicsScene::deepestLevel);
    GraphicsScene* deepest = levels.last();
    ASSERT_EQ(deepest->depth(), 256);
    EXPECT_TRUE(deepest->components().isEmpty());

    expectRefused([deepest] { deepest->createComposite(QPointF(0, 0)); });
    EXPECT_TRUE(deepest->components().isEmpty());
    // Other items are still created there.
    deepest->createElement(3, QPointF(0, 0));
    EXPECT_EQ(deepest->elementItems().size(), 1);
}

TEST_F(SceneNesting, PasteIsRefusedWhereTheFragmentWouldNestTooDeep)
{
    QVector<GraphicsScene*> const levels = nestTo(GraphicsScene::deepestLevel);
    struct Row {
        int level;
        int fragmentLevels;
        bool accepted;
    };
    for (Row const row : {Row{256, 1, false}, Row{255, 2, false}, Row{200, 60, false}, Row{256, 0, true},
                          Row{255, 1, true}, Row{254, 2, true}, Row{1, 256, false}, Row{0, 256, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << row.level << ", fragment " << row.fragmentLevels);
        GraphicsScene* target = levels[row.level];
        QByteArray const fragment = nestingFragment(row.fragmentLevels);
        if (!row.accepted) {
            expectRefused([target, &fragment] { target->paste(fragment, 1300, 1300, nullptr); });
            continue;
        }
        int const blocks = target->blocks().size();
        target->paste(fragment, 1300, 1300, nullptr);
        EXPECT_EQ(target->blocks().size(), blocks + 1);
        int deepest = 0;
        for (GraphicsScene const* s : diagram->scene()->sceneTree())
            deepest = std::max(deepest, s->depth());
        EXPECT_EQ(deepest, 256);
        undoStack()->undo();
        undoStack()->dropRedo();
    }
}

TEST_F(SceneNesting, CompositeBlockFileTooDeepForTheLevelIsNotInsertedNorRecorded)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString const path = folder.filePath("block.kfb");
    KfdFileIO::write(path, nestingFragment(1));
    Settings::Cell<QStringList>& recent = Settings::instance()->BlockBox.RecentKfbFilePaths;
    recent.set(QStringList{});
    GraphicsScene* deepest = nestTo(GraphicsScene::deepestLevel).last();

    expectRefused([deepest, &path] { deepest->insertKfbFile(path, QPointF(0, 0)); });
    EXPECT_TRUE(recent.get().isEmpty());

    GraphicsScene* above = deepest->parentScene();
    above->insertKfbFile(path, QPointF(0, 650));
    EXPECT_EQ(above->compositeItems().size(), 2);
    EXPECT_EQ(recent.get(), QStringList{path});
}

TEST_F(SceneNesting, DiagramAtTheDeepestLevelSavesAndOpensAgain)
{
    GraphicsScene* deepest = nestTo(GraphicsScene::deepestLevel).last();
    deepest->createElement(3, QPointF(130, 130));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString const path = folder.filePath("deep.kfd");
    diagram->saveAs(path);

    Diagram opened;
    opened.load(path);
    GraphicsScene* level = opened.scene();
    while (!level->compositeItems().isEmpty())
        level = nestingInsideOf(level);
    EXPECT_EQ(level->depth(), 256);
    EXPECT_EQ(level->elementItems().size(), 1);
    EXPECT_EQ(opened.toByteArray(), diagram->toByteArray());
}

} // namespace
