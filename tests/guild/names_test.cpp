// Typed names stay one value of the user-data file.
#include "fixture.h"
#include "platform/files_memory.h"

namespace tv::test {
namespace {

using NameTest = GuildTest;

TEST(CleanName, KeepsOnlyWhatReadsBackAsOneValue) {
  struct Case { const char* typed; const char* stored; };
  const Case cases[] = {
      {"Alice", "Alice"},
      {"Al,ice", "Alice"},
      {"a:b:c", "abc"},
      {"\"Bob\"", "Bob"},
      {"   ", ""},
      {",:\"", ""},
      {"  Ann  Lee  ", "Ann  Lee"},
      {"ABCDEFGHIJKLMN", "ABCDEFGHIJKL"},
      {"ABCDEFGHIJKあ", "ABCDEFGHIJK"},   // the double-byte character would cross byte 12
      {"ABCDEFGHIJK Z", "ABCDEFGHIJK"},   // no trailing blank after the cut
      {"勇者アレクサンダー", "勇者アレクサ"},
      {"\"あ,い\"", "あい"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(guild::clean_name(to_cp932(c.typed)), to_cp932(c.stored)) << c.typed;
}

// Creation up to the alignment prompt with the typed names.
void type_names(GuildTest& t, const std::string& keys) {
  t.until_keys_end(keys, [] { TRAIN(); });
}

TEST_F(NameTest, CreationAsksAgainWhenNothingIsLeft) {
  type_names(*this, "1   {ENTER},:{ENTER}{ENTER}\"Zed,a\"{ENTER}");
  EXPECT_EQ(CXs(0), "Zeda");
  EXPECT_EQ(row(4).substr(19), "Zeda");
  EXPECT_NE(row(9).find(to_utf8(J("性格は何にしますか ?"))), std::string::npos);
}

TEST_F(NameTest, StoredNamesComeBackFromTheUserDataFile) {
  const char* typed[] = {"A,B:C", "\"Quote\"", "ABCDEFGHIJKあい", "  Sp a ce "};
  for (int i = 0; i < 4; ++i) {
    // name, alignment, race, then leave the keys empty inside the creation
    type_names(*this, std::string("1") + typed[i] + "{ENTER}");
    ASSERT_EQ(C(i, C_STATUS), 1) << i;
  }
  const std::string stored[] = {"ABC", "Quote", "ABCDEFGHIJK", "Sp a ce"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CXs(i), stored[i]);

  // the class a finished creation gives: the save refuses a file the next
  // start would not load
  for (int i = 0; i < 4; ++i) C(i, C_CLASSCODE) = 100;
  install_memory_files(plat_);
  SAVEUSERDATA();
  for (int i = 0; i < 4; ++i) CXs(i) = "";
  READUSERDATA();
  TESTUSERDATA();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CXs(i), stored[i]) << i;
}

}  // namespace
}  // namespace tv::test
