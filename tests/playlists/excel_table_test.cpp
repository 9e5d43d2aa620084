/*
 * Checks the workbook writer by reading its output back and comparing the cells with those that
 * went in. ReadBook has Reader collect the Workbook stream, sector by sector, through the
 * directory and the allocation table. It then walks the stream's records: first the globals with
 * the shared strings, then each sheet from its stored offset, filling a Book. Format errors are
 * reported inside the reader, so a test can fail there before its own comparisons. Further tests
 * check the compound file with plain bytes, and the step before the writer, where the track list's
 * cells become a table.
 */
#include "playlists/excel_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_codec.h"

namespace tarvolin {
namespace {

// A reader of our own for what the writer makes, written from the formats'
// descriptions: the compound file's sectors, allocation table (with its DIFAT
// chain) and directory, then the workbook's records. Every inconsistency is
// a test failure.
class Reader {
 public:
  // The reader keeps a reference, so the string must outlive it; a temporary passed straight to
  // this constructor would be gone at the first read.
  explicit Reader(const std::string& file) : file_(file) {}

  // Copies the bytes in the machine's own order, so it relies on a little-endian machine, as the
  // format is. Past the end it records a failure and gives 0, so that reading goes on without
  // leaving the string.
  uint32_t U32(const std::string& s, size_t at) {
    uint32_t v = 0;
    if (at + 4 > s.size()) {
      ADD_FAILURE() << "read past the end at " << at;
      return 0;
    }
    std::memcpy(&v, s.data() + at, 4);
    return v;
  }
  uint16_t U16(const std::string& s, size_t at) {
    uint16_t v = 0;
    if (at + 2 > s.size()) {
      ADD_FAILURE() << "read past the end at " << at;
      return 0;
    }
    std::memcpy(&v, s.data() + at, 2);
    return v;
  }

  std::string Sector(uint32_t n) {
    // The header fills the first 512 bytes, so sector 0 begins at 512 and sector 2 at 1536.
    const size_t at = (size_t{n} + 1) * 512;
    if (at + 512 > file_.size()) {
      ADD_FAILURE() << "sector " << n << " beyond the file";
      return std::string(512, '\0');
    }
    return file_.substr(at, 512);
  }

