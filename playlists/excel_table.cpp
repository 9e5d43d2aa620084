#include "playlists/excel_table.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/text_codec.h"

namespace tarvolin {
namespace {

static_assert(std::endian::native == std::endian::little, "the records are written as in memory");

void Put8(std::string& out, uint8_t v) { out.push_back(static_cast<char>(v)); }
void Put16(std::string& out, uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); }
void Put32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
void PutDouble(std::string& out, double v) { out.append(reinterpret_cast<const char*>(&v), 8); }
void Patch32(std::string& out, size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); }

// Record identifiers.
enum : uint16_t {
  kBof = 0x0809,
  kEof = 0x000A,
  kCodePage = 0x0042,
  kWindow1 = 0x003D,
  kFont = 0x0031,
  kXf = 0x00E0,
  kStyle = 0x0293,
  kBoundSheet = 0x0085,
  kSst = 0x00FC,
  kContinue = 0x003C,
  kExtSst = 0x00FF,
  kColInfo = 0x007D,
  kDimensions = 0x0200,
  kRow = 0x0208,
  kLabelSst = 0x00FD,
  kNumber = 0x0203,
  kWindow2 = 0x023E,
};

// The most a record's body may hold; longer data goes on in CONTINUE records.
constexpr size_t kMaxRecordBody = 8224;
// The cell format of every cell: the 16th XF, the first after the 15 style
// formats that every workbook carries.
constexpr uint16_t kCellXf = 15;

void Record(std::string& out, uint16_t id, const std::string& body) {
  Put16(out, id);
  Put16(out, static_cast<uint16_t>(body.size()));
  out += body;
}

void Bof(std::string& out, uint16_t kind) {
  std::string b;
  Put16(b, 0x0600);  // BIFF8
  Put16(b, kind);
  Put16(b, 0x0DBB);  // build
  Put16(b, 0x07CC);  // year
  Put32(b, 0);       // file history
  Put32(b, 0x06);    // lowest version that reads every record: BIFF8
  Record(out, kBof, b);
}

bool NeedsHighBytes(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c > 0xFF; });
}

// Characters as the format stores them: one byte each when all fit, else
// UTF-16.
void PutChars(std::string& out, std::u16string_view text, bool high) {
  if (high)
    out.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  else
    for (char16_t c : text) out.push_back(static_cast<char>(c));
}

// A sheet name: at most 31 characters, with a one-byte count.
void PutShortString(std::string& out, std::u16string_view text) {
  text = text.substr(0, 31);
  const bool high = NeedsHighBytes(text);
  Put8(out, static_cast<uint8_t>(text.size()));
  Put8(out, high ? 1 : 0);
  PutChars(out, text, high);
}

// The shared string table: each distinct text once, cells refer to it by
// index.
class SharedStrings {
 public:
  uint32_t Add(std::u16string_view text) {
    ++references_;
    auto [at, added] = index_.try_emplace(text, static_cast<uint32_t>(texts_.size()));
    if (added) texts_.push_back(text);
    return at->second;
  }

