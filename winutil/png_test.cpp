// The PNG reader against files made here with every row filter and every
// kind of deflate block, against damaged and unsupported files, and against
// the committed pictures as Qt reads them.
#include "winutil/png.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < size; ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xffffffffu;
}

void PutBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Chunk(Bytes& file, const char* type, const Bytes& data) {
  PutBigEndian(file, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = file.size();
  file.insert(file.end(), type, type + 4);
  file.insert(file.end(), data.begin(), data.end());
  PutBigEndian(file, Crc(file.data() + start, file.size() - start));
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// The rows filtered, row y with filter filters[y % size], as an encoder
// writes them.
Bytes Filtered(const Bytes& rgba, int width, int height, const std::vector<int>& filters) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  Bytes out;
  for (int y = 0; y < height; ++y) {
    const int filter = filters[static_cast<std::size_t>(y) % filters.size()];
    out.push_back(static_cast<std::uint8_t>(filter));
    const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * stride;
    for (std::size_t x = 0; x < stride; ++x) {
      const int a = x >= 4 ? row[x - 4] : 0, b = y > 0 ? row[x - stride] : 0,
                c = x >= 4 && y > 0 ? row[x - stride - 4] : 0;
      const int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? Paeth(a, b, c) : 0;
      out.push_back(static_cast<std::uint8_t>(row[x] - predicted));
    }
  }
  return out;
}

struct Made {
  Bytes file;
  int firstBlockType;  // 0 stored, 1 fixed codes, 2 codes of its own
};

Made MakePng(const Bytes& rgba, int width, int height, const std::vector<int>& filters, int level,
             std::uint8_t colourType = 6, std::uint8_t interlace = 0) {
  const Bytes raw = Filtered(rgba, width, height, filters);
  const QByteArray packed = qCompress(raw.data(), static_cast<int>(raw.size()), level);
  const Bytes stream(packed.begin() + 4, packed.end());  // without Qt's length in front
  Made made;
  made.firstBlockType = (stream[2] >> 1) & 3;
  made.file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, colourType, 0, 0, interlace});
  Chunk(made.file, "IHDR", header);
  // The data split over two chunks, as encoders may.
  const std::size_t half = stream.size() / 2;
  Chunk(made.file, "IDAT", Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(half)));
  Chunk(made.file, "tEXt", Bytes{'C', 0, 'x'});  // an ancillary chunk, skipped
  Chunk(made.file, "IDAT", Bytes(stream.begin() + static_cast<std::ptrdiff_t>(half), stream.end()));
  Chunk(made.file, "IEND", {});
  return made;
}

Bytes Noise(int width, int height, unsigned seed, bool smooth) {
  std::mt19937 random(seed);
  Bytes rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i)
    rgba[i] = smooth ? static_cast<std::uint8_t>((i / 4 % static_cast<std::size_t>(width)) * 3 + (i % 4) * 40 +
                                                 random() % 3)
                     : static_cast<std::uint8_t>(random());
  return rgba;
}

TEST(ReadPng, EveryFilterAndKindOfBlock) {
  struct Case {
    int width, height;
    bool smooth;  // long runs that the compressor matches
    std::vector<int> filters;
    int level;
  };
  const Case cases[] = {
      {13, 7, false, {0, 1, 2, 3, 4}, 0},   // stored
      {40, 30, true, {4, 3, 2, 1, 0}, 9},   // codes of its own, with matches
      {97, 61, false, {1, 4}, 6},           // codes of its own, literals
      {2, 1, true, {0}, 9},                 // fixed codes
      {1, 3, false, {2, 3}, 9},
      {300, 200, true, {4}, 1},             // many blocks
  };
  std::set<int> blockTypes;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " level " << c.level);
    const Bytes rgba = Noise(c.width, c.height, static_cast<unsigned>(c.width * 31 + c.height), c.smooth);
    const Made made = MakePng(rgba, c.width, c.height, c.filters, c.level);
    blockTypes.insert(made.firstBlockType);
    const winutil::RgbaImage image = winutil::ReadPng(made.file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.pixels, rgba);
  }
  EXPECT_EQ(blockTypes, (std::set<int>{0, 1, 2}));
}

