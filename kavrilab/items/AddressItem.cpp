/*
 * Keeps a register terminal's stored copies, checks them against the target's register table and
 * draws the result. The validity check steers nearly everything shown: tooltip, colour, text and
 * the effective values all ask `isInvalidForTarget`, which looks the record up by id anew on every
 * call. A register chosen by menu or double click goes through `dialogChooseRegister` into one
 * undoable exchange of all five stored values. The geometry methods share the same box measures,
 * so outline, body and bounding rectangle must change together.
 */
#include "AddressItem.h"

#include "CloningMap.h"
#include "LittleEndian.h"

#include "commands/CommandSwapC.h"
#include "dialogs/RegisterConstantChooser.h"
#include "editor/GraphicsScene.h"

#include <QCryptographicHash>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// 0 for a flag not stored, 1 for false, 2 for true.
char flagByte(std::optional<bool> const& flag)
{
    // Three distinct bytes, so that a flag not stored hashes differently from a stored false.
    if (!flag)
        return 0;
    return *flag ? 2 : 1;
}

} // namespace

AddressItem::AddressItem(GraphicsScene* scene)
{
    setGraphicsScene(scene);
    setZValue(930);
    registerAction([this] {
        // A terminal that does not match its record gets an empty tooltip, since the record's name
        // could belong to another register.
        std::optional<DbRegister> const record = registerRecord();
        setToolTip(record && !isInvalidForTarget() ? record->name : QString());
    });
}

AddressItem::~AddressItem() = default;

bool AddressItem::matchesText(QString const& pattern, Qt::CaseSensitivity cs) const
{
    // An empty pattern is found at index 0 and therefore matches.
    return text().indexOf(pattern, 0, cs) != -1;
}

std::unique_ptr<AbstractComponent> AddressItem::clone(CloningMap& map, GraphicsScene* scene) const
{
    std::unique_ptr<AddressItem> copy = createClone(map, scene);
    copyPlaceAndWireTo(*copy);
    copy->setDbId(dbId());
    copy->setValue(value());
    copy->setPermFlag(permFlag());
    copy->setBitFlag(bitFlag());
    copy->setShortNameEn(shortNameEn());
    return copy;
}

QByteArray AddressItem::hash() const
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    addPosition(md5);
    addLittleEndian<quint32>(md5, dbId());
    addLittleEndian<quint16>(md5, value());
    md5.addData(QByteArray(1, flagByte(permFlag())));
    md5.addData(QByteArray(1, flagByte(bitFlag())));
    // The name has no fixed length; it comes last, so the fixed-width fields before it need no
    // separator.
    md5.addData(shortNameEn().toUtf8());
    return md5.result();
}

void AddressItem::setDbId(unsigned int id)
{
    recordId.set(id);
}

void AddressItem::setValue(unsigned short v)
{
    address.set(v);
}

unsigned int AddressItem::dbId() const
{
    return recordId.get();
}

unsigned short AddressItem::value() const
{
    return address.get();
}

void AddressItem::setPermFlag(std::optional<bool> const& flag)
{
    storedPerm.set(flag);
}

void AddressItem::setBitFlag(std::optional<bool> const& flag)
{
    storedBit.set(flag);
}

void AddressItem::setShortNameEn(QString const& name)
{
    storedShortNameEn.set(name);
}

std::optional<bool> AddressItem::permFlag() const
{
    return storedPerm.get();
}

std::optional<bool> AddressItem::bitFlag() const
{
    return storedBit.get();
}

QString AddressItem::shortNameEn() const
{
    return storedShortNameEn.get();
}

std::optional<DbRegister> AddressItem::registerRecord() const
{
    QHash<unsigned int, DbRegister> const registers = targetRegisters();
    auto const found = registers.constFind(dbId());
    if (found == registers.constEnd())
        return std::nullopt;
    // Copied into the result, because the table is a local that ends with this call.
    return *found;
}

bool AddressItem::isInvalidForTarget() const
{
    // A false result guarantees that the record exists; `effectiveFlag`, `effectiveShortNameEn`
    // and `displayText` rely on this when they dereference `registerRecord()` unchecked.
    std::optional<DbRegister> const record = registerRecord();
    if (!record)
        return true;
    if (value() != record->address)
        return true;
    std::optional<bool> const perm = permFlag();
    // With a record whose flag is true, a stored false is a mismatch, while an empty flag passes.
    if (perm && *perm != record->perm)
        return true;
    std::optional<bool> const bit = bitFlag();
    if (bit && *bit != record->bit)
        return true;
    return shortNameEnDiffers(record->shortNameEn);
}

bool AddressItem::shortNameEnDiffers(QString const& other) const
{
    QString const stored = shortNameEn();
    return !stored.isEmpty() && stored != other;
}

std::optional<bool> AddressItem::effectivePermFlag() const
{
    return effectiveFlag(permFlag(), &DbRegister::perm);
}

std::optional<bool> AddressItem::effectiveBitFlag() const
{
    return effectiveFlag(bitFlag(), &DbRegister::bit);
}

std::optional<bool> AddressItem::effectiveFlag(std::optional<bool> const& stored,
                                               bool DbRegister::*flag) const
{
    // A stored flag wins even when it contradicts the record; the record fills in only for a flag
    // not stored.
    if (stored)
        return stored;
    if (!isInvalidForTarget())
        return (*registerRecord()).*flag;
    return std::nullopt;
}

QString AddressItem::effectiveShortNameEn() const
{
    QString const stored = shortNameEn();
    if (!stored.isEmpty())
        return stored;
    if (!isInvalidForTarget())
        return registerRecord()->shortNameEn;
    return stored;
}

