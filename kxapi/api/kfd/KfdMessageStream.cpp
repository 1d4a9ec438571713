/*
 * Splits a diagram file into messages, counting the byte position itself so that a payload's size
 * is checked against the file length before memory is taken for it. A failure sets a flag that is
 * never cleared, so once the walk is Broken it stays Broken.
 */
#include "kxapi/api/kfd/KfdMessageStream.h"

namespace kxapi::api {

namespace {

std::uint32_t le32(std::uint8_t const (&b)[4])
{
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

} // namespace

long stream_size(std::FILE* stream)
{
    long const here = std::ftell(stream);
    if (here < 0 || std::fseek(stream, 0, SEEK_END) != 0)
        return -1;
    // The offset at the end is the length; the stream then goes back to where the caller had it.
    long const size = std::ftell(stream);
    if (std::fseek(stream, here, SEEK_SET) != 0)
        return -1;
    return size;
}

KfdMessageStream::KfdMessageStream(std::FILE* stream, long start, long file_size)
    : stream(stream)
    , position(start)
    , file_size(file_size)
    , broken(start < 0 || start > file_size || std::fseek(stream, start, SEEK_SET) != 0)
{
}

bool KfdMessageStream::read(void* destination, std::size_t count)
{
    // An empty payload skips fread, as its vector may have no buffer to point to.
    if (count != 0 && std::fread(destination, 1, count, stream) != count) {
        broken = true;
        return false;
    }
    position += static_cast<long>(count);
    return true;
}

KfdMessageStream::Step KfdMessageStream::next(KfdMessage& message)
{
    std::uint8_t field[4];
    if (broken || !read(field, sizeof field))
        return Step::Broken;
    message.id = static_cast<std::int32_t>(le32(field));
    // The end message has no size field, and End is not remembered: another call would read on.
    if (message.id == 0)
        return Step::End;
    if (!read(field, sizeof field))
        return Step::Broken;
    std::uint32_t const size = le32(field);
    long const left = file_size - position;
    // With 20 bytes in the file and 8 read, a size of 12 passes and 13 is Broken.
    if (left < 0 || size > static_cast<unsigned long>(left)) {
        broken = true;
        return Step::Broken;
    }
    message.payload.resize(size);
    if (!read(message.payload.data(), size))
        return Step::Broken;
    return Step::Message;
}

} // namespace kxapi::api
