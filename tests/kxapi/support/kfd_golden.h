#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

// Golden bytes of the version-10 diagram body and its container, written out by hand from the
// format: one message of each kind at boundary values. The body writer's tests check that it
// produces exactly these bytes, the reader's tests read them.
namespace kxapi::test::golden {

using Bytes = std::vector<std::uint8_t>;

// Header: device type 17, program version 1.0.
inline Bytes const header_message = {
    0x02, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, // id 2, 10 bytes
    0x11, 0x00,                                     // device type 17
    0x01, 0x00, 0x00, 0x00,                         // major 1
    0x00, 0x00, 0x00, 0x00,                         // minor 0
};

// The root scene: scene 1, frame 1300 x 650. Always 42 bytes.
inline Bytes const root_scene_message = {
    0x03, 0x00, 0x00, 0x00, 0x2A, 0x00, 0x00, 0x00, // id 3, 42 bytes
    0x00, 0x00, 0x00, 0x00,                         // parent scene 0
    0x00, 0x00,                                     // width 0
    0x00, 0x00,                                     // id number 0
    0x00, 0x00, 0x00, 0x00,                         // x 0
    0x00, 0x00, 0x00, 0x00,                         // y 0
    0x01, 0x00, 0x00, 0x00,                         // scene 1
    0x14, 0x05, 0x00, 0x00,                         // frame width 1300
    0x8A, 0x02, 0x00, 0x00,                         // frame height 650
    0x00,                                           // not locked
    0x00, 0x00, 0x00, 0x00,                         // null name
    0x00,                                           // no EN pin
    0x00, 0x00, 0x00, 0x00,                         // 0 inputs
    0x00, 0x00, 0x00, 0x00,                         // 0 outputs
};

inline Bytes const end_message = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// An AND in scene 1: inputs on wire 7 and, inverted, on wire 0x8000; output on wire 9.
inline Bytes const element_message = {
    0x04, 0x00, 0x00, 0x00, 0x23, 0x00, 0x00, 0x00, // id 4, 35 bytes
    0x01, 0x00, 0x00, 0x00,                         // scene 1
    0x03, 0x00,                                     // type 3 (AND)
    0x02,                                           // 2 inputs
    0x01,                                           // 1 output
    0x41, 0x00,                                     // width 65
    0x02, 0x01,                                     // id number 0x0102
    0x82, 0x00, 0x00, 0x00,                         // x 130
    0xF3, 0xFF, 0xFF, 0xFF,                         // y -13
    0x00, 0x07, 0x00, 0x00, 0x00,                   // input 0: wire 7
    0x01, 0x00, 0x80, 0x00, 0x00,                   // input 1: inverted, wire 0x8000
    0x00, 0x09, 0x00, 0x00, 0x00,                   // output 0: wire 9
};

// A constant 0x8000 in scene 1 on wire 9, typed in, with an empty name.
inline Bytes const constant_message = {
    0x05, 0x00, 0x00, 0x00, 0x1B, 0x00, 0x00, 0x00, // id 5, 27 bytes
    0x01, 0x00, 0x00, 0x00,                         // scene 1
    0xFF, 0xFF, 0xFF, 0xFF,                         // database id: typed in
    0x00, 0x80,                                     // value 0x8000
    0x00, 0x00, 0x00, 0x00,                         // x 0
    0x0D, 0x00, 0x00, 0x00,                         // y 13
    0x09, 0x00, 0x00, 0x00,                         // wire 9
    0x01, 0x00, 0x00, 0x00, 0x00,                   // name "" (length 1, a zero byte)
};

// An input register 0xFFFF in scene 1 on wire 7: PERM true (2), BIT false (1).
inline Bytes const input_register_message = {
    0x06, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, // id 6, 32 bytes
    0x01, 0x00, 0x00, 0x00,                         // scene 1
    0x78, 0x56, 0x34, 0x12,                         // database id 0x12345678
    0xFF, 0xFF,                                     // address 0xFFFF
    0xFF, 0xFF, 0xFF, 0xFF,                         // x -1
    0x00, 0x00, 0x00, 0x00,                         // y 0
    0x07, 0x00, 0x00, 0x00,                         // wire 7
    0x02,                                           // PERM true
    0x01,                                           // BIT false
    0x04, 0x00, 0x00, 0x00, 0x44, 0x49, 0x31, 0x00, // short name "DI1"
};

// Horizontal wire 7 in scene 1 at y 39, no labels: 16 bytes of payload.
inline Bytes const hor_wire_message = {
    0x08, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, // id 8, 16 bytes
    0x01, 0x00, 0x00, 0x00,                         // scene 1
    0x07, 0x00, 0x00, 0x00,                         // wire 7
    0x27, 0x00, 0x00, 0x00,                         // y 39
    0x00, 0x00, 0x00, 0x00,                         // 0 labels
};

// Vertical wire 8 in scene 1 at x 65 with the label "n1" at (13, 26).
inline Bytes const ver_wire_message = {
    0x09, 0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00, // id 9, 31 bytes
    0x01, 0x00, 0x00, 0x00,                         // scene 1
    0x08, 0x00, 0x00, 0x00,                         // wire 8
    0x41, 0x00, 0x00, 0x00,                         // x 65
    0x01, 0x00, 0x00, 0x00,                         // 1 label
    0x0D, 0x00, 0x00, 0x00,                         // label x 13
    0x1A, 0x00, 0x00, 0x00,                         // label y 26
    0x03, 0x00, 0x00, 0x00, 0x6E, 0x31, 0x00,       // "n1"
};

// A comment label in scene 1.
inline Bytes const comment_message = {
    0x0B, 0x00, 0x00, 0x00, 0x39, 0x00, 0x00, 0x00, // id 11, 57 bytes
    0x01, 0x00, 0x00, 0x00,                         // scene 1
    0x00, 0x00, 0x00, 0x00,                         // x 0
    0x00, 0x00, 0x00, 0x00,                         // y 0
    0x64, 0x00, 0x00, 0x00,                         // width 100
    0x32, 0x00, 0x00, 0x00,                         // height 50
    0x0C, 0x00, 0x00, 0x00,                         // font pixel size 12
    0x00, 0x00, 0x00, 0xFF,                         // text colour 0xFF000000
    0x33, 0x22, 0x11, 0xFF,                         // outline colour 0xFF112233
    0xFF, 0xFF, 0xFF, 0x80,                         // fill colour 0x80FFFFFF
    0x01,                                           // outline drawn
    0x00,                                           // not filled
    0x02,                                           // centred
    0x03,                                           // bottom
    0x03, 0x00, 0x00, 0x00, 0x48, 0x69, 0x00,       // text "Hi"
    0x06, 0x00, 0x00, 0x00, 0x41, 0x72, 0x69, 0x61, 0x6C, 0x00, // font "Arial"
};

// The junction of horizontal wire 7 and vertical wire 8.
inline Bytes const wire_link_message = {
    0x0A, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, // id 10, 8 bytes
    0x07, 0x00, 0x00, 0x00,                         // horizontal wire 7
    0x08, 0x00, 0x00, 0x00,                         // vertical wire 8
};

// Composite 0x7FFF in scene 1 at (260, 390), locked, named "Ab", its inside scene 2: an inverted
// EN pin on wire 4, input "x" on wire 5, inverted output "" on wire 6.
inline Bytes const composite_scene_message = {
    0x03, 0x00, 0x00, 0x00, 0x47, 0x00, 0x00, 0x00, // id 3, 71 bytes
    0x01, 0x00, 0x00, 0x00,                         // parent scene 1
    0x4E, 0x00,                                     // width 78
    0xFF, 0x7F,                                     // id number 0x7FFF
    0x04, 0x01, 0x00, 0x00,                         // x 260
    0x86, 0x01, 0x00, 0x00,                         // y 390
    0x02, 0x00, 0x00, 0x00,                         // scene 2
    0xFF, 0xFF, 0x00, 0x00,                         // frame width 65535
    0x00, 0x00, 0x00, 0x00,                         // frame height 0
    0x01,                                           // locked
    0x03, 0x00, 0x00, 0x00, 0x41, 0x62, 0x00,       // name "Ab"
    0x01,                                           // has an EN pin
    0x01, 0x04, 0x00, 0x00, 0x00,                   // EN: inverted, wire 4
    0x01, 0x00, 0x00, 0x00,                         // 1 input
    0x01, 0x00, 0x00, 0x00,                         // 1 output
    0x00, 0x05, 0x00, 0x00, 0x00,                   // input: wire 5
    0x02, 0x00, 0x00, 0x00, 0x78, 0x00,             //   named "x"
    0x01, 0x06, 0x00, 0x00, 0x00,                   // output: inverted, wire 6
    0x01, 0x00, 0x00, 0x00, 0x00,                   //   named ""
};

// The internal input "x" of scene 2 at (13, 26) on wire 11.
inline Bytes const internal_input_message = {
    0x0C, 0x00, 0x00, 0x00, 0x16, 0x00, 0x00, 0x00, // id 12, 22 bytes
    0x02, 0x00, 0x00, 0x00,                         // scene 2
    0x0D, 0x00, 0x00, 0x00,                         // x 13
    0x1A, 0x00, 0x00, 0x00,                         // y 26
    0x0B, 0x00, 0x00, 0x00,                         // wire 11
    0x02, 0x00, 0x00, 0x00, 0x78, 0x00,             // name "x"
};

// A raw block kept from an earlier read.
inline Bytes const raw_block_message = {
    0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, // id 1, 2 bytes
    0xDE, 0xAD,
};

inline Bytes concat(std::initializer_list<Bytes const*> parts)
{
    Bytes all;
    for (Bytes const* part : parts)
        all.insert(all.end(), part->begin(), part->end());
    return all;
}

// The smallest valid body: header, root scene, end; 76 bytes.
inline Bytes const smallest_body = concat({&header_message, &root_scene_message, &end_message});

inline Bytes const magic_field = {
    'V', 'A', 'Z', 'I', 'R', ' ', 'F', 'U', 'N', 'C', 'T', 'I', 'O', 'N', 'A',
    'L', ' ', 'D', 'I', 'A', 'G', 'R', 'A', 'M', ' ', 'F', 'I', 'L', 'E', 0x00,
};

inline Bytes const version_10 = {0x0A, 0x00, 0x00, 0x00};

// MD5 of the magic field, version 10 and the smallest body.
inline Bytes const smallest_digest = {
    0x39, 0x79, 0x4B, 0xBE, 0xED, 0x76, 0x52, 0xD4, 0x0A, 0x01, 0xB3, 0xD4, 0x11, 0x16, 0x0A, 0x06,
};

// The container of the smallest body: 50 + 76 bytes.
inline Bytes const smallest_file = concat({&magic_field, &version_10, &smallest_body, &smallest_digest});

// Every kind of message in one body, in the order the environment writes them.
inline Bytes const every_message_body = concat({
    &header_message, &root_scene_message, &element_message, &constant_message, &input_register_message,
    &hor_wire_message, &ver_wire_message, &comment_message, &wire_link_message, &composite_scene_message,
    &internal_input_message, &raw_block_message, &end_message,
});

} // namespace kxapi::test::golden
