/*
 * Holds one document and carries it through creation, loading, editing and saving. Everything that
 * belongs to the file, such as the scene, the undo history, the path and the saved state, sits in
 * one data object that creating or loading replaces as a whole, so the accessors look it up on
 * each call. The move, wiring and simulation helpers live as long as the diagram and are stopped
 * before that object is replaced. Saving proves the body readable before writing and reads the
 * file back afterwards.
 */
#include "Diagram.h"

#include "DiagramCheckCompositeConflict.h"
#include "DiagramCheckCycleWithoutMove.h"
#include "DiagramCheckInternalOutConflict.h"
#include "DiagramCheckInvalidAddress.h"
#include "DiagramCheckInvalidConstant.h"
#include "DiagramCheckInvalidIntPin.h"
#include "DiagramCheckNetSourceConflict.h"
#include "DiagramCheckOutAddressConflict.h"
#include "DiagramView.h"
#include "GraphicsScene.h"

#include "commands/AbstractSceneCommand.h"
#include "commands/CommandRenumberElements.h"
#include "commands/MoveState.h"
#include "commands/WiringState.h"
#include "device/Database.h"
#include "filefailure/FileFailureCarrier.h"
#include "items/AbstractComponent.h"
#include "items/GridHelpers.h"
#include "kfd/KfdFileIO.h"
#include "kfd/KfdReader.h"
#include "kfd/KfdWriter.h"
#include "settings/Language.h"
#include "settings/Settings.h"
#include "simulator/SimManager.h"
#include "simulator/SimulatorNetLabels.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryFile>

#include <stdexcept>

namespace {

// Reads the body into the scene and adds the items the reading made for it.
KfdReader::Result diagramReadBodyInto(QByteArray const& body, GraphicsScene* scene)
{
    KfdReader::Result result = KfdReader::read(body, scene);
    for (AbstractComponent* item : result.items)
        item->addToScene();
    return result;
}

} // namespace

char const* Diagram::Exception::what() const noexcept
{
    return "diagram error";
}

char const* Diagram::ExceptionGeometriesOutOfLimits::what() const noexcept
{
    return "diagram geometries are out of limits";
}

void Diagram::FileData::setFilePath(QString const& path)
{
    filePath.reset(new QString(path));
}

// A null view is replaced by the plain one. The move and wiring states get plain pointers to each
// other, so both must exist before they are linked, and the first file data comes last, when the
// helpers its diagram offers are in place.
Diagram::Diagram(DiagramView* view, std::unique_ptr<SimManager> manager)
    : diagramView(view ? view : DiagramView::plainInstance())
    , moveState(std::make_unique<MoveState>())
    , wiringState(std::make_unique<WiringState>())
    , simulation(std::move(manager))
    , netLabels(std::make_unique<SimulatorNetLabels>(this))
{
    simulation->attach(this);
    moveState->setWiringState(wiringState.get());
    wiringState->setMoveState(moveState.get());
    fileData.reset(newFileData(1).release());
}

Diagram::Diagram(DiagramView* view)
    : Diagram(view, std::make_unique<SimManager>())
{
}

Diagram::Diagram()
    : Diagram(DiagramView::plainInstance())
{
}

// The simulation and held edits are ended while the scene and the other members still exist, in
// the same order as in setFileData().
Diagram::~Diagram()
{
    simulation->destroySim();
    cancelHeldEdits();
}

DiagramView* Diagram::view() const
{
    return diagramView;
}

MoveState* Diagram::moveCommandHolder() const
{
    return moveState.get();
}

WiringState* Diagram::wiringCommandHolder() const
{
    return wiringState.get();
}

SimManager* Diagram::simManager() const
{
    return simulation.get();
}

SimulatorNetLabels* Diagram::simulatorNetLabels() const
{
    return netLabels.get();
}

Settings* Diagram::settings() const
{
    return Settings::instance();
}

LowLevelSimulator::Options Diagram::simulatorOptions() const
{
    LowLevelSimulator::Options options;
    options.optimiseOwnTarget = settings()->WriteDiagram.Optimization.get();
    return options;
}

NumeralSystem Diagram::simulatedValueSystem() const
{
    return settings()->MainWindow.SimValueMode.get();
}

UndoStack* Diagram::undoStack() const
{
    return &fileData.get()->undoStack;
}

GraphicsScene* Diagram::scene() const
{
    return fileData.get()->scene.get();
}

unsigned short Diagram::deviceType() const
{
    return fileData.get()->deviceType;
}

bool Diagram::isEmpty() const
{
    return scene()->components().isEmpty();
}

QList<QByteArray> Diagram::unknownBlocks() const
{
    return fileData.get()->keptBlocks;
}

QString Diagram::filePath() const
{
    // The pointer stays null until a path is set, so a new diagram reports an empty path.
    QString const* path = fileData.get()->filePath.get();
    return path ? *path : QString();
}

