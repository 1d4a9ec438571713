#pragma once

#include <QDialog>

#include <memory>

class Diagram;

namespace Ui {
class DialogDiagramProperties;
}

// The controller model of a diagram and the number of its blocks, read once when the dialog is
// made; it changes nothing however it is closed.
class DialogDiagramProperties : public QDialog {
    Q_OBJECT

public:
    explicit DialogDiagramProperties(Diagram* diagram, QWidget* parent = nullptr);
    ~DialogDiagramProperties() override;

private:
    std::unique_ptr<Ui::DialogDiagramProperties> ui;
};
