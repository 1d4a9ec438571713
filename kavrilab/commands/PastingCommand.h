#pragma once

#include "AbstractSceneCommand.h"

#include <QByteArray>

class AbstractWireLabel;
class EditingQuestions;

// Inserts a diagram fragment, given as a diagram body, into a scene at a point. Everything that may
// need the user or may fail happens while the command is built: the fragment is read into new
// items, its blocks get free numbers, its net names that the scene already uses may get new ones,
// it is moved to the paste point and the frame size it needs is worked out. Redo and undo only put
// the items in or take them out and exchange the frame size. The command owns the items while they
// are out of the scene.
class PastingCommand : public AbstractSceneCommand {
public:
    // Without `questions` no question is asked and the net names stay. Throws
    // `Kfd::ExceptionFileCorrupted` for a body that cannot be read and
    // `GraphicsScene::ExceptionGeometriesOutOfLimits` for a fragment larger than any scene may be;
    // the scene is unchanged then.
    PastingCommand(GraphicsScene* scene, QByteArray const& body, int x, int y, EditingQuestions* questions);
    ~PastingCommand() override;

    void redo() override;
    void undo() override;
    GraphicsScene* scene() const override;
    QVector<AbstractComponent*> components() const override;

private:
    void numberBlocks();
    void renameNets(EditingQuestions* questions);
    QVector<AbstractWireLabel*> pastedLabels() const;
    void placeAt(int x, int y);
    void exchangeFrame();
    void deletePasted();

    bool ownsItems = true;
    GraphicsScene* targetScene;
    // The components of the target scene's level; what pasted composites hold is in their scenes.
    QVector<AbstractComponent*> pasted;
    unsigned short frameWidth = 0;
    unsigned short frameHeight = 0;
};
