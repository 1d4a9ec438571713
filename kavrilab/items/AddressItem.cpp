#include "AddressItem.h"

#include "CloningMap.h"
#include "HorWire.h"

#include "commands/CommandSwapC.h"
#include "dialogs/RegisterConstantChooser.h"
#include "editor/GraphicsScene.h"

#include <QCryptographicHash>
#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace {

// 0 for a flag not stored, 1 for false, 2 for true.
char flagByte(std::optional<bool> const& flag)
{
    if (!flag)
        return 0;
    return *flag ? 2 : 1;
}

} // namespace

AddressItem::AddressItem(GraphicsScene* scene)
{
    setGraphicsScene(scene);
    setZValue(930);
    stubLineF.setFormula([this] { return QLineF(stubLine()).translated(0, -0.5); });
    registerAction([this] {
        std::optional<DbRegister> const record = registerRecord();
        setToolTip(record && !isInvalidForTarget() ? record->name : QString());
    });
}

AddressItem::~AddressItem() = default;

void AddressItem::setPosition(int px, int py)
{
    setPos(px, py);
    x.set(px);
    y.set(py);
}

int AddressItem::positionX() const
{
    return x.get();
}

int AddressItem::positionY() const
{
    return y.get();
}

bool AddressItem::matchesText(QString const& pattern, Qt::CaseSensitivity cs) const
{
    return text().indexOf(pattern, 0, cs) != -1;
}

std::unique_ptr<AbstractComponent> AddressItem::clone(CloningMap& map, GraphicsScene* scene) const
{
    std::unique_ptr<AddressItem> copy = createClone(map, scene);
    copy->setPosition(positionX(), positionY());
    copy->setDbId(dbId());
    copy->setValue(value());
    copy->setWire(wire());
    copy->setPermFlag(permFlag());
    copy->setBitFlag(bitFlag());
    copy->setShortNameEn(shortNameEn());
    return copy;
}

void AddressItem::mapPointers(CloningMap const& map)
{
    if (HorWire* w = wire())
        setWire(static_cast<HorWire*>(map.lookup<AbstractComponent>(w)));
}

QByteArray AddressItem::hash() const
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    addLittleEndian(md5, quint32(positionX()), 4);
    addLittleEndian(md5, quint32(positionY()), 4);
    addLittleEndian(md5, dbId(), 4);
    addLittleEndian(md5, value(), 2);
    md5.addData(QByteArray(1, flagByte(permFlag())));
    md5.addData(QByteArray(1, flagByte(bitFlag())));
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

void AddressItem::setWire(HorWire* w)
{
    attachedWire.set(w);
}

void AddressItem::connect(HorWire* w)
{
    setWire(w);
    reattachToWire();
}

void AddressItem::disconnect(HorWire*)
{
    detachFromWire();
    setWire(nullptr);
}

HorWire* AddressItem::wire() const
{
    return attachedWire.get();
}

bool AddressItem::hasSimulatorLabel() const
{
    return wire() != nullptr;
}

std::optional<DbRegister> AddressItem::registerRecord() const
{
    QHash<unsigned int, DbRegister> const registers = targetRegisters();
    auto const found = registers.constFind(dbId());
    if (found == registers.constEnd())
        return std::nullopt;
    return *found;
}

bool AddressItem::isInvalidForTarget() const
{
    std::optional<DbRegister> const record = registerRecord();
    if (!record)
        return true;
    if (value() != record->address)
        return true;
    std::optional<bool> const perm = permFlag();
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
    if (std::optional<bool> const stored = permFlag())
        return stored;
    if (!isInvalidForTarget())
        return registerRecord()->perm;
    return std::nullopt;
}

std::optional<bool> AddressItem::effectiveBitFlag() const
{
    if (std::optional<bool> const stored = bitFlag())
        return stored;
    if (!isInvalidForTarget())
        return registerRecord()->bit;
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
    std::optional<bool> perm = record.perm;
    std::optional<bool> bit = record.bit;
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

QLineF AddressItem::thinStubLine() const
{
    return stubLineF.get();
}

int AddressItem::textPartWidth() const
{
    return textWidth() + 2 * tipWidth() + 2;
}

int AddressItem::pointDepth() const
{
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
    return effectivePermFlag().value_or(false);
}

QString AddressItem::displayText() const
{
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
    int const left = std::min(l - 1, 0);
    int const right = std::max(l + textPartWidth() + pointDepth() + 1, 0);
    QRectF const box(left, b - 2, right - left, textHeight() + 4);
    return box | unconnectedMarkRect();
}

void AddressItem::paintContent(QPainter* painter)
{
    double const lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    QPen pen(QBrush(itemColor(), Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
    if (lod > 0.505) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(pen);
        painter->drawLine(stubLine());
    } else {
        QPen thin(pen);
        thin.setWidth(0);
        painter->setPen(thin);
        painter->drawLine(stubLineF.get());
    }
    if (lod > 0.355) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(pen);
        painter->setBrush(QBrush(fillColor(), Qt::SolidPattern));
        painter->drawPolygon(outline(), Qt::OddEvenFill);
        QFont const f = font();
        painter->setFont(f);
        painter->setPen(Qt::black);
        painter->drawText(QPoint(boxLeft() + tipWidth() + 1, boxTop() + QFontMetrics(f).ascent()), text());
    } else {
        painter->fillRect(bodyRect(), fillColor());
    }
    paintUnconnectedMark(painter);
}

void AddressItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (isSimulating())
        return;
    if (!isDiagramIdle()) {
        QGraphicsItem::contextMenuEvent(event);
        return;
    }
    QMenu menu;
    fillEditingMenu(&menu, event);
    menu.exec(event->screenPos());
}

void AddressItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    try {
        if (handleWiringDoubleClick(event))
            return;
        if (isSimulating()) {
            QGraphicsItem::mouseDoubleClickEvent(event);
            return;
        }
        if (isDiagramIdle() && isEditDoubleClick(event) && isInTopLevelScene()) {
            dialogChooseRegister(event);
            return;
        }
        QGraphicsItem::mouseDoubleClickEvent(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}
