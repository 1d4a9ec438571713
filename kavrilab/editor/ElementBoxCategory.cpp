/*
 * Keeps the fixed table from which the palette builds its element categories, each a title with
 * type numbers in display order.
 */
#include "ElementBoxCategory.h"

#include <QtGlobal>

QVector<ElementBoxCategory> const& elementBoxCategories()
{
    // Built on the first call and shared by later ones. QT_TRANSLATE_NOOP only marks a title for
    // extraction, so whoever shows it must translate it.
    static QVector<ElementBoxCategory> const categories{
        {QT_TRANSLATE_NOOP("ElementBox", "Логические операции"), {16, 3, 4, 8}},
        {QT_TRANSLATE_NOOP("ElementBox", "Побитовые логические операции"), {17, 18, 19, 20, 21, 22, 49, 50}},
        {QT_TRANSLATE_NOOP("ElementBox", "Операции сравнения"), {15, 12, 13, 14, 5}},
        {QT_TRANSLATE_NOOP("ElementBox", "Арифметические операции"), {10, 11, 7, 46}},
        {QT_TRANSLATE_NOOP("ElementBox", "Триггеры"), {23, 24, 25, 26, 45, 51}},
        {QT_TRANSLATE_NOOP("ElementBox", "Таймеры и генераторы"), {27, 28, 31, 32}},
        {QT_TRANSLATE_NOOP("ElementBox", "Счетчики и детекторы"), {29, 30, 44}},
        {QT_TRANSLATE_NOOP("ElementBox", "Конвертеры"), {33, 35, 34, 36, 48, 47, 52}},
        {QT_TRANSLATE_NOOP("ElementBox", "Коммутаторы"), {37, 39, 41, 38, 40, 42}},
    };
    return categories;
}
