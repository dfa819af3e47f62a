// Little-endian integers and a bounds-checked reader over bytes.
//
// Every header and record of the program's files is decoded through ByteReader: it never reads
// past the end of its view and reports an overrun as false instead of trusting a length.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace selin {

inline uint16_t loadLe16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t loadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int32_t loadLeI32(const uint8_t* p) { return int32_t(loadLe32(p)); }

inline void storeLe16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void storeLe32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}
inline void appendLe32(std::string& out, uint32_t v) {
  uint8_t b[4];
  storeLe32(b, v);
  out.append(reinterpret_cast<const char*>(b), 4);
}
inline void appendLe16(std::string& out, uint16_t v) {
  uint8_t b[2];
  storeLe16(b, v);
  out.append(reinterpret_cast<const char*>(b), 2);
}

// Reads forward through a byte view. Every getter returns false (and leaves the output alone)
// when the view has too few bytes left; the position then stays where it was.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  ByteReader(const void* data, size_t size) : bytes_(static_cast<const uint8_t*>(data), size) {}

  size_t position() const { return pos_; }
  size_t remaining() const { return bytes_.size() - pos_; }
  bool atEnd() const { return pos_ >= bytes_.size(); }

  bool seek(size_t pos) {
    if (pos > bytes_.size()) return false;
    pos_ = pos;
    return true;
  }
  bool skip(size_t n) {
    if (n > remaining()) return false;
    pos_ += n;
    return true;
  }
  bool u8(uint8_t& v) {
    if (remaining() < 1) return false;
    v = bytes_[pos_++];
    return true;
  }
  bool le16(uint16_t& v) {
    if (remaining() < 2) return false;
    v = loadLe16(bytes_.data() + pos_);
    pos_ += 2;
    return true;
  }
  bool le32(uint32_t& v) {
    if (remaining() < 4) return false;
    v = loadLe32(bytes_.data() + pos_);
    pos_ += 4;
    return true;
  }
  bool leI32(int32_t& v) {
    uint32_t u;
    if (!le32(u)) return false;
    v = int32_t(u);
    return true;
  }
  // A view of the next n bytes.
  bool bytes(size_t n, std::span<const uint8_t>& out) {
    if (n > remaining()) return false;
    out = bytes_.subspan(pos_, n);
    pos_ += n;
    return true;
  }
  // A fixed-width text field: the bytes up to the first NUL within the field, or the whole
  // field when it holds no NUL. Always consumes exactly n bytes.
  bool fixedText(size_t n, std::string& out) {
    std::span<const uint8_t> f;
    if (!bytes(n, f)) return false;
    const void* nul = std::memchr(f.data(), 0, f.size());
    size_t len = nul ? size_t(static_cast<const uint8_t*>(nul) - f.data()) : f.size();
    out.assign(reinterpret_cast<const char*>(f.data()), len);
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace selin
