#pragma once

#include <QByteArray>

// The version-10 body bytes, written out by hand from the byte layout, in one place: the writer's
// tests compare what it produces with them and the reader's tests read them back. A change of the
// layout is a change of this file. Every body's header carries the program version 2.5 of the
// supplied target database; the reader ignores the version.
namespace KfdGoldenBodies {

// The program version that every golden header carries.
constexpr int versionMajor = 2;
constexpr int versionMinor = 5;

// The 8-byte end message: id 0, length 0.
QByteArray endMessage();

// The 42-byte payload of the root scene record: parent 0, no composite fields, scene index 1,
// frame 1300 x 910, the null string as name, no EN pin, no pins.
QByteArray rootSceneRecord();
// The same record with the largest frame, 65535 x 65535 (stored as FF FF 00 00 each).
QByteArray rootSceneRecordLargestFrame();

// The smallest body, 76 bytes: the header message of device type 1 (a new diagram's), the root
// scene message with `rootSceneRecord` and the end message. It stands for an empty new diagram
// whose top-level scene has the frame 1300 x 910.
QByteArray smallestBody();

// String encodings.
// The empty text: length 1 and the zero byte (01 00 00 00 00).
QByteArray emptyString();
// The null string, four zero bytes; only the root scene record carries it.
QByteArray nullString();
// "Насос" (five Cyrillic letters) as UTF-8 with its zero byte: length 11.
QByteArray nonAsciiString();
// A text "ab", a zero character and "cd": cut at the zero character, "ab" with its zero byte.
QByteArray stringCutAtZero();

// Pin references.
// A pin attached to wire 7, not inverted: 00 07 00 00 00.
QByteArray pinOnWire7();
// An inverted pin attached to wire 7: 01 07 00 00 00.
QByteArray invertedPinOnWire7();
// An inverted pin without a wire: 01 00 00 00 00.
QByteArray invertedUnattachedPin();

// A diagram of device type 10 with three scene levels, as the writer numbers it. Positions are
// item positions; wire lists are in the order in which the wires were added to their scene.
//
// Scene 1 (top level), frame 1300 x 910:
//   wires: H1 (index 1, y 130) with one label "START" at (65, 117); H2 (2, y 156); H3 (3, y 260);
//          V1 (4, x 390) joined to H2 and H3; V2 (5, x 416) joined to H2, with one label "TAP"
//          at (416, 208). Links in order: (2, 4), (2, 5), (3, 4).
//   E1: element type 5, 2 inputs, 1 output, width 104, id 1, at (130, 104); input 0 on H1,
//       input 1 inverted and unattached, the output on H2.
//   K1: constant, database id 0xFFFFFFFF (typed in), value 0x8000, at (52, 117), on H1, no name.
//   IA: input register terminal, database id 0x12345678 (in no target), address 0x7FFF, at
//       (26, 247), unattached, PERM stored true (2), BIT stored false (1), short name "DI1".
//   OA: output register terminal, database id 0x12345679 (in no target), address 0xFFFF, at
//       (780, 247), on H3, no flags (0, 0), no short name.
//   CL: comment at (650, 520), 260 x 78, font "Arial" 13 px, text "Note\nline 2", text colour
//       0xFF000000, outline colour 0xFF0000FF, fill colour 0x80FFFFE0, outline on, fill off,
//       alignment horizontally centred and bottom (codes 2, 3).
//   C1: composite "Насос", id 2, width 130, at (520, 130), not locked; its EN pin on H2; one input
//       "IN1", inverted, on H1; two outputs, "OUT1" on H3 and "OUT2" unattached.
// Scene 2 (inside C1), frame 650 x 390:
//   wires: H4 (6, y 65), H5 (7, y 182), no labels.
//   II: internal input "IN1" at (26, 52) on H4.  IO1: internal output "OUT1" at (494, 169) on H5.
//   C2: composite "Inner", id 1, width 78, at (130, 156), locked, no EN pin, no inputs, one
//       output "Q" on H5.
// Scene 3 (inside C2), frame 390 x 260:
//   wires: H6 (8, y 65).
//   E2: element type 3, no inputs, 1 output, width 78, id 1, at (52, 52), the output on H6.
//   IO2: internal output "Q" at (260, 52) on H6.
QByteArray nestedBody();

} // namespace KfdGoldenBodies