  // The allocation table, gathered from the header's 109 entries and the
  // DIFAT chain.
  std::vector<uint32_t> Fat() {
    EXPECT_EQ(file_.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    EXPECT_EQ(U16(file_, 26), 3);       // major version
    EXPECT_EQ(U16(file_, 28), 0xFFFE);  // byte order
    EXPECT_EQ(U16(file_, 30), 9);       // 512-byte sectors
    EXPECT_EQ(file_.size() % 512, 0u);
    const uint32_t fat_count = U32(file_, 44);
    std::vector<uint32_t> fat_sectors;
    // The header's list fills offsets 76 to 511, as 109 * 4 is 436. Unused entries are not read:
    // the loop stops at the stated count.
    for (uint32_t i = 0; i < 109 && fat_sectors.size() < fat_count; ++i)
      fat_sectors.push_back(U32(file_, 76 + 4 * i));
    uint32_t difat = U32(file_, 68);
    uint32_t difat_count = U32(file_, 72);
    for (uint32_t d = 0; d < difat_count; ++d) {
      std::string s = Sector(difat);
      // A DIFAT sector holds 127 entries of four bytes, and its last four bytes, at 508, name the
      // next such sector.
      for (uint32_t i = 0; i < 127 && fat_sectors.size() < fat_count; ++i)
        fat_sectors.push_back(U32(s, 4 * i));
      difat = U32(s, 508);
    }
    EXPECT_EQ(difat, 0xFFFFFFFEu);  // the chain ends, or there is none
    EXPECT_EQ(fat_sectors.size(), fat_count);
    std::vector<uint32_t> fat;
    for (uint32_t n : fat_sectors) {
      std::string s = Sector(n);
      for (int i = 0; i < 128; ++i) fat.push_back(U32(s, 4 * i));
    }
    // The table also covers its own sectors, which must bear their special mark or they would pass
    // for free space or data.
    for (uint32_t n : fat_sectors) {
      EXPECT_LT(n, fat.size());
      if (n < fat.size()) {
        EXPECT_EQ(fat[n], 0xFFFFFFFDu) << "FAT sector " << n << " not marked";
      }
    }
    return fat;
  }

  std::string Chain(const std::vector<uint32_t>& fat, uint32_t start, size_t size) {
    std::string out;
    uint32_t n = start;
    size_t guard = 0;
    while (n != 0xFFFFFFFE) {
      // A chain cannot have more sectors than the table has entries, so the guard stops one that
      // runs in a circle.
      if (n >= fat.size() || ++guard > fat.size()) {
        ADD_FAILURE() << "broken chain at " << n;
        break;
      }
      out += Sector(n);
      n = fat[n];
    }
    EXPECT_GE(out.size(), size);
    // The chain must have as many sectors as size needs and no more: for 4097 bytes that is 9
    // sectors, or 4608 bytes. What lies after size is then cut off.
    EXPECT_LT(out.size(), size + 512);
    out.resize(size);
    return out;
  }

  // The named stream of the root storage.
  std::string Stream(const std::u16string& name) {
    std::vector<uint32_t> fat = Fat();
    std::string directory = Chain(fat, U32(file_, 48), 512);
    EXPECT_EQ(directory[66], 5);  // the root entry
    const uint32_t child = U32(directory, 76);
    // Directory entries take 128 bytes, so one sector has four. The mark for no child, 0xFFFFFFFF,
    // is caught here too.
    if (child >= 4) {
      ADD_FAILURE() << "root has no child in the first directory sector";
      return {};
    }
    const size_t at = child * 128;
    const uint16_t name_bytes = U16(directory, at + 64);
    // The stored length counts bytes and includes the closing null: "Workbook" has 18, which gives
    // 18 / 2 - 1 = 8 characters.
    std::u16string found(name_bytes / 2 - 1, u'\0');
    std::memcpy(found.data(), directory.data() + at, found.size() * 2);
    EXPECT_TRUE(found == name);
    EXPECT_EQ(directory[at + 66], 2);  // a stream
    const uint32_t size = U32(directory, at + 120);
    // Streams below the cut-off would live in the mini stream.
    EXPECT_GE(size, 4096u);
    return Chain(fat, U32(directory, at + 116), size);
  }

  const std::string& file_;
};

// An empty cell is in neither map, so comparing whole maps also shows cells that should not have
// been written.
struct Sheet {
  std::string name;
  std::map<std::pair<int, int>, std::u16string> cells;  // (row, column) to text
  std::map<std::pair<int, int>, double> numbers;
  uint32_t rows = 0;  // as DIMENSIONS says
  uint16_t columns = 0;
};

struct Book {
  std::vector<std::u16string> strings;
  std::vector<Sheet> sheets;
};

struct BiffRecord {
  uint16_t id;
  // Counted from the start of the stream, because the EXTSST index states its positions that way.
  size_t at;  // of the body
  std::string body;
};

// Reads the four-byte header, id then size, and moves at past the body. A body may hold 8224 bytes
// at most, which is why a long string table goes on in CONTINUE records.
BiffRecord NextRecord(Reader& r, const std::string& s, size_t& at) {
  BiffRecord rec{r.U16(s, at), at + 4, {}};
  const uint16_t size = r.U16(s, at + 2);
  EXPECT_LE(size, 8224u) << "record " << rec.id;
  rec.body = s.substr(at + 4, size);
  at += 4 + size;
  return rec;
}

// Reads the shared strings from SST and its CONTINUE records, checking
// the EXTSST index against where each bucket's string really begins.
void ReadStrings(Reader& r, const std::string& s, size_t& at, BiffRecord sst, Book& book) {
  std::vector<BiffRecord> parts = {sst};
  size_t next = at;
  while (r.U16(s, next) == 0x003C) parts.push_back(NextRecord(r, s, next));
  at = next;
  size_t part = 0, pos = 8;
  const uint32_t unique = r.U32(sst.body, 4);
  std::vector<std::pair<size_t, size_t>> starts;  // stream position, offset in record
  for (uint32_t i = 0; i < unique; ++i) {
    // A string may end just where its record does. The next one then starts at the first byte of
    // the CONTINUE with its own length and flags, without the extra flag byte that follows a cut
    // inside a text.
    if (pos == parts[part].body.size()) ++part, pos = 0;
    // The second number counts from the start of the record's header, hence the 4 added to the
    // position in the body.
    starts.emplace_back(parts[part].at + pos, pos + 4);
    uint16_t length = r.U16(parts[part].body, pos);
    uint8_t flags = static_cast<uint8_t>(parts[part].body.at(pos + 2));
    EXPECT_EQ(flags & ~1, 0);
    pos += 3;
    std::u16string text;
    while (text.size() < length) {
      if (pos == parts[part].body.size()) {
        ++part;
        if (part == parts.size()) {
          ADD_FAILURE() << "string " << i << " runs past the last CONTINUE";
          return;
        }
        // After a cut inside a text the CONTINUE begins with a new flag byte, so the width may
        // change midway through a string.
        flags = static_cast<uint8_t>(parts[part].body.at(0));
        pos = 1;
      }
      if (flags & 1) {
        text.push_back(static_cast<char16_t>(r.U16(parts[part].body, pos)));
        pos += 2;
      } else {
        text.push_back(static_cast<uint8_t>(parts[part].body.at(pos)));
        pos += 1;
      }
    }
    book.strings.push_back(text);
  }
  // Records or bytes left over would mean that the string count and the data disagree.
  EXPECT_EQ(part, parts.size() - 1);
  EXPECT_EQ(pos, parts.back().body.size());

  BiffRecord ext = NextRecord(r, s, at);
  ASSERT_EQ(ext.id, 0x00FF);
  const uint16_t bucket = r.U16(ext.body, 0);
  EXPECT_GE(bucket, 8);
  // Rounded up: 11 strings in buckets of 8 give (11 + 7) / 8 = 2, and so a body of 2 + 8 * 2 = 18
  // bytes.
  const size_t buckets = (unique + bucket - 1) / bucket;
  EXPECT_LE(buckets, 128u);
  ASSERT_EQ(ext.body.size(), 2 + 8 * buckets);
  for (size_t b = 0; b < buckets; ++b) {
    EXPECT_EQ(r.U32(ext.body, 2 + 8 * b), starts[b * bucket].first) << "bucket " << b;
    EXPECT_EQ(r.U16(ext.body, 6 + 8 * b), starts[b * bucket].second) << "bucket " << b;
  }
}

Book ReadBook(const std::string& file) {
  Reader r(file);
  const std::string s = r.Stream(u"Workbook");
  Book book;
  size_t at = 0;
  BiffRecord bof = NextRecord(r, s, at);
  EXPECT_EQ(bof.id, 0x0809);
  EXPECT_EQ(r.U16(bof.body, 0), 0x0600);
  EXPECT_EQ(r.U16(bof.body, 2), 0x0005);
  std::vector<std::pair<uint32_t, std::string>> bound;
  int xfs = 0;
  for (;;) {
    if (at >= s.size()) {
      ADD_FAILURE() << "no EOF in the globals";
      return book;
    }
    BiffRecord rec = NextRecord(r, s, at);
    if (rec.id == 0x000A) break;
    if (rec.id == 0x0042) {
      EXPECT_EQ(r.U16(rec.body, 0), 1200);
    }
    if (rec.id == 0x00E0) ++xfs;
    if (rec.id == 0x0085) {
      std::string name;
      const uint8_t length = static_cast<uint8_t>(rec.body.at(6));
      EXPECT_EQ(rec.body.at(7), 0);
      name = rec.body.substr(8, length);
      bound.emplace_back(r.U32(rec.body, 0), name);
    }
    // ReadStrings moves at past the CONTINUE records and the index, so the loop goes on with the
    // record after them.
    if (rec.id == 0x00FC) ReadStrings(r, s, at, rec, book);
  }
  EXPECT_GE(xfs, 16);

  // The sheets wait until the globals are done because their cells point into book.strings.
  // Jumping to the stored offset also checks it: a wrong one finds no BOF there.
  for (const auto& [offset, name] : bound) {
    Sheet sheet;
    sheet.name = name;
    at = offset;
    BiffRecord sheet_bof = NextRecord(r, s, at);
    EXPECT_EQ(sheet_bof.id, 0x0809);
    EXPECT_EQ(r.U16(sheet_bof.body, 2), 0x0010);
    for (;;) {
      if (at >= s.size()) {
        ADD_FAILURE() << "no EOF in sheet " << name;
        break;
      }
      BiffRecord rec = NextRecord(r, s, at);
      if (rec.id == 0x000A) break;
      if (rec.id == 0x0200) {
        // DIMENSIONS gives one past the last row and column, which serves as a count: three files
        // under the header give 4.
        sheet.rows = r.U32(rec.body, 4);
        sheet.columns = r.U16(rec.body, 10);
      }
      if (rec.id == 0x00FD) {
        const uint32_t index = r.U32(rec.body, 6);
        EXPECT_LT(index, book.strings.size());
        if (index < book.strings.size())
          sheet.cells[{r.U16(rec.body, 0), r.U16(rec.body, 2)}] = book.strings[index];
      }
      if (rec.id == 0x0203) {
        double v;
        std::memcpy(&v, rec.body.data() + 6, 8);
        sheet.numbers[{r.U16(rec.body, 0), r.U16(rec.body, 2)}] = v;
      }
    }
    book.sheets.push_back(sheet);
  }
  return book;
}

XlsTable TrackTable(std::vector<std::vector<XlsCell>> rows) {
  return {{u"Num", u"Filename", u"Artist", u"Title"}, std::move(rows)};
}

TEST(XlsWorkbook, TextsNumbersAndEmptyCellsReadBackIntact) {
  const std::u16string path = u"C:\\Music\\Caf\u00e9 & Bar\\01 <Intro>.mp3";
  XlsTable table = TrackTable({
      {{u"", 1}, {path}, {u"Zo\u00eb \"Z\" & Co"}, {u"A < B > C"}},
      {{u"", 2}, {u"C:\\2.mp3"}, {u" "}, {u"\u0416\u0438\u0442\u0435\u043b\u044c"}},  // Cyrillic
      {{u"", 3}, {u"C:\\3.mp3"}, {u""}, {u"Zo\u00eb \"Z\" & Co"}},  // empty artist, shared title
  });
  Book book = ReadBook(XlsWorkbook(table, u"Track list"));
  ASSERT_EQ(book.sheets.size(), 1u);
  const Sheet& sheet = book.sheets[0];
  EXPECT_EQ(sheet.name, "Track list");
  EXPECT_EQ(sheet.rows, 4u);
  EXPECT_EQ(sheet.columns, 4);
  std::map<std::pair<int, int>, std::u16string> expected = {
      {{0, 0}, u"Num"},       {{0, 1}, u"Filename"},
      {{0, 2}, u"Artist"},    {{0, 3}, u"Title"},
      {{1, 1}, path},         {{1, 2}, u"Zo\u00eb \"Z\" & Co"},
      {{1, 3}, u"A < B > C"}, {{2, 1}, u"C:\\2.mp3"},
      {{2, 2}, u" "},         {{2, 3}, u"\u0416\u0438\u0442\u0435\u043b\u044c"},
      {{3, 1}, u"C:\\3.mp3"}, {{3, 3}, u"Zo\u00eb \"Z\" & Co"},
  };
  // The empty artist of the third file has no entry here, while the single blank of the second has
  // one.
  EXPECT_TRUE(sheet.cells == expected);
  std::map<std::pair<int, int>, double> numbers = {{{1, 0}, 1}, {{2, 0}, 2}, {{3, 0}, 3}};
  EXPECT_EQ(sheet.numbers, numbers);
  // The repeated title is stored once.
  EXPECT_EQ(book.strings.size(), 11u);
}

TEST(XlsWorkbook, HeaderOnlyGivesOneSheetOfOneRow) {
  Book book = ReadBook(XlsWorkbook(TrackTable({}), u"Track list"));
  ASSERT_EQ(book.sheets.size(), 1u);
  EXPECT_EQ(book.sheets[0].rows, 1u);
  EXPECT_EQ(book.sheets[0].cells.size(), 4u);
  // With braces in place of make_pair, the macro would split its argument at the comma between 0
  // and 3.
  EXPECT_TRUE(book.sheets[0].cells[std::make_pair(0, 3)] == u"Title");
  EXPECT_TRUE(book.sheets[0].numbers.empty());
}

TEST(XlsWorkbook, RowsBeyondASheetContinueOnNumberedSheetsUnderTheHeader) {
  std::vector<std::vector<XlsCell>> rows;
  for (int i = 1; i <= 5; ++i)
    rows.push_back({{u"", static_cast<double>(i)}, {u"C:\\" + std::u16string(i, u'x')}});
  // Two files to a sheet: five are split 2, 2 and 1, which with the header on each sheet gives the
  // 3, 3 and 2 rows below.
  Book book = ReadBook(XlsWorkbook(TrackTable(rows), u"Track list", 2));
  ASSERT_EQ(book.sheets.size(), 3u);
  const char* names[] = {"Track list", "Track list 2", "Track list 3"};
  const uint32_t row_counts[] = {3, 3, 2};
  for (int s = 0; s < 3; ++s) {
    const Sheet& sheet = book.sheets[s];
    EXPECT_EQ(sheet.name, names[s]);
    EXPECT_EQ(sheet.rows, row_counts[s]) << names[s];
    EXPECT_TRUE(sheet.cells.at({0, 0}) == u"Num") << names[s];
    for (uint32_t r = 1; r < row_counts[s]; ++r) {
      // On the second sheet s is 1, so its second row is file 1 * 2 + 2 = 4, whose path has four
      // x's.
      const int file = s * 2 + static_cast<int>(r);
      EXPECT_EQ(sheet.numbers.at({static_cast<int>(r), 0}), file);
      EXPECT_TRUE(sheet.cells.at({static_cast<int>(r), 1}) == u"C:\\" + std::u16string(file, u'x'));
    }
  }
}

// Texts long enough that the string table spans many CONTINUE records, with
// strings of both widths cut at record ends, and one longer than a cell may
// hold.
TEST(XlsWorkbook, LongTextsSplitAcrossContinueRecordsReadBackWhole) {
  std::vector<std::vector<XlsCell>> rows;
  std::vector<std::u16string> texts;
  for (int i = 0; i < 300; ++i) {
    // Lengths run from 1000 to 1000 + 299 * 7 = 3093, so the records end at varying places in the
    // texts.
    std::u16string text(1000 + i * 7, static_cast<char16_t>(u'a' + i % 26));
    if (i % 3 == 0) text[i] = u'\u20ac';  // the euro sign needs the wide form
    texts.push_back(text);
    rows.push_back({{u"", static_cast<double>(i + 1)}, {text}});
  }
  // Longer than kXlsMaxText, so the cell keeps just that many characters.
  rows.push_back({{u"", 301}, {std::u16string(40000, u'\u00e9')}});
  Book book = ReadBook(XlsWorkbook(TrackTable(rows), u"Track list"));
  ASSERT_EQ(book.sheets.size(), 1u);
  const Sheet& sheet = book.sheets[0];
  for (int i = 0; i < 300; ++i)
    EXPECT_TRUE(sheet.cells.at({i + 1, 1}) == texts[i]) << "row " << i + 1;
  EXPECT_TRUE(sheet.cells.at({301, 1}) == std::u16string(kXlsMaxText, u'\u00e9'));
}

TEST(CompoundFile, StreamsOfEverySizeComeBackWhole) {
  // 4096 and below: padded to 4096; 16 MB needs more allocation sectors than
  // the header and one DIFAT sector list, so the DIFAT chain has two links.
  for (size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{4097}, size_t{16} << 20}) {
    std::string stream(size, '\0');
    // Without i / 512 the bytes would repeat every 256 and the full sectors would look alike, so
    // two that were swapped would go unseen.
    for (size_t i = 0; i < size; ++i) stream[i] = static_cast<char>(i * 31 + i / 512);
    const std::string file = CompoundFileWithStream(u"Workbook", stream);
    Reader reader(file);
    std::string back = reader.Stream(u"Workbook");
    EXPECT_EQ(back.substr(0, size), stream) << size;
    EXPECT_EQ(back.size(), std::max<size_t>(4096, (size + 511) / 512 * 512)) << size;
    EXPECT_EQ(back.find_first_not_of('\0', size), std::string::npos) << size;
    // 16 MB is 32768 sectors, which need at least 32768 / 128 = 256 allocation sectors. The header
    // lists 109, and the 147 or more that are left exceed the 127 of one DIFAT sector.
    if (size > (size_t{1} << 20)) {
      EXPECT_EQ(reader.U32(file, 72), 2u) << "DIFAT sectors";
    }
  }
}

// The track list's cells as the workbook's: the header row, the numbers as
// numbers, every other cell as the characters of its text (quotes that
// Windows-1252 holds, for a program in that code page too).
TEST(TrackListTable, TheHeaderAndTheRowsWithTheirNumbersAndTexts) {
  TrackList tracks;
  tracks.WriteHeader();
  tracks.AppendTrack(TextFromUtf16(u"C:\\Caf\u00E9\\a.mp3"), TextFromUtf16(u"Bj\u00F6rk"),
                     TextFromUtf16(u"\u201CQuoted\u201D <b>"));
  tracks.AppendTrack("C:\\b.mp3", "", "");
  const XlsTable table = TrackListTable(tracks);
  EXPECT_TRUE(table.header ==
              (std::vector<std::u16string>{u"Num", u"Filename", u"Artist", u"Title"}));
  ASSERT_EQ(table.rows.size(), 2u);
  // The list's row 0 is the header, so its row 1 is rows[0] here.
  EXPECT_EQ(table.rows[0][0].number, 1.0);
  EXPECT_TRUE(table.rows[0][1].text == u"C:\\Caf\u00E9\\a.mp3");
  EXPECT_TRUE(table.rows[0][2].text == u"Bj\u00F6rk");
  EXPECT_TRUE(table.rows[0][3].text == u"\u201CQuoted\u201D <b>");
  for (int c = 1; c < kTrackListColumns; ++c) EXPECT_FALSE(table.rows[0][c].number) << c;
  EXPECT_EQ(table.rows[1][0].number, 2.0);
  EXPECT_TRUE(table.rows[1][2].text == u" ");  // as the list holds an empty tag: one blank
}

TEST(TrackListTable, NumberCellsThatAreNoPlainNumberStayTexts) {
  TrackList tracks;
  tracks.WriteHeader();
  tracks.AppendTrack("C:\\a.mp3", "A", "T");
  tracks.AppendTrack("C:\\b.mp3", "B", "U");
  tracks.AppendTrack("C:\\c.mp3", "C", "V");
  tracks.SetCell(kNumColumn, 2, "");    // a row emptied in place
  tracks.SetCell(kNumColumn, 3, "07");  // not as the list numbers rows
  XlsTable table = TrackListTable(tracks);
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[0][0].number, 1.0);
  EXPECT_FALSE(table.rows[1][0].number);
  EXPECT_TRUE(table.rows[1][0].text.empty());
  // As a number the cell would hold 7 and lose the zero, so the text is kept.
  EXPECT_FALSE(table.rows[2][0].number);
  EXPECT_TRUE(table.rows[2][0].text == u"07");
}

}  // namespace
}  // namespace tarvolin
