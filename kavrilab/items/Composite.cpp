/*
 * Implements a block that owns a whole scene of its own and connects to the outer one through an
 * input side, an output side and an optional EN pin. The inner scene knows the block as its owner;
 * locking, the order text and the stop search follow such links up or down the nesting. Copying
 * takes two passes over one CloningMap: clone makes the block and its pins, still holding the
 * source's wires, and mapPointers then exchanges those for their copies. The contents hash sorts
 * its digests so that the order of items does not count.
 */
#include "Composite.h"

#include "AbstractPinHolder.h"
#include "AbstractWire.h"
#include "CloningMap.h"
#include "HorWire.h"
#include "LittleEndian.h"

#include "commands/CommandAppendBlockPins.h"
#include "commands/CommandDelete.h"
#include "commands/CommandSwapC.h"
#include "editor/GraphicsScene.h"
#include "simulator/SimManager.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

// Byte-wise order of digests: unsigned bytes, a shorter array before a longer one it begins.
void sortDigests(QVector<QByteArray>& digests)
{
    // Digests may contain zero bytes. This overload compares the full arrays, while one for C
    // strings would stop at the first zero.
    std::sort(digests.begin(), digests.end(),
              [](QByteArray const& a, QByteArray const& b) { return qstrcmp(a, b) < 0; });
}

template <class T>
void copyPinsOf(CloningMap& map, Composite::Side<T> const& source, Composite::Side<T>& copy)
{
    copy.createPins(source.compositePinCount())->insertAtEnd();
    QVector<T*> const from = source.typedPins();
    QVector<T*> const to = copy.typedPins();
    int const n = std::min(from.size(), to.size());
    for (int i = 0; i < n; ++i) {
        to[i]->setInverted(from[i]->isInverted());
        // Still the source's wire; mapWiresOf replaces it once the wires have their copies in the
        // map.
        to[i]->setWire(from[i]->wire());
        to[i]->setName(from[i]->AbstractCompositePin::name());
        map.record<AbstractPin>(from[i], to[i]);
    }
}

// Has to run after the wires were copied, since a wire absent from the map yields null and leaves
// the pin unconnected. The lookup names AbstractComponent, the type components are recorded under,
// and the cast leads back to HorWire.
template <class T>
void mapWiresOf(CloningMap const& map, Composite::Side<T> const& side)
{
    for (T* pin : side.typedPins()) {
        if (HorWire* w = pin->wire())
            pin->setWire(static_cast<HorWire*>(map.lookup<AbstractComponent>(w)));
    }
}

// Writes the numbers as sorted ranges: 7, 2, 1, 3, 3 becomes "1 - 3, 7". A duplicate or direct
// successor extends the open range, a gap closes it. The list must not be empty, because first()
// is read.
QString rangesText(QVector<ElementSimOrderNumber> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    QStringList parts;
    int first = numbers.first();
    int last = first;
    auto close = [&parts, &first, &last] {
        parts.append(first < last ? QStringLiteral("%1 - %2").arg(first).arg(last) : QString::number(first));
    };
    for (ElementSimOrderNumber v : numbers) {
        if (v > last + 1) {
            close();
            first = v;
        }
        last = v;
    }
    // The loop closes a range only on meeting the next one, so the last is still open.
    close();
    return parts.join(QStringLiteral(", "));
}

} // namespace

Composite::Composite(GraphicsScene* outer)
    : Composite(outer, std::make_unique<GraphicsScene>(outer->diagram()))
{
}

Composite::Composite(GraphicsScene* outer, std::unique_ptr<GraphicsScene>&& inner)
    : ownedInnerScene(std::move(inner))
    , sideIn(std::make_unique<SideIn>(this))
    , sideOut(std::make_unique<Side<CompositeOut>>(this))
{
    setGraphicsScene(outer);
    setZValue(1000);
    hasPinEnCell.setFormula([this] { return !sideIn->enSide()->typedPins().isEmpty(); });
    // When locked, the letter keeps only the left half of the width, making room for the padlock.
    letterRectCell.setFormula([this] {
        QRectF const n = numberTextRect();
        double const w = isLocked() ? n.width() * 0.5 : n.width();
        return QRectF(n.x(), n.y() + n.height(), w, headerHeight() - n.height());
    });
    // `x` is the padlock's centre line. The second rectangle starts at `y` and overlaps the lower
    // 5 of the first one's 11 units, so an arch of 6 stands out above it.
    lockRectsCell.setFormula([this] {
        int const x = width() - frameWidth() - numberCellWidth() / 4;
        int const y = bodyTop() + frameWidth() + titleRowHeight() + gridStep();
        return qMakePair(QRectF(x - 4, y - 6, 8, 11), QRectF(x - 6, y, 12, 7));
    });
    ownedInnerScene->setOwnerComposite(this);
}

Composite::~Composite() = default;

int Composite::type() const
{
    return Type;
}

GraphicsScene* Composite::innerScene() const
{
    return ownedInnerScene.get();
}

Composite::SideIn* Composite::inputSide()
{
    return sideIn.get();
}

