/*
 * Implements a terminal that puts one fixed 16-bit value on a net. Beside its place and wire, its
 * state is three cells: id, value and stored name. Whether it fits the target, and its text,
 * colour and tooltip, are worked out from these and the target's constants table. Both edit
 * dialogs end in undoableSetConstant, which exchanges the three together, while the plain setters
 * change one cell without an undo step. Which dialogs and menu entries are offered depends on
 * whether the constant is in the top-level scene.
 */
#include "Constant.h"

#include "CloningMap.h"
#include "HorWire.h"
#include "LittleEndian.h"
#include "ValueText.h"

#include "commands/CommandSwapC.h"
#include "dialogs/RegisterConstantChooser.h"
#include "dialogs/ValueInputDialog.h"
#include "editor/EditorWindow.h"
#include "editor/GraphicsScene.h"

#include <QCryptographicHash>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

NumeralSystem numeralSystemOfConstantId(unsigned int id)
{
    switch (id) {
    case 0xFFFFFFFE:
        return HEX;
    case 0xFFFFFFFD:
        return BIN;
    case 0xFFFFFFFC:
        return CHR;
    default:
        return DEC;
    }
}

unsigned int constantIdOfNumeralSystem(NumeralSystem system)
{
    switch (system) {
    case HEX:
        return 0xFFFFFFFE;
    case BIN:
        return 0xFFFFFFFD;
    case CHR:
        return 0xFFFFFFFC;
    default:
        // This is also the initial recordId, so a fresh constant is a typed-in decimal 0.
        return 0xFFFFFFFF;
    }
}

Constant::Constant(GraphicsScene* scene)
{
    setGraphicsScene(scene);
    setZValue(1000);
    registerAction([this] {
        // Validity is asked first, so a constant that no longer matches its record gets an empty
        // tooltip rather than the record's name.
        std::optional<DbConstant> const record = isValidDbConstant() ? dbRecord() : std::nullopt;
        setToolTip(record ? record->name : QString());
    });
    body.setFormula([this] {
        // With a text 40 wide and 18 high, tipWidth is 5, so the body is 52 wide and 20 high. It
        // starts at -(52 + gridStep) and ends one grid step left of the origin, where the stub
        // line takes over.
        return QRect(boxLeft(), boxTop() - 1, textWidth() + 2 * tipWidth() + 2, textHeight() + 2);
    });
    radius.setFormula([this] { return double(tipWidth() + 1); });
}

Constant::~Constant() = default;

int Constant::type() const
{
    return Type;
}

void Constant::addToSceneAt(int place)
{
    graphicsScene()->add(this, place);
}

int Constant::removeFromScene()
{
    return graphicsScene()->remove(this);
}

bool Constant::matchesText(QString const& pattern, Qt::CaseSensitivity cs) const
{
    return text().indexOf(pattern, 0, cs) != -1;
}

std::unique_ptr<AbstractComponent> Constant::clone(CloningMap& map, GraphicsScene* scene) const
{
    std::unique_ptr<Constant> copy = recordedCopy<Constant>(map, scene);
    copyPlaceAndWireTo(*copy);
    copy->setDbId(dbId());
    copy->setValue(value());
    copy->setName(name());
    return copy;
}

QByteArray Constant::hash() const
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    // Field order and widths are part of the digest. The name has no fixed length and comes last,
    // so it needs no terminator.
    addPosition(md5);
    addLittleEndian<quint32>(md5, dbId());
    addLittleEndian<quint16>(md5, value());
    md5.addData(name().toUtf8());
    return md5.result();
}

void Constant::setDbId(unsigned int id)
{
    recordId.set(id);
}

void Constant::setValue(unsigned short v)
{
    constantValue.set(v);
}

unsigned int Constant::dbId() const
{
    return recordId.get();
}

unsigned short Constant::value() const
{
    return constantValue.get();
}

void Constant::setName(QString const& n)
{
    storedName.set(n);
}

QString Constant::name() const
{
    return storedName.get();
}

void Constant::disconnect(HorWire* w)
{
    AbstractPin::disconnect(w);
}

bool Constant::isSource() const
{
    return true;
}

bool Constant::hasSimulatorLabel() const
{
    return false;
}

bool Constant::simulatorLabelOnRight() const
{
    return true;
}

QPointF Constant::pinPos() const
{
    return QPointF(positionX(), positionY());
}

bool Constant::isFromDb() const
{
    unsigned int const id = dbId();
    // The four reserved ids are the highest 32-bit values, 0xFFFFFFFC to 0xFFFFFFFF, so one
    // comparison sorts them out. A new reserved id must move this bound.
    return id < 0xFFFFFFFC;
}

std::optional<DbConstant> Constant::dbRecord() const
{
    QHash<unsigned int, DbConstant> const constants = targetConstants();
    auto const found = constants.constFind(dbId());
    if (found == constants.constEnd())
        return std::nullopt;
    return *found;
}

bool Constant::isInvalidForTarget() const
{
    std::optional<DbConstant> const record = dbRecord();
    if (!record)
        return true;
    if (value() != record->value)
        return true;
    // An empty stored name passes, so a constant without one is judged by its value alone.
    return nameDiffersFrom(record->shortNameEn);
}

bool Constant::isValidDbConstant() const
{
    return isFromDb() && !isInvalidForTarget();
}

bool Constant::nameDiffersFrom(QString const& other) const
{
    QString const stored = name();
    return !stored.isEmpty() && stored != other;
}

bool Constant::showsName() const
{
    if (!isFromDb())
        return false;
    // An invalid constant without a stored name has only its number to show; displayText falls
    // through to the number in the same case.
    return !isInvalidForTarget() || !name().isEmpty();
}

