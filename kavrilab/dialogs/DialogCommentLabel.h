#pragma once

#include "items/CommentLabelProperties.h"

#include <QDialog>
#include <QString>
#include <QVector>

namespace Ui {
class DialogCommentLabel;
}

// The look of one comment label: its text, alignment, font, text colour, and an optional outline
// and fill with their colours. Made for one edit: filled, run modally, read back when accepted.
class DialogCommentLabel : public QDialog {
    Q_OBJECT

public:
    explicit DialogCommentLabel(QWidget* parent = nullptr);
    ~DialogCommentLabel() override;

    // Colours are shown opaque; a size outside 0..99 shows as the nearest end of that range; an
    // alignment with no flag of a combo box's list shows as that combo box's first row. A font
    // family this machine lacks (or none) shows as the family the font box puts in its place.
    void setProperties(CommentLabelProperties const& properties);
    // The font family is the one given to setProperties as long as the font box still shows what
    // it showed for it, so a label keeps a font this machine lacks unless the user picks another.
    CommentLabelProperties properties() const;

private:
    Ui::DialogCommentLabel* _ui;
    QString _givenFontFamily;
    QString _shownFontFamily;
    // The buttons show colours without their alpha; a colour the user leaves as shown comes back
    // as it was given, alpha included.
    CommentLabelProperties _given;
};

// The index of the first entry of the list that shares a flag with the value, or `defaultIndex`
// when none does.
int indexOfAlignment(QVector<Qt::Alignment> const& list, Qt::Alignment value, int defaultIndex);
