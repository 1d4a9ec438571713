/*
 * Builds diagrams in memory, saves them to real files in a temporary folder, loads them into fresh
 * Diagram objects and compares the two sides. The main check is on bytes: the loaded diagram must
 * write the same body as its source, so a mismatch between writing and reading shows without
 * naming the field. Bytes cannot show a property that neither side handles, so one test also
 * compares scenes, frames and composite settings. The last test builds its own diagram from
 * boundary values.
 */
#include "KfdSampleDiagrams.h"

#include "EditorTest.h"

#include "editor/ElementTypeInfo.h"
#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"

#include <QTemporaryDir>

namespace {

// Saved, loaded and saved again through real files: the second body must be the first byte for
// byte, and so must every later one.
class KfdRoundTrip : public EditorTest {
protected:
    // Returns the body written by the reloaded diagram, not by `from`, so the caller can compare
    // it with bytes taken earlier. `into` gets a new Diagram on each call, which destroys what it
    // held, so nothing from an earlier load can hide a missing field.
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
    // Taken before the first save and used for both comparisons, so a change that crept in over
    // two generations is measured against the original.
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
    // The loop indexes `after` with positions of `before`, so unequal sizes must end the test
    // here.
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i]->components().size(), before[i]->components().size());
        EXPECT_EQ(after[i]->frameRect(), before[i]->frameRect());
    }
    // The sample puts just one composite in the root scene, with the second one inside it, so
    // first() is the locked one with the EN pin.
    Composite const* outer = loaded->scene()->compositeItems().first();
    EXPECT_TRUE(outer->isLocked());
    EXPECT_TRUE(outer->hasPinEn());
    EXPECT_EQ(outer->titleText(), QStringLiteral("Насос"));
}

