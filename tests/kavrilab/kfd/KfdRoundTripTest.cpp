#include "KfdSampleDiagrams.h"

#include "EditorTest.h"

#include "items/Composite.h"

#include <QTemporaryDir>

namespace {

// Saved, loaded and saved again through real files: the second body must be the first byte for
// byte, and so must every later one.
class KfdRoundTrip : public EditorTest {
protected:
    QByteArray saveAndReload(Diagram& from, std::unique_ptr<Diagram>& into, QString const& name)
    {
        from.saveAs(folder.filePath(name));
        into = std::make_unique<Diagram>();
        into->load(folder.filePath(name));
        return into->toByteArray();
    }

    QTemporaryDir folder;
};

TEST_F(KfdRoundTrip, EveryItemKindGivesIdenticalBytes)
{
    diagram->newFile(7); // the header's device type
    KfdSampleDiagrams::addEveryItemKind(*diagram);
    QByteArray const written = diagram->toByteArray();

    std::unique_ptr<Diagram> second;
    std::unique_ptr<Diagram> third;
    EXPECT_EQ(saveAndReload(*diagram, second, "first.kfd"), written);
    EXPECT_EQ(second->deviceType(), 7);
    EXPECT_EQ(saveAndReload(*second, third, "second.kfd"), written);
}

TEST_F(KfdRoundTrip, ReadDiagramHasTheSameStructure)
{
    KfdSampleDiagrams::addEveryItemKind(*diagram);
    std::unique_ptr<Diagram> loaded;
    saveAndReload(*diagram, loaded, "structure.kfd");
    QVector<GraphicsScene const*> const before = diagram->scene()->sceneTree();
    QVector<GraphicsScene const*> const after = loaded->scene()->sceneTree();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i]->components().size(), before[i]->components().size());
        EXPECT_EQ(after[i]->frameRect(), before[i]->frameRect());
    }
    Composite const* outer = loaded->scene()->compositeItems().first();
    EXPECT_TRUE(outer->isLocked());
    EXPECT_TRUE(outer->hasPinEn());
    EXPECT_EQ(outer->titleText(), QStringLiteral("Насос"));
}

} // namespace
