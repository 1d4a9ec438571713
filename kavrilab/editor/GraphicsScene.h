#pragma once

#include "items/BlockIdNumber.h"

#include "cells/CellDependentData.h"
#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"
#include "filefailure/FileFailureCarrier.h"

#include <QByteArray>
#include <QCursor>
#include <QGraphicsScene>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QVector>

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>

class AbstractBlock;
class AbstractComponent;
class AbstractComponentWithPins;
class AbstractSceneCommand;
class AbstractWire;
class AbstractWireLabel;
class AddressItem;
class CloningMap;
class CommentLabel;
class Composite;
class Constant;
class Diagram;
class DiagramView;
class EditingQuestions;
class EditorWindow;
class EditorNetData;
class Element;
class HorWire;
class HorWireLabel;
class InputAddress;
class InternalInput;
class InternalOutput;
class InternalPinItem;
class OutputAddress;
class QGraphicsRectItem;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneDragDropEvent;
class QGraphicsSceneEvent;
class QGraphicsSceneMouseEvent;
class QMenu;
class QVariant;
class RegisterConstantChooser;
class VerWire;
class VerWireLabel;

// The model and the Qt graphics scene of one diagram level: the top level of a diagram or the
// inside of one composite block. Its items live in twelve typed collections held in cells, so that
// everything computed from them follows every edit; it also keeps the level's frame (its working
// area), the rubber band of a selection drag, the last mouse position and the view state at which
// the level was last shown. Every command of the level is pushed through `pushCommand`.
class GraphicsScene : public QGraphicsScene {
    Q_OBJECT

public:
    class Exception : public std::exception {
    public:
        char const* what() const noexcept override;
    };
    // Tells beside its text which file could not be written and why.
    class ExceptionSavePngFile : public Exception, public FileFailureCarrier {
    public:
        explicit ExceptionSavePngFile(FileFailure failure);
        char const* what() const noexcept override;
    };
    class ExceptionGeometriesOutOfLimits : public Exception {
    public:
        char const* what() const noexcept override;
    };
    class ExceptionNestingTooDeep : public Exception {
    public:
        char const* what() const noexcept override;
    };

    // The deepest scene level of a diagram: the top level is 0, the inside of a top-level composite
    // 1. The scene tree is torn down, hashed, cloned and written level by level, recursively, so the
    // editor refuses every edit that would nest deeper and the reader refuses bodies that do; every
    // diagram the editor builds therefore reads back.
    static constexpr int deepestLevel = 256;

    explicit GraphicsScene(Diagram* diagram);
    // Deletes every item still in the collections: labels and wires first, after every link has been
    // taken off, then the rest in collection order.
    ~GraphicsScene() override;

    Diagram* diagram() const;
    // The nets of this scene.
    EditorNetData* netData() const;

    // Called only by the items' own `addToSceneAt` and `removeFromScene`. An item enters its
    // collection at the place given (where `remove` found it, so that an undo gives back the
    // collection as it was); a place outside the collection appends. `remove` tells the place
    // the item had, -1 when it was not there.
    void add(Composite* item, int place = -1);
    void add(Element* item, int place = -1);
    void add(Constant* item, int place = -1);
    void add(InputAddress* item, int place = -1);
    void add(OutputAddress* item, int place = -1);
    void add(InternalInput* item, int place = -1);
    void add(InternalOutput* item, int place = -1);
    void add(HorWire* item, int place = -1);
    void add(VerWire* item, int place = -1);
    void add(HorWireLabel* item, int place = -1);
    void add(VerWireLabel* item, int place = -1);
    void add(CommentLabel* item, int place = -1);
    int remove(Composite* item);
    int remove(Element* item);
    int remove(Constant* item);
    int remove(InputAddress* item);
    int remove(OutputAddress* item);
    int remove(InternalInput* item);
    int remove(InternalOutput* item);
    int remove(HorWire* item);
    int remove(VerWire* item);
    int remove(HorWireLabel* item);
    int remove(VerWireLabel* item);
    int remove(CommentLabel* item);

    // The tree of scenes.
    void setOwnerComposite(Composite* composite);
    Composite* ownerComposite() const;
    GraphicsScene* parentScene() const;
    GraphicsScene* rootScene() const;
    int depth() const;
    // False inside a locked composite, at any depth below it.
    bool isEditable() const;
    // Throws `ExceptionNestingTooDeep` when `levels` more levels below this scene would pass
    // `deepestLevel`.
    void requireNestingRoom(int levels) const;
    // This scene and every scene nested below it, breadth first.
    QVector<GraphicsScene const*> sceneTree() const;
    QVector<GraphicsScene*> mutableSceneTree();

