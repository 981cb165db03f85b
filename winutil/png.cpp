#include "winutil/png.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace winutil {
namespace {

using Bytes = std::vector<std::uint8_t>;

// --- The compressed data: a zlib stream of deflate blocks ------------------------

constexpr int kMaxBits = 15;

// A canonical Huffman code: how many codes have each length, and the
// symbols in the order of their codes.
struct Code {
  std::array<std::uint16_t, kMaxBits + 1> counts{};
  std::vector<std::uint16_t> symbols;
};

// False when the lengths describe more codes than fit.
bool Build(Code& code, const std::uint8_t* lengths, int n) {
  code.counts.fill(0);
  for (int i = 0; i < n; ++i) ++code.counts[lengths[i]];
  code.counts[0] = 0;
  int left = 1;
  for (int length = 1; length <= kMaxBits; ++length) {
    left = left * 2 - code.counts[length];
    if (left < 0) return false;
  }
  std::array<std::uint16_t, kMaxBits + 2> offsets{};
  for (int length = 1; length <= kMaxBits; ++length)
    offsets[length + 1] = static_cast<std::uint16_t>(offsets[length] + code.counts[length]);
  code.symbols.assign(static_cast<std::size_t>(offsets[kMaxBits + 1]), 0);
  for (int i = 0; i < n; ++i)
    if (lengths[i] != 0) code.symbols[offsets[lengths[i]]++] = static_cast<std::uint16_t>(i);
  return true;
}

class Inflater {
public:
  Inflater(const Bytes& in, std::size_t expected) : in_(in), expected_(expected) { out_.reserve(expected); }

  std::optional<Bytes> Run() {
    // The zlib header: deflate with a window of at most 32 kB, no preset
    // dictionary, and its check bits.
    if (in_.size() < 6) return std::nullopt;
    const unsigned cmf = in_[0], flags = in_[1];
    if ((cmf & 0x0f) != 8 || (cmf >> 4) > 7 || (cmf * 256 + flags) % 31 != 0 || (flags & 0x20) != 0)
      return std::nullopt;
    position_ = 2;
    bool last = false;
    while (!last) {
      last = Bits(1) == 1;
      const int type = Bits(2);
      bool ok = false;
      if (type == 0) ok = Stored();
      else if (type == 1) ok = Fixed();
      else if (type == 2) ok = Dynamic();
      if (!ok || failed_) return std::nullopt;
    }
    // The Adler-32 of what came out, after the last block's byte.
    bitCount_ = 0;
    if (position_ + 4 > in_.size()) return std::nullopt;
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : out_) {
      a = (a + byte) % 65521;
      b = (b + a) % 65521;
    }
    const std::uint32_t stored = static_cast<std::uint32_t>(in_[position_]) << 24 |
                                 static_cast<std::uint32_t>(in_[position_ + 1]) << 16 |
                                 static_cast<std::uint32_t>(in_[position_ + 2]) << 8 | in_[position_ + 3];
    if (stored != (b << 16 | a)) return std::nullopt;
    return std::move(out_);
  }

private:
  int Bits(int count) {
    std::uint32_t value = bitBuffer_;
    while (bitCount_ < count) {
      if (position_ >= in_.size()) {
        failed_ = true;
        return 0;
      }
      value |= static_cast<std::uint32_t>(in_[position_++]) << bitCount_;
      bitCount_ += 8;
    }
    bitBuffer_ = value >> count;
    bitCount_ -= count;
    return static_cast<int>(value & ((1u << count) - 1));
  }

  // One symbol, its code read a bit at a time (codes start with their
  // highest bit); -1 when the bits form no code.
  int Decode(const Code& code) {
    int bits = 0, first = 0, index = 0;
    for (int length = 1; length <= kMaxBits; ++length) {
      bits |= Bits(1);
      if (failed_) return -1;
      const int count = code.counts[length];
      if (bits - first < count) return code.symbols[static_cast<std::size_t>(index + bits - first)];
      index += count;
      first = (first + count) << 1;
      bits <<= 1;
    }
    return -1;
  }

  bool Put(std::uint8_t byte) {
    if (out_.size() >= expected_) return false;  // more than the image holds
    out_.push_back(byte);
    return true;
  }

  bool Stored() {
    bitBuffer_ = 0;
    bitCount_ = 0;
    if (position_ + 4 > in_.size()) return false;
    const unsigned length = in_[position_] | in_[position_ + 1] << 8;
    const unsigned complement = in_[position_ + 2] | in_[position_ + 3] << 8;
    position_ += 4;
    if (length != (~complement & 0xffff) || position_ + length > in_.size()) return false;
    for (unsigned i = 0; i < length; ++i)
      if (!Put(in_[position_++])) return false;
    return true;
  }

  bool Codes(const Code& lengths, const Code& distances) {
    static constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr std::uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                        33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    for (;;) {
      const int symbol = Decode(lengths);
      if (symbol < 0) return false;
      if (symbol < 256) {
        if (!Put(static_cast<std::uint8_t>(symbol))) return false;
        continue;
      }
      if (symbol == 256) return true;
      const int l = symbol - 257;
      if (l >= 29) return false;
      const std::size_t length = kLengthBase[l] + static_cast<std::size_t>(Bits(kLengthExtra[l]));
      const int d = Decode(distances);
      if (d < 0 || d >= 30) return false;
      const std::size_t distance = kDistanceBase[d] + static_cast<std::size_t>(Bits(kDistanceExtra[d]));
      if (failed_ || distance > out_.size()) return false;
      for (std::size_t i = 0; i < length; ++i)
        if (!Put(out_[out_.size() - distance])) return false;
    }
  }

