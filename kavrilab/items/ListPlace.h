#pragma once

#include <QVector>

// The places of items in the lists of a scene and of its wires, by which an undo puts an item back
// where it stood, so that the lists, and the file written from them, come back as they were.

// Takes the first occurrence of the item out of the list and tells its place; -1, and the list
// unchanged, when the item is not there.
template <class T>
int takeOutOfList(QVector<T>& list, T const& item)
{
    int const place = list.indexOf(item);
    if (place >= 0)
        list.remove(place);
    return place;
}

// Puts the item into the list at the place; a place outside the list appends.
template <class T>
void putIntoList(QVector<T>& list, int place, T const& item)
{
    list.insert(place >= 0 && place <= list.size() ? place : list.size(), item);
}
