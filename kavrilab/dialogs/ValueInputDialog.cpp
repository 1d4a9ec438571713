/*
 * Edits an unsigned number as decimal, hexadecimal, binary or character text. The text has a
 * meaning only together with currentSystem, so applyNumeralSystem changes the notation, the
 * validator, the checked button and the text in one go. Clicks and setNumeralSystem both lead
 * there, value parses the text and showValue formats it. Any edit queues updateButtons, which
 * enables OK only for a value that parses and fits in 16 bits.
 */
#include "ValueInputDialog.h"

#include "items/ValueText.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The characters each notation admits; shared by every dialog and kept until the program ends.
QValidator const* validatorOf(NumeralSystem system)
{
    // The patterns limit the characters but not the length, and they admit an empty text; range
    // and emptiness are judged later by value and updateButtons.
    static QRegExpValidator const dec(QRegExp(QStringLiteral("\\d*")));
    static QRegExpValidator const hex(QRegExp(QStringLiteral("[\\dA-Fa-f]*")));
    static QRegExpValidator const bin(QRegExp(QStringLiteral("[0-1]*")));
    static QRegExpValidator const chr(QRegExp(QStringLiteral(".*")));
    switch (system) {
    case HEX:
        return &hex;
    case BIN:
        return &bin;
    case CHR:
        return &chr;
    case DEC:
        break;
    }
    return &dec;
}

// The icon and the buttons of a title bar beside its text.
constexpr int kTitleBarItems = 4;

// CHR shares the result 10 only to complete the switch, since value parses character text by
// another route.
int baseOf(NumeralSystem system)
{
    switch (system) {
    case HEX:
        return 16;
    case BIN:
        return 2;
    case DEC:
    case CHR:
        break;
    }
    return 10;
}

} // namespace

ValueInputDialog::ValueInputDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , lineEdit(new QLineEdit(QStringLiteral("0"), this))
    , decButton(new QRadioButton(tr("Dec"), this))
    , hexButton(new QRadioButton(tr("Hex"), this))
    , binButton(new QRadioButton(tr("Bin"), this))
    , charButton(new QRadioButton(tr("Chr"), this))
    , okButton(nullptr)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Ввод"));
    // Sets the button and the validator directly to match the initial text 0, without going
    // through applyNumeralSystem.
    decButton->setChecked(true);
    lineEdit->setValidator(validatorOf(DEC));

    auto* systems = new QGroupBox(this);
    auto* systemsLayout = new QHBoxLayout(systems);
    for (QRadioButton* button : {decButton, hexButton, binButton, charButton})
        systemsLayout->addWidget(button);

    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton = buttonBox->button(QDialogButtonBox::Ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Введите значение."), this));
    layout->addWidget(lineEdit);
    layout->addWidget(systems);
    layout->addWidget(buttonBox);

    // The OK button follows the text on the next pass of the event loop.
    connect(lineEdit, &QLineEdit::textChanged, this, &ValueInputDialog::updateButtons, Qt::QueuedConnection);
    connect(decButton, &QRadioButton::clicked, this, &ValueInputDialog::decButtonClicked);
    connect(hexButton, &QRadioButton::clicked, this, &ValueInputDialog::hexButtonClicked);
    connect(binButton, &QRadioButton::clicked, this, &ValueInputDialog::binButtonClicked);
    connect(charButton, &QRadioButton::clicked, this, &ValueInputDialog::charButtonClicked);
    // Connected after the slots above, so the switch and its selectAll run first. Focus set this
    // way leaves the selection alone, and the next key typed replaces the whole number.
    for (QRadioButton* button : {decButton, hexButton, binButton, charButton})
        connect(button, &QRadioButton::clicked, lineEdit, qOverload<>(&QWidget::setFocus));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    fitTitle();
}

ValueInputDialog::~ValueInputDialog() = default;

void ValueInputDialog::changeEvent(QEvent* event)
{
    // The needed width depends on the title text and on the font, so a change of either measures
    // again, including a title that the caller sets later.
    if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::FontChange)
        fitTitle();
    QDialog::changeEvent(event);
}