    // The frame: the working area, with its top left corner at the origin.
    void setFrameWidth(unsigned short width);
    void setFrameHeight(unsigned short height);
    unsigned short frameWidth() const;
    unsigned short frameHeight() const;
    // The user's change of the frame size: one undoable step, pushed only when the size differs.
    // Throws as `pushCommand` does.
    void setFrameSize(unsigned short width, unsigned short height);
    // The frame fitted around the contents with a margin; nothing is pushed when it fits already.
    void adjustFrame();
    QRect frameRect() const;
    // The frame grown by 10 on every side; the graphics scene's rectangle follows it.
    QRect marginRect() const;

    // The level as a picture: one scene unit to one pixel over the rectangle, on white, with the
    // frame and the grids of the background. Null for an empty rectangle.
    QImage renderImage(QRect const& rect);
    QImage frameImage();
    // Writes the frame's picture in the format the file name's suffix names, as a diagram file is
    // written: beside the file, which it replaces only when complete, so that a failure leaves the
    // picture that was there. Throws `ExceptionSavePngFile`, which names the file and the reason.
    void savePng(QString const& path);

    // Selects the next component after the selection, in reading order or against it, whose
    // texts contain `text`, wrapping around at the end, and scrolls it into view. A labelled
    // group of wires is found once, through its top left label. False when nothing matches.
    bool find(QString const& text, bool caseSensitive, bool backward);

    // The view state at which the level was last shown.
    double zoom() const;
    void setZoom(double zoom);
    int horizontalScroll() const;
    void setHorizontalScroll(int value);
    int verticalScroll() const;
    void setVerticalScroll(int value);

    QPointF mousePos() const;

    // A composite name used nowhere in the diagram yet.
    QString generateUniqueCompositeName() const;
    // False while a move or a wire drawing is in progress, unless a simulation is running.
    bool noDragInProgress() const;

    // Pushes the command on the diagram's undo stack. When the command was stored and the level
    // no longer fits the coordinate range, it is taken back and dropped, and
    // `ExceptionGeometriesOutOfLimits` is thrown.
    void pushCommand(std::unique_ptr<AbstractSceneCommand>&& command);
    // The largest width and height of a level: its frame and all its components together.
    static constexpr qint64 largestLevelSize = 65535;
    // The frame and all components together are at most `largestLevelSize` units wide and high.
    bool isWithinGeometryLimits() const;
    // Asks the diagram's view to bring the rectangles into sight.
    void updateView(QVector<QRectF> const& changedRects);

    // The window that shows the event (its widget and the widget's parents), or null.
    static EditorWindow* mainWindowOf(QGraphicsSceneEvent const* event);
    // The chooser and the view of that window; null without a window.
    static RegisterConstantChooser* registerConstantChooserOf(QGraphicsSceneEvent const* event);
    static DiagramView* diagramViewOf(QGraphicsSceneEvent const* event);
    // Called inside a handler that caught an exception: the window of the event shows it with the
    // context text. Without a window the exception is dropped.
    static void handleCurrentException(QGraphicsSceneEvent const* event, QString const& context);

