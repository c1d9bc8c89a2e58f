#pragma once
// Little-endian integers in byte buffers: the store's files (BMP, WAV, AVI, GAME\SELECT.DAT)
// hold them so on every machine. Each value is put together from its bytes, so nothing here
// depends on the machine's own byte order or on where the bytes lie (no aligned load); the
// compilers turn it into one load or store (with a byte swap on big-endian machines).
#include <cstddef>
#include <cstdint>

namespace platform {

inline std::uint16_t LoadLe16(const void* at) {
  const auto* p = static_cast<const unsigned char*>(at);
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t LoadLe32(const void* at) {
  const auto* p = static_cast<const unsigned char*>(at);
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

inline void StoreLe16(void* at, std::uint16_t v) {
  auto* p = static_cast<unsigned char*>(at);
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

inline void StoreLe32(void* at, std::uint32_t v) {
  auto* p = static_cast<unsigned char*>(at);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Appends to a std::string or a std::vector of bytes.
template <class Bytes>
void AppendLe16(Bytes& out, std::uint16_t v) {
  using Byte = typename Bytes::value_type;
  out.push_back(static_cast<Byte>(v & 0xFF));
  out.push_back(static_cast<Byte>(v >> 8));
}

template <class Bytes>
void AppendLe32(Bytes& out, std::uint32_t v) {
  AppendLe16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  AppendLe16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace platform