void ValueInputDialog::fitTitle()
{
    // Title bars draw their text in bold, with the icon and up to three buttons beside it, each
    // as wide as the bar is high.
    QFont title = font();
    title.setBold(true);
    int const bar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // With a bar 30 pixels high and a title 90 pixels wide, this asks for 90 + 4 * 30 = 210
    // pixels.
    int const wanted = QFontMetrics(title).horizontalAdvance(windowTitle()) + kTitleBarItems * bar;
    // The layout is still null when the constructor sets the title, which already brings control
    // here; the call at the constructor's end then takes the layout into account.
    setMinimumWidth(std::max(layout() ? layout()->minimumSize().width() : 0, wanted));
}

// Parses the text in the current notation: FF in HEX gives 255. An empty number or one beyond 64
// bits fails, which sets ok to false and returns 0; a caller that passes no ok cannot tell this
// from an entered 0.
quint64 ValueInputDialog::value(bool* ok) const
{
    bool parsed = false;
    QString const text = lineEdit->text();
    quint64 const result = currentSystem == CHR ? parseValueText(text, &parsed)
                                                : text.toULongLong(&parsed, baseOf(currentSystem));
    if (ok)
        *ok = parsed;
    return parsed ? result : 0;
}

// The value is shown in the current notation, whatever its size. The selection comes last because
// setting the text clears it.
void ValueInputDialog::setValue(quint64 value)
{
    showValue(value);
    lineEdit->setFocus(Qt::OtherFocusReason);
    lineEdit->selectAll();
}

NumeralSystem ValueInputDialog::numeralSystem() const
{
    return currentSystem;
}

// For the notation already in use nothing happens, so even an empty or unparsable text stays as
// typed.
void ValueInputDialog::setNumeralSystem(NumeralSystem system)
{
    if (system != currentSystem)
        applyNumeralSystem(system);
}

void ValueInputDialog::decButtonClicked()
{
    switchOnClick(DEC);
}

void ValueInputDialog::hexButtonClicked()
{
    switchOnClick(HEX);
}

void ValueInputDialog::binButtonClicked()
{
    switchOnClick(BIN);
}

void ValueInputDialog::charButtonClicked()
{
    switchOnClick(CHR);
}

void ValueInputDialog::updateButtons()
{
    bool ok = false;
    quint64 const entered = value(&ok);
    // 65535 is accepted and 65536 disables the button, as does a text that does not parse.
    okButton->setEnabled(ok && entered <= 0xFFFF);
}

void ValueInputDialog::showValue(quint64 value)
{
    switch (currentSystem) {
    case HEX:
        // Qt writes hexadecimal digits in lower case; the field shows them in upper case, though
        // both can be typed.
        lineEdit->setText(QString::number(value, 16).toUpper());
        return;
    case BIN:
        lineEdit->setText(QString::number(value, 2));
        return;
    case CHR:
        lineEdit->setText(valueToEscapedText(value));
        return;
    case DEC:
        break;
    }
    lineEdit->setText(QString::number(value));
}

void ValueInputDialog::applyNumeralSystem(NumeralSystem system)
{
    // Must be read before currentSystem changes: 10 in DEC is carried as 10 and shown as A in HEX,
    // while reading it after the switch would give 16. A text that does not parse is carried as 0.
    quint64 const carried = value();
    currentSystem = system;
    lineEdit->setValidator(validatorOf(system));
    // Checking a button from code does not emit clicked, so the click slots do not run again.
    buttonOf(system)->setChecked(true);
    showValue(carried);
}

// A click on the button already checked changes no text but still selects it all.
void ValueInputDialog::switchOnClick(NumeralSystem system)
{
    setNumeralSystem(system);
    lineEdit->selectAll();
}

QRadioButton* ValueInputDialog::buttonOf(NumeralSystem system) const
{
    switch (system) {
    case HEX:
        return hexButton;
    case BIN:
        return binButton;
    case CHR:
        return charButton;
    case DEC:
        break;
    }
    return decButton;
}