    // Menu builders. Inside a composite: the entry that shows the level above.
    void addActionLeaveBlock(QMenu* menu, EditorWindow* window);
    // The entry that pastes the clipboard's fragment at the scene position; only where the scene
    // may be edited and the clipboard holds a fragment.
    void addActionPaste(QMenu* menu, EditorWindow* window, QPointF const& position);
    // The group with which item menus end: a separator, then the window's cut and copy actions,
    // the paste entry at the event's position and the window's delete action; window actions
    // only while they are enabled.
    void appendClipboardActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event);
    // Whether a drag from the element box may be dropped here.
    bool canDropFromElementBox(QGraphicsSceneDragDropEvent const* event) const;
    // The role map of the first item of an element box drag; empty when the drag carries none.
    static QMap<int, QVariant> paletteItemData(QGraphicsSceneDragDropEvent const* event);
    // Creates what the dragged element box item stands for at the drop position; throws as the
    // creating operations do.
    void dropPaletteItem(QGraphicsSceneDragDropEvent const* event);
    // The cursor over this scene: the drag's cursor while one is in progress. It follows the mouse
    // position, so an action that shows it runs again whenever the mouse moves over the scene.
    QCursor cursor() const;
    // The cursor at a point of the scene, the same at every point.
    QCursor cursorAt(QPointF const& position) const;
    // The scene's own context menus for an empty place: the editing menu creates components at the
    // scene position, leaves the block and pastes; the simulation menu clears what the user set
    // on the run.
    void appendEditingMenuActions(QMenu* menu, EditorWindow* window, QPointF const& position);
    void appendSimulationMenuActions(QMenu* menu, EditorWindow* window);

    // Editing: each pushes one command and throws as `pushCommand` does. New items are placed on
    // the grid point nearest to the position.
    void createConstant(QPointF const& position);
    void createInputAddress(QPointF const& position);
    void createOutputAddress(QPointF const& position);
    void createInternalInput(QPointF const& position);
    void createInternalOutput(QPointF const& position);
    void createCommentLabel(QPointF const& position);
    // A numbered, uniquely named composite with one input and one output pin; refused with
    // `ExceptionNestingTooDeep` in a scene at `deepestLevel`.
    void createComposite(QPointF const& position);
    // A numbered element of the type, with the pins and the width of the element type table.
    void createElement(unsigned short type, QPointF const& position);
    // The type as the element box's drag carries it, cut to 16 bits.
    void createElement(QPointF const& position, QVariant const& type);
    void deleteSelection();
    // Pastes a diagram body with its grid-aligned top left corner at the first grid point at or
    // after (x, y), growing the frame as needed. The body may come from any program: one that
    // cannot be read is refused with `Kfd::ExceptionFileCorrupted`, one whose composites would
    // nest below `deepestLevel` here with `ExceptionNestingTooDeep`; the scene then stays as it
    // was. With `questions` the user is asked whether pasted net names used here get new names.
    void paste(QByteArray const& body, int x, int y, EditingQuestions* questions);
    // Pastes a composite-block file at the position and records it as recently used; throws the
    // exceptions of reading the file and of `paste`, and then records nothing.
    void insertKfbFile(QString const& path, QPointF const& position);
    // A new document without a window holding copies of the selection, with the wires between the
    // copied items, for the clipboard and for saving a block. This scene is not changed.
    std::unique_ptr<Diagram> copySelection() const;
    std::unique_ptr<GraphicsScene> copySelectionScene(Diagram* target) const;

    // Queries. Combined collections come in the fixed order Composite, Element, Constant,
    // InputAddress, OutputAddress, InternalInput, InternalOutput, HorWire, VerWire, HorWireLabel,
    // VerWireLabel, CommentLabel.
    QVector<AbstractComponent*> components() const;
    QVector<Composite*> compositeItems() const;
    QVector<Element*> elementItems() const;
    QVector<Constant*> constantItems() const;
    QVector<InputAddress*> inputAddressItems() const;
    QVector<OutputAddress*> outputAddressItems() const;
    QVector<HorWire*> horWireItems() const;
    QVector<VerWire*> verWireItems() const;
    QVector<InternalInput*> internalInputItems() const;
    QVector<InternalOutput*> internalOutputItems() const;
    QVector<CommentLabel*> commentLabelItems() const;
    QVector<AbstractComponentWithPins*> componentsWithPins() const;
    QVector<AbstractBlock*> blocks() const;
    QVector<AbstractWire*> wires() const;
    QVector<AbstractWireLabel*> wireLabels() const;
    QVector<AddressItem*> addressItems() const;
    QVector<InternalPinItem*> internalPinItems() const;
    QSet<QString> wireLabelTexts() const;
    bool containsBlock(AbstractBlock* block) const;
    bool sceneTreeContainsWire(AbstractWire* wire);

    void selectAll();
    void unselectAll();
    bool areAllSelected() const;
    bool hasSelection() const;
    QSet<AbstractComponent*> selectedComponents() const;
    QVector<AbstractComponentWithPins*> selectedComponentsWithPins() const;
    QVector<AbstractWire*> selectedWires() const;
    QVector<HorWire*> selectedHorWires() const;
    // The selection holds more than one movable group: every connected group of wires with a
    // selected wire counts once, with all labels on it.
    bool selectionForMove() const;

    Composite* compositeById(BlockIdNumber id) const;
    Element* elementById(BlockIdNumber id) const;
    // The element with the number if there is one, else the composite.
    AbstractBlock* blockById(BlockIdNumber id) const;
    bool isBlockIdUsed(BlockIdNumber id) const;
    bool isElementIdUsed(BlockIdNumber id) const;
    // The n smallest free numbers from 1 up; fewer when the numbers run out.
    QVector<BlockIdNumber> unusedBlockIds(int n) const;
    GraphicsScene* childScene(BlockIdNumber id) const;
    // Follows composite numbers from the outside in; null at the first missing step.
    GraphicsScene* sceneByPath(QList<BlockIdNumber> const& path);
    GraphicsScene const* sceneByPath(QList<BlockIdNumber> const& path) const;
    Element* elementByPath(QList<BlockIdNumber> const& path);

    // The integer rectangle covering all components; null for an empty scene.
    QRect contentsRect() const;
    QRect fullRect() const;
    // The contents with a margin of 50; the left and top edges on the grid. Throws
    // `ExceptionGeometriesOutOfLimits` when that is wider or higher than a frame can be.
    QRect fittedFrameRect() const;

    // A new scene of `diagram` with the source's frame, holding copies of the listed components
    // of the source with their links among themselves.
    static std::unique_ptr<GraphicsScene> cloneComponents(GraphicsScene const* source, Diagram* diagram,
                                                          CloningMap& map,
                                                          QVector<AbstractComponent*> const& list);
    std::unique_ptr<GraphicsScene> clone(Diagram* diagram) const;

