/*
 * Copies the scene's frame size into two spin boxes and writes it back only when the caller
 * invokes applyToScene, since accepting the dialog alone changes nothing.
 */
#include "DialogSceneSize.h"

#include "ui_DialogSceneSize.h"

#include "editor/GraphicsScene.h"

DialogSceneSize::DialogSceneSize(GraphicsScene* scene, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DialogSceneSize>())
    , scene(scene)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    ui->spinBoxWidth->setValue(scene->frameWidth());
    ui->spinBoxHeight->setValue(scene->frameHeight());
    // Two rows never need more room, but longer numbers may want a wider dialog.
    setFixedHeight(sizeHint().height());
}

DialogSceneSize::~DialogSceneSize() = default;

void DialogSceneSize::applyToScene()
{
    // The casts keep only 16 bits, so the ranges of the spin boxes must stay within 0 to 65535.
    scene->setFrameSize(static_cast<unsigned short>(ui->spinBoxWidth->value()),
                        static_cast<unsigned short>(ui->spinBoxHeight->value()));
}
