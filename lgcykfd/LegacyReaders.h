#pragma once

#include <QDataStream>

// The readers of diagram bodies of format versions 2 to 8. Each reads from the stream's position to
// the end marker of its version's last section and makes its calls on the stage of its version.
// A body that ends early throws `ExceptionTruncatedBody`, an element type outside the version's
// pin-count table `ExceptionUnknownElementType`, a block shorter than its tag
// `ExceptionMalformedBody`; what was read until then stays in the stages.
namespace LegacyKfd {

class AdapterV3toV4;
class AdapterV4toV5;
class AdapterV5toV6;
class AdapterV6toV7;
class AdapterV7toV8;
class BuilderData;

void readV8(QDataStream& stream, BuilderData& builder);
void readV7(QDataStream& stream, AdapterV7toV8& adapter);
void readV6(QDataStream& stream, AdapterV6toV7& adapter);
void readV5(QDataStream& stream, AdapterV5toV6& adapter);
void readV4(QDataStream& stream, AdapterV4toV5& adapter);
// Versions 2 and 3 have one layout.
void readV3(QDataStream& stream, AdapterV3toV4& adapter);

} // namespace LegacyKfd