QString Constant::effectiveName() const
{
    QString const stored = name();
    if (!stored.isEmpty())
        return stored;
    if (isValidDbConstant())
        return dbRecord()->shortNameEn;
    return stored;
}

QColor Constant::fillColor() const
{
    // Inside a composite even a constant that matches its record is red, because the top-level
    // test comes first.
    if (isFromDb() && (!isInTopLevelScene() || isInvalidForTarget()))
        return QColor(255, 0, 0, 192);
    return QColor(111, 161, 138);
}

void Constant::undoableSetConstant(unsigned int id, unsigned short v, QString const& n)
{
    // Each call swaps the constant's id, value and name with those kept in the closure, so the
    // same function serves for doing and undoing. If the constant holds 5 and the closure 9, the
    // first call leaves 9 and 5, the second 5 and 9 again. The lambda must be mutable for this.
    auto exchange = [this, id, v, other = n]() mutable {
        unsigned int const oldId = dbId();
        setDbId(id);
        id = oldId;
        unsigned short const oldValue = value();
        setValue(v);
        v = oldValue;
        QString const oldName = name();
        setName(other);
        other = oldName;
    };
    pushUndoCommand(std::make_unique<CommandSwapC>(this, exchange));
}

void Constant::dialogEnterValue(QGraphicsSceneEvent const* event)
{
    ValueInputDialog dialog(dynamic_cast<QWidget*>(GraphicsScene::mainWindowOf(event)));
    dialog.setWindowTitle(GraphicsScene::tr("Ввод константы"));
    dialog.setNumeralSystem(numeralSystemOfConstantId(dbId()));
    dialog.setValue(value());
    if (!dialog.exec())
        return;
    // OK is offered only for a 16-bit value, but an accepted dialog is checked again rather than
    // have a larger value cut to 16 bits.
    bool read = false;
    quint64 const entered = dialog.value(&read);
    if (!read || entered > 0xFFFF)
        return;
    // The id keeps the numeral system chosen in the dialog, and the empty name drops that of a
    // former database constant.
    undoableSetConstant(constantIdOfNumeralSystem(dialog.numeralSystem()),
                        static_cast<unsigned short>(entered), QString());
}

void Constant::dialogChooseConstant(QGraphicsSceneEvent const* event)
{
    RegisterConstantChooser* chooser = GraphicsScene::registerConstantChooserOf(event);
    if (!chooser)
        return;
    // Goes in as the current choice and comes back as the chosen one.
    unsigned int id = dbId();
    if (!chooser->chooseConstant(id))
        return;
    DbConstant const record = targetConstants().value(id);
    // Storing the record's own value and English short name is what makes isInvalidForTarget false
    // for this target afterwards.
    undoableSetConstant(id, record.value, record.shortNameEn);
}

void Constant::fillEditingMenu(QMenu* menu, QGraphicsSceneContextMenuEvent const* event)
{
    if (isSceneEditable()) {
        addMenuAction(event, menu, GraphicsScene::tr("Ввести значение"),
                      [this, event] { dialogEnterValue(event); });
        bool const topLevel = isInTopLevelScene();
        if (topLevel)
            addMenuAction(event, menu, GraphicsScene::tr("Выбрать из списка"),
                          [this, event] { dialogChooseConstant(event); });
        // An unwired constant can be replaced by an output terminal: a register at the top level,
        // an external output inside a composite.
        if (!wire() && topLevel)
            addMenuAction(event, menu, GraphicsScene::tr("Задать регистр"),
                          [this, event] { dialogCreateOutputAddress(event); });
        else if (!wire())
            addMenuAction(event, menu, GraphicsScene::tr("Задать внешний выход"),
                          [this, event] { dialogCreateIntOutput(event); });
    }
    appendEditActions(menu, event);
}

QRect Constant::bodyRect() const
{
    return body.get();
}

QLine Constant::stubLine() const
{
    return QLine(-gridStep(), 0, 0, 0);
}

double Constant::cornerRadius() const
{
    return radius.get();
}

// Tries the matching record's short name, then the stored name of an invalid constant, then the
// number. A database id gives DEC, so an unnamed constant whose record is gone shows a decimal
// number.
QString Constant::displayText() const
{
    if (isValidDbConstant())
        return dbRecord()->shortName;
    if (isFromDb() && !name().isEmpty())
        return name();
    return formatValue(value(), numeralSystemOfConstantId(dbId()));
}

int Constant::boxLeft() const
{
    return -(textWidth() + 2 * tipWidth() + 2 + gridStep());
}

QRectF Constant::calcBoundingRect() const
{
    QRect const r = bodyRect();
    // Widens the body by one unit all round and by a grid step to the right, so the stub is
    // covered: the right edge falls at x = 1, just past the connection point.
    QRectF const box(r.left() - 1, r.top() - 1, r.width() + gridStep() + 2, r.height() + 2);
    return box | unconnectedMarkRect();
}

void Constant::paintContent(QPainter* painter)
{
    QRect const body = bodyRect();
    paintTerminal(painter, *this, body, boxLeft() + tipWidth() + 1, Qt::white, [this, painter, body] {
        double const r = cornerRadius();
        painter->drawRoundedRect(QRectF(body), r, r, Qt::AbsoluteSize);
    });
}

void Constant::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    showEditingMenu(event);
}

void Constant::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    auto edit = [this, event] {
        if (!isInTopLevelScene())
            dialogEnterValue(event);
        else if ((event->modifiers() != Qt::NoModifier) != showsName())
            dialogChooseConstant(event);
        else
            dialogEnterValue(event);
    };
    handleEditDoubleClick(
        event, [] { return true; }, edit);
}