protected:
    // The frame and, as far as the zoom allows, the fine and the coarse grid.
    void drawBackground(QPainter* painter, QRectF const& rect) override;
    // Drags from the element box: accepted as copies; a drop creates the dragged item.
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    // Each press, move, release and double click belongs to the rubber band, to the drag or the
    // wire drawing the diagram holds, or to the items under the pointer.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    using CompositeIdMap = std::shared_ptr<std::map<BlockIdNumber, Composite*> const>;
    using ElementIdMap = std::shared_ptr<std::map<BlockIdNumber, Element*> const>;

    void registerActions();
    // Tests the limit after the push of the command: against the bound united with what the
    // command reached when both are known, else against the measured contents, which then become
    // the bound.
    bool fitsAfterPush(AbstractSceneCommand const& pushed);
    void includeInContentsBound(AbstractComponent const* item);
    // The limit for contents covered by the rectangle, with the frame.
    bool fitsGeometryLimits(QRectF const& contents) const;
    // Selects the components the band touches and ends the band.
    void applyRubberBand();
    void endImplicitGrab(QGraphicsSceneMouseEvent const* event);

    Diagram* const owner;
    std::unique_ptr<QGraphicsRectItem> rubberBand;
    // Its formulas read the scene only when first asked.
    std::unique_ptr<EditorNetData> nets;
    double zoomFactor;
    int horizontalScrollValue = 0;
    int verticalScrollValue = 0;
    Cells::ValueCell<QPointF> mousePosition;
    Cells::ValueCell<Composite*> owningComposite;
    Cells::ValueCell<unsigned short> frameWidthCell;
    Cells::ValueCell<unsigned short> frameHeightCell;
    // The rubber band of a selection drag in progress, not normalised; empty otherwise.
    Cells::ValueCell<QRectF> selectionRect;
    Cells::ValueCell<QVector<Composite*>> composites;
    Cells::ValueCell<QVector<Element*>> elements;
    Cells::ValueCell<QVector<Constant*>> constants;
    Cells::ValueCell<QVector<InputAddress*>> inputAddresses;
    Cells::ValueCell<QVector<OutputAddress*>> outputAddresses;
    Cells::ValueCell<QVector<InternalInput*>> internalInputs;
    Cells::ValueCell<QVector<InternalOutput*>> internalOutputs;
    Cells::ValueCell<QVector<HorWire*>> horWires;
    Cells::ValueCell<QVector<VerWire*>> verWires;
    Cells::ValueCell<QVector<HorWireLabel*>> horWireLabels;
    Cells::ValueCell<QVector<VerWireLabel*>> verWireLabels;
    Cells::ValueCell<QVector<CommentLabel*>> commentLabels;
    // When two blocks of a kind carry one number, the later one in the collection is found.
    Cells::FormulaCell<CompositeIdMap> compositeIdMap;
    Cells::FormulaCell<ElementIdMap> elementIdMap;
    CellDependentData actions;
    // A rectangle that covers every component with its children, so that a push need not measure
    // them all: the last measured contents, grown by what each push since reached and by every
    // component added since. `serial` names the newest command of the undo stack it was made for.
    struct ContentsBound {
        QRectF rect;
        std::uint64_t serial;
    };
    std::optional<ContentsBound> contentsBound;
};