// Every block type and every other item kind with its fields at their limits (numbers 0, 1, 0x7FFF,
// 0x8000 and 0xFFFF, the reserved and the largest database ids, empty and long Cyrillic texts,
// coordinates on both sides of the origin, composites nested as deep as the editor lets a user
// nest them, locked from half-way down) is saved, loaded and written again as the same bytes.
// Wires are made in the order in which the body first names them, which is the order a load
// gives them.
TEST(KfdLimitsRoundTrip, FieldsAtTheirLimitsReadBackAsWritten)
{
    Diagram original;
    GraphicsScene* root = original.scene();
    root->setFrameWidth(65535);
    root->setFrameHeight(65535);
    // 14 characters repeated 700 times make 9800, a length that does not fit in one byte.
    QString const longName = QString(QStringLiteral("Длинное имя \u2116 ")).repeated(700);
    unsigned short const limits[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF};
    int const coordinates[] = {0, -65535, 65535, -13, 0x7FFF};

    int i = 0;
    // Runs over the type list itself, so a type added there is covered too. The index i picks the
    // limits: at i = 1 the block gets number 1, width 65535 and position (-65535, 65535).
    for (unsigned short const type : ElementTypeInfo::typeIds()) {
        auto* element = new Element(type, root);
        element->setIdNumber(BlockIdNumber(limits[i % 5]));
        element->setWidth(i % 2 ? 65535 : 13);
        element->setPosition(coordinates[i % 5], coordinates[(i + 1) % 5]);
        element->addToScene();
        QVector<AbstractBlockPin*> const outputs = element->outputSide()->pins();
        // A type may have no output pins, and last() needs a non-empty list.
        if (!outputs.isEmpty()) {
            outputs.last()->setInverted(true);
            outputs.last()->connect(addHorWire(root, 13 * i));
        }
        ++i;
    }
    quint32 const dbIds[] = {0, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFC, 0xFFFFFFFF};
    for (int k = 0; k < 5; ++k) {
        auto* constant = new Constant(root);
        constant->setDbId(dbIds[k]);
        constant->setValue(limits[k]);
        constant->setName(k == 0 ? QString() : longName);
        constant->setPosition(coordinates[k], 0);
        constant->addToScene();
        auto* in = new InputAddress(root);
        in->setDbId(dbIds[k]);
        in->setValue(limits[k]);
        // An optional flag has three states: unset, false and true. For k = 0, 1, 2 this one is
        // unset, false, true and the next one true, unset, false, so the two never share a state.
        in->setPermFlag(k % 3 == 0 ? std::nullopt : std::optional<bool>(k % 3 == 2));
        in->setBitFlag(k % 3 == 1 ? std::nullopt : std::optional<bool>(k % 3 == 0));
        in->setShortNameEn(k == 1 ? QString() : longName);
        in->setPosition(0, coordinates[k]);
        in->addToScene();
        auto* out = new OutputAddress(root);
        out->setDbId(dbIds[k]);
        out->setValue(limits[4 - k]);
        out->setPermFlag(std::optional<bool>(k % 2 == 0));
        out->setShortNameEn(longName.left(k));
        out->setPosition(coordinates[4 - k], coordinates[k]);
        out->addToScene();
    }
    HorWire* labelled = addHorWire(root, -65535);
    addHorWireLabel(root, labelled, 65535, -65535, longName);
    VerWire* vertical = addVerWire(root, 0x7FFF, {labelled});
    addVerWireLabel(root, vertical, 0x7FFF, 13, longName.left(1));

    Qt::Alignment const alignments[] = {Qt::AlignLeft | Qt::AlignTop, Qt::AlignHCenter | Qt::AlignVCenter,
                                        Qt::AlignRight | Qt::AlignBottom};
    for (int k = 0; k < 3; ++k) {
        auto* comment = new CommentLabel(root);
        comment->setPosition(coordinates[k], coordinates[k + 1]);
        comment->setWidth(k == 0 ? 0 : 65535);
        comment->setHeight(k == 2 ? 0 : 65535);
        CommentLabelProperties properties = comment->properties();
        properties.text = k == 0 ? QString() : longName + QStringLiteral("\nвторая строка\n\n");
        properties.fontFamily = k == 1 ? QString() : QStringLiteral("DejaVu Sans");
        properties.fontPixelSize = k == 0 ? 1 : CommentLabelProperties::largestFontPixelSize;
        properties.textColor = k == 0 ? 0 : 0xFFFFFFFF;
        properties.outlineColor = 0x80000000;
        properties.fillColor = 0x7FFFFFFF;
        // Outline and fill are opposites in each of the three comments, so mixing up the two on
        // one side changes the bytes.
        properties.outline = k != 1;
        properties.fill = k == 1;
        properties.alignment = alignments[k];
        comment->setProperties(properties);
        comment->addToScene();
    }

    // Composites nested to the deepest level, each level's inside holding its pins' terminals.
    GraphicsScene* outer = root;
    // Each pass adds one composite to `outer`, fills its inner scene and then steps into it, so
    // the next composite lands one level deeper.
    for (int level = 0; level < GraphicsScene::deepestLevel; ++level) {
        Composite* composite = addComposite(outer, coordinates[level % 5], 26,
                                            level % 2 ? longName : QStringLiteral("Уровень %1").arg(level),
                                            BlockIdNumber(limits[level % 5]));
        composite->setWidth(level % 2 ? 65535 : 13);
        if (level % 3 == 0)
            composite->addPinEn();
        setPinNames(composite->inputSide(), {longName, QString()});
        setPinNames(composite->outputSide(), {QStringLiteral("выход")});
        HorWire* feed = addHorWire(outer, 13);
        composite->inputSide()->typedPins()[1]->connect(feed);
        composite->inputSide()->typedPins()[1]->setInverted(true);
        if (composite->hasPinEn())
            composite->pinEn()->connect(feed);
        // Integer division sets where locking starts: a limit of 5 would lock levels 2, 3 and 4.
        // The lock is set before the inside is filled, so the calls below work on the scene of a
        // locked composite as well.
        composite->setLocked(level >= GraphicsScene::deepestLevel / 2);
        GraphicsScene* inside = composite->innerScene();
        inside->setFrameWidth(level % 2 ? 0 : 65535);
        inside->setFrameHeight(limits[level % 5]);
        HorWire* through = addHorWire(inside, 52);
        auto* input = new InternalInput(inside);
        input->setName(longName);
        input->setPosition(26, 52);
        input->addToScene();
        input->connect(through);
        auto* output = new InternalOutput(inside);
        output->setName(QStringLiteral("выход"));
        output->setPosition(390, 52);
        output->addToScene();
        output->connect(through);
        outer = inside;
    }

    QTemporaryDir folder;
    QString const path = folder.filePath(QStringLiteral("пределы.kfd"));
    original.saveAs(path);
    QByteArray const written = original.toByteArray();
    Diagram loaded;
    loaded.load(path);
    EXPECT_EQ(loaded.toByteArray(), written);
    // One scene per composite plus the root scene.
    EXPECT_EQ(loaded.scene()->sceneTree().size(), GraphicsScene::deepestLevel + 1);
}

} // namespace