Composite::Side<CompositeOut>* Composite::outputSide()
{
    return sideOut.get();
}

Composite::SideIn const* Composite::inputSide() const
{
    return sideIn.get();
}

Composite::Side<CompositeOut> const* Composite::outputSide() const
{
    return sideOut.get();
}

void Composite::setName(QString const& name)
{
    nameCell.set(name);
}

void Composite::setLocked(bool locked)
{
    lockedCell.set(locked);
}

bool Composite::isLocked() const
{
    return lockedCell.get();
}

void Composite::setSimOrderNumber(std::optional<ElementSimOrderNumber> const& number)
{
    simOrderNumberCell.set(number);
}

std::optional<ElementSimOrderNumber> Composite::simOrderNumber() const
{
    return simOrderNumberCell.get();
}

bool Composite::hasPinEn() const
{
    return hasPinEnCell.get();
}

Composite::SideIn::PinEn* Composite::pinEn() const
{
    QVector<SideIn::PinEn*> const pins = sideIn->enSide()->typedPins();
    return pins.isEmpty() ? nullptr : pins.first();
}

void Composite::addPinEn()
{
    // The EN side holds one pin at most.
    if (pinEn())
        return;
    sideIn->enSide()->createPins(1)->insertAtEnd();
}

QRectF Composite::letterRect() const
{
    return letterRectCell.get();
}

QPair<QRectF, QRectF> Composite::lockRects() const
{
    return lockRectsCell.get();
}

QByteArray Composite::sidesHash() const
{
    return sideIn->namesHash() + sideOut->namesHash();
}

// Covers the sides and the components inside, whatever order the scene lists them in. Wires enter
// by net: with A and B connected and C alone, there is one digest over the sorted hashes of A and
// B and another over that of C, so the grouping counts too. `visited` keeps a net from entering
// once per wire, and its wires from entering again as components.
QByteArray Composite::contentsHash() const
{
    GraphicsScene const* inside = innerScene();
    QSet<AbstractComponent*> visited;
    QVector<QByteArray> digests;
    for (AbstractWire* wire : inside->wires()) {
        if (visited.contains(wire))
            continue;
        QVector<QByteArray> net;
        for (AbstractWire* member : AbstractWire::collectNetWires(wire)) {
            net.append(member->hash());
            visited.insert(member);
        }
        sortDigests(net);
        QCryptographicHash md5(QCryptographicHash::Md5);
        for (QByteArray const& d : net)
            md5.addData(d);
        digests.append(md5.result());
    }
    for (AbstractComponent* c : inside->components()) {
        if (!visited.contains(c))
            digests.append(c->hash());
    }
    sortDigests(digests);
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(sidesHash());
    for (QByteArray const& d : digests)
        md5.addData(d);
    return md5.result();
}

// Locking reaches down to the nested blocks, unlocking up to the enclosing ones, so no unlocked
// block is left inside a locked one. With A containing B containing C, all locked, unlocking B
// flips B and A while C stays locked; locking A afterwards flips A and B.
void Composite::undoableSetLocked(bool locked)
{
    QVector<Composite*> flipped;
    if (locked) {
        for (GraphicsScene const* s : innerScene()->sceneTree()) {
            Composite* owner = s->ownerComposite();
            if (!owner->isLocked())
                flipped.append(owner);
        }
    } else {
        for (Composite* c = this; c; c = c->graphicsScene()->ownerComposite()) {
            if (c->isLocked())
                flipped.append(c);
        }
    }
    if (flipped.isEmpty())
        return;
    // Only blocks whose state has to change are listed, so the same toggle does and undoes the
    // step. The list holds plain pointers: the blocks must exist as long as the command may run.
    pushUndoCommand(std::make_unique<CommandSwapC>(this, [flipped] {
        for (Composite* c : flipped)
            c->setLocked(!c->isLocked());
    }));
}

// Going from 4 pins to 2 deletes 2, from 2 to 4 appends 2; an equal count pushes no command.
void Composite::undoableSetPinCount(CompositeSide* side, int n)
{
    int const count = side->compositePinCount();
    if (count > n)
        pushUndoCommand(std::make_unique<CommandDelete>(side, count - n));
    else if (count < n)
        pushUndoCommand(std::make_unique<CommandAppendBlockPins>(side, n - count));
}

void Composite::addToSceneAt(int place)
{
    graphicsScene()->add(this, place);
}

int Composite::removeFromScene()
{
    return graphicsScene()->remove(this);
}

// The letter drawn on the block is searched like the title, the number and the pins, so searching
// for that letter finds every composite.
bool Composite::matchesText(QString const& text, Qt::CaseSensitivity cs) const
{
    if (titleText().indexOf(text, 0, cs) != -1 || idNumberText().indexOf(text, 0, cs) != -1 ||
        GraphicsScene::tr("C").indexOf(text, 0, cs) != -1)
        return true;
    for (AbstractBlockPin const* pin : blockPins()) {
        if (pin->matchesText(text, cs))
            return true;
    }
    return false;
}

