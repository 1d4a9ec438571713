#include "UploaderWindow.h"

#include "StubText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace kxsfx {

namespace {

constexpr int kWindowWidth = 590;
constexpr int kWindowHeight = 355;
constexpr int kDescriptionTextHeight = 270;
constexpr int kDeviceSettleMs = 300;
constexpr int kDescriptionGroupWidth = 285;
// A line edit's frame and text margins, both sides.
constexpr int kFieldFrame = 12;
// The port list may grow to the right up to where the OK button beside it still leaves a gap
// before the Upload button.
constexpr int kControlGap = 5;

// The controls' font is 14 pixels high as a whole cell, the letters about 11 of them.
QFont controlFont()
{
    QFont font(QStringLiteral("MS San Serif"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}

// Group titles sit in the frame line, as the positions of the controls inside the groups expect.
char const kGroupStyle[] = "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
                           "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }";

QString programName(std::string const& selfPath)
{
    return QFileInfo(QString::fromStdString(selfPath)).completeBaseName();
}

} // namespace

UploaderWindow::UploaderWindow(Setup setupIn, StubPayload& payload, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , setup(std::move(setupIn))
    , payload(payload)
    , font(controlFont())
    , deviceSearch(payload.target())
    , display(setup.options.russian)
    , sequence(payload, setup.selfPath, [this](int percent) { return pump(percent); })
{
    bool const ru = setup.options.russian;
    StubText const& titleText = setup.options.fast ? texts::titleFast : texts::title;
    setWindowTitle(QString::asprintf(titleText.pick(ru), programName(setup.selfPath).toUtf8().constData()));
    setFixedSize(kWindowWidth, kWindowHeight);
    if (QScreen* screen = QApplication::primaryScreen()) {
        QRect const area = screen->geometry();
        move(area.width() / 2 - kWindowWidth / 2, area.height() / 2 - kWindowHeight / 2);
    }
    buildControls();
    buildConnection();

    deviceSettle.setSingleShot(true);
    deviceSettle.setInterval(kDeviceSettleMs);
    connect(&deviceSettle, &QTimer::timeout, this, &UploaderWindow::search);
    if (!deviceSearch.isSerial()) {
        deviceWatcher = new QFileSystemWatcher(QStringList{QStringLiteral("/dev")}, this);
        connect(deviceWatcher, &QFileSystemWatcher::directoryChanged, this, &UploaderWindow::devicesChanged);
    }
}

UploaderWindow::~UploaderWindow() = default;

void UploaderWindow::buildControls()
{
    bool const ru = setup.options.russian;
    descriptionGroup = new QGroupBox(texts::descriptionGroup.text(ru), this);
    descriptionGroup->setGeometry(5, 5, kDescriptionGroupWidth, 285);
    description = new QPlainTextEdit(descriptionGroup);
    description->setGeometry(5, 15, 275, 265);
    description->setReadOnly(true);
    QString const text =
        QString::fromUtf8(setup.description.data(), static_cast<int>(setup.description.size()));
    description->setPlainText(text);
    int const textHeight = QFontMetrics(QApplication::font()).boundingRect(QRect(), 0, text).height();
    description->setVerticalScrollBarPolicy(textHeight > kDescriptionTextHeight ? Qt::ScrollBarAlwaysOn
                                                                                : Qt::ScrollBarAlwaysOff);

    connection = new QLineEdit(this);
    connection->setGeometry(5, 300, 130, 20);
    connection->setReadOnly(true);
    noPorts = new QLineEdit(texts::noPorts.text(ru), this);
    noPorts->setGeometry(140, 300, 150, 20);
    noPorts->setReadOnly(true);
    noPorts->hide();
    ports = new QComboBox(this);
    // Where the no-ports field stands, beside the connection field: a port's name and device take
    // more room than a name alone.
    ports->setGeometry(140, 295, 80, 22);
    ports->hide();
    okPush = new QPushButton(QStringLiteral("OK"), this);
    okPush->setGeometry(245, 295, 30, 20);
    okPush->hide();
    connect(okPush, &QPushButton::clicked, this, &UploaderWindow::choosePort);

    parametersGroup = new QGroupBox(texts::parametersGroup.text(ru), this);
    parametersGroup->setGeometry(295, 5, 285, 215);
    rows = std::make_unique<ParameterRows>(parametersGroup, font);
    rows->show(setup.table, ru);
    // The bar stands at the right edge of the rectangle 0, 20, 575 x 195 of the window.
    scrollBar = new QScrollBar(Qt::Vertical, this);
    int const barWidth = scrollBar->sizeHint().width();
    scrollBar->setGeometry(575 - barWidth, 20, barWidth, 195);
    scrollBar->setSingleStep(1);
    scrollBar->setPageStep(1);
    int const rowCount = static_cast<int>(setup.table.rows.size());
    if (rowCount > ParameterRows::kVisibleRows) {
        scrollBar->setRange(0, rowCount - ParameterRows::kVisibleRows);
        scrollBar->show();
    } else {
        scrollBar->hide();
    }
    connect(scrollBar, &QScrollBar::valueChanged, this, [this](int first) { rows->scrollTo(first); });

    statusGroup = new QGroupBox(texts::statusGroup.text(ru), this);
    statusGroup->setGeometry(295, 225, 285, 65);
    uploadPush = new QPushButton(texts::upload.text(ru), this);
    uploadPush->setGeometry(340, 300, 75, 20);
    connect(uploadPush, &QPushButton::clicked, this, &UploaderWindow::upload);
    quitPush = new QPushButton(texts::quit.text(ru), this);
    quitPush->setGeometry(460, 300, 75, 20);
    connect(quitPush, &QPushButton::clicked, this, &QWidget::close);
    // The longest status texts take two lines of the group's width in either language.
    status = new QLabel(statusGroup);
    status->setGeometry(10, 14, 265, 28);
    status->setWordWrap(true);
    progress = new QProgressBar(statusGroup);
    progress->setGeometry(10, 43, 265, 17);
    progress->setRange(0, 100);
    progress->setValue(0);
    progress->setTextVisible(false);

    for (QWidget* widget : findChildren<QWidget*>())
        widget->setFont(font);
    for (QGroupBox* group : {descriptionGroup, parametersGroup, statusGroup})
        group->setStyleSheet(QLatin1String(kGroupStyle));
}

void UploaderWindow::buildConnection()
{
    bool const ru = setup.options.russian;
    if (!deviceSearch.isSerial()) {
        connection->setText(texts::usbConnection.text(ru));
        // Nothing stands beside the field for a USB target: it takes the room its text needs, up to
        // the width of the description group above it.
        int const needed = connection->fontMetrics().horizontalAdvance(connection->text()) + kFieldFrame;
        connection->resize(std::clamp(needed, connection->width(), kDescriptionGroupWidth), connection->height());
        return;
    }
    connection->setText(texts::selectPort.text(ru));
    for (SerialPort const& port : setup.ports)
        ports->addItem(port.text, port.number);
    if (ports->count() == 0) {
        noPorts->show();
        return;
    }
    ports->setCurrentIndex(0);
    // The list takes the room its longest entry needs, as far as the OK button beside it allows;
    // the opened list always shows the entries whole.
    int const widest = ports->sizeHint().width();
    int const room = uploadPush->x() - kControlGap - okPush->width() - kControlGap - ports->x();
    ports->resize(std::clamp(widest, ports->width(), room), ports->height());
    ports->view()->setMinimumWidth(widest);
    okPush->move(ports->geometry().right() + 1 + kControlGap, okPush->y());
    ports->show();
    okPush->show();
}

// Painted at once, as the progress bar paints its value: an upload or a search blocks the event
// loop until its next report, and a text left for the next pass would show one report late.
void UploaderWindow::showStatus(QString const& text)
{
    status->setText(text);
    status->repaint();
    Q_EMIT statusShown(text);
}

void UploaderWindow::search()
{
    if (uploading) {
        searchPending = true;
        return;
    }
    uploadPush->setEnabled(false);
    showStatus(texts::searching.text(setup.options.russian));
    progress->setValue(0);
    SearchOutcome const outcome = deviceSearch.connect(chosenPort);
    showStatus(outcome.text(setup.options.russian));
    uploadPush->setEnabled(outcome.kind == SearchOutcome::Kind::Ready);
}

void UploaderWindow::devicesChanged()
{
    deviceSettle.start();
}

void UploaderWindow::choosePort()
{
    if (uploading)
        return;
    if (ports->currentIndex() < 0) {
        chosenPort = 0;
        return;
    }
    chosenPort = ports->currentData().toUInt();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    search();
    QApplication::restoreOverrideCursor();
}

bool UploaderWindow::pump(int percent)
{
    QApplication::processEvents();
    // A cancel holds until the upload has stopped: no later report may let it go on.
    if (cancelRequested)
        return false;
    if (percent != lastPercent) {
        lastPercent = percent;
        ProgressDisplay::Shown const shown = display.show(percent);
        progress->setValue(shown.bar);
        showStatus(shown.text);
    }
    return true;
}

void UploaderWindow::upload()
{
    if (uploading) {
        cancelRequested = true;
        return;
    }
    kxapi_device* device = deviceSearch.device();
    if (!device)
        return;
    bool const ru = setup.options.russian;
    quitPush->setEnabled(false);
    uploading = true;
    cancelRequested = false;
    uploadPush->setText(texts::cancel.text(ru));
    UploadSequence::Request request;
    request.values = rows->values();
    request.hasRows = !setup.table.rows.empty();
    request.largestId = setup.table.largestId;
    request.fast = setup.options.fast;
    QApplication::setOverrideCursor(Qt::WaitCursor);

    UploadSequence::Outcome const outcome = sequence.run(*device, request);
    showOutcome(outcome);

    uploading = false;
    cancelRequested = false;
    QApplication::restoreOverrideCursor();
    quitPush->setEnabled(true);
    uploadPush->setText(texts::upload.text(ru));
    if (closePending) {
        close();
        return;
    }
    if (searchPending) {
        searchPending = false;
        search();
    }
}

void UploaderWindow::showOutcome(UploadSequence::Outcome outcome)
{
    bool const ru = setup.options.russian;
    switch (outcome) {
    case UploadSequence::Outcome::Finished:
        lastPercent = ProgressDisplay::kFinished;
        {
            ProgressDisplay::Shown const shown = display.show(ProgressDisplay::kFinished);
            progress->setValue(shown.bar);
            showStatus(shown.text);
        }
        return;
    case UploadSequence::Outcome::Cancelled:
        showStatus(texts::cancelled.text(ru));
        break;
    case UploadSequence::Outcome::NoRom:
        showStatus(texts::noRom.text(ru));
        break;
    case UploadSequence::Outcome::Failed:
        showStatus(texts::uploadError.text(ru));
        break;
    }
    lastPercent = -1;
}

void UploaderWindow::closeEvent(QCloseEvent* event)
{
    if (uploading) {
        closePending = true;
        cancelRequested = true;
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace kxsfx