bool Diagram::hasFilePath() const
{
    return !filePath().isEmpty();
}

// Compares the newest command's serial number with the one noted at the last save. Saved with
// command 7 on top, the diagram is modified while command 8 is on top and unmodified once 7 is
// back on top. Zero stands for an empty history.
bool Diagram::isModified() const
{
    FileData const* data = fileData.get();
    AbstractSceneCommand const* top = data->undoStack.topCommand();
    std::uint64_t const topSerial = top ? top->serialNumber() : 0;
    return topSerial != data->savedCommand.get();
}

bool Diagram::isFileChangedOnDisk() const
{
    FileData const* data = fileData.get();
    // No time is noted until the diagram is loaded or saved, so there is no file to compare with.
    // Once a time is noted, a file that has vanished counts as changed, because its time is then
    // invalid.
    if (data->modificationTime.isNull())
        return false;
    return data->modificationTime != QFileInfo(filePath()).lastModified();
}

bool Diagram::isSaveForced() const
{
    return fileData.get()->saveForced.get();
}

bool Diagram::isIdle() const
{
    return !moveState->isActive() && !wiringState->isActive() && !simulation->isActive();
}

std::optional<Database::Target> Diagram::target() const
{
    // The table is kept in a local variable because the iterator points into it; the result is a
    // copy.
    QHash<unsigned short, Database::Target> const targets =
        Database::instance()->targets(currentLanguage(settings()));
    auto const found = targets.constFind(deviceType());
    if (found == targets.constEnd())
        return std::nullopt;
    return *found;
}

QString Diagram::deviceTypeName() const
{
    std::optional<Database::Target> const listed = target();
    return listed ? listed->name : QCoreApplication::translate("Database", "Неизвестно");
}

unsigned short Diagram::targetKvxVersion() const
{
    std::optional<Database::Target> const listed = target();
    return listed ? listed->kvxVersion : 0;
}

Database::Table& Diagram::targetTable() const
{
    return Database::instance()->table(deviceType(), currentLanguage(settings()));
}

// The checks are made anew for the scene of the moment, because loading or creating a file
// replaces it. They are given the top scene only.
std::vector<std::unique_ptr<DiagramCheckAbstract>> Diagram::errorChecks() const
{
    GraphicsScene* const top = scene();
    std::vector<std::unique_ptr<DiagramCheckAbstract>> checks;
    checks.push_back(std::make_unique<DiagramCheckInvalidConstant>(top));
    checks.push_back(std::make_unique<DiagramCheckInvalidAddress>(top));
    checks.push_back(std::make_unique<DiagramCheckInvalidIntPin>(top));
    checks.push_back(std::make_unique<DiagramCheckNetSourceConflict>(top));
    checks.push_back(std::make_unique<DiagramCheckOutAddressConflict>(top));
    checks.push_back(std::make_unique<DiagramCheckInternalOutConflict>(top));
    checks.push_back(std::make_unique<DiagramCheckCompositeConflict>(top));
    return checks;
}

std::vector<std::unique_ptr<DiagramCheckAbstract>> Diagram::warningChecks() const
{
    std::vector<std::unique_ptr<DiagramCheckAbstract>> checks;
    checks.push_back(std::make_unique<DiagramCheckCycleWithoutMove>(scene()));
    return checks;
}

void Diagram::newFile(unsigned short deviceType)
{
    setFileData(newFileData(deviceType));
}

// The whole file is read into separate data first. If reading throws, setFileData() is never
// reached and the current diagram, its history and its path stay as they were.
Diagram::LoadFlags Diagram::load(QString const& path)
{
    LoadFlags flags;
    std::unique_ptr<FileData> data = readFileData(path, flags);
    setFileData(std::move(data));
    return flags;
}

void Diagram::save()
{
    saveTo(filePath());
}

void Diagram::saveAs(QString const& path)
{
    // The absolute path is worked out before saving but stored only after it, so a failed save
    // leaves the diagram tied to its former file.
    QString const absolute = QFileInfo(path).absoluteFilePath();
    saveTo(path);
    fileData.get()->setFilePath(absolute);
}

// The order matters: an unreadable body is caught before the target file is touched, and the saved
// state is updated only after the file has been read back. If any step throws, the diagram still
// counts as modified and a forced save stays forced.
void Diagram::saveTo(QString const& path)
{
    QByteArray const body = toByteArray();
    checkBodyReadable(body);
    KfdFileIO::write(path, body);
    checkSavedFileReadable(path);
    FileData* data = fileData.get();
    // Taken after writing, so that isFileChangedOnDisk() does not report the diagram's own save.
    data->modificationTime = QFileInfo(path).lastModified();
    markSaved();
    data->saveForced.set(false);
}

QByteArray Diagram::toByteArray() const
{
    return KfdWriter::write(this);
}