std::unique_ptr<AbstractComponent> Composite::clone(CloningMap& map, GraphicsScene* target) const
{
    // The inner scene is copied first because the constructor takes it over and registers the copy
    // as its owner.
    auto copy = std::make_unique<Composite>(target, innerScene()->clone(target->diagram()));
    copy->setIdNumber(idNumber());
    copy->setPosition(positionX(), positionY());
    copy->setWidth(width());
    copy->setName(titleText());
    copy->setLocked(isLocked());
    map.record<AbstractComponent>(this, copy.get());
    // The EN pin lies on a side of its own, which the copyPinsOf calls below do not reach.
    if (SideIn::PinEn* en = pinEn()) {
        copy->addPinEn();
        SideIn::PinEn* copyEn = copy->pinEn();
        copyEn->setInverted(en->isInverted());
        copyEn->setWire(en->wire());
        map.record<AbstractPin>(en, copyEn);
    }
    copyPinsOf(map, *sideIn, *copy->sideIn);
    copyPinsOf(map, *sideOut, *copy->sideOut);
    return copy;
}

void Composite::mapPointers(CloningMap const& map)
{
    mapWiresOf(map, *sideIn->enSide());
    mapWiresOf(map, *sideIn);
    mapWiresOf(map, *sideOut);
}

// The inner scene is not read here; contentsHash covers it.
QByteArray Composite::hash() const
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    addLittleEndian<quint16>(md5, idNumber().value());
    addLittleEndian<qint32>(md5, positionX());
    addLittleEndian<qint32>(md5, positionY());
    addLittleEndian<qint32>(md5, width());
    addLittleEndian<quint8>(md5, hasPinEn() ? 1 : 0);
    addLittleEndian<quint8>(md5, isLocked() ? 1 : 0);
    md5.addData(titleText().toUtf8());
    md5.addData(sideIn->hash());
    md5.addData(sideOut->hash());
    return md5.result();
}

int Composite::firstPinOffsetY() const
{
    return 65;
}

// The letter uses the pen the painter arrives with, so it has to come before the padlock, which
// changes pen and brush without restoring them.
void Composite::paintExtras(QPainter* painter)
{
    painter->drawText(letterRect(), Qt::AlignHCenter | Qt::AlignVCenter, GraphicsScene::tr("C"));
    if (!isLocked())
        return;
    QPair<QRectF, QRectF> const lock = lockRects();
    painter->setPen(QPen(QBrush(Qt::white, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    // A width of 8 gives a radius of 4, which rounds the top into a semicircle; the filled
    // rectangle is drawn later to cover the lower end.
    double const radius = lock.first.width() / 2;
    painter->drawRoundedRect(lock.first, radius, radius, Qt::AbsoluteSize);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter->drawRoundedRect(lock.second, 1.0, 1.0, Qt::AbsoluteSize);
}

// Climbs from the last evaluated scene through its parents, so a stop in a nested block counts for
// the blocks around it too. When there is no such scene, the loop does not run and the answer is
// false.
bool Composite::containsSimStop() const
{
    for (GraphicsScene* s = simManager()->lastEvalScene(); s; s = s->parentScene()) {
        if (s == innerScene())
            return true;
    }
    return false;
}

int Composite::headerHeight() const
{
    return titleRowHeight() + 2 * gridStep();
}

// With an EN pin the title gets a single row, leaving the two grid steps below it free.
int Composite::titleCellHeight() const
{
    return hasPinEn() ? titleRowHeight() : headerHeight();
}

int Composite::maxSidePinCount() const
{
    return std::max(sideIn->compositePinCount(), sideOut->compositePinCount());
}

QString Composite::titleText() const
{
    return nameCell.get();
}

// The block's own number takes precedence; otherwise the numbers of the elements and numbered
// blocks inside are listed. rangesText needs at least one number, hence the check at the end.
QString Composite::simOrderText() const
{
    if (std::optional<ElementSimOrderNumber> const own = simOrderNumber())
        return QString::number(*own, 10);
    QVector<ElementSimOrderNumber> numbers;
    for (GraphicsScene const* s : innerScene()->sceneTree()) {
        for (Element* e : s->elementItems())
            numbers.append(e->simOrderNumber());
        for (Composite* c : s->compositeItems()) {
            if (std::optional<ElementSimOrderNumber> const n = c->simOrderNumber())
                numbers.append(*n);
        }
    }
    return numbers.isEmpty() ? QString() : rangesText(numbers);
}

// With an EN pin, the top right corner with the number cell is cut out of the path, including the
// frame and the separators beside and below the cell.
QPainterPath Composite::bodyPath() const
{
    QPainterPath path = AbstractBlock::bodyPath();
    if (!hasPinEn())
        return path;
    QRectF const r = bodyRect();
    double const right = r.x() + r.width();
    int const cut = frameWidth() + numberCellWidth() + separatorWidth();
    QPainterPath numberCell;
    numberCell.addRect(QRectF(right - cut, r.y(), cut, frameWidth() + headerHeight() + separatorWidth()));
    path -= numberCell;
    return path;
}
