#pragma once

#include <QVector>

// A category of the element box: its title (a source text translated in the context
// "ElementBox") and its element types in palette order.
struct ElementBoxCategory {
    char const* title;
    QVector<unsigned short> typeIds;
};

// The nine categories in palette order. Types 6, 9 and 54 are in none.
QVector<ElementBoxCategory> const& elementBoxCategories();