void AddressItem::fillFromDb(unsigned int id)
{
    // For an id not in the table, `value` gives a default-constructed record, whose own id is then
    // stored instead of the requested one.
    DbRegister const record = targetRegisters().value(id);
    setDbId(record.id);
    setValue(record.address);
    setPermFlag(record.perm);
    setBitFlag(record.bit);
    setShortNameEn(record.shortNameEn);
}

void AddressItem::fillFromDbUndoable(unsigned int id)
{
    DbRegister const record = targetRegisters().value(id);
    // Widened to optionals because the exchange later keeps the terminal's old flags in them,
    // which may be "not stored".
    std::optional<bool> perm = record.perm;
    std::optional<bool> bit = record.bit;
    // Swaps the captured values with the terminal's, so the same function serves both undo and
    // redo: with address 5 stored and 9 captured, one run stores 9 and keeps 5, the next stores 5
    // and keeps 9. It must be mutable to hold the old values between runs.
    auto exchange = [this, id, addr = record.address, perm, bit, name = record.shortNameEn]() mutable {
        unsigned int const oldId = dbId();
        setDbId(id);
        id = oldId;
        unsigned short const oldAddress = value();
        setValue(addr);
        addr = oldAddress;
        std::optional<bool> const oldPerm = permFlag();
        setPermFlag(perm);
        perm = oldPerm;
        std::optional<bool> const oldBit = bitFlag();
        setBitFlag(bit);
        bit = oldBit;
        QString const oldName = shortNameEn();
        setShortNameEn(name);
        name = oldName;
    };
    pushUndoCommand(std::make_unique<CommandSwapC>(this, exchange));
}

void AddressItem::dialogChooseRegister(QGraphicsSceneEvent const* event)
{
    RegisterConstantChooser* chooser = GraphicsScene::registerConstantChooserOf(event);
    if (!chooser)
        return;
    // Goes in as the preselected id and comes back as the choice; on a cancelled choice nothing is
    // pushed.
    unsigned int id = dbId();
    if (!chooseRegister(id, chooser))
        return;
    fillFromDbUndoable(id);
}

void AddressItem::appendAddressEditingActions(QMenu* menu, QGraphicsSceneEvent const* event)
{
    if (isSceneEditable() && isInTopLevelScene())
        addMenuAction(event, menu, GraphicsScene::tr("Выбрать из списка"),
                      [this, event] { dialogChooseRegister(event); });
}

void AddressItem::fillEditingMenu(QMenu* menu, QGraphicsSceneContextMenuEvent const* event)
{
    appendAddressEditingActions(menu, event);
    appendEditActions(menu, event);
}

int AddressItem::textPartWidth() const
{
    // The text has a tip width and one unit on either side: text 30 and tip 5 give 42, with the
    // text starting at 6, the offset `paintContent` uses.
    return textWidth() + 2 * tipWidth() + 2;
}

int AddressItem::pointDepth() const
{
    // Half the outline's height, which is the text height plus 2, so the point's edges slope at
    // about 45 degrees: height 12 gives depth 7 for an outline 14 high.
    return textHeight() / 2 + 1;
}

QPolygon AddressItem::outline() const
{
    int const l = boxLeft();
    int const b = boxTop();
    int const th = textHeight();
    int const w = textPartWidth();
    QPolygon polygon;
    polygon << QPoint(l, b - 1) << QPoint(l + w, b - 1) << QPoint(l + w + pointDepth(), 0)
            << QPoint(l + w, b + th + 1) << QPoint(l, b + th + 1);
    return polygon;
}

QRectF AddressItem::bodyRect() const
{
    // The rectangle around `outline()`, point included.
    return QRectF(boxLeft(), boxTop() - 1, textPartWidth() + pointDepth(), textHeight() + 2);
}

QColor AddressItem::fillColor() const
{
    if (isInTopLevelScene() && !isInvalidForTarget())
        return QColor(102, 196, 169);
    return QColor(255, 0, 0, 192);
}

bool AddressItem::isItalic() const
{
    // Neither a stored flag nor a valid record means upright text.
    return effectivePermFlag().value_or(false);
}

QString AddressItem::displayText() const
{
    // A valid terminal shows the record's `shortName`, not the English one; the stored English
    // name serves only when the record cannot be relied on.
    if (!isInvalidForTarget())
        return registerRecord()->shortName;
    QString const stored = shortNameEn();
    if (!stored.isEmpty())
        return stored;
    return QStringLiteral("0");
}

QRectF AddressItem::calcBoundingRect() const
{
    int const l = boxLeft();
    int const b = boxTop();
    // One unit beyond the outline on all sides, and stretched to reach x = 0 when the box lies
    // wholly to one side: a box starting at 10 still gives left 0.
    int const left = std::min(l - 1, 0);
    int const right = std::max(l + textPartWidth() + pointDepth() + 1, 0);
    QRectF const box(left, b - 2, right - left, textHeight() + 4);
    return box | unconnectedMarkRect();
}

void AddressItem::paintContent(QPainter* painter)
{
    paintTerminal(painter, *this, bodyRect(), boxLeft() + tipWidth() + 1, Qt::black,
                  [this, painter] { painter->drawPolygon(outline(), Qt::OddEvenFill); });
}

void AddressItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // Opens the same chooser as the menu entry, with the top-level condition handed over as a
    // callable.
    handleTerminalDoubleClick(
        event, [this] { return isInTopLevelScene(); }, [this, event] { dialogChooseRegister(event); });
}
