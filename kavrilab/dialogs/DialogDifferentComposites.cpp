/*
 * Renders a picture of every composite up front and afterwards only paints from these images.
 * showComposites decides by the hashes of the sides whether insides or whole blocks are pictured,
 * fills one entry and one list row per composite, computes the overlay from all the pictures and
 * draws the first. From then on a new current row or a toggled check box leads to redraw. Entries
 * and list rows share their order, and currentIndex counts in both. A double click goes the other
 * way, from the stored numbers back to the block in the diagram.
 */
#include "DialogDifferentComposites.h"

#include "DialogDifferentCompositesListWidget.h"
#include "DialogDifferentCompositesScrollArea.h"
#include "DifferencesOverlay.h"

#include "editor/Diagram.h"
#include "editor/DiagramView.h"
#include "editor/GraphicsScene.h"
#include "items/Composite.h"
#include "items/ItemRects.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every composite is compared with the first, which requires a list that is not empty; a single
// composite counts as equal.
bool differentCompositesHaveEqualSides(QList<Composite*> const& composites)
{
    QByteArray const first = composites.first()->sidesHash();
    for (Composite const* composite : composites) {
        if (composite->sidesHash() != first)
            return false;
    }
    return true;
}

// With equal sides the insides are pictured over their work areas; otherwise the blocks
// themselves, each taken relative to its own position.
QRect differentCompositesCommonRect(QList<Composite*> const& composites, bool sidesEqual)
{
    // One area for the whole group gives pictures of one size that can be compared pixel by pixel.
    // Blocks of 50x30 at (100, 40) and 70x20 at (300, 200), each with its bounds starting at its
    // position, give an area of 70x30 at (0, 0).
    QRect common;
    for (Composite const* composite : composites) {
        common |= sidesEqual ? composite->innerScene()->frameRect()
                             : boundingRectWithChildren(composite).toAlignedRect().translated(
                                   -composite->positionX(), -composite->positionY());
    }
    return common;
}

QToolButton* differentCompositesZoomButton(QString const& icon, QString const& fallbackText,
                                           QString const& name)
{
    // Made without a parent; the dialog takes the button over once the row of tools joins its
    // layout.
    auto* button = new QToolButton;
    button->setObjectName(name);
    QIcon const image(icon);
    button->setIcon(image);
    button->setText(fallbackText);
    // An icon whose file cannot be read would leave a blank button.
    button->setToolButtonStyle(image.availableSizes().isEmpty() ? Qt::ToolButtonTextOnly
                                                                : Qt::ToolButtonIconOnly);
    return button;
}

} // namespace