  // Appends the SST record with its CONTINUE records and the EXTSST index
  // over it to out, the stream from its start (the index holds stream
  // positions).
  void Write(std::string& out) const {
    const uint32_t unique = static_cast<uint32_t>(texts_.size());
    // Strings per bucket of the index: at least 8, at most 128 buckets.
    const uint32_t bucket = std::max<uint32_t>(8, (unique + 127) / 128);
    std::string index;
    Put16(index, static_cast<uint16_t>(bucket));

    std::string body;
    uint16_t id = kSst;
    Put32(body, references_);
    Put32(body, unique);
    auto flush = [&] {
      Record(out, id, body);
      id = kContinue;
      body.clear();
    };
    for (uint32_t i = 0; i < unique; ++i) {
      const std::u16string_view text = texts_[i];
      const bool high = NeedsHighBytes(text);
      const size_t char_size = high ? 2 : 1;
      // A string's count and flags never part, and at least one character
      // goes with them.
      if (body.size() + 3 + (text.empty() ? 0 : char_size) > kMaxRecordBody) flush();
      if (i % bucket == 0) {
        Put32(index, static_cast<uint32_t>(out.size() + 4 + body.size()));
        Put16(index, static_cast<uint16_t>(4 + body.size()));
        Put16(index, 0);
      }
      Put16(body, static_cast<uint16_t>(text.size()));
      Put8(body, high ? 1 : 0);
      size_t done = 0;
      while (done < text.size()) {
        size_t room = (kMaxRecordBody - body.size()) / char_size;
        if (room == 0) {
          // The characters go on in the next record, which starts with the
          // flags of their width.
          flush();
          Put8(body, high ? 1 : 0);
          room = (kMaxRecordBody - 1) / char_size;
        }
        const size_t n = std::min(room, text.size() - done);
        PutChars(body, text.substr(done, n), high);
        done += n;
      }
    }
    flush();
    Record(out, kExtSst, index);
  }

 private:
  std::vector<std::u16string_view> texts_;
  std::unordered_map<std::u16string_view, uint32_t> index_;
  uint32_t references_ = 0;
};

void WorkbookGlobals(std::string& out, size_t sheet_count, std::vector<size_t>& sheet_offsets,
                     std::u16string_view sheet_name, const SharedStrings& strings) {
  Bof(out, 0x0005);
  {
    std::string b;
    Put16(b, 1200);  // the texts are UTF-16
    Record(out, kCodePage, b);
  }
  {
    std::string b;
    Put16(b, 0), Put16(b, 0), Put16(b, 0x3000), Put16(b, 0x1E00);
    Put16(b, 0x0038);  // both scroll bars and the sheet tabs
    Put16(b, 0), Put16(b, 0), Put16(b, 1), Put16(b, 600);
    Record(out, kWindow1, b);
  }
  // Fonts 0 to 3 (the format has no font 4), all Arial 10.
  for (int i = 0; i < 4; ++i) {
    std::string b;
    Put16(b, 200);     // height in twips
    Put16(b, 0);       // plain
    Put16(b, 0x7FFF);  // automatic colour
    Put16(b, 400);     // normal weight
    Put16(b, 0), Put8(b, 0), Put8(b, 0), Put8(b, 0), Put8(b, 0);
    PutShortString(b, u"Arial");
    Record(out, kFont, b);
  }
  // 15 style formats (the first is "Normal") and the one cell format.
  for (int i = 0; i < 16; ++i) {
    const bool style = i < 15;
    std::string b;
    Put16(b, 0);                         // font
    Put16(b, 0);                         // number format: General
    Put16(b, style ? 0xFFF5 : 0x0001);   // locked; a style, or a cell of "Normal"
    Put8(b, 0x20);                       // aligned at the bottom
    Put8(b, 0), Put8(b, 0);              // no rotation, no indent
    Put8(b, style && i > 0 ? 0xF4 : 0);  // styles but "Normal" leave every attribute to it
    Put32(b, 0), Put32(b, 0);            // no borders
    Put16(b, 0x20C0);                    // automatic pattern colours
    Record(out, kXf, b);
  }
  {
    std::string b;
    Put16(b, 0x8000);  // built in, on format 0
    Put8(b, 0);        // "Normal"
    Put8(b, 0xFF);
    Record(out, kStyle, b);
  }
  for (size_t s = 0; s < sheet_count; ++s) {
    std::string b;
    Put32(b, 0);             // where the sheet begins: filled in when it is written
    Put8(b, 0), Put8(b, 0);  // visible worksheet
    std::u16string name(sheet_name);
    if (s > 0) {
      std::string number = " " + std::to_string(s + 1);
      name = name.substr(0, 31 - number.size());
      name.append(number.begin(), number.end());
    }
    PutShortString(b, name);
    sheet_offsets.push_back(out.size() + 4);
    Record(out, kBoundSheet, b);
  }
  strings.Write(out);
  Record(out, kEof, {});
}