  bool Fixed() {
    std::uint8_t lengths[288 + 30];
    for (int i = 0; i < 144; ++i) lengths[i] = 8;
    for (int i = 144; i < 256; ++i) lengths[i] = 9;
    for (int i = 256; i < 280; ++i) lengths[i] = 7;
    for (int i = 280; i < 288; ++i) lengths[i] = 8;
    for (int i = 288; i < 318; ++i) lengths[i] = 5;
    Code literal, distance;
    Build(literal, lengths, 288);
    Build(distance, lengths + 288, 30);
    return Codes(literal, distance);
  }

  bool Dynamic() {
    const int literals = Bits(5) + 257, distances = Bits(5) + 1, codeLengths = Bits(4) + 4;
    if (failed_ || literals > 286 || distances > 30) return false;
    static constexpr std::uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::uint8_t lengths[286 + 30] = {};
    for (int i = 0; i < codeLengths; ++i) lengths[kOrder[i]] = static_cast<std::uint8_t>(Bits(3));
    Code lengthCode;
    if (!Build(lengthCode, lengths, 19)) return false;
    for (int i = 0; i < 19; ++i) lengths[i] = 0;
    for (int i = 0; i < literals + distances;) {
      const int symbol = Decode(lengthCode);
      if (symbol < 0) return false;
      if (symbol < 16) {
        lengths[i++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      std::uint8_t repeated = 0;
      int times = 0;
      if (symbol == 16) {
        if (i == 0) return false;
        repeated = lengths[i - 1];
        times = 3 + Bits(2);
      } else if (symbol == 17) {
        times = 3 + Bits(3);
      } else {
        times = 11 + Bits(7);
      }
      if (failed_ || i + times > literals + distances) return false;
      while (times-- > 0) lengths[i++] = repeated;
    }
    if (lengths[256] == 0) return false;  // a block must be able to end
    Code literal, distance;
    if (!Build(literal, lengths, literals) || !Build(distance, lengths + literals, distances)) return false;
    return Codes(literal, distance);
  }

  const Bytes& in_;
  std::size_t expected_;
  std::size_t position_ = 0;
  std::uint32_t bitBuffer_ = 0;
  int bitCount_ = 0;
  bool failed_ = false;
  Bytes out_;
};

// --- The file: chunks with their CRC, and the rows' filters --------------------------

std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

std::uint32_t BigEndian(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes each row's filter, in place after its filter byte; false for an
// unknown filter.
bool Unfilter(Bytes& data, int width, int height, Bytes& pixels) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  pixels.assign(stride * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = data.data() + static_cast<std::size_t>(y) * (stride + 1);
    const int filter = *in++;
    std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * stride;
    const std::uint8_t* above = y > 0 ? row - stride : nullptr;
    for (std::size_t x = 0; x < stride; ++x) {
      const int a = x >= 4 ? row[x - 4] : 0, b = above != nullptr ? above[x] : 0,
                c = x >= 4 && above != nullptr ? above[x - 4] : 0;
      int predicted = 0;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = Paeth(a, b, c); break;
        default: return false;
      }
      row[x] = static_cast<std::uint8_t>(in[x] + predicted);
    }
  }
  return true;
}

}  // namespace

RgbaImage ReadPng(std::span<const std::uint8_t> file) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  constexpr std::uint32_t kMaxSide = 8192;
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) return {};
  std::size_t at = 8;
  std::uint32_t width = 0, height = 0;
  Bytes compressed;
  bool ended = false;
  while (!ended) {
    if (at + 12 > file.size()) return {};
    const std::uint32_t length = BigEndian(&file[at]);
    if (length > file.size() - at - 12) return {};
    const std::uint8_t* type = &file[at + 4];
    const std::uint8_t* data = type + 4;
    if (Crc(type, length + 4) != BigEndian(data + length)) return {};
    const std::string_view name(reinterpret_cast<const char*>(type), 4);
    if (name == "IHDR") {
      // 8 bits a sample, red, green, blue and alpha, the one compression and
      // filter method, not interlaced.
      if (length != 13 || data[8] != 8 || data[9] != 6 || data[10] != 0 || data[11] != 0 || data[12] != 0)
        return {};
      width = BigEndian(data);
      height = BigEndian(data + 4);
      if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return {};
    } else if (name == "IDAT") {
      if (width == 0) return {};
      compressed.insert(compressed.end(), data, data + length);
    } else if (name == "IEND") {
      ended = true;
    } else if ((type[0] & 0x20) == 0) {
      return {};  // a chunk that must be understood to show the image
    }
    at += 12 + length;
  }
  if (width == 0) return {};
  const std::size_t expected = (static_cast<std::size_t>(width) * 4 + 1) * height;
  std::optional<Bytes> filtered = Inflater(compressed, expected).Run();
  if (!filtered || filtered->size() != expected) return {};
  RgbaImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  if (!Unfilter(*filtered, image.width, image.height, image.pixels)) return {};
  return image;
}

}  // namespace winutil
