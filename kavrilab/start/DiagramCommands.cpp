#include "DiagramCommands.h"

#include "editor/Diagram.h"
#include "editor/DiagramCheckAbstract.h"
#include "editor/GraphicsScene.h"
#include "kfd/KfdFileIO.h"
#include "filefailure/FileFailureCarrier.h"
#include "simulator/SimManager.h"

#include <stdexcept>
#include <string>

namespace {

constexpr int mergeGap = 50;

// Runs a command's work. All the command line shows of a failure is its text, so the failure of a
// file ends the command with its own text followed by the file and the system's reason.
template <class Work>
void namingTheFailedFile(Work&& work)
{
    try {
        work();
    } catch (std::exception const& e) {
        auto const* failed = dynamic_cast<FileFailureCarrier const*>(&e);
        if (!failed || failed->fileFailure().isNull())
            throw;
        throw std::runtime_error(std::string(e.what()) + " (" +
                                 failed->fileFailure().summary().toStdString() + ")");
    }
}

void mergeKfd(QString const& resultPath, QStringList const& inputPaths)
{
    Diagram diagram;
    if (inputPaths.isEmpty()) {
        diagram.newFile(1);
    } else {
        diagram.load(inputPaths.first());
        for (int i = 1; i < inputPaths.size(); ++i) {
            QRect const above = diagram.scene()->fullRect();
            QByteArray const body = KfdFileIO::read(inputPaths.at(i), nullptr);
            diagram.scene()->paste(body, 0, above.bottom() + mergeGap, nullptr);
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