// A file that is damaged, cut short or of another kind gives no image
// rather than wrong pixels.
TEST(ReadPng, RefusesWhatItCannotReadWhole) {
  const Bytes rgba = Noise(20, 10, 7, true);
  const Bytes good = MakePng(rgba, 20, 10, {0, 1, 2, 3, 4}, 9).file;
  ASSERT_TRUE(winutil::ReadPng(good));
  const auto withFixedCrc = [](Bytes file, std::size_t chunkAt) {
    const std::uint32_t length = static_cast<std::uint32_t>(file[chunkAt]) << 24 | file[chunkAt + 1] << 16 |
                                 file[chunkAt + 2] << 8 | file[chunkAt + 3];
    const std::uint32_t crc = Crc(file.data() + chunkAt + 4, length + 4);
    for (int i = 0; i < 4; ++i) file[chunkAt + 8 + length + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return file;
  };
  constexpr std::size_t kHeader = 8, kFirstData = 8 + 25;  // the IHDR chunk, the first IDAT
  struct Case {
    const char* what;
    Bytes file;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"no signature", Bytes(good.begin() + 8, good.end())});
  cases.push_back({"cut in the data", Bytes(good.begin(), good.begin() + 60)});
  cases.push_back({"without its end", Bytes(good.begin(), good.end() - 12)});
  Bytes badCrc = good;
  badCrc[kFirstData + 12] ^= 0x10;
  cases.push_back({"a checksum that does not match", badCrc});
  cases.push_back({"damaged data", withFixedCrc(badCrc, kFirstData)});
  Bytes palette = good;
  palette[kHeader + 8 + 9] = 3;
  cases.push_back({"a palette", withFixedCrc(palette, kHeader)});
  Bytes sixteen = good;
  sixteen[kHeader + 8 + 8] = 16;
  cases.push_back({"16 bits a sample", withFixedCrc(sixteen, kHeader)});
  cases.push_back({"interlaced", MakePng(rgba, 20, 10, {0}, 9, 6, 1).file});
  Bytes taller = good;
  taller[kHeader + 8 + 7] = 11;
  cases.push_back({"data for fewer rows", withFixedCrc(taller, kHeader)});
  Bytes shorter = good;
  shorter[kHeader + 8 + 7] = 9;
  cases.push_back({"data for more rows", withFixedCrc(shorter, kHeader)});
  cases.push_back({"an unknown filter", MakePng(rgba, 20, 10, {0, 5}, 9).file});
  for (const Case& c : cases) EXPECT_FALSE(winutil::ReadPng(c.file)) << c.what;
}

// The pictures the program ships read as Qt reads them, pixel for pixel.
TEST(ReadPng, TheCommittedPictures) {
  const QDir folder(QStringLiteral(SPANWRIGHT_ART_IMAGES));
  const QStringList names = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
  ASSERT_GE(names.size(), 30);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QFile in(folder.filePath(name));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray data = in.readAll();
    const winutil::RgbaImage image =
        winutil::ReadPng({reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())});
    ASSERT_TRUE(image);
    const QImage expected = QImage::fromData(data).convertToFormat(QImage::Format_RGBA8888);
    ASSERT_EQ(image.width, expected.width());
    ASSERT_EQ(image.height, expected.height());
    for (int y = 0; y < expected.height(); ++y)
      ASSERT_EQ(0, std::memcmp(expected.constScanLine(y), image.pixels.data() + static_cast<std::size_t>(y) * image.width * 4,
                               static_cast<std::size_t>(image.width) * 4))
          << "row " << y;
  }
}

}  // namespace
