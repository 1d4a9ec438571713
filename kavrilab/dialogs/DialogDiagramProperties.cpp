#include "DialogDiagramProperties.h"

#include "ui_DialogDiagramProperties.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"

namespace {

// Every level counts its own elements and composites, so a composite counts once as a block of
// the level it stands on and its contents count as well.
int blockCountOfDiagram(Diagram const* diagram)
{
    int count = 0;
    for (GraphicsScene const* level : diagram->scene()->sceneTree())
        count += level->blocks().size();
    return count;
}

} // namespace

DialogDiagramProperties::DialogDiagramProperties(Diagram* diagram, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DialogDiagramProperties>())
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    ui->labelDeviceType->setText(diagram->deviceTypeName());
    ui->labelBlockCount->setText(QString::number(blockCountOfDiagram(diagram)));
}

DialogDiagramProperties::~DialogDiagramProperties() = default;