struct SheetCell {
  uint16_t column;
  bool is_number;
  double number;
  uint32_t string;
};
using SheetRow = std::vector<SheetCell>;

// Column width in 1/256 of a character: the longest text and a margin, from
// 6 to 80 characters.
uint16_t ColumnWidth(size_t longest) {
  return static_cast<uint16_t>(std::clamp<size_t>(longest + 2, 6, 80) * 256);
}

void Worksheet(std::string& out, const std::vector<SheetRow>& rows,
               const std::vector<size_t>& longest, bool first) {
  Bof(out, 0x0010);
  for (size_t c = 0; c < longest.size(); ++c) {
    std::string b;
    Put16(b, static_cast<uint16_t>(c)), Put16(b, static_cast<uint16_t>(c));
    Put16(b, ColumnWidth(longest[c]));
    Put16(b, kCellXf), Put16(b, 0), Put16(b, 0);
    Record(out, kColInfo, b);
  }
  {
    uint16_t columns = 0;
    for (const SheetRow& row : rows)
      if (!row.empty()) columns = std::max<uint16_t>(columns, row.back().column + 1);
    std::string b;
    Put32(b, 0), Put32(b, static_cast<uint32_t>(rows.size()));
    Put16(b, 0), Put16(b, columns), Put16(b, 0);
    Record(out, kDimensions, b);
  }
  // Rows in blocks of 32: the block's ROW records, then its cells.
  for (size_t block = 0; block < rows.size(); block += 32) {
    const size_t end = std::min(rows.size(), block + 32);
    for (size_t r = block; r < end; ++r) {
      std::string b;
      const SheetRow& row = rows[r];
      Put16(b, static_cast<uint16_t>(r));
      Put16(b, row.empty() ? 0 : row.front().column);
      Put16(b, row.empty() ? 0 : row.back().column + 1);
      Put16(b, 0x00FF);  // default height
      Put16(b, 0), Put16(b, 0);
      Put32(b, 0x0100 | (uint32_t{kCellXf} << 16));
      Record(out, kRow, b);
    }
    for (size_t r = block; r < end; ++r) {
      for (const SheetCell& cell : rows[r]) {
        std::string b;
        Put16(b, static_cast<uint16_t>(r)), Put16(b, cell.column), Put16(b, kCellXf);
        if (cell.is_number) {
          PutDouble(b, cell.number);
          Record(out, kNumber, b);
        } else {
          Put32(b, cell.string);
          Record(out, kLabelSst, b);
        }
      }
    }
  }
  {
    std::string b;
    // Grid, headers, zeros, default grid colour, outline symbols; the first
    // sheet selected and shown.
    Put16(b, first ? 0x06B6 : 0x00B6);
    Put16(b, 0), Put16(b, 0), Put32(b, 64), Put16(b, 0), Put16(b, 0), Put32(b, 0);
    Record(out, kWindow2, b);
  }
  Record(out, kEof, {});
}

}  // namespace

