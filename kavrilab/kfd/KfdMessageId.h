#pragma once

// The message ids of a version-10 diagram body. The writer, the reader, the device library's reader
// and the legacy converter all rely on these numbers.
enum KfdMessageId : int {
    MessageEnd = 0,
    MessageRawBlock = 1,
    MessageHeader = 2,
    MessageScene = 3,
    MessageElement = 4,
    MessageConstant = 5,
    MessageInputAddress = 6,
    MessageOutputAddress = 7,
    MessageHorWire = 8,
    MessageVerWire = 9,
    MessageWireLink = 10,
    MessageCommentLabel = 11,
    MessageInternalInput = 12,
    MessageInternalOutput = 13,
};
