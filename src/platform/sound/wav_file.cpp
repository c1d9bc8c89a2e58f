#include "platform/sound/wav_file.h"

#include <algorithm>

#include "platform/files/file_read.h"

namespace platform {

namespace {

std::uint32_t Le32(const std::string& b, std::size_t at) {
  return std::uint32_t(static_cast<unsigned char>(b[at])) |
         std::uint32_t(static_cast<unsigned char>(b[at + 1])) << 8 |
         std::uint32_t(static_cast<unsigned char>(b[at + 2])) << 16 |
         std::uint32_t(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t Le16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

std::string Chunk(const std::string& id) {
  return "sound's \"" + id + "\" chunk";
}

// The encoding that the samples really have: an extensible format names it in its sub-format.
std::uint16_t RealEncoding(const std::string& fmt, std::uint16_t encoding) {
  if (encoding != kWavExtensible) return encoding;
  if (fmt.size() < 40) throw SoundError(Chunk("fmt ") + " is too short for its extensible format");
  return Le16(fmt, 24);  // the sub-format GUID starts with the encoding
}

void CheckFormat(SoundFile& s) {
  const std::uint16_t encoding = RealEncoding(s.format, s.encoding);
  const bool adpcm = encoding == kWavMsAdpcm || encoding == kWavImaAdpcm;
  switch (encoding) {
    case kWavPcm:
      if (s.bits != 8 && s.bits != 16 && s.bits != 24 && s.bits != 32)
        throw SoundError("sound has " + std::to_string(s.bits) +
                         "-bit samples (8, 16, 24 or 32 play)");
      break;
    case kWavFloat:
      if (s.bits != 32)
        throw SoundError("sound has " + std::to_string(s.bits) + "-bit float samples (32 play)");
      break;
    case kWavALaw:
    case kWavMuLaw:
      if (s.bits != 8)
        throw SoundError("sound has " + std::to_string(s.bits) +
                         "-bit A-law or mu-law samples (8 play)");
      break;
    case kWavMsAdpcm:
    case kWavImaAdpcm:
      if (s.bits != 4)
        throw SoundError("sound has " + std::to_string(s.bits) + "-bit ADPCM samples (4 play)");
      break;
    default:
      throw SoundError("sound's encoding " + std::to_string(encoding) +
                       " is not one that plays (PCM, float, A-law, mu-law, ADPCM)");
  }
  if (s.channels > 8)
    throw SoundError("sound has " + std::to_string(s.channels) + " channels (at most 8 play)");
  if (s.rate > 384000)
    throw SoundError("sound's rate of " + std::to_string(s.rate) + " Hz is over 384000 Hz");
  if (adpcm) {
    if (s.format.size() < 20)
      throw SoundError(Chunk("fmt ") + " is too short for its ADPCM format");
    s.frames_per_block = Le16(s.format, 18);
    // A block starts with one header per channel (7 bytes MS, 4 bytes IMA) holding the first
    // sample(s); the rest are 4-bit codes.
    const unsigned header = (encoding == kWavMsAdpcm ? 7u : 4u) * s.channels;
    const unsigned first = encoding == kWavMsAdpcm ? 2 : 1;
    const std::uint64_t max_frames =
        s.block_align >= header ? first + (s.block_align - header) * 2ull / s.channels : 0;
    if (s.block_align < header || s.frames_per_block < first || s.frames_per_block > max_frames ||
        (encoding == kWavImaAdpcm && (s.frames_per_block - 1) % 8 != 0))
      throw SoundError("sound's ADPCM blocks do not fit their size (" +
                       std::to_string(s.frames_per_block) + " samples in " +
                       std::to_string(s.block_align) + " bytes)");
  } else {
    const unsigned frame = s.channels * ((s.bits + 7u) / 8u);
    if (s.block_align != frame)
      throw SoundError("sound's block size " + std::to_string(s.block_align) +
                       " is not one sample of every channel (" + std::to_string(frame) + ")");
  }
}

}  // namespace

std::uint64_t SoundFile::Frames() const {
  if (block_align == 0) return 0;
  return data.size() / block_align * frames_per_block;
}

int SoundFile::DurationMs() const {
  if (rate == 0) return 0;
  return static_cast<int>(std::min<std::uint64_t>(Frames() * 1000 / rate, 0x7FFFFFFF));
}

std::string SoundFile::Canonical() const {
  std::string out = "RIFF0000WAVEfmt ";
  auto put32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  };
  put32(static_cast<std::uint32_t>(format.size()));
  out += format;
  if (format.size() & 1) out.push_back('\0');
  out += "data";
  const std::size_t whole = block_align ? data.size() / block_align * block_align : 0;
  put32(static_cast<std::uint32_t>(whole));
  out.append(data, 0, whole);
  if (whole & 1) out.push_back('\0');
  const auto riff = static_cast<std::uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>(riff >> (8 * i) & 0xFF);
  return out;
}

SoundFile ParseWav(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    throw SoundError("sound is not a RIFF/WAVE file");
  SoundFile s;
  bool format = false;
  bool data = false;
  std::size_t at = 12;
  // The RIFF size is not trusted: chunks are walked to the end of the file.
  while (!data && at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = Le32(b, at + 4);
    const std::size_t body = at + 8;
    const bool cut = size > b.size() - body;
    if (id == "fmt ") {
      if (cut) throw SoundError(Chunk(id) + " runs past the end of the file");
      if (size < 16) throw SoundError(Chunk(id) + " is too short");
      s.format = b.substr(body, size);
      s.encoding = Le16(b, body);
      s.channels = Le16(b, body + 2);
      s.rate = Le32(b, body + 4);
      s.block_align = Le16(b, body + 12);
      s.bits = Le16(b, body + 14);
      if (s.channels == 0 || s.rate == 0 || s.bits == 0)
        throw SoundError(Chunk(id) + " gives no channels, rate or sample size");
      CheckFormat(s);
      format = true;
    } else if (id == "data") {
      if (!format) throw SoundError("sound has its \"data\" chunk before its \"fmt \" chunk");
      // What is there plays; the validator still names the fault.
      s.data = b.substr(body, std::min<std::size_t>(size, b.size() - body));
      if (cut) s.fault = Chunk(id) + " runs past the end of the file";
      data = true;
    } else if (cut) {
      throw SoundError(Chunk(id) + " runs past the end of the file");
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  if (!format) throw SoundError("sound has no \"fmt \" chunk");
  if (!data) throw SoundError("sound has no \"data\" chunk");
  return s;
}

SoundFile ReadWav(const std::string& native_path) {
  ReadResult read = ReadRegularFile(native_path, kMaxSoundBytes);
  switch (read.status) {
    case FileStatus::Ok:
      return ParseWav(read.bytes);
    case FileStatus::TooLarge:
      throw SoundError("sound is larger than " + std::to_string(kMaxSoundBytes >> 20) + " MiB");
    default:
      throw SoundError("sound cannot be read");
  }
}

}  // namespace platform
