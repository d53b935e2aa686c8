#pragma once
// Compound files made byte by byte, in shapes no program writes but a file
// from elsewhere may hold: storages nested thousands deep, or the entries of
// one storage chained thousands of links long, or streams sharing sectors.
// Version 3 (512-byte sectors): a directory, then any sectors of data in one
// chain; a stream is empty unless it names a sector and a size.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testcfb {

inline constexpr std::uint32_t NoEntry = 0xFFFFFFFF;

struct Entry {
  std::string Name;  // ASCII, at most 31 characters
  int Type = 2;      // 1 storage, 2 stream, 5 root
  std::uint32_t Left = NoEntry, Right = NoEntry, Child = NoEntry;
  std::uint32_t Start = 0xFFFFFFFE, Size = 0;  // first sector of its data, and its bytes
};

inline void Put32(std::string& B, std::size_t At, std::uint32_t V) {
  for (int k = 0; k < 4; ++k) B[At + k] = static_cast<char>((V >> (8 * k)) & 0xFF);
}
inline void Put16(std::string& B, std::size_t At, std::uint16_t V) {
  B[At] = static_cast<char>(V & 0xFF);
  B[At + 1] = static_cast<char>(V >> 8);
}

// The file of these directory entries; entry 0 is the root. DataSectors
// sectors of data follow the directory in one chain, from DataStart(Dir).
inline std::string Build(const std::vector<Entry>& Dir, std::uint32_t DataSectors = 0) {
  const std::uint32_t dirSectors = static_cast<std::uint32_t>((Dir.size() * 128 + 511) / 512);
  std::uint32_t fatSectors = 1;
  while (fatSectors * 128 < fatSectors + dirSectors + DataSectors) ++fatSectors;
  std::string file(512 * (1 + fatSectors + dirSectors + DataSectors), '\0');
  const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (int k = 0; k < 8; ++k) file[k] = static_cast<char>(sig[k]);
  Put16(file, 0x18, 0x3E);
  Put16(file, 0x1A, 3);
  Put16(file, 0x1C, 0xFFFE);
  Put16(file, 0x1E, 9);
  Put16(file, 0x20, 6);
  Put32(file, 0x2C, fatSectors);
  Put32(file, 0x30, fatSectors);
  Put32(file, 0x38, 4096);
  Put32(file, 0x3C, 0xFFFFFFFE);
  Put32(file, 0x44, 0xFFFFFFFE);
  for (std::uint32_t k = 0; k < 109; ++k) Put32(file, 0x4C + 4 * k, k < fatSectors ? k : 0xFFFFFFFF);
  // The table of sectors: its own sectors, then the directory's chain.
  for (std::uint32_t s = 0; s < fatSectors * 128; ++s) {
    std::uint32_t v = 0xFFFFFFFF;
    if (s < fatSectors)
      v = 0xFFFFFFFD;
    else if (s < fatSectors + dirSectors)
      v = s + 1 < fatSectors + dirSectors ? s + 1 : 0xFFFFFFFE;
    else if (s < fatSectors + dirSectors + DataSectors)
      v = s + 1 < fatSectors + dirSectors + DataSectors ? s + 1 : 0xFFFFFFFE;
    Put32(file, 512 + 4 * s, v);
  }
  const std::size_t dirAt = 512 * (1 + fatSectors);
  for (std::size_t i = 0; i < dirSectors * 4u; ++i) {
    const std::size_t at = dirAt + 128 * i;
    if (i >= Dir.size()) {
      Put32(file, at + 68, NoEntry);
      Put32(file, at + 72, NoEntry);
      Put32(file, at + 76, NoEntry);
      continue;
    }
    const Entry& e = Dir[i];
    for (std::size_t c = 0; c < e.Name.size() && c < 31; ++c) file[at + 2 * c] = e.Name[c];
    Put16(file, at + 64, static_cast<std::uint16_t>((std::min<std::size_t>(e.Name.size(), 31) + 1) * 2));
    file[at + 66] = static_cast<char>(e.Type);
    file[at + 67] = 1;
    Put32(file, at + 68, e.Left);
    Put32(file, at + 72, e.Right);
    Put32(file, at + 76, e.Child);
    Put32(file, at + 116, e.Start);
    Put32(file, at + 120, e.Size);
  }
  return file;
}

// The first data sector of a file of Entries entries and DataSectors sectors
// of data, as Build lays it out.
inline std::uint32_t DataStart(std::size_t Entries, std::uint32_t DataSectors) {
  const std::uint32_t dirSectors = static_cast<std::uint32_t>((Entries * 128 + 511) / 512);
  std::uint32_t fatSectors = 1;
  while (fatSectors * 128 < fatSectors + dirSectors + DataSectors) ++fatSectors;
  return fatSectors + dirSectors;
}

// Count streams in the root, chained as ChainedStreams's, every one of them
// the same Sectors sectors of data: a file of Sectors x 512 bytes of data
// read Count times over.
inline std::string SharedStreams(int Count, std::uint32_t Sectors) {
  const std::uint32_t start = DataStart(static_cast<std::size_t>(Count) + 1, Sectors);
  std::vector<Entry> dir{{"Root Entry", 5, NoEntry, NoEntry, Count > 0 ? 1u : NoEntry}};
  for (int k = 1; k <= Count; ++k)
    dir.push_back({"T" + std::to_string(k), 2, NoEntry,
                   k < Count ? static_cast<std::uint32_t>(k + 1) : NoEntry, NoEntry, start, Sectors * 512});
  return Build(dir, Sectors);
}

// The root, then Levels storages each in the one before.
inline std::string NestedStorages(int Levels) {
  std::vector<Entry> dir{{"Root Entry", 5, NoEntry, NoEntry, Levels > 0 ? 1u : NoEntry}};
  for (int k = 1; k <= Levels; ++k)
    dir.push_back({"S" + std::to_string(k), 1, NoEntry, NoEntry,
                   k < Levels ? static_cast<std::uint32_t>(k + 1) : NoEntry});
  return Build(dir);
}

// Count streams in the root, each the right of the one before: a chain of
// links as long as the storage has entries.
inline std::string ChainedStreams(int Count) {
  std::vector<Entry> dir{{"Root Entry", 5, NoEntry, NoEntry, Count > 0 ? 1u : NoEntry}};
  for (int k = 1; k <= Count; ++k)
    dir.push_back({"T" + std::to_string(k), 2, NoEntry,
                   k < Count ? static_cast<std::uint32_t>(k + 1) : NoEntry, NoEntry});
  return Build(dir);
}

inline void Write(const std::string& Path, const std::string& Bytes) {
  std::ofstream(Path, std::ios::binary | std::ios::trunc)
      .write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

}  // namespace testcfb