std::unique_ptr<QTemporaryFile> Diagram::writeTemporary() const
{
    return KfdFileIO::writeTemporary(toByteArray());
}

void Diagram::setSaveForced()
{
    fileData.get()->saveForced.set(true);
}

// Replaces only the scene, the device type and the history; the path, the noted file time, the
// kept blocks and the forced-save flag stay.
void Diagram::setScene(std::unique_ptr<GraphicsScene> scene, unsigned short deviceType)
{
    FileData* data = fileData.get();
    // The history's commands point into the old scene, so they go before it does.
    data->undoStack.clear();
    // Zero matches the now empty history, so the diagram counts as unmodified until a command is
    // pushed or a save is forced.
    data->savedCommand.set(0);
    data->scene = std::move(scene);
    data->deviceType = deviceType;
}

void Diagram::pushCommandChecked(std::unique_ptr<AbstractSceneCommand> command)
{
    UndoStack* stack = undoStack();
    // The stack takes the pointer only when it stores the command, so a pointer still set
    // afterwards means that there is nothing to check or undo.
    stack->push(std::move(command));
    // Not stored: nothing changed, and the newest stored command belongs to another edit.
    if (command)
        return;
    // The limits can be checked only once the command has taken effect. Every scene of the tree is
    // looked at, as an edit may push the inside of a composite out of bounds too.
    for (GraphicsScene const* s : scene()->sceneTree()) {
        if (!s->isWithinGeometryLimits()) {
            stack->undo();
            // Without this the rejected command could be brought back by a redo, past the check.
            stack->dropRedo();
            throw ExceptionGeometriesOutOfLimits();
        }
    }
}

void Diagram::renumberElements()
{
    pushCommandChecked(std::make_unique<CommandRenumberElements>(this));
}

void Diagram::markSaved()
{
    FileData* data = fileData.get();
    AbstractSceneCommand const* top = data->undoStack.topCommand();
    data->savedCommand.set(top ? top->serialNumber() : 0);
}

// Leaves the path and the file time unset, which is how a diagram without a file is recognised.
// The frame size comes from the settings, brought into 16 bits.
std::unique_ptr<Diagram::FileData> Diagram::newFileData(unsigned short deviceType)
{
    auto data = std::make_unique<FileData>();
    data->deviceType = deviceType;
    data->scene = std::make_unique<GraphicsScene>(this);
    Settings* s = settings();
    data->scene->setFrameWidth(clampToUInt16(s->Diagram.InitialWidth.get()));
    data->scene->setFrameHeight(clampToUInt16(s->Diagram.InitialHeight.get()));
    return data;
}

// Fills data that nothing else refers to yet, so an exception on the way just discards it. The
// flags tell the caller whether the file was converted and whether unknown data was skipped.
std::unique_ptr<Diagram::FileData> Diagram::readFileData(QString const& path, LoadFlags& flags)
{
    auto data = std::make_unique<FileData>();
    QFileInfo const file(path);
    data->setFilePath(file.absoluteFilePath());
    // Taken before reading, so that a change made while the file is read counts as a change.
    data->modificationTime = file.lastModified();
    data->scene = std::make_unique<GraphicsScene>(this);
    QByteArray const body = KfdFileIO::read(path, &flags.converted);
    KfdReader::Result const result =
        locatingFailuresAt(path, [&] { return diagramReadBodyInto(body, data->scene.get()); });
    data->scene->setFrameWidth(result.frameWidth);
    data->scene->setFrameHeight(result.frameHeight);
    data->deviceType = result.deviceType;
    // Blocks the reader did not recognise are kept with the file data, for unknownBlocks() to hand
    // out.
    data->keptBlocks = result.unknownBlocks;
    flags.unknownDataSkipped = result.unknownDataSkipped;
    return data;
}

// Reads only the file layer and drops the result; the body inside has already passed
// checkBodyReadable(). Any failure becomes a single error type.
void Diagram::checkSavedFileReadable(QString const& path)
{
    try {
        KfdFileIO::read(path, nullptr);
    } catch (...) {
        throw std::runtime_error("can't read just saved file");
    }
}

void Diagram::checkBodyReadable(QByteArray const& body)
{
    try {
        // The trial read goes into a throwaway diagram, which gives the items a scene of their own
        // and leaves the current one alone.
        Diagram scratch;
        diagramReadBodyInto(body, scratch.scene());
    } catch (...) {
        throw std::runtime_error("can't read just saved file");
    }
}

// The simulation and the held edits work on the current scene, so they must end before the reset
// frees it. The new data then takes over in one step, with no mix of old scene and new path in
// between.
void Diagram::setFileData(std::unique_ptr<FileData> data)
{
    simulation->destroySim();
    cancelHeldEdits();
    fileData.reset(data.release());
}

void Diagram::cancelHeldEdits()
{
    wiringState->cancel();
    moveState->cancel();
}
