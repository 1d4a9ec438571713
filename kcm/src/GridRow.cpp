/*
 * Renders one table row from the values in its cells. display() copies each cell into a local,
 * then writes the check box, identifier, data bytes, the same bytes as 16-bit words, count and
 * period into the row's item. Yellow marks a fresh row, or single bytes and words whose highlight
 * is set. The column numbers must agree with the order of the header labels in MainWindowImpl.cpp.
 */
#include "GridRow.h"

#include "FrameTexts.h"

#include <QStringList>
#include <QTreeWidgetItem>

#include <algorithm>

namespace {

constexpr int kIdColumn = 1;
constexpr int kFirstByteColumn = 2;
constexpr int kAsciiColumn = 10;
constexpr int kIdHighColumn = 11;
constexpr int kIdLowColumn = 12;
constexpr int kLengthColumn = 13;
constexpr int kFirstWordColumn = 14;
constexpr int kWords = 4;
constexpr int kCharactersColumn = 18;
constexpr int kCountColumn = 19;
constexpr int kPeriodColumn = 20;
// Columns whose colour depends on freshness alone; the byte and word columns are left out because
// their loops in display() also weigh the highlights.
constexpr int kFixedColumns[] = {0,
                                 kIdColumn,
                                 kAsciiColumn,
                                 kIdHighColumn,
                                 kIdLowColumn,
                                 kLengthColumn,
                                 kCharactersColumn,
                                 kCountColumn,
                                 kPeriodColumn};

// The invalid QVariant removes a stored colour, so the table's alternating row colours show again.
QVariant gridRowBackground(bool highlighted)
{
    return highlighted ? QVariant(QColor(Qt::yellow)) : QVariant();
}

} // namespace

void GridRow::display(CanMon::NumMode mode)
{
    // Reading up front keeps the tracked set the same on each run: a cell read inside a branch
    // would be missed whenever that branch is skipped.
    bool isChecked = checked.get();
    unsigned int identifier = id.get();
    bool extended = eff.get();
    bool remote = rtr.get();
    unsigned long long frames = count.get();
    bool isFresh = fresh.get();
    QByteArray bytes = data.get();
    QVector<bool> marks = highlights.get();
    int lastPeriod = period.get();
    int length = std::min(bytes.size(), FrameTexts::kShownBytes);
    auto marked = [&marks](int k) { return k < marks.size() && marks[k]; };

    for (int column : kFixedColumns)
        item->setData(column, Qt::BackgroundRole, gridRowBackground(isFresh));
    item->setData(0, Qt::CheckStateRole, isChecked ? Qt::Checked : Qt::Unchecked);
    item->setText(kIdColumn, FrameTexts::idText(identifier, extended, remote));
    // Identifier 18FEF100 is split into 18FE and F100.
    item->setText(kIdHighColumn, FrameTexts::registerText(identifier >> 16));
    item->setText(kIdLowColumn, FrameTexts::registerText(identifier & 0xFFFF));
    // An extended data frame of 8 bytes gives 8008, an extended remote frame without data C000.
    item->setText(kLengthColumn,
                  FrameTexts::registerText((extended ? 0x8000u : 0u) | (remote ? 0x4000u : 0u) |
                                           static_cast<unsigned>(length)));
    for (int k = 0; k < FrameTexts::kShownBytes; ++k) {
        // Past the frame's length the invalid QVariant clears what a longer frame left in the
        // column.
        QVariant text =
            k < length ? QVariant(FrameTexts::byteText(static_cast<quint8>(bytes[k]), mode)) : QVariant();
        item->setData(kFirstByteColumn + k, Qt::DisplayRole, text);
        item->setData(kFirstByteColumn + k, Qt::BackgroundRole,
                      gridRowBackground(isFresh || (k < length && marked(k))));
    }
    item->setText(kAsciiColumn, FrameTexts::asciiText(bytes));
    QStringList characters;
    for (int w = 0; w < kWords; ++w) {
        // With 5 bytes, words 0 to 2 exist, word 2 with a high byte of 0, and word 3 is blanked.
        bool exists = 2 * w < length;
        QVariant text;
        if (exists) {
            quint16 word = FrameTexts::dataWord(bytes, w);
            text = FrameTexts::wordText(word, mode);
            characters << FrameTexts::wordCharacters(word);
        }
        item->setData(kFirstWordColumn + w, Qt::DisplayRole, text);
        item->setData(kFirstWordColumn + w, Qt::BackgroundRole,
                      gridRowBackground(isFresh || (exists && (marked(2 * w) || marked(2 * w + 1)))));
    }
    item->setText(kCharactersColumn, characters.join(QLatin1Char(' ')));
    item->setText(kCountColumn, QString::number(frames));
    item->setText(kPeriodColumn, FrameTexts::periodText(lastPeriod));
}
