#pragma once

#include "DiagramCheckAbstract.h"

#include "cells/PtrCell.h"
#include "cells/ValueCell.h"

#include "commands/UndoStack.h"

#include "device/Database.h"

#include "settings/NumeralSystem.h"

#include "simulator/LowLevelSimulator.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

class AbstractSceneCommand;
class DiagramView;
class QTemporaryFile;
class GraphicsScene;
class MoveState;
class Settings;
class SimManager;
class SimulatorNetLabels;
class WiringState;

// The open document: everything that belongs to one diagram file lives in one replaceable record,
// `FileData`; around it live, as long as the window, the holders of a drag and of a wire drawing in
// progress, the simulation manager and the simulator's value labels. A new file or a load builds a complete new record first and
// only then puts it in place of the old one.
class Diagram {
public:
    class Exception : public std::exception {
    public:
        char const* what() const noexcept override;
    };
    class ExceptionGeometriesOutOfLimits : public Exception {
    public:
        char const* what() const noexcept override;
    };

    // What a load tells the file logic: the file was of an older version (a save makes it
    // unreadable for older programs), and data of unknown meaning was skipped (a save loses it).
    struct LoadFlags {
        bool converted = false;
        bool unknownDataSkipped = false;
    };

    // Everything that belongs to one diagram file. Its members go in reverse order: the scene with
    // all items before the undo stack with its commands.
    class FileData {
    public:
        FileData() = default;
        FileData(FileData const&) = delete;
        FileData& operator=(FileData const&) = delete;

        void setFilePath(QString const& path);

        UndoStack undoStack;
        // Body messages this version cannot interpret, written back unchanged.
        QList<QByteArray> keptBlocks;
        unsigned short deviceType = 1;
        std::unique_ptr<GraphicsScene> scene;
        // The serial number of the undo stack's newest command at the last save, 0 for none.
        // Serial numbers are never reused, so a new command cannot pass for the saved one.
        Cells::ValueCell<std::uint64_t> savedCommand{0};
        // No string reads as the empty path.
        Cells::PtrCell<QString> filePath;
        // The file's last-modified time at the last load or save.
        QDateTime modificationTime;
        Cells::ValueCell<bool> saveForced{false};
    };

    // `view` is the window's view; a document without a window, given none (null), gets the plain
    // view, so that edits and repaints always have a view to tell. The simulation manager given,
    // if any, is the diagram's; a test's stand-in of a run goes there.
    explicit Diagram(DiagramView* view);
    Diagram(DiagramView* view, std::unique_ptr<SimManager> manager);
    Diagram();
    Diagram(Diagram const&) = delete;
    Diagram& operator=(Diagram const&) = delete;
    // A simulation still on is switched off first: its labels and its run point into the scenes.
    ~Diagram();

    DiagramView* view() const;
    MoveState* moveCommandHolder() const;
    WiringState* wiringCommandHolder() const;
    SimManager* simManager() const;
    SimulatorNetLabels* simulatorNetLabels() const;
    Settings* settings() const;
    // How its simulator is opened for a run or for the evaluation order, read from the settings
    // when asked: its own target's program optimised as a write to a controller would be.
    LowLevelSimulator::Options simulatorOptions() const;
    // The numeral system in which simulated values are shown; a tracked read of the setting.
    NumeralSystem simulatedValueSystem() const;

    // Tracked reads of the file data: a formula that calls one follows a new file or a load.
    UndoStack* undoStack() const;
    GraphicsScene* scene() const;
    unsigned short deviceType() const;
    // The top-level scene holds no component.
    bool isEmpty() const;
    QList<QByteArray> unknownBlocks() const;
    QString filePath() const;
    bool hasFilePath() const;
    // The undo stack's newest command is not the one that was newest at the last save.
    bool isModified() const;
    bool isFileChangedOnDisk() const;
    bool isSaveForced() const;
    // No drag, no wire drawing and no simulation run.
    bool isIdle() const;
    // The name of the device type's target in the user-interface language, from the program's
    // target database; "Неизвестно" in translation when the database lists no such target.
    QString deviceTypeName() const;
    // The compiled-program version the device type's target requires, 0 when it is not listed.
    unsigned short targetKvxVersion() const;
    // The register and constant table of the device type in the user-interface language.
    Database::Table& targetTable() const;
    // Fresh checks bound to the current top-level scene, to be run in list order: the seven error
    // checks, and the one warning check.
    std::vector<std::unique_ptr<DiagramCheckAbstract>> errorChecks() const;
    std::vector<std::unique_ptr<DiagramCheckAbstract>> warningChecks() const;

    // Replaces the file data by a fresh one for that device type. This and `load` switch a
    // simulation of the old file data off before it goes.
    void newFile(unsigned short deviceType);
    // Replaces the file data by one read from the file. Whatever fails leaves the open diagram
    // as it was and passes on.
    LoadFlags load(QString const& path);
    // Reads the new body back into a scratch document first and writes the file only when it
    // reads, so that a body that would not open again never replaces the old file; then reads the
    // written container back as a test and only then records the saved state. A failure records
    // nothing, so the diagram stays modified; an unreadable body or file throws
    // `std::runtime_error`.
    void save();
    void saveAs(QString const& path);
    void saveTo(QString const& path);
    // The diagram body, as saved files and the clipboard carry it.
    QByteArray toByteArray() const;
    // A complete version-10 file in a temporary file, for the device library.
    std::unique_ptr<QTemporaryFile> writeTemporary() const;
    void setSaveForced();
    // Replaces the top-level scene and the device type, and empties the undo history, whose
    // commands belong to the old scene; only for a document just created.
    void setScene(std::unique_ptr<GraphicsScene> scene, unsigned short deviceType);
    // Pushes the command on the undo stack and tests the geometry limits of every scene of the
    // diagram; a stored command that takes one beyond them is taken back and dropped, and
    // `ExceptionGeometriesOutOfLimits` is thrown.
    void pushCommandChecked(std::unique_ptr<AbstractSceneCommand> command);
    // Numbers the blocks of every scene in evaluation order, as one undo step; throws what
    // compiling the diagram throws, and then changes nothing.
    void renumberElements();
    // Records the current position in the undo history as the saved state.
    void markSaved();

private:
    // The target database's record of the device type in the user-interface language.
    std::optional<Database::Target> target() const;
    std::unique_ptr<FileData> newFileData(unsigned short deviceType);
    std::unique_ptr<FileData> readFileData(QString const& path, LoadFlags& flags);
    static void checkSavedFileReadable(QString const& path);
    static void checkBodyReadable(QByteArray const& body);
    void setFileData(std::unique_ptr<FileData> data);
    // A drag or a wire drawing points into the file data; it goes before the file data does.
    void cancelHeldEdits();

    DiagramView* const diagramView;
    std::unique_ptr<MoveState> moveState;
    std::unique_ptr<WiringState> wiringState;
    std::unique_ptr<SimManager> simulation;
    std::unique_ptr<SimulatorNetLabels> netLabels;
    Cells::PtrCell<FileData> fileData;
};
