/*
 * Writes the envelope of an application extension, leaving the sub-blocks to the concrete class
 * before the terminating zero.
 */
#include "TGIFApplicationExtension.h"

#include "TGIFStream.h"

void TGIFApplicationExtension::SaveToStream(TGIFStream& Stream) {
    Stream.WriteByte(ExtensionIntroducer);
    Stream.WriteByte(Label);
    Stream.WriteByte(IdentifierSize);
    Stream.WriteBytes(AppIdentifier.data(), AppIdentifier.size());
    WriteSubBlocks(Stream);
    Stream.WriteByte(0);
}
