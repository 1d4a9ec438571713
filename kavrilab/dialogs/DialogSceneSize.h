#pragma once

#include <QDialog>

#include <memory>

class GraphicsScene;

namespace Ui {
class DialogSceneSize;
}

// The width and height of a scene's work area. Made for one edit and run modally; the scene must
// outlive the dialog.
class DialogSceneSize : public QDialog {
public:
    // Shows the scene's frame size; a side below the smallest size the dialog offers shows as that.
    DialogSceneSize(GraphicsScene* scene, QWidget* parent = nullptr);
    ~DialogSceneSize() override;

    // Gives the scene the entered size, as one undoable step when it differs from the current one.
    // Throws `GraphicsScene::ExceptionGeometriesOutOfLimits` when the contents would not fit.
    void applyToScene();

private:
    std::unique_ptr<Ui::DialogSceneSize> ui;
    GraphicsScene* const scene;
};
