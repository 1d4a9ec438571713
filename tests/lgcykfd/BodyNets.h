#pragma once

#include <QByteArray>

#include <set>
#include <string>

// The connections of a version-9 or version-10 body, read from its records: each net is the set
// of pins and terminals that its wires, junctions and labels of one text tie together, named "E<id>.in<k>",
// "E<id>.out<k>" (element id number, pin number), "const <value>", "in <address>" and
// "out <address>" (hexadecimal). Only nets that tie at least two of them are listed, so the
// result says what is joined to what, whatever the wires look like.
using BodyNet = std::set<std::string>;
using BodyNetList = std::set<BodyNet>;

BodyNetList bodyNets(QByteArray const& body, int version);

// The nets once the element of id number `element`, with one input and one output, is replaced by
// plain wiring: the nets of its input and of its output become one, without its two pins.
BodyNetList joinedThrough(BodyNetList const& nets, int element);
