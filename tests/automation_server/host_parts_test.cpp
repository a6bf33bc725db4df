// The server's own pieces without a bus: the published member table, the start switches,
// the journal file name parts and the file digest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "automation/command_line.h"
#include "automation/journal_export.h"
#include "automation/member_table.h"
#include "automation/sha1_file_digest.h"
#include "tests/automation_server/published_members.h"

namespace tovrin::host {
namespace {

using automation::MemberInfo;
using automation::ParamType;
using automation::VarType;

// The published table writes a missing result as an empty string, so Empty is mapped to that here
// instead of being passed to VarTypeName.
std::string TypeName(VarType type) {
  return type == VarType::Empty ? "" : automation::VarTypeName(type);
}

// Rebuilds the notation of the published table so that whole lists compare as text: a by-value I2
// followed by a by-reference BSTR gives "I2 BSTR*", and no parameters give "".
std::string ParamList(const std::vector<ParamType>& params) {
  std::string text;
  for (const ParamType& p : params) {
    if (!text.empty()) text += " ";
    text += TypeName(p.type) + (p.byRef ? "*" : "");
  }
  return text;
}

TEST(MemberTable, MatchesThePublishedInterfaceMemberByMember) {
  const std::vector<MemberInfo>& members = MemberInfos();
  // Stops the test on a size mismatch, because the loop uses one index for both tables.
  ASSERT_EQ(members.size(), testing::kPublishedMembers.size());
  for (size_t i = 0; i < members.size(); ++i) {
    const testing::PublishedMember& expected = testing::kPublishedMembers[i];
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(members[i].dispId, expected.id);
    EXPECT_EQ(members[i].dispId, static_cast<int>(i) + 1);  // id = position
    EXPECT_EQ(members[i].name, expected.name);
    EXPECT_EQ(members[i].kind,
              expected.id <= 2 ? MemberInfo::Kind::Property : MemberInfo::Kind::Method);
    EXPECT_EQ(ParamList(members[i].params), expected.params);
    EXPECT_EQ(TypeName(members[i].result), expected.result);
    // MemberTable must have its rows in the same order as MemberInfos. The two properties carry no
    // handler, and a method without one fails here.
    EXPECT_EQ(MemberTable()[i].handler == nullptr, expected.id <= 2);
  }
}

// Either switch alone still renews the registration; the two together turn that off. A word
// without its prefix, with two dashes, cut short or with an extra letter is passed over without an
// error.
TEST(StartSwitches, OnlyTheTwoSwitchesWithSlashOrDashInAnyCase) {
  struct Case {
    std::vector<std::string> args;
    bool embedding, automation, renews;
  };
  const Case cases[] = {
      {{}, false, false, true},
      {{"-Embedding"}, true, false, true},
      {{"/EMBEDDING"}, true, false, true},
      {{"/automation"}, false, true, true},
      {{"-aUtOmAtIoN", "/Embedding"}, true, true, false},
      {{"Embedding", "--Embedding", "/Embeddings", "-Embed", "/Register"}, false, false, true},
      {{"--help"}, false, false, true},
  };
  for (const Case& c : cases) {
    const StartSwitches s = ParseStartSwitches(c.args);
    EXPECT_EQ(s.embedding, c.embedding) << ::testing::PrintToString(c.args);
    EXPECT_EQ(s.automation, c.automation) << ::testing::PrintToString(c.args);
    EXPECT_EQ(s.RenewsRegistration(), c.renews) << ::testing::PrintToString(c.args);
  }
}

// The first two tokens end at a blank and the next five at a comma. In "A1 B2 c,d,e,f,AB123456,h"
// the tokens are A1, B2, c, d, e, f and then AB123456, the seventh.
TEST(JournalName, SeventhDiagnosticTokenBlankThenCommaDelimited) {
  const std::pair<std::string, std::string> cases[] = {
      {"A1 B2 c,d,e,f,AB123456,h", "AB123456"},
      {"  A1   B2  c,,d,e,,f,AB123456", "AB123456"},  // runs of delimiters count as one
      {"x,y z 3,4,5,6,SEVEN,8", "SEVEN"},             // commas inside the blank tokens
      {"A1 B2 c,d,e, f ,x y", "x y"},                 // blanks are part of comma tokens
      {"A1 B2 c,d,e,f", ""},                          // fewer than seven tokens
      {"", ""},
  };
  for (const auto& [answer, token] : cases) EXPECT_EQ(DiagnosticNameToken(answer), token) << answer;
}

// An empty token is accepted, since a short diagnostic answer yields one. Single dots pass, but
// two in a row are refused anywhere in the token. The check has to look at characters, not bytes:
// "Д" is D0 94 in UTF-8, and its second byte taken alone would fall in the C1 control range.
TEST(JournalName, RefusesTokensThatLeaveTheFolderOrHideCharacters) {
  const std::pair<std::string, bool> cases[] = {
      {"AB123456", true},  {"", true},         {"ДТ.01-2", true}, {"..", false},
      {"../etc", false},   {"a..b", false},    {"a/b", false},    {"/abs", false},
      {"a\\b", false},     {"a\nb", false},    {"a\tb", false},   {std::string("a\x7f", 2), false},
      {"AB\u0098", false}, {"A\u00A0B", true},  // C1 control; no-break space is a character
  };
  for (const auto& [token, safe] : cases) EXPECT_EQ(IsSafeNameToken(token), safe) << token;
}

// Takes the number before the first comma, adds one, keeps the low 16 bits and pads to at least
// four digits. "0041" gives 42 and "_0042"; 65535 + 1 is 65536, which wraps to "_0000"; 9999 grows
// to five digits. Text that is no number counts as 0 and gives "_0001".
TEST(JournalName, NextClosureNumberWrapsAt65536) {
  // clang-format off
  const std::pair<std::string, std::string> cases[] = {
      {"0041,123.00,0", "_0042"}, {"41", "_0042"}, {"", "_0001"},    {",,", "_0001"},
      {"65535,1", "_0000"},       {"9999", "_10000"}, {"abc", "_0001"},
      {"-1", "_0000"},            {"99999999999999999999", "_0000"},  // saturates, then wraps
  };
  // clang-format on
  for (const auto& [answer, suffix] : cases) EXPECT_EQ(NextClosureSuffix(answer), suffix) << answer;
}

class DigestFile : public ::testing::Test {
 protected:
  // Replaces the file's previous content, so one path can serve all rows of a test. The stream is
  // a temporary that closes at the end of its statement, so the bytes are on file before the path
  // is returned.
  std::string Write(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary) << bytes;
    return path_;
  }
  // A missing file is no error for remove, which matters for the test that never calls Write.
  void TearDown() override { std::filesystem::remove(path_); }
  std::string path_ =
      (std::filesystem::temp_directory_path() / ("sha1_" + std::to_string(getpid()) + ".bin"))
          .string();
};

// The million-byte row is longer than a usual read buffer, so it checks that the hash state
// carries over from one block to the next. The empty row checks that a file with no bytes still
// gets a digest and is not taken for an unreadable one.
TEST_F(DigestFile, KnownDigestsInUpperCaseAcrossReadBlocks) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
      {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {std::string(1'000'000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
  };
  for (const auto& [content, digest] : cases) EXPECT_EQ(Sha1FileDigest(Write(content)), digest);
}

TEST_F(DigestFile, UnreadableFileAnswersNothing) {
  ::testing::internal::CaptureStderr();
  // Nothing creates this path. The answer is an empty optional, not an empty string, and the
  // reason goes to stderr.
  EXPECT_EQ(Sha1FileDigest(path_ + ".missing"), std::nullopt);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Error SHA1 fopen"), std::string::npos);
}

}  // namespace
}  // namespace tovrin::host
