#include "platform/codec/gzip.h"

#include <zlib.h>

#include <limits>

#include "platform/codec/codec_error.h"

namespace platform::codec {
namespace {

// windowBits 15 plus 16 selects the gzip wrapper instead of the zlib one.
constexpr int kGzipWindowBits = 15 + 16;

std::string ZlibMessage(const z_stream& stream, int code) {
  return stream.msg ? std::string(stream.msg) : "zlib error " + std::to_string(code);
}

}  // namespace

std::string Gzip(std::string_view bytes) {
  if (bytes.size() > std::numeric_limits<uInt>::max()) throw CodecError("gzip: input too large");
  z_stream stream{};
  int code = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY);
  if (code != Z_OK) throw CodecError("gzip: " + ZlibMessage(stream, code));
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  code = deflate(&stream, Z_FINISH);
  const uLong produced = stream.total_out;
  deflateEnd(&stream);
  if (code != Z_STREAM_END) throw CodecError("gzip: " + ZlibMessage(stream, code));
  out.resize(produced);
  return out;
}

std::string Gunzip(std::string_view bytes, std::size_t maxBytes) {
  if (bytes.size() > std::numeric_limits<uInt>::max()) throw CodecError("gunzip: input too large");
  z_stream stream{};
  int code = inflateInit2(&stream, kGzipWindowBits);
  if (code != Z_OK) throw CodecError("gunzip: " + ZlibMessage(stream, code));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  char buffer[16384];
  do {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof(buffer);
    code = inflate(&stream, Z_NO_FLUSH);
    if (code != Z_OK && code != Z_STREAM_END) {
      const std::string message = code == Z_BUF_ERROR ? "truncated stream" : ZlibMessage(stream, code);
      inflateEnd(&stream);
      throw CodecError("gunzip: " + message);
    }
    const std::size_t produced = sizeof(buffer) - stream.avail_out;
    if (out.size() + produced > maxBytes) {
      inflateEnd(&stream);
      throw CodecError("gunzip: inflates to more than " + std::to_string(maxBytes) + " bytes");
    }
    out.append(buffer, produced);
    // No progress with input left means the stream ended early.
    if (code == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
      inflateEnd(&stream);
      throw CodecError("gunzip: truncated stream");
    }
  } while (code != Z_STREAM_END);
  inflateEnd(&stream);
  return out;
}

}  // namespace platform::codec
