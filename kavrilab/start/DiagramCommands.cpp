/*
 * Runs the merge and check commands on a Diagram held in memory: merging pastes the further inputs
 * into the first one's scene, checking runs the error checks and then a trial build of the
 * simulation. Both public functions wrap their work so that a file's failure names the file in its
 * text.
 */
#include "DiagramCommands.h"

#include "NamingTheFailedFile.h"

#include "editor/Diagram.h"
#include "editor/DiagramCheckAbstract.h"
#include "editor/GraphicsScene.h"
#include "filefailure/FileFailureCarrier.h"
#include "kfd/KfdFileIO.h"
#include "simulator/SimManager.h"

#include <stdexcept>
#include <string>

namespace {

constexpr int mergeGap = 50;

void mergeKfd(QString const& resultPath, QStringList const& inputPaths)
{
    Diagram diagram;
    if (inputPaths.isEmpty()) {
        diagram.newFile(1);
    } else {
        diagram.load(inputPaths.first());
        for (int i = 1; i < inputPaths.size(); ++i) {
            // Measured anew for each input, since a paste can extend the scene: a bottom of 400
            // puts the next diagram at 450.
            QRect const above = diagram.scene()->fullRect();
            QByteArray const body = KfdFileIO::read(inputPaths.at(i), nullptr);
            locatingFailuresAt(inputPaths.at(i),
                               [&] { diagram.scene()->paste(body, 0, above.bottom() + mergeGap, nullptr); });
        }
    }
    diagram.scene()->adjustFrame();
    KfdFileIO::write(resultPath, diagram.toByteArray());
}

void checkKfd(QString const& path)
{
    Diagram diagram;
    diagram.load(path);
    for (auto const& check : diagram.errorChecks()) {
        if (!check->check())
            throw std::runtime_error(check->message().toUtf8().toStdString());
    }
    // Reached only when every check passed; the simulation is built just to let a failure surface,
    // then destroyed.
    diagram.simManager()->createSim();
    diagram.simManager()->destroySim();
}

} // namespace

void mergeKfdCommand(QString const& resultPath, QStringList const& inputPaths)
{
    namingTheFailedFile([&] { mergeKfd(resultPath, inputPaths); });
}

void checkKfdCommand(QString const& path)
{
    namingTheFailedFile([&] { checkKfd(path); });
}