std::string XlsWorkbook(const XlsTable& table, std::u16string_view sheet_name, int rows_per_sheet) {
  rows_per_sheet = std::clamp(rows_per_sheet, 1, kXlsSheetRows - 1);
  const size_t per_sheet = static_cast<size_t>(rows_per_sheet);
  const size_t sheet_count = std::max<size_t>(1, (table.rows.size() + per_sheet - 1) / per_sheet);

  // The cells of every sheet, with their texts in the shared table.
  SharedStrings strings;
  std::vector<std::vector<SheetRow>> sheets(sheet_count);
  std::vector<std::vector<size_t>> longest(sheet_count);
  auto add_text = [&](std::u16string_view text, size_t sheet, uint16_t column, SheetRow& row) {
    if (text.empty()) return;
    text = text.substr(0, kXlsMaxText);
    if (longest[sheet].size() <= column) longest[sheet].resize(column + 1, 0);
    longest[sheet][column] = std::max(longest[sheet][column], text.size());
    row.push_back({column, false, 0, strings.Add(text)});
  };
  for (size_t s = 0; s < sheet_count; ++s) {
    const size_t first = s * per_sheet;
    const size_t last = std::min(table.rows.size(), first + per_sheet);
    std::vector<SheetRow>& rows = sheets[s];
    rows.reserve(last - first + 1);
    rows.emplace_back();
    for (size_t c = 0; c < table.header.size() && c < 256; ++c)
      add_text(table.header[c], s, static_cast<uint16_t>(c), rows.back());
    for (size_t r = first; r < last; ++r) {
      rows.emplace_back();
      const std::vector<XlsCell>& cells = table.rows[r];
      for (size_t c = 0; c < cells.size() && c < 256; ++c) {
        const uint16_t column = static_cast<uint16_t>(c);
        if (cells[c].number) {
          if (longest[s].size() <= column) longest[s].resize(column + 1, 0);
          longest[s][column] = std::max<size_t>(longest[s][column], 4);
          rows.back().push_back({column, true, *cells[c].number, 0});
        } else {
          add_text(cells[c].text, s, column, rows.back());
        }
      }
    }
  }

  std::string stream;
  std::vector<size_t> sheet_offsets;
  WorkbookGlobals(stream, sheet_count, sheet_offsets, sheet_name, strings);
  for (size_t s = 0; s < sheet_count; ++s) {
    Patch32(stream, sheet_offsets[s], static_cast<uint32_t>(stream.size()));
    Worksheet(stream, sheets[s], longest[s], s == 0);
  }
  return CompoundFileWithStream(u"Workbook", std::move(stream));
}

