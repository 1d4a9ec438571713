#include "ParameterRows.h"

#include "StubText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace kxsfx {

namespace {

constexpr int kRowX = 10;
constexpr int kRowWidth = 245;
constexpr int kRowPitch = 52;
constexpr int kLabelTop = 15;
constexpr int kFieldTop = 30;
constexpr int kLabelHeight = 16;
constexpr int kFieldHeight = 22;
constexpr int kMaxDigits = 5;
// The decimal numbers 0 to 65535.
char const kSixteenBits[] = "6553[0-5]|655[0-2][0-9]|65[0-4][0-9]{2}|6[0-4][0-9]{3}|[0-5][0-9]{4}|[0-9]{1,4}";

} // namespace

ParameterRows::ParameterRows(QGroupBox* group, QFont const& font)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        int const offset = kRowPitch * static_cast<int>(i);
        row.label = new QLabel(QString::fromUtf8(texts::rowLabel.english), group);
        row.label->setGeometry(kRowX, kLabelTop + offset, kRowWidth, kLabelHeight);
        row.edit = new QLineEdit(group);
        row.edit->setGeometry(kRowX, kFieldTop + offset, kRowWidth, kFieldHeight);
        row.edit->setMaxLength(kMaxDigits);
        // Digits only and never above 65535, so what is typed is what the controller receives: a
        // digit that would pass 65535 is not taken (a range validator would still take it as a
        // number on its way into the range).
        row.edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(kSixteenBits)),
                                                               row.edit));
        row.list = new QComboBox(group);
        row.list->setGeometry(kRowX, kFieldTop + offset, kRowWidth, kFieldHeight);
        for (QWidget* widget : {static_cast<QWidget*>(row.label), static_cast<QWidget*>(row.edit),
                                static_cast<QWidget*>(row.list)}) {
            widget->setFont(font);
            widget->hide();
        }
    }
}

void ParameterRows::show(ParameterTable const& table, bool russian)
{
    count = static_cast<int>(table.rows.size());
    if (count == 0) {
        rows[0].label->setText(texts::noParameters.text(russian));
        rows[0].label->show();
        return;
    }
    for (int i = 0; i < count; ++i) {
        ParameterTable::Row const& source = table.rows[static_cast<std::size_t>(i)];
        Row& row = rows[static_cast<std::size_t>(i)];
        row.id = source.id;
        row.isList = source.isList;
        row.label->setText(QString::fromUtf8(source.label.data(), static_cast<int>(source.label.size())));
        row.label->show();
        row.list->clear();
        for (ParameterTable::Entry const& entry : source.entries)
            row.list->addItem(QString::fromUtf8(entry.text.data(), static_cast<int>(entry.text.size())),
                              static_cast<unsigned>(entry.value));
        if (row.list->count() > 0)
            row.list->setCurrentIndex(0);
        (source.isList ? static_cast<QWidget*>(row.list) : static_cast<QWidget*>(row.edit))->show();
    }
}

StubPayload::Values ParameterRows::values() const
{
    StubPayload::Values values{};
    for (int i = 0; i < count; ++i) {
        Row const& row = rows[static_cast<std::size_t>(i)];
        // An id beyond the table fails the upload before anything is written; it sets nothing.
        if (row.id >= values.size())
            continue;
        // A number row's list holds the lines of its id that followed the first, hidden: the user
        // sets the number in the field.
        if (row.isList && row.list->currentIndex() >= 0)
            values[row.id] = row.list->currentData().toUInt();
        else
            values[row.id] = std::min(row.edit->text().toUInt(), 0xFFFFu);
    }
    return values;
}

void ParameterRows::scrollTo(int first)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int const offset = kRowPitch * (static_cast<int>(i) - first);
        Row& row = rows[i];
        row.label->move(kRowX, kLabelTop + offset);
        row.edit->move(kRowX, kFieldTop + offset);
        row.list->move(kRowX, kFieldTop + offset);
    }
}

} // namespace kxsfx