DialogDifferentComposites::DialogDifferentComposites(DiagramView* view, QWidget* parent)
    : QDialog(parent)
    , list(new ListWidget(this))
    , pictureArea(new ScrollArea(this))
    , differences(new QCheckBox(this))
    , view(view)
{
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMaximizeButtonHint);
    auto* caption = new QLabel(this);
    caption->setWordWrap(true);
    QToolButton* zoomIn = differentCompositesZoomButton(QStringLiteral(":/images/dialogs/zoom-in.ico"),
                                                        QStringLiteral("+"), QStringLiteral("zoomIn"));
    QToolButton* zoomOut = differentCompositesZoomButton(QStringLiteral(":/images/dialogs/zoom-out.ico"),
                                                         QStringLiteral("-"), QStringLiteral("zoomOut"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);

    auto* tools = new QHBoxLayout;
    tools->addWidget(differences);
    tools->addStretch();
    tools->addWidget(zoomIn);
    tools->addWidget(zoomOut);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(list);
    layout->addLayout(tools);
    layout->addWidget(pictureArea);
    layout->addWidget(buttons);

    actions.registerAction([this] { setWindowTitle(tr("Конфликт блоков")); }, true);
    actions.registerAction(
        [caption] { caption->setText(tr("Блоки с одинаковым именем, но разным содержимым.")); }, true);
    actions.registerAction([this] { differences->setText(tr("Показать отличия")); }, true);

    connect(list, &QListWidget::currentItemChanged, this, [this] { followCurrentItem(); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { showCurrentInView(); });
    connect(differences, &QCheckBox::toggled, this, [this] { redraw(); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { pictureArea->zoom(ScrollArea::zoomInFactor); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { pictureArea->zoom(ScrollArea::zoomOutFactor); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

DialogDifferentComposites::~DialogDifferentComposites() = default;

void DialogDifferentComposites::showComposites(QList<Composite*> const& composites)
{
    diagram = composites.first()->graphicsScene()->diagram();
    entries.clear();
    // Clearing the list can report the loss of its current item, and followCurrentItem then sets
    // currentIndex to -1. The index is therefore set to 0 only after this, and the entries are
    // emptied before it, so that a redraw on the way finds no picture to paint.
    list->clear();
    pictureArea->resetZoom();
    currentIndex = 0;
    bool const sidesEqual = differentCompositesHaveEqualSides(composites);
    // With different sides the check box is off and stays off, since it is also disabled. A redraw
    // set off by this change still finds no entries and paints plain white.
    differences->setChecked(sidesEqual);
    differences->setEnabled(sidesEqual);
    QRect const common = differentCompositesCommonRect(composites, sidesEqual);
    for (Composite* composite : composites)
        appendEntry(composite, sidesEqual, common);
    // Has to wait until all entries are there, as the overlay depends on every picture, and has to
    // precede the drawing, which takes its size from the overlay.
    computeOverlay();
    selectCurrentRow();
}

void DialogDifferentComposites::appendEntry(Composite* composite, bool sidesEqual, QRect const& common)
{
    Entry entry;
    entry.rect = boundingRectWithChildren(composite);
    GraphicsScene* pictured = sidesEqual ? composite->innerScene() : composite->graphicsScene();
    // Clears the selection in the scene itself, so that what happens to be selected cannot make
    // equal contents look different.
    pictured->unselectAll();
    // The common area is relative to a block's position when whole blocks are pictured, so it is
    // moved to where this one stands: 70x30 at (0, 0) becomes 70x30 at (300, 200) for a block
    // there. Insides are taken in the coordinates of their own scene and need no shift.
    QRect const area =
        sidesEqual ? common : common.translated(composite->positionX(), composite->positionY());
    entry.image = pictured->renderImage(area);
    QStringList names;
    // Climbs from the composite to the outermost one and prepends at each step, so both lists read
    // from the outside in: block 7 inside block 3 gives the path 3, 7. A scene without an owner
    // composite ends the climb.
    for (Composite const* level = composite; level; level = level->graphicsScene()->ownerComposite()) {
        entry.path.prepend(level->idNumber());
        names.prepend(level->titleText());
    }
    list->addItem(names.join(QStringLiteral(" > ")));
    entries.push_back(std::move(entry));
}

void DialogDifferentComposites::computeOverlay()
{
    QVector<QImage> pictures;
    pictures.reserve(static_cast<int>(entries.size()));
    for (Entry const& entry : entries)
        pictures.append(entry.image);
    // Computed also when the check box is off, because redraw relies on its size.
    overlay = QPixmap::fromImage(differencesOverlay(pictures));
}

void DialogDifferentComposites::redraw()
{
    QPixmap picture(overlay.size());
    picture.fill(Qt::white);
    // A null pixmap cannot be painted on, and the index is -1 while the list has no current item;
    // in both cases the picture goes on without an image.
    if (!picture.isNull() && currentIndex >= 0 && currentIndex < static_cast<int>(entries.size())) {
        QPainter painter(&picture);
        painter.drawImage(0, 0, entries[static_cast<std::size_t>(currentIndex)].image);
        if (differences->isChecked())
            painter.drawPixmap(0, 0, overlay);
    }
    pictureArea->showPicture(picture);
}

void DialogDifferentComposites::followCurrentItem()
{
    QListWidgetItem* const current = list->currentItem();
    currentIndex = current ? list->row(current) : -1;
    redraw();
}

void DialogDifferentComposites::selectCurrentRow()
{
    if (list->currentRow() != currentIndex) {
        // The picture is drawn once, below, not also by the list's notification.
        QSignalBlocker const quiet(list);
        list->setCurrentRow(currentIndex);
    }
    redraw();
}

void DialogDifferentComposites::showCurrentInView()
{
    if (currentIndex < 0 || currentIndex >= static_cast<int>(entries.size()))
        return;
    Entry const& entry = entries[static_cast<std::size_t>(currentIndex)];
    // The last number is the composite itself and those before it lead to its scene: from 3, 7 the
    // scene is looked up by 3 and the block in it by 7. The path holds at least the composite's
    // own number, so takeLast has something to take.
    QList<BlockIdNumber> parentPath = entry.path;
    BlockIdNumber const id = parentPath.takeLast();
    GraphicsScene* const scene = diagram->scene()->sceneByPath(parentPath);
    if (!scene)
        return;
    scene->unselectAll();
    // The stored rectangle is used when the block is no longer in the scene, so the view still
    // goes to where it stood; a block that is found is selected and measured anew, since it may
    // have moved.
    QRectF rect = entry.rect;
    if (Composite* const composite = scene->compositeById(id)) {
        composite->setSelectionState(true);
        rect = boundingRectWithChildren(composite);
    }
    if (view)
        view->ensureVisible(scene, {rect});
}

void DialogDifferentComposites::stepToNext()
{
    currentIndex = currentIndex + 1 < static_cast<int>(entries.size()) ? currentIndex + 1 : 0;
    selectCurrentRow();
}