std::string CompoundFileWithStream(std::u16string_view stream_name, std::string stream) {
  constexpr uint32_t kSector = 512;
  constexpr uint32_t kPerSector = kSector / 4;
  constexpr uint32_t kFree = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD,
                     kDifatSector = 0xFFFFFFFC, kNoStream = 0xFFFFFFFF;
  constexpr uint32_t kHeaderFatEntries = 109;

  // The stream fills whole sectors and at least 4096 bytes, so that it lies
  // in regular sectors: smaller streams would belong in the mini stream.
  // Readers stop at the workbook's last EOF record; the zeros after it are
  // never read.
  const size_t padded = std::max<size_t>(4096, (stream.size() + kSector - 1) / kSector * kSector);
  stream.resize(padded, '\0');
  const uint32_t data_sectors = static_cast<uint32_t>(padded / kSector);
  const uint32_t directory = data_sectors;
  // The allocation table covers every sector, its own and those of the
  // DIFAT chain that lists it beyond the header's 109 entries.
  uint32_t fat = 0, difat = 0;
  for (;;) {
    const uint32_t total = data_sectors + 1 + fat + difat;
    const uint32_t need_fat = (total + kPerSector - 1) / kPerSector;
    const uint32_t need_difat =
        need_fat > kHeaderFatEntries
            ? (need_fat - kHeaderFatEntries + kPerSector - 2) / (kPerSector - 1)
            : 0;
    if (need_fat == fat && need_difat == difat) break;
    fat = need_fat;
    difat = need_difat;
  }
  const uint32_t first_fat = directory + 1;
  const uint32_t first_difat = first_fat + fat;

  std::vector<uint32_t> table(size_t{fat} * kPerSector, kFree);
  for (uint32_t s = 0; s < data_sectors; ++s) table[s] = s + 1;
  table[data_sectors - 1] = kEndOfChain;
  table[directory] = kEndOfChain;
  for (uint32_t s = 0; s < fat; ++s) table[first_fat + s] = kFatSector;
  for (uint32_t s = 0; s < difat; ++s) table[first_difat + s] = kDifatSector;

  std::string out;
  out.reserve((size_t{first_difat} + difat + 1) * kSector);
  const uint8_t signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  out.append(reinterpret_cast<const char*>(signature), sizeof signature);
  out.append(16, '\0');  // class id
  Put16(out, 0x003E);    // minor version
  Put16(out, 0x0003);    // major version 3: 512-byte sectors
  Put16(out, 0xFFFE);    // little-endian
  Put16(out, 9);         // sector size 2^9
  Put16(out, 6);         // mini sector size 2^6
  out.append(6, '\0');
  Put32(out, 0);  // directory sectors: always 0 in version 3
  Put32(out, fat);
  Put32(out, directory);
  Put32(out, 0);                           // transaction signature
  Put32(out, 4096);                        // mini stream cut-off
  Put32(out, kEndOfChain), Put32(out, 0);  // no mini allocation table
  Put32(out, difat ? first_difat : kEndOfChain);
  Put32(out, difat);
  for (uint32_t i = 0; i < kHeaderFatEntries; ++i) Put32(out, i < fat ? first_fat + i : kFree);

  out += stream;

  auto entry = [&](std::u16string_view name, uint8_t type, uint32_t child, uint32_t start,
                   uint32_t size) {
    std::string e;
    name = name.substr(0, 31);
    e.append(reinterpret_cast<const char*>(name.data()), name.size() * 2);
    e.resize(64, '\0');
    Put16(e, static_cast<uint16_t>(name.empty() ? 0 : (name.size() + 1) * 2));
    Put8(e, type);
    Put8(e, type ? 1 : 0);  // black
    Put32(e, kNoStream), Put32(e, kNoStream), Put32(e, child);
    e.append(16 + 4 + 8 + 8, '\0');  // class id, state, times
    Put32(e, start);
    Put32(e, size), Put32(e, 0);
    out += e;
  };
  entry(u"Root Entry", 5, 1, kEndOfChain, 0);
  entry(stream_name, 2, kNoStream, 0, static_cast<uint32_t>(padded));
  entry({}, 0, kNoStream, 0, 0);
  entry({}, 0, kNoStream, 0, 0);

  for (uint32_t v : table) Put32(out, v);

  for (uint32_t d = 0; d < difat; ++d) {
    for (uint32_t i = 0; i < kPerSector - 1; ++i) {
      const uint32_t listed = kHeaderFatEntries + d * (kPerSector - 1) + i;
      Put32(out, listed < fat ? first_fat + listed : kFree);
    }
    Put32(out, d + 1 < difat ? first_difat + d + 1 : kEndOfChain);
  }
  return out;
}

namespace {

// The number cell as a number when it holds a whole number the way the list
// writes them (digits only, no leading zero); else its text.
XlsCell NumberCell(const std::string& text) {
  const bool digits = !text.empty() && text.size() <= 9 && text[0] != '0' &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  if (digits) return {{}, static_cast<double>(std::stol(text))};
  return {TextToUtf16(text), std::nullopt};
}

}  // namespace

XlsTable TrackListTable(const TrackList& tracks) {
  XlsTable table;
  for (int c = 0; c < kTrackListColumns; ++c)
    table.header.push_back(TextToUtf16(tracks.Cell(c, 0)));
  const int count = tracks.FileCount();
  table.rows.reserve(static_cast<size_t>(std::max(0, count)));
  for (int row = 1; row <= count; ++row) {
    std::vector<XlsCell> cells;
    cells.reserve(kTrackListColumns);
    cells.push_back(NumberCell(tracks.Cell(kNumColumn, row)));
    for (int c = kFilenameColumn; c < kTrackListColumns; ++c)
      cells.push_back({TextToUtf16(tracks.Cell(c, row)), std::nullopt});
    table.rows.push_back(std::move(cells));
  }
  return table;
}

}  // namespace tarvolin
