/*
 * Moves the properties of a comment label into the form and back. Two things do not survive the
 * widgets: the alpha of the colours and the name of a font the font box replaces. setProperties
 * therefore keeps the given values beside what the widgets made of them, and properties returns a
 * given value for as long as its widget still shows the same. That makes setProperties the call
 * that has to come first.
 */
#include "DialogCommentLabel.h"

#include "ColorButton.h"

#include "ui_DialogCommentLabel.h"

#include <QColor>
#include <QFont>

namespace {

// The rows of the two alignment combo boxes, in the order of the form.
QVector<Qt::Alignment> const horizontalAlignments{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
QVector<Qt::Alignment> const verticalAlignments{Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};

QColor opaque(QRgb rgb)
{
    return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// The given colour while the button still shows it, else the button's colour.
QRgb keptColor(QAbstractButton* button, QRgb given)
{
    // A given 0x80FF0000 is shown as 0xFFFF0000; while the button has that colour, 0x80FF0000 is
    // returned. Picking the very same opaque colour again counts as leaving it alone.
    QRgb const shown = colorButtonColor(button);
    return shown == opaque(given).rgba() ? given : shown;
}

} // namespace

DialogCommentLabel::DialogCommentLabel(QWidget* parent)
    : QDialog(parent)
    , _ui(new Ui::DialogCommentLabel)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    _ui->setupUi(this);
    // The limit has to stand before setValue runs, since a spin box clamps to its range.
    _ui->spinBoxFontPixelSize->setMaximum(CommentLabelProperties::largestFontPixelSize);
    // The titles are translated at each click, so a language switched meanwhile is followed.
    initColorButton(_ui->toolButtonTextColor, [] { return tr("Цвет текста"); });
    initColorButton(_ui->toolButtonOutlineColor, [] { return tr("Цвет рамки"); });
    initColorButton(_ui->toolButtonFillColor, [] { return tr("Цвет фона"); });
}

DialogCommentLabel::~DialogCommentLabel()
{
    delete _ui;
}

void DialogCommentLabel::setProperties(CommentLabelProperties const& properties)
{
    _given = properties;
    _ui->textEdit->setPlainText(properties.text);
    _ui->fontComboBox->setCurrentFont(QFont(properties.fontFamily));
    _givenFontFamily = properties.fontFamily;
    // Read back from the box instead of copied from the properties, because the box may have
    // settled on another family; properties compares against this one.
    _shownFontFamily = _ui->fontComboBox->currentFont().family();
    _ui->spinBoxFontPixelSize->setValue(properties.fontPixelSize);
    setColorButtonColor(_ui->toolButtonTextColor, opaque(properties.textColor));
    setColorButtonColor(_ui->toolButtonOutlineColor, opaque(properties.outlineColor));
    setColorButtonColor(_ui->toolButtonFillColor, opaque(properties.fillColor));
    _ui->checkBoxOutline->setChecked(properties.outline);
    _ui->checkBoxFill->setChecked(properties.fill);
    _ui->comboBoxHorAlignment->setCurrentIndex(indexOfAlignment(horizontalAlignments, properties.alignment, 0));
    _ui->comboBoxVerAlignment->setCurrentIndex(indexOfAlignment(verticalAlignments, properties.alignment, 0));
}

CommentLabelProperties DialogCommentLabel::properties() const
{
    CommentLabelProperties result;
    result.text = _ui->textEdit->toPlainText();
    QString const shownFamily = _ui->fontComboBox->currentFont().family();
    result.fontFamily = shownFamily == _shownFontFamily ? _givenFontFamily : shownFamily;
    result.fontPixelSize = _ui->spinBoxFontPixelSize->value();
    result.textColor = keptColor(_ui->toolButtonTextColor, _given.textColor);
    result.outlineColor = keptColor(_ui->toolButtonOutlineColor, _given.outlineColor);
    result.fillColor = keptColor(_ui->toolButtonFillColor, _given.fillColor);
    result.outline = _ui->checkBoxOutline->isChecked();
    result.fill = _ui->checkBoxFill->isChecked();
    // Row numbers index the two lists directly, so their order must match the rows of the form:
    // vertical row 1 with horizontal row 2 gives AlignVCenter | AlignRight.
    result.alignment = verticalAlignments.at(_ui->comboBoxVerAlignment->currentIndex())
        | horizontalAlignments.at(_ui->comboBoxHorAlignment->currentIndex());
    return result;
}

int indexOfAlignment(QVector<Qt::Alignment> const& list, Qt::Alignment value, int defaultIndex)
{
    for (int i = 0; i < list.size(); ++i) {
        // A shared flag is enough, so one combined value serves both lists: AlignHCenter |
        // AlignBottom gives 1 in the horizontal list and 2 in the vertical one.
        if (list.at(i) & value)
            return i;
    }
    return defaultIndex;
}
