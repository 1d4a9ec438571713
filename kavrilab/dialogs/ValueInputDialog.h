#pragma once

#include "settings/NumeralSystem.h"

#include <QDialog>
#include <QtGlobal>

class QLineEdit;
class QPushButton;
class QRadioButton;

// The question for one 16-bit value, typed in decimal, hexadecimal, binary or character notation;
// four radio buttons switch the notation and carry the value over. OK is enabled only while the
// text reads as a value up to 65535. Built for one question and run modally.
class ValueInputDialog : public QDialog {
    Q_OBJECT

public:
    explicit ValueInputDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ValueInputDialog() override;

    // The text read in the current notation; 0 with *ok cleared when it does not read as an
    // unsigned 64-bit number.
    quint64 value(bool* ok = nullptr) const;
    // Shows the value, with the keyboard focus on the text and the text selected.
    void setValue(quint64 value);
    // The notation of the text: the one set last, or the one the user switched to.
    NumeralSystem numeralSystem() const;
    // Switches the notation, carrying the value over, unless it is the current one.
    void setNumeralSystem(NumeralSystem system);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void decButtonClicked();
    void hexButtonClicked();
    void binButtonClicked();
    void charButtonClicked();
    void updateButtons();

private:
    // Writes the value into the text in the current notation, without leading zeros.
    void showValue(quint64 value);
    // Reads the value in the old notation (0 when that fails) and shows it in the new one.
    void applyNumeralSystem(NumeralSystem system);
    void switchOnClick(NumeralSystem system);
    QRadioButton* buttonOf(NumeralSystem system) const;
    // A window manager cuts a title wider than its title bar leaves room for ("Фиксирова…
    // значение"): the dialog is kept wide enough for its title beside the title bar's icon and
    // buttons.
    void fitTitle();

    NumeralSystem currentSystem = DEC;
    QLineEdit* lineEdit;
    QRadioButton* decButton;
    QRadioButton* hexButton;
    QRadioButton* binButton;
    QRadioButton* charButton;
    QPushButton* okButton;
};
